#pragma once
// A store of tables in groups, kept in one file. Tables are made from definitions that the store asks its
// owner for by type number; they are opened again by group and instance id. Nothing reaches the file before
// Save or SaveAs.

#include "platform/tablestore/TableStoreTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tablestore {

class TableStoreUndo;

class TableStoreDb {
public:
    // The definition of a table type, empty when the type is unknown.
    using DefinitionSource = std::function<std::vector<uint8_t>(uint16_t type)>;

    explicit TableStoreDb(DefinitionSource definitions = {});
    ~TableStoreDb();
    TableStoreDb(const TableStoreDb&) = delete;
    TableStoreDb& operator=(const TableStoreDb&) = delete;

    // Starts an empty store that will be saved under the path.
    bool CreateFile(const std::string& path);
    // False when the group exists already.
    bool CreateGroup(int32_t group, const std::string& name);
    // A new empty table of that type in the group; null when the group is missing, the type unknown or its
    // instance taken.
    TableStoreTable* CreateTable(int32_t group, uint16_t type);
    // Loads the store of the file, which it will be saved to; false (and the store unchanged) when the file is
    // missing or is not a store.
    bool Open(const std::string& path);
    // Null for a missing table.
    TableStoreTable* OpenTable(int32_t group, int32_t instance);
    bool Save();
    bool SaveAs(const std::string& path);
    // An undo history over tables of this store; it must not outlive the store.
    std::unique_ptr<TableStoreUndo> GetUndoManager();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
    DefinitionSource definitions_;
    std::map<int32_t, std::string> groups_;
    std::map<std::pair<int32_t, int32_t>, std::unique_ptr<TableStoreTable>> tables_;
};

} // namespace tablestore
