/*
 * Keeps the groups and tables of one store in memory and passes them to TableStoreFile for loading
 * and saving. Tables are keyed by group and instance id, and the instance id comes out of the
 * table's definition. The store owns its tables, so pointers handed out by CreateTable and
 * OpenTable end with the next successful CreateFile or Open.
 */
#include "platform/tablestore/TableStoreDb.h"

#include "platform/tablestore/TableStoreFile.h"
#include "platform/tablestore/TableStoreUndo.h"

namespace tablestore {

TableStoreDb::TableStoreDb(DefinitionSource definitions) : definitions_(std::move(definitions)) {}

TableStoreDb::~TableStoreDb() = default;

bool TableStoreDb::CreateFile(const std::string& path) {
    if (path.empty())
        return false;
    path_ = path;
    groups_.clear();
    tables_.clear();
    return true;
}

bool TableStoreDb::CreateGroup(int32_t group, const std::string& name) {
    return groups_.emplace(group, name).second;
}

TableStoreTable* TableStoreDb::CreateTable(int32_t group, uint16_t type) {
    if (!groups_.contains(group) || !definitions_)
        return nullptr;
    TableContent content;
    content.group = group;
    content.type = type;
    content.definition = definitions_(type);
    try {
        // The instance id is known only once the definition is parsed. An empty definition, given
        // for an unknown type, is too short and throws, which ends as null.
        auto table = std::make_unique<TableStoreTable>(std::move(content));
        const auto key = std::make_pair(group, table->Instance());
        if (tables_.contains(key))
            return nullptr;
        return tables_.emplace(key, std::move(table)).first->second.get();
    } catch (const TableDefinitionHeader::FormatError&) {
        return nullptr;
    }
}

bool TableStoreDb::Open(const std::string& path) {
    StoreContent content;
    if (!TableStoreFile::Load(path, content))
        return false;
    // Built aside and moved in at the end, so that a failure halfway leaves the present tables in
    // place.
    std::map<std::pair<int32_t, int32_t>, std::unique_ptr<TableStoreTable>> tables;
    try {
        for (TableContent& stored : content.tables) {
            auto table = std::make_unique<TableStoreTable>(std::move(stored));
            const auto key = std::make_pair(table->Group(), table->Instance());
            // A table whose group is not listed, or a second one under the same key, makes the
            // whole file unusable.
            if (!content.groups.contains(key.first) || !tables.emplace(key, std::move(table)).second)
                return false;
        }
    } catch (const TableDefinitionHeader::FormatError&) {
        return false;
    }
    path_ = path;
    groups_ = std::move(content.groups);
    tables_ = std::move(tables);
    return true;
}

TableStoreTable* TableStoreDb::OpenTable(int32_t group, int32_t instance) {
    const auto table = tables_.find(std::make_pair(group, instance));
    return table == tables_.end() ? nullptr : table->second.get();
}

bool TableStoreDb::Save() {
    if (path_.empty())
        return false;
    std::vector<const TableContent*> tables;
    // These pointers are borrowed from the tables and used only during this call.
    for (const auto& entry : tables_)
        tables.push_back(&entry.second->Content());
    return TableStoreFile::Save(path_, groups_, tables);
}

bool TableStoreDb::SaveAs(const std::string& path) {
    if (path.empty())
        return false;
    path_ = path;
    return Save();
}

std::unique_ptr<TableStoreUndo> TableStoreDb::GetUndoManager() {
    return std::make_unique<TableStoreUndo>(*this);
}

} // namespace tablestore
