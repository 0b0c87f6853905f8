/*
 * Prints the rows of a scheme file as lines that DescriptionText can parse. Dump opens the store,
 * gathers the tables by instance id and has RowLine print each row through Value, which decodes
 * the bytes by the offsets, sizes and type codes of the opened table. The fbdformat definitions
 * supply the table words, not the field layout. The version is read last but printed first, behind
 * a # that makes the parser skip it.
 */
#include "testing/FbdSchemeDump.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

namespace testing_peers {

namespace {

// The type codes of a table definition's fields.
enum TypeCode : int32_t { Int16 = 2, Int32 = 3, Float32 = 4, Text = 8, Bool8 = 11, Byte = 17 };

// Escapes quotes and backslashes the way SplitLine undoes them: a"b becomes "a\"b".
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// The value of a field as a description gives it; empty for a field that does not lie in the row or of a type the
// format has not.
std::string Value(const tablestore::TableFieldDescriptor& field, const std::vector<uint8_t>& row) {
    // Checked before a pointer is formed, so that no read leaves the row: offset 8 with size 4 in
    // a row of 10 bytes ends at 12 and is left out.
    if (field.offset < 0 || field.size <= 0 || static_cast<std::size_t>(field.offset) + field.size > row.size())
        return {};
    const uint8_t* at = row.data() + field.offset;
    switch (field.typeCode) {
    case Int16:
        // The unsigned load is cast to signed so that negative numbers survive: bytes FF FF print
        // as -1, not 65535.
        return field.size == 2 ? std::to_string(static_cast<int16_t>(win::LoadLittleEndian<uint16_t>(at))) : "";
    case Int32:
        return field.size == 4 ? std::to_string(static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(at))) : "";
    case Float32: {
        if (field.size != 4)
            return {};
        char text[32];
        // Nine significant digits are enough for a 32-bit float to read back as the same value;
        // 0.1 prints as 0.100000001.
        std::snprintf(text, sizeof text, "%.9g", std::bit_cast<float>(win::LoadLittleEndian<uint32_t>(at)));
        return text;
    }
    case Byte:
    case Bool8:
        return field.size == 1 ? std::to_string(*at) : "";
    case Text:
        // The text ends at its first zero byte or, when it fills the field, at the field's end. An
        // empty text still gives a pair of quotes, so RowLine does not drop it.
        return Quoted(win::AnsiToUtf8(std::string(at, std::find(at, at + field.size, 0))));
    default:
        return {};
    }
}

std::string RowLine(const std::string& word, const tablestore::TableStoreTable& table,
                    const std::vector<uint8_t>& row) {
    std::string line = word;
    for (const tablestore::TableFieldDescriptor& field : table.GetFieldIds()) {
        const std::string value = Value(field, row);
        if (!value.empty())
            line += " " + field.name + "=" + value;
    }
    return line + "\n";
}

std::string TableWord(int32_t instance) {
    if (instance == fbdformat::FbdProperties)
        return "scheme";
    // An instance without a definition here is printed by number, so that 999 would give table999.
    const fbdformat::FbdTableDefinition* table = fbdformat::FindTableByInstance(instance);
    return table != nullptr ? std::string(table->definitionName) : "table" + std::to_string(instance);
}

} // namespace

std::optional<std::string> FbdSchemeDump::Dump(const std::string& path) {
    tablestore::TableStoreDb store;
    if (!store.Open(path))
        return std::nullopt;
    std::vector<const tablestore::TableStoreTable*> tables;
    // Instances the store does not open are passed over. The loop starts at FbdProperties, which
    // puts that table in front when it exists; the version lookup below depends on this order.
    for (int32_t instance = fbdformat::FbdProperties; instance <= fbdformat::FbdExpressionKind; ++instance) {
        if (const tablestore::TableStoreTable* table = store.OpenTable(fbdformat::SchemeGroup, instance))
            tables.push_back(table);
    }
    std::string text;
    std::string version = "unknown";
    for (const tablestore::TableStoreTable* table : tables) {
        for (const int32_t id : table->GetRowIds()) {
            std::vector<uint8_t> row(static_cast<std::size_t>(table->RecordSize()));
            table->ReadRow(id, row);
            text += RowLine(TableWord(table->Instance()), *table, row);
        }
    }
    if (const tablestore::TableStoreTable* properties = tables.empty() ? nullptr : tables.front();
        properties != nullptr && properties->Instance() == fbdformat::FbdProperties) {
        // With no value, or one that is not 4 bytes long, the version stays unknown; bytes 09 00
        // 00 00 give 9.
        const std::optional<std::vector<uint8_t>> bytes = properties->GetValue(fbdformat::PropertiesRecordId, 2000);
        if (bytes && bytes->size() == 4)
            version = std::to_string(static_cast<int32_t>(win::LoadLittleEndian<uint32_t>(bytes->data())));
    }
    return "# format version " + version + "\n" + text;
}

} // namespace testing_peers
