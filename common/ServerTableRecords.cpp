/*
 * Converts table and column descriptions between descriptor structures and the fixed-size byte
 * records of the server database. Numbers are little-endian at fixed offsets, and names occupy
 * 64-byte fields. The readers check the record's size once through Require, after which Word and
 * Name read without checks; the writers start from a zeroed record, so bytes they do not set stay
 * zero.
 */
#include "common/ServerTableRecords.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace ServerTableRecords {

namespace {

constexpr std::size_t NameSize = 64;
// The fields are packed without alignment, such as the row count at 82 and its copy at 89, so they
// are read and written bytewise rather than through a struct.
constexpr std::size_t TableCodeAt = 2, TableNameAt = 6, ColumnCountAt = 70, RowLengthAt = 78, RowCountAt = 82;
constexpr std::size_t RepeatedRowCountAt = 89;
constexpr std::size_t FieldNameAt = 4, FieldTypeAt = 68, FieldSizeAt = 72, FieldOffsetAt = 98;

void Require(std::span<const std::uint8_t> record, std::size_t size) {
    if (record.size() < size) {
        throw std::out_of_range("a description record of the server database is too short");
    }
}

std::uint32_t Word(std::span<const std::uint8_t> record, std::size_t at) {
    return win::LoadLittleEndian<std::uint32_t>(record.data() + at);
}

std::string Name(std::span<const std::uint8_t> record, std::size_t at) {
    const auto text = reinterpret_cast<const char*>(record.data() + at);
    // A name that fills all 64 bytes has no terminator; the bound keeps the read inside the field.
    return std::string(text, strnlen(text, NameSize));
}

void PutName(std::vector<std::uint8_t>& record, std::size_t at, const std::string& name) {
    // Copies at most 63 bytes, so the zeroed record always supplies the terminator; a longer name
    // is cut.
    std::memcpy(record.data() + at, name.data(), std::min(name.size(), NameSize - 1));
}

} // namespace

common::VLTableDescriptor ReadTable(std::span<const std::uint8_t> record) {
    Require(record, TableSize);
    common::VLTableDescriptor table;
    // The record holds bits 0-7 and 16-23 of the id: bytes 7 and 5 give 7 + 5 * 65536 = 327687.
    // WriteTable splits it the same way, so the other bits do not survive a round trip.
    table.tableId = record[0] + record[1] * 65536u;
    table.tableCode = Word(record, TableCodeAt);
    table.name = Name(record, TableNameAt);
    table.columnCount = Word(record, ColumnCountAt);
    table.rowLength = Word(record, RowLengthAt);
    table.rowCount = Word(record, RowCountAt);
    return table;
}

std::vector<std::uint8_t> WriteTable(const common::VLTableDescriptor& table, bool repeatRowCount) {
    std::vector<std::uint8_t> record(TableSize, 0);
    record[0] = static_cast<std::uint8_t>(table.tableId & 0xFF);
    record[1] = static_cast<std::uint8_t>((table.tableId >> 16) & 0xFF);
    win::StoreLittleEndian(record.data() + TableCodeAt, table.tableCode);
    PutName(record, TableNameAt, table.name);
    win::StoreLittleEndian(record.data() + ColumnCountAt, table.columnCount);
    win::StoreLittleEndian(record.data() + RowLengthAt, table.rowLength);
    win::StoreLittleEndian(record.data() + RowCountAt, table.rowCount);
    // ReadTable takes the row count from its first place only, so this copy does not affect
    // reading back.
    if (repeatRowCount) {
        win::StoreLittleEndian(record.data() + RepeatedRowCountAt, table.rowCount);
    }
    return record;
}

common::VLColumnDescriptor ReadField(std::span<const std::uint8_t> record) {
    Require(record, FieldSize);
    // The values are matched by position, so their order must follow the members of
    // VLColumnDescriptor.
    return common::VLColumnDescriptor{Word(record, 0), Name(record, FieldNameAt), Word(record, FieldTypeAt),
                                      Word(record, FieldSizeAt), Word(record, FieldOffsetAt)};
}

std::vector<std::uint8_t> WriteField(const common::VLColumnDescriptor& field) {
    std::vector<std::uint8_t> record(FieldSize, 0);
    win::StoreLittleEndian(record.data(), field.fieldId);
    PutName(record, FieldNameAt, field.name);
    win::StoreLittleEndian(record.data() + FieldTypeAt, field.type);
    win::StoreLittleEndian(record.data() + FieldSizeAt, field.size);
    win::StoreLittleEndian(record.data() + FieldOffsetAt, field.offset);
    return record;
}

} // namespace ServerTableRecords
