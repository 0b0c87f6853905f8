#pragma once
// The file of a store: an SQLite database with the groups, the tables with their definitions and the rows.
// Saving writes a new file beside the old one and puts it in place only when it is complete.

#include "platform/tablestore/TableStoreTable.h"

#include <map>
#include <string>
#include <vector>

namespace tablestore {

struct StoreContent {
    std::map<int32_t, std::string> groups;
    std::vector<TableContent> tables;
};

class TableStoreFile {
public:
    // False when the file is missing, is not a regular file, is not a store or cannot be read whole.
    static bool Load(const std::string& path, StoreContent& content);
    // Writes the groups and the tables where their owner holds them, without copying their rows.
    static bool Save(const std::string& path, const std::map<int32_t, std::string>& groups,
                     const std::vector<const TableContent*>& tables);
};

} // namespace tablestore
