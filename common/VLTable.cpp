/*
 * Keeps the rows back to back in one byte buffer and finds data by arithmetic: row n starts at (n
 * - 1) * row length, and a field lies at its column's offset within the row. Two maps lead from
 * field ids to column numbers and from record ids to row numbers; calls by id look up the row
 * number first. Columns belong before records, since a later column changes the row length and
 * with it the place of existing rows. Adding or deleting records can move rows, so row pointers do
 * not outlast either.
 */
#include "common/VLTable.h"

#include "platform/win/LittleEndian.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace common {

namespace {

// The least column size a value of the type needs; 0 for a type without conversion.
std::size_t StoredWidth(std::uint32_t type) {
    switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_BOOL:
        return 1;
    case VT_I2:
    case VT_UI2:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
        return 4;
    case VT_FILETIME:
        return 8;
    // One byte holds the closing zero of an empty text, and SetFieldValue needs it to subtract 1
    // from the size.
    case VT_BSTR:
        return 1;
    default:
        return 0;
    }
}

} // namespace

int VLTable::AddRecords(std::uint32_t firstId, std::uint32_t count) {
    if (firstId == 0 || descriptor_.columnCount < 2) {
        return 0;
    }
    const std::size_t rowLength = descriptor_.rowLength;
    const std::size_t wanted = std::size_t{descriptor_.rowCount} + count;
    // Ids already present are counted too, so there may be more room than is used. With 3 rows of
    // 8 bytes and 2 more asked for, a buffer under 40 bytes is replaced by one of (5 + 16) * 8 =
    // 168.
    if (rows_.size() < wanted * rowLength) {
        try {
            std::vector<std::uint8_t> grown((wanted + SpareRows) * rowLength, 0);
            std::copy_n(rows_.begin(), std::size_t{descriptor_.rowCount} * rowLength, grown.begin());
            rows_ = std::move(grown);
        } catch (const std::bad_alloc&) {
            return 0;
        } catch (const std::length_error&) {
            return 0;
        }
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t id = firstId + i;
        // The sum wraps after the highest id: from 0xFFFFFFFF the next id is 0, which stands for
        // no record.
        if (id == 0 || recordIndex_.contains(id)) {
            continue;
        }
        std::uint8_t* row = rows_.data() + std::size_t{descriptor_.rowCount} * rowLength;
        // The place may still hold bytes of a deleted or cleared row, as those calls lower the
        // count without wiping the buffer.
        std::fill_n(row, rowLength, 0);
        win::StoreLittleEndian(row, id);
        recordIndex_[id] = ++descriptor_.rowCount;
    }
    return 1;
}

int VLTable::DeleteRecord(std::uint32_t id) {
    const std::uint32_t rowNo = FindRowById(id);
    if (rowNo == 0) {
        return 0;
    }
    const std::size_t rowLength = descriptor_.rowLength;
    const auto start = rows_.begin() + std::size_t{rowNo - 1} * rowLength;
    std::copy(start + rowLength, rows_.begin() + std::size_t{descriptor_.rowCount} * rowLength, start);
    --descriptor_.rowCount;
    // Rows behind the deleted one have new numbers: with ids 10, 11 and 12, deleting 11 moves 12
    // from row 3 to row 2. The count is lowered before this loop, or the leftover copy of the last
    // row would be indexed too.
    recordIndex_.clear();
    for (std::uint32_t n = 1; n <= descriptor_.rowCount; ++n) {
        recordIndex_[win::LoadLittleEndian<std::uint32_t>(GetRow(n))] = n;
    }
    return 1;
}

int VLTable::ClearRecords() {
    descriptor_.rowCount = 0;
    recordIndex_.clear();
    return 1;
}

int VLTable::Reset() {
    descriptor_ = {};
    fieldIndex_.clear();
    recordIndex_.clear();
    columns_.clear();
    return 1;
}

int VLTable::ResetColumns() {
    Reset();
    return AddColumn({RecordIdFieldId, "RecordID", VT_I4, 4, 0});
}

