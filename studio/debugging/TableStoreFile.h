#pragma once
// One table-store file read whole: its groups and tables, their fields by number (a field's position in its
// table), their rows by record id. Every query of a file that is not open fails (false, or none).

#include "platform/tablestore/TableStoreFile.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace debugging {

// A field's value as read: none for a field of no known kind, integers (booleans included) widened, texts in
// UTF-8.
using StoreValue = std::variant<std::monostate, std::int64_t, double, std::string>;
// An integer, or a text that is one whole decimal number, within 32 bits; none otherwise.
std::optional<std::int32_t> ToInt32(const StoreValue& value);

struct StoreField {
    std::int32_t id = 0;
    std::string name;
    std::int32_t typeCode = 0;
    std::int32_t size = 0;
};

class TableStoreFile {
public:
    TableStoreFile() = default;
    TableStoreFile(const TableStoreFile&) = delete;
    TableStoreFile& operator=(const TableStoreFile&) = delete;

    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return open_; }

    bool OpenGroup(std::int32_t group) const;
    std::optional<std::vector<StoreField>> GetFields(std::int32_t group, std::int32_t table) const;
    // 0 .. field count - 1.
    std::optional<std::vector<std::int32_t>> GetFieldIds(std::int32_t group, std::int32_t table) const;
    std::optional<std::vector<std::int32_t>> GetRowIds(std::int32_t group, std::int32_t table) const;
    // A whole column by record id; none for a missing table or field number.
    std::optional<std::map<std::int32_t, StoreValue>> ReadColumn(std::int32_t group, std::int32_t table,
                                                                 std::int32_t field) const;
    std::optional<StoreValue> ReadValue(std::int32_t group, std::int32_t table, std::int32_t field,
                                        std::int32_t record) const;

private:
    struct Table {
        std::vector<StoreField> fields;
        std::vector<std::int32_t> offsets;
        const tablestore::TableContent* content = nullptr;
    };
    const Table* Find(std::int32_t group, std::int32_t table) const;
    static StoreValue Decode(const Table& table, std::size_t field, const tablestore::Row& row);

    bool open_ = false;
    tablestore::StoreContent content_;
    std::map<std::pair<std::int32_t, std::int32_t>, Table> tables_;
};

} // namespace debugging
