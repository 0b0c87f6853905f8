/*
 * Loads a whole table-store file into memory and answers queries on it by group, table instance,
 * field position and record id. Open keeps the loaded content in content_ and builds tables_, an
 * index whose entries point into that content, so the two are filled and dropped together. The
 * table queries go through Find, which gives nothing while the file is closed. Row bytes stay raw
 * until ReadColumn or ReadValue asks for them; Decode then turns one field of one row into a
 * StoreValue by the field's type code.
 */
#include "studio/debugging/TableStoreFile.h"

#include "platform/tablestore/TableDefinitionHeader.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <limits>

namespace debugging {

namespace {

// Type codes follow the VARIANT numbering: 8 is VT_BSTR, 4 is VT_R4 and 5 is VT_R8.
constexpr std::int32_t TextType = 8;
constexpr std::int32_t SingleType = 4;
constexpr std::int32_t DoubleType = 5;

bool IsSigned(std::int32_t typeCode) {
    // VT_I2, VT_I4, VT_BOOL, VT_I1, VT_I8.
    return typeCode == 2 || typeCode == 3 || typeCode == 11 || typeCode == 16 || typeCode == 20;
}

// Adds the unsigned kinds VT_UI1, VT_UI2, VT_UI4 and VT_UI8 to the signed ones; Decode
// sign-extends only the signed.
bool IsInteger(std::int32_t typeCode) {
    return IsSigned(typeCode) || typeCode == 17 || typeCode == 18 || typeCode == 19 || typeCode == 21;
}

} // namespace

std::optional<std::int32_t> ToInt32(const StoreValue& value) {
    std::int64_t number = 0;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        number = *integer;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // The parse must use up the whole text: "12a" stops at the "a" and gives none, and so does
        // " 12", since from_chars skips no spaces.
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
        if (error != std::errc() || end != text->data() + text->size() || text->empty()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // The range is checked in 64 bits, before narrowing: 2147483648 gives none instead of wrapping
    // to a negative number.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

bool TableStoreFile::Open(const std::string& path) {
    Close();
    if (!tablestore::TableStoreFile::Load(path, content_)) {
        return false;
    }
    try {
        for (const tablestore::TableContent& content : content_.tables) {
            const tablestore::TableDefinitionHeader header(content.definition);
            Table table;
            // Points into content_.tables, so content_ must not change while tables_ is in use.
            table.content = &content;
            for (const tablestore::TableFieldDescriptor& field : header.Fields()) {
                table.fields.push_back({field.id, win::AnsiToUtf8(field.name), field.typeCode, field.size});
                // Runs parallel to fields: Decode takes the offset and the descriptor by the same
                // index.
                table.offsets.push_back(field.offset);
            }
            // Two tables with the same group and instance share one key, and the later one
            // replaces the earlier.
            tables_[{content.group, header.Instance()}] = std::move(table);
        }
    } catch (const tablestore::TableDefinitionHeader::FormatError&) {
        // One malformed definition gives up the whole file, so the tables indexed before it are
        // dropped too.
        Close();
        return false;
    }
    open_ = true;
    return true;
}

void TableStoreFile::Close() {
    open_ = false;
    tables_.clear();
    content_ = {};
}

bool TableStoreFile::OpenGroup(std::int32_t group) const {
    return open_ && content_.groups.count(group) != 0;
}

const TableStoreFile::Table* TableStoreFile::Find(std::int32_t group, std::int32_t table) const {
    if (!open_) {
        return nullptr;
    }
    const auto found = tables_.find({group, table});
    return found == tables_.end() ? nullptr : &found->second;
}

std::optional<std::vector<StoreField>> TableStoreFile::GetFields(std::int32_t group, std::int32_t table) const {
    const Table* found = Find(group, table);
    if (found == nullptr) {
        return std::nullopt;
    }
    return found->fields;
}

std::optional<std::vector<std::int32_t>> TableStoreFile::GetFieldIds(std::int32_t group, std::int32_t table) const {
    const Table* found = Find(group, table);
    if (found == nullptr) {
        return std::nullopt;
    }
    // These are positions, not the ids in StoreField; ReadColumn and ReadValue take the same
    // positions as their field argument.
    std::vector<std::int32_t> numbers(found->fields.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = static_cast<std::int32_t>(i);
    }
    return numbers;
}

std::optional<std::vector<std::int32_t>> TableStoreFile::GetRowIds(std::int32_t group, std::int32_t table) const {
    const Table* found = Find(group, table);
    if (found == nullptr) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    for (const auto& [id, row] : found->content->rows) {
        ids.push_back(id);
    }
    return ids;
}

std::optional<std::map<std::int32_t, StoreValue>> TableStoreFile::ReadColumn(std::int32_t group, std::int32_t table,
                                                                             std::int32_t field) const {
    const Table* found = Find(group, table);
    if (found == nullptr || field < 0 || static_cast<std::size_t>(field) >= found->fields.size()) {
        return std::nullopt;
    }
    std::map<std::int32_t, StoreValue> column;
    for (const auto& [id, row] : found->content->rows) {
        // A row whose field cannot be decoded still gets an entry, one that holds monostate.
        column.emplace(id, Decode(*found, static_cast<std::size_t>(field), row));
    }
    return column;
}

std::optional<StoreValue> TableStoreFile::ReadValue(std::int32_t group, std::int32_t table, std::int32_t field,
                                                    std::int32_t record) const {
    const Table* found = Find(group, table);
    if (found == nullptr || field < 0 || static_cast<std::size_t>(field) >= found->fields.size()) {
        return std::nullopt;
    }
    const auto row = found->content->rows.find(record);
    if (row == found->content->rows.end()) {
        return std::nullopt;
    }
    // None means that the table, field or record is missing; a record that exists with an
    // undecodable field gives a value holding monostate.
    return Decode(*found, static_cast<std::size_t>(field), row->second);
}

StoreValue TableStoreFile::Decode(const Table& table, std::size_t field, const tablestore::Row& row) {
    const StoreField& descriptor = table.fields[field];
    // The definition keeps every field inside the record, and the store every row at the record's size.
    const auto offset = static_cast<std::size_t>(table.offsets[field]);
    const auto size = static_cast<std::size_t>(descriptor.size);
    if (offset + size > row.size()) {
        return {};
    }
    const std::uint8_t* bytes = row.data() + offset;
    if (descriptor.typeCode == TextType) {
        // Text ends at the first zero byte or, when it fills the field, at the field's end, so no
        // terminator is needed.
        const std::uint8_t* end = std::find(bytes, bytes + size, 0);
        return win::AnsiToUtf8(std::string(bytes, end));
    }
    if (descriptor.typeCode == SingleType && size == 4) {
        return static_cast<double>(std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(bytes)));
    }
    if (descriptor.typeCode == DoubleType && size == 8) {
        return std::bit_cast<double>(win::LoadLittleEndian<std::uint64_t>(bytes));
    }
    if (!IsInteger(descriptor.typeCode) || size == 0 || size > 8) {
        return {};
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The lowest byte comes first: bytes 34 12 give 0x1234.
        value |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    if (IsSigned(descriptor.typeCode) && size < 8 && (bytes[size - 1] & 0x80) != 0) {
        // Copies the sign into the upper bytes: a two-byte FE FF is read as 0xFFFE and becomes -2.
        // The size < 8 test also keeps the shift below 64 bits, where it would be undefined.
        value |= ~std::uint64_t{0} << (8 * size);
    }
    return static_cast<std::int64_t>(value);
}

} // namespace debugging