int VLTable::SetTableInfo(const VLTableDescriptor& descriptor) {
    ResetColumns();
    descriptor_.tableId = descriptor.tableId;
    descriptor_.tableCode = descriptor.tableCode;
    descriptor_.name = descriptor.name;
    return 1;
}

int VLTable::AddColumn(const VLColumnDescriptor& column) {
    return AddColumns({column});
}

int VLTable::AddColumns(const std::vector<VLColumnDescriptor>& columns) {
    columns_.reserve(columns_.size() + columns.size());
    for (VLColumnDescriptor column : columns) {
        if (column.fieldId == RecordIdFieldId) {
            if (!columns_.empty()) {
                continue;
            }
            columns_.push_back(column);
            ++descriptor_.columnCount;
            // RecordID counts as 4 bytes whatever size was passed, and has no entry in the field
            // map because FindColumn answers for it directly.
            descriptor_.rowLength += 4;
            continue;
        }
        if (fieldIndex_.contains(column.fieldId)) {
            continue;
        }
        // After RecordID, a 2-byte column gets offset 4 and the next one 6. Nothing is padded, so
        // a field may lie at an unaligned address.
        column.offset = descriptor_.rowLength;
        descriptor_.rowLength += column.size;
        columns_.push_back(column);
        fieldIndex_[column.fieldId] = ++descriptor_.columnCount;
    }
    return 1;
}

std::uint32_t VLTable::FindColumn(std::uint32_t fieldId) const {
    if (fieldId == RecordIdFieldId) {
        return 1;
    }
    const auto found = fieldIndex_.find(fieldId);
    return found == fieldIndex_.end() ? 0 : found->second;
}

const VLColumnDescriptor* VLTable::GetColumn(std::uint32_t fieldId) const {
    const std::uint32_t column = FindColumn(fieldId);
    // FindColumn answers 1 for field id 0 even when there are no columns yet; the size test turns
    // that into null.
    return column == 0 || column > columns_.size() ? nullptr : &columns_[column - 1];
}

std::uint32_t VLTable::FindRowById(std::uint32_t id) const {
    if (id == 0) {
        return 0;
    }
    const auto found = recordIndex_.find(id);
    return found == recordIndex_.end() ? 0 : found->second;
}

std::uint8_t* VLTable::GetRow(std::uint32_t rowNo) {
    return IsValidRow(rowNo) ? rows_.data() + std::size_t{rowNo - 1} * descriptor_.rowLength : nullptr;
}

const std::uint8_t* VLTable::GetRow(std::uint32_t rowNo) const {
    return IsValidRow(rowNo) ? rows_.data() + std::size_t{rowNo - 1} * descriptor_.rowLength : nullptr;
}

int VLTable::SetRow(std::uint32_t rowNo, const void* data, std::size_t length) {
    if (!IsValidRow(rowNo) || length != descriptor_.rowLength || data == nullptr) {
        return 0;
    }
    std::uint8_t* row = GetRow(rowNo);
    const std::uint32_t oldId = win::LoadLittleEndian<std::uint32_t>(row);
    // Another row may hold the same id and own the index entry, so the entry goes only if it leads
    // to this row.
    if (const auto entry = recordIndex_.find(oldId); entry != recordIndex_.end() && entry->second == rowNo) {
        recordIndex_.erase(entry);
    }
    std::memcpy(row, data, length);
    // emplace does not replace an entry: if row 1 has id 5 and row 2 is given id 5 too, the id
    // still leads to row 1.
    recordIndex_.emplace(win::LoadLittleEndian<std::uint32_t>(row), rowNo);
    return 1;
}

int VLTable::SetRowById(std::uint32_t id, const void* data, std::size_t length) {
    return SetRow(FindRowById(id), data, length);
}

const VLColumnDescriptor* VLTable::FieldOf(std::uint32_t rowNo, std::uint32_t fieldId) const {
    const VLColumnDescriptor* column = GetColumn(fieldId);
    if (!IsValidRow(rowNo) || column == nullptr) {
        return nullptr;
    }
    return column;
}

