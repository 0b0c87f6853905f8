/*
 * Writes the peer's tables and records as a table store file. The definitions are encoded first,
 * numbered from 1 in table code order; the store looks them up by that number through a callback,
 * and CreateTable is given the same number. StoreRecord then lays each record out anew, column by
 * column. A step that fails ends the write with false.
 */
#include "platform/tablestore/TableDefinitionHeader.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/tablestore/TableStoreTable.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"
#include "testing/ScadaPeer.h"

#include <set>

namespace testing_peers {

namespace {

std::vector<tablestore::TableFieldDescriptor> StoreFields(const ScadaPeer::Table& table) {
    std::vector<tablestore::TableFieldDescriptor> fields;
    for (const ScadaPeer::Field& field : table.fields) {
        fields.push_back({static_cast<std::int32_t>(field.id), win::Utf8ToAnsi(field.name),
                          static_cast<std::int32_t>(field.type), static_cast<std::int32_t>(field.size), 0});
    }
    return fields;
}

// Joins the columns without the record's own leading RecordID. For record 7, a first column of id
// 0 and size 4 becomes 07 00 00 00; later columns of id 0 stay zero.
std::vector<std::uint8_t> StoreRecord(const ScadaPeer::Table& table, std::uint32_t id,
                                      const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> row;
    for (std::size_t c = 0; c < table.fields.size(); ++c) {
        const ScadaPeer::Field& field = table.fields[c];
        std::vector<std::uint8_t> value(field.size, 0);
        if (field.id != 0 && field.offset + field.size <= record.size()) {
            std::copy_n(record.begin() + field.offset, field.size, value.begin());
        } else if (c == 0 && field.size >= 4) {
            win::StoreLittleEndian(value.data(), id);
        }
        row.insert(row.end(), value.begin(), value.end());
    }
    return row;
}

} // namespace

bool ScadaPeer::WriteTableStore(const std::string& path) const {
    // Serving waits while the file is written, so the copy shows one state of the tables; the
    // caller must not hold the mutex.
    const std::lock_guard lock(mutex_);
    std::map<std::uint16_t, std::vector<std::uint8_t>> definitions;
    std::vector<const Table*> order;
    for (const auto& [code, table] : tables_) {
        order.push_back(&table);
        definitions[static_cast<std::uint16_t>(order.size())] =
            tablestore::EncodeTableDefinition(static_cast<std::int32_t>(table.id), StoreFields(table));
    }
    // The callback refers to definitions, which therefore has to be declared before the store and
    // outlive it.
    tablestore::TableStoreDb store([&](std::uint16_t type) {
        const auto found = definitions.find(type);
        return found == definitions.end() ? std::vector<std::uint8_t>() : found->second;
    });
    if (!store.CreateFile(path)) {
        return false;
    }
    std::set<std::int32_t> groups;
    for (std::size_t t = 0; t < order.size(); ++t) {
        const Table& table = *order[t];
        const auto group = static_cast<std::int32_t>(table.code >> 16);
        // The insertion succeeds only for a group's first table, so each group is created once.
        if (groups.insert(group).second && !store.CreateGroup(group, "g" + std::to_string(group))) {
            return false;
        }
        tablestore::TableStoreTable* stored = store.CreateTable(group, static_cast<std::uint16_t>(t + 1));
        if (stored == nullptr) {
            return false;
        }
        for (const auto& [id, record] : table.records) {
            const auto recordId = static_cast<std::int32_t>(id);
            if (!stored->InsertRowWithId(recordId) ||
                !stored->SetTableRowData(recordId, StoreRecord(table, id, record))) {
                return false;
            }
        }
    }
    return store.Save();
}

} // namespace testing_peers
