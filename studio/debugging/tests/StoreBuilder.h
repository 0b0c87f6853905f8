/*
 * Collects group numbers and table layouts in memory and turns them into a file only when Save is
 * called. Save encodes one definition per table, offers them to TableStoreDb through a lookup,
 * then creates the file, the groups, the tables and their rows in that order. A step that the
 * store refuses ends in an exception, so a test does not go on with an incomplete file.
 */
#pragma once
// Writes small table-store files for the tests: groups, and tables whose fields are given in order (a field's
// number is its position) with rows of values written as text, one per field; the value of field 0, the record
// id, names the row.

#include "platform/tablestore/TableDefinitionHeader.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace debugging {

class StoreBuilder {
public:
    struct Field {
        std::int32_t id;
        std::int32_t type;
        std::int32_t size;
        std::string name;
    };
    using Values = std::vector<std::string>;

    // Fields 0 .. last with their number as id: four-byte integers named "f<n>" unless given otherwise.
    static std::vector<Field> Numbered(std::int32_t last, const std::map<std::int32_t, Field>& special = {}) {
        std::vector<Field> fields;
        for (std::int32_t n = 0; n <= last; ++n) {
            const auto found = special.find(n);
            // The map key only picks the slot, and a special field keeps the id it carries, so the
            // two should agree, as in {67, Text(67, name)}.
            fields.push_back(found != special.end() ? found->second : Field{n, 3, 4, "f" + std::to_string(n)});
        }
        return fields;
    }
    static Field Text(std::int32_t id, const std::string& name, std::int32_t size = 32) { return {id, 8, size, name}; }

    void AddGroup(std::int32_t group) { groups_.push_back(group); }
    void AddTable(std::int32_t group, std::int32_t instance, std::vector<Field> fields, std::vector<Values> rows) {
        tables_.push_back({group, instance, std::move(fields), std::move(rows)});
    }

    void Save(const std::string& path) const {
        // A table's type number is its place in the AddTable calls, counted from 1. It is separate
        // from the instance, which goes into the definition.
        std::map<std::uint16_t, std::vector<std::uint8_t>> definitions;
        for (std::size_t t = 0; t < tables_.size(); ++t) {
            definitions[static_cast<std::uint16_t>(t + 1)] = Definition(tables_[t]);
        }
        // The lookup refers to the definitions by reference, so the map is declared before the
        // store and outlives it. An unknown type gets an empty definition.
        tablestore::TableStoreDb store([&](std::uint16_t type) {
            const auto found = definitions.find(type);
            return found == definitions.end() ? std::vector<std::uint8_t>() : found->second;
        });
        Check(store.CreateFile(path));
        for (const std::int32_t group : groups_) {
            Check(store.CreateGroup(group, "g" + std::to_string(group)));
        }
        for (std::size_t t = 0; t < tables_.size(); ++t) {
            const TableLayout& layout = tables_[t];
            tablestore::TableStoreTable* table = store.CreateTable(layout.group, static_cast<std::uint16_t>(t + 1));
            Check(table != nullptr);
            for (const Values& values : layout.rows) {
                // An empty row or an id that is not a number throws here. The row is then inserted
                // before its data is set, since SetTableRowData addresses it by this id.
                const std::int32_t id = std::stoi(values.at(0));
                Check(table->InsertRowWithId(id));
                Check(table->SetTableRowData(id, Record(layout, values)));
            }
        }
        Check(store.Save());
    }

private:
    struct TableLayout {
        std::int32_t group;
        std::int32_t instance;
        std::vector<Field> fields;
        std::vector<Values> rows;
    };

    static void Check(bool done) {
        if (!done) {
            throw std::runtime_error("the test store cannot be written");
        }
    }
    static std::int32_t RecordSize(const TableLayout& layout) {
        // Fields are packed without padding: 67 four-byte integers and one 32-byte text make 67 *
        // 4 + 32 = 300 bytes.
        std::int32_t size = 0;
        for (const Field& field : layout.fields) {
            size += field.size;
        }
        return size;
    }
    static std::vector<std::uint8_t> Definition(const TableLayout& layout) {
        std::vector<tablestore::TableFieldDescriptor> fields;
        for (const Field& field : layout.fields) {
            fields.push_back({field.id, win::Utf8ToAnsi(field.name), field.type, field.size, 0});
        }
        return tablestore::EncodeTableDefinition(layout.instance, fields);
    }
    static std::vector<std::uint8_t> Record(const TableLayout& layout, const Values& values) {
        // Starts as zeros, so an empty or missing value needs no write; values beyond the last
        // field are ignored.
        std::vector<std::uint8_t> record(static_cast<std::size_t>(RecordSize(layout)), 0);
        std::size_t offset = 0;
        for (std::size_t i = 0; i < layout.fields.size(); ++i) {
            const Field& field = layout.fields[i];
            const std::string value = i < values.size() ? values[i] : std::string();
            if (field.type == 8) {
                const std::string ansi = win::Utf8ToAnsi(value);
                // Copies at most size - 1 bytes, so a zero always ends the text: a size of 32
                // keeps up to 31 bytes. The size must be at least 1.
                std::copy_n(ansi.begin(), std::min(ansi.size(), static_cast<std::size_t>(field.size) - 1),
                            record.begin() + static_cast<std::ptrdiff_t>(offset));
            } else if (!value.empty()) {
                const long long number = std::stoll(value);
                // Stores the lowest byte first: 300 in a four-byte field becomes 2C 01 00 00.
                // Bytes that do not fit the field are dropped, and the limit of 8 keeps the shift
                // within long long.
                for (std::int32_t b = 0; b < field.size && b < 8; ++b) {
                    record[offset + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(number >> (8 * b));
                }
            }
            // Advances for empty values too, so that later fields keep their offsets.
            offset += static_cast<std::size_t>(field.size);
        }
        return record;
    }

    std::vector<std::int32_t> groups_;
    std::vector<TableLayout> tables_;
};

} // namespace debugging