int VLTable::GetFieldValue(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value) const {
    const VLColumnDescriptor* column = FieldOf(rowNo, fieldId);
    if (column == nullptr || value == nullptr) {
        return 0;
    }
    value->vt = static_cast<VARTYPE>(column->type);
    const std::size_t width = StoredWidth(column->type);
    if (width == 0 || column->size < width) {
        return 0;
    }
    const std::uint8_t* field = GetRow(rowNo) + column->offset;
    switch (column->type) {
    case VT_I1:
    case VT_UI1:
        value->bVal = field[0];
        break;
    case VT_I2:
    case VT_UI2:
        value->uiVal = win::LoadLittleEndian<std::uint16_t>(field);
        break;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
        // A VT_R4 travels as its raw four bytes, since the float shares this storage in the
        // VARIANT's union.
        value->ulVal = win::LoadLittleEndian<std::uint32_t>(field);
        break;
    case VT_BOOL:
        // The sign extension turns a stored 0xFF into -1, which is VARIANT_TRUE; SetFieldValue
        // stores the low byte of that value.
        value->boolVal = static_cast<std::int8_t>(field[0]);
        break;
    case VT_FILETIME:
        value->ullVal = win::LoadLittleEndian<std::uint64_t>(field);
        break;
    default: {
        const auto text = reinterpret_cast<const char*>(field);
        // A text that fills its column has no closing zero, so the search stops at the column's
        // size.
        const std::u16string wide = win::AnsiToUtf16(std::string_view(text, strnlen(text, column->size)));
        value->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
        break;
    }
    }
    return 1;
}

int VLTable::GetFieldValueById(std::uint32_t id, std::uint32_t fieldId, VARIANT* value) const {
    return GetFieldValue(FindRowById(id), fieldId, value);
}

int VLTable::SetFieldValue(std::uint32_t rowNo, std::uint32_t fieldId, VARIANT* value) {
    const VLColumnDescriptor* column = FieldOf(rowNo, fieldId);
    // A refused call, here or at the width test, leaves a string with the caller; it is freed only
    // once it is stored.
    if (column == nullptr || value == nullptr || value->vt != column->type || column->type == VT_FILETIME) {
        return 0;
    }
    const std::size_t width = StoredWidth(column->type);
    if (width == 0 || column->size < width) {
        return 0;
    }
    std::uint8_t* field = GetRow(rowNo) + column->offset;
    switch (column->type) {
    case VT_I1:
    case VT_UI1:
        field[0] = value->bVal;
        break;
    case VT_BOOL:
        field[0] = static_cast<std::uint8_t>(value->boolVal);
        break;
    case VT_I2:
    case VT_UI2:
        win::StoreLittleEndian(field, value->uiVal);
        break;
    case VT_I4:
    case VT_UI4:
    case VT_R4:
        win::StoreLittleEndian(field, value->ulVal);
        break;
    default: {
        // A null string is the empty text.
        const std::string text =
            value->bstrVal ? win::Utf16ToAnsi(std::u16string_view(value->bstrVal, SysStringLen(value->bstrVal))) : "";
        // In an 8-byte column a text of 10 bytes keeps 7, and the zero goes into the eighth.
        const std::size_t length = std::min<std::size_t>(text.size(), column->size - 1);
        std::memcpy(field, text.data(), length);
        field[length] = 0;
        SysFreeString(value->bstrVal);
        // With the pointer cleared, a later VariantClear by the caller does not free the string
        // twice.
        value->bstrVal = nullptr;
        break;
    }
    }
    return 1;
}

int VLTable::SetFieldValueById(std::uint32_t id, std::uint32_t fieldId, VARIANT* value) {
    return SetFieldValue(FindRowById(id), fieldId, value);
}

int VLTable::GetFieldPointer(std::uint32_t id, std::uint32_t fieldId, VARIANT* out) {
    const std::uint32_t rowNo = FindRowById(id);
    const VLColumnDescriptor* column = FieldOf(rowNo, fieldId);
    if (column == nullptr || out == nullptr) {
        return 0;
    }
    out->vt = static_cast<VARTYPE>(column->type);
    // The address points into the row buffer: it dangles once the buffer is replaced, and after a
    // deletion it may show another record's field.
    out->byref = GetRow(rowNo) + column->offset;
    return 1;
}

} // namespace common
