#pragma once
// The records that describe a table of the SCADA server database and its fields, as the server answers the table
// requests and as the kernel's own site serves its tables: a table's 97 bytes and a field's 102. Bytes not named
// here are zero when written and not read. Names travel in the ANSI code page, zero-terminated within 64 bytes;
// a longer name is cut to 63 bytes when written.
//
// Table record: bytes 0 and 1 the table id (byte 0 + byte 1 x 65536), u32 at 2 the table code, the name at 6, u32
// at 70 the number of columns, u32 at 78 the row length, u32 at 82 the number of rows.
// Field record: u32 at 0 the field id (0 for the RecordID column), the name at 4, u32 at 68 the type (a VARTYPE),
// u32 at 72 the size in bytes, u32 at 98 the offset in the row.

#include "common/VLTable.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ServerTableRecords {

inline constexpr std::size_t TableSize = 97;
inline constexpr std::size_t FieldSize = 102;

// The record must hold TableSize bytes; a shorter one throws std::out_of_range.
common::VLTableDescriptor ReadTable(std::span<const std::uint8_t> record);
// The kernel's site repeats the number of rows at 89; the server does not.
std::vector<std::uint8_t> WriteTable(const common::VLTableDescriptor& table, bool repeatRowCount = false);

// The record must hold FieldSize bytes; a shorter one throws std::out_of_range.
common::VLColumnDescriptor ReadField(std::span<const std::uint8_t> record);
std::vector<std::uint8_t> WriteField(const common::VLColumnDescriptor& field);

} // namespace ServerTableRecords
