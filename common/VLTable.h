#pragma once
// An in-memory table of fixed-length rows keyed by a 32-bit RecordID. The first column is always RecordID
// (field id 0, type VT_I4, 4 bytes, offset 0), so the first four bytes of every row are its id. Rows and columns
// are numbered from 1; 0 means none. Users of the server database read and write fields directly in the rows
// through the offsets the table gives; single fields also convert to and from VARIANTs by the column type.

#include "platform/com/Variant.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace common {

struct VLTableDescriptor {
    std::uint32_t tableId = 0;
    std::uint32_t tableCode = 0;
    std::string name; // as received: zero-terminated text in the ANSI code page
    std::uint32_t columnCount = 0;
    std::uint32_t rowCount = 0;
    std::uint32_t rowLength = 0;
};

struct VLColumnDescriptor {
    std::uint32_t fieldId = 0;
    std::string name;
    std::uint32_t type = 0; // a VARTYPE
    std::uint32_t size = 0;
    std::uint32_t offset = 0; // assigned by the table
};

class VLTable {
public:
    static constexpr std::uint32_t RecordIdFieldId = 0;
    // Rows a growing buffer gets beyond those asked for.
    static constexpr std::uint32_t SpareRows = 16;

    VLTable() = default;
    virtual ~VLTable() = default;
    VLTable(const VLTable&) = default;
    VLTable& operator=(const VLTable&) = default;

    // Adds rows firstId, firstId + 1, ... skipping ids already present. 0 for id 0, a table with fewer than two
    // columns, or a buffer that cannot grow (the table is then unchanged).
    virtual int AddRecords(std::uint32_t firstId, std::uint32_t count);
    virtual int DeleteRecord(std::uint32_t id);
    // Removes every row; the columns stay.
    virtual int ClearRecords();

    // Back to no columns and a zero descriptor.
    int Reset();
    // Reset, then the RecordID column.
    int ResetColumns();
    // ResetColumns, then the id, code and name of `descriptor`.
    int SetTableInfo(const VLTableDescriptor& descriptor);
    int AddColumn(const VLColumnDescriptor& column);
    // Appends in order: field id 0 only as the first column, an id already present is ignored, each new column
    // starts where the row ended.
    int AddColumns(const std::vector<VLColumnDescriptor>& columns);

    std::uint32_t FindColumn(std::uint32_t fieldId) const;
    const VLColumnDescriptor* GetColumn(std::uint32_t fieldId) const;
    std::uint32_t FindRowById(std::uint32_t id) const;
    bool HasRecord(std::uint32_t id) const { return FindRowById(id) != 0; }
    std::uint8_t* GetRow(std::uint32_t rowNo);
    const std::uint8_t* GetRow(std::uint32_t rowNo) const;
    std::uint8_t* GetRowById(std::uint32_t id) { return GetRow(FindRowById(id)); }

    // Replaces a whole row of exactly the row length; the index follows the id in the new bytes (an id that
    // another row holds already stays with that row).
    int SetRow(std::uint32_t rowNo, const void* data, std::size_t length);
    int SetRowById(std::uint32_t id, const void* data, std::size_t length);

    // The field as a VARIANT of the column type (a VT_BSTR is the caller's to free). 0 for a missing row or
    // column, a column too small for its type, or a type without conversion (the type word is set then).
    int GetFieldValue(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value) const;
    int GetFieldValueById(std::uint32_t id, std::uint32_t fieldId, VARIANT* value) const;
    // Stores a VARIANT of exactly the column type; a VT_BSTR passed in is freed (the caller gives it up), a text
    // longer than the column keeps size - 1 bytes and a zero. VT_FILETIME is read-only.
    int SetFieldValue(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value);
    int SetFieldValueById(std::uint32_t id, std::uint32_t fieldId, VARIANT* value);
    // The column type with the field's address (VT_BYREF is not set: the type word is the column's own).
    int GetFieldPointer(std::uint32_t id, std::uint32_t fieldId, VARIANT* out);

    const VLTableDescriptor& TableInfo() const { return descriptor_; }
    const std::vector<VLColumnDescriptor>& Columns() const { return columns_; }
    std::uint32_t RowCount() const { return descriptor_.rowCount; }
    std::uint32_t RowLength() const { return descriptor_.rowLength; }
    std::uint32_t ColumnCount() const { return descriptor_.columnCount; }
    std::size_t Capacity() const { return rows_.size(); }

private:
    bool IsValidRow(std::uint32_t rowNo) const { return rowNo >= 1 && rowNo <= descriptor_.rowCount; }
    const VLColumnDescriptor* FieldOf(std::uint32_t rowNo, std::uint32_t fieldId) const;

    std::vector<std::uint8_t> rows_;
    VLTableDescriptor descriptor_;
    std::vector<VLColumnDescriptor> columns_;
    std::map<std::uint32_t, std::uint32_t> fieldIndex_;
    std::map<std::uint32_t, std::uint32_t> recordIndex_;
};

} // namespace common
