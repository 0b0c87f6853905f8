/*
 * Holds the rows of one table as raw records of a fixed size, found by record id, and reads or
 * changes them through the field offsets of the parsed definition. Changes first pass through
 * Keep, which notes a row's earlier state while journaling is on; TakeJournal hands these states
 * out and Revert puts them back. Every held row has exactly the definition's record size, which
 * lets the field accessors copy without further range checks.
 */
#include "platform/tablestore/TableStoreTable.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace tablestore {

namespace {

// The id after which no id could be handed out: no row takes it.
constexpr int32_t LastRecordId = std::numeric_limits<int32_t>::max();

} // namespace

// The definition is parsed from the member, since the parameter has been moved from by then.
TableStoreTable::TableStoreTable(TableContent content) : content_(std::move(content)), header_(content_.definition) {
    for (const auto& [id, row] : content_.rows) {
        if (id <= 0 || id == LastRecordId || row.size() != static_cast<std::size_t>(RecordSize()))
            throw TableDefinitionHeader::FormatError();
        // Repairs a stored next id that is too low: rows 1 and 7 with a next id of 3 give 8. The
        // sum cannot overflow because the largest id was refused above.
        content_.nextId = std::max(content_.nextId, id + 1);
    }
}

// Writes the id into the first field with id 0 and size 4; a table without such a field keeps its
// row as it is.
void TableStoreTable::StampRecordId(int32_t recordId, Row& row) const {
    for (const TableFieldDescriptor& field : header_.Fields()) {
        if (field.id == 0 && field.size == 4) {
            win::StoreLittleEndian<uint32_t>(row.data() + field.offset, static_cast<uint32_t>(recordId));
            return;
        }
    }
}

const TableFieldDescriptor* TableStoreTable::FindField(int32_t fieldId) const {
    const auto& fields = header_.Fields();
    const auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.id == fieldId; });
    return field == fields.end() ? nullptr : &*field;
}

std::optional<std::vector<uint8_t>> TableStoreTable::GetValue(int32_t recordId, int32_t fieldId) const {
    const auto row = content_.rows.find(recordId);
    const TableFieldDescriptor* field = FindField(fieldId);
    if (row == content_.rows.end() || field == nullptr)
        return std::nullopt;
    const auto begin = row->second.begin() + field->offset;
    return std::vector<uint8_t>(begin, begin + field->size);
}

bool TableStoreTable::SetValue(int32_t recordId, int32_t fieldId, std::span<const uint8_t> bytes) {
    const auto row = content_.rows.find(recordId);
    const TableFieldDescriptor* field = FindField(fieldId);
    // Field 0 is refused because it carries the record id, which must match the key of the row.
    if (row == content_.rows.end() || field == nullptr || bytes.size() != static_cast<std::size_t>(field->size) ||
        fieldId == 0)
        return false;
    // Must come before the copy, or the journal would keep the new bytes as the old state.
    Keep(recordId);
    std::copy(bytes.begin(), bytes.end(), row->second.begin() + field->offset);
    return true;
}

bool TableStoreTable::ReadRow(int32_t recordId, std::span<uint8_t> buffer) const {
    const auto row = content_.rows.find(recordId);
    if (row == content_.rows.end())
        return false;
    const std::size_t copied = std::min(buffer.size(), row->second.size());
    std::copy_n(row->second.begin(), copied, buffer.begin());
    // A longer buffer is filled up with zeros: 10 bytes for a row of 6 get 6 copied and 4 cleared.
    // A shorter one gets only the row's beginning.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(copied), buffer.end(), 0);
    return true;
}

bool TableStoreTable::SetTableRowData(int32_t recordId, std::span<const uint8_t> bytes) {
    const auto row = content_.rows.find(recordId);
    if (row == content_.rows.end() || bytes.size() != row->second.size())
        return false;
    Keep(recordId);
    std::copy(bytes.begin(), bytes.end(), row->second.begin());
    // The caller's bytes may carry another id, so the row's own is written over it.
    StampRecordId(recordId, row->second);
    return true;
}

int32_t TableStoreTable::InsertRow() {
    const int32_t recordId = content_.nextId;
    InsertRowWithId(recordId);
    return recordId;
}

bool TableStoreTable::InsertRowWithId(int32_t recordId) {
    if (recordId <= 0 || recordId == LastRecordId || content_.rows.contains(recordId))
        return false;
    // The row does not exist yet, so the journal notes an absence and Revert will erase it.
    Keep(recordId);
    Row& row = content_.rows.emplace(recordId, header_.DefaultRecord()).first->second;
    StampRecordId(recordId, row);
    // Goes up only: with a next id of 5, inserting 9 makes it 10, and inserting 2 later leaves it
    // there.
    content_.nextId = std::max(content_.nextId, recordId + 1);
    return true;
}

bool TableStoreTable::DeleteRow(int32_t recordId) {
    if (!content_.rows.contains(recordId))
        return false;
    Keep(recordId);
    // The next id stays, so InsertRow does not hand out the deleted id again.
    content_.rows.erase(recordId);
    return true;
}

void TableStoreTable::StartJournal() {
    journaling_ = true;
    journal_.clear();
}

RowChanges TableStoreTable::TakeJournal() {
    // Leaves an empty journal and keeps journaling on, so the next change to a row is noted
    // afresh.
    return std::exchange(journal_, {});
}

// Writes to the rows directly, past Keep, so the reversal itself is not journaled. The next id is
// not turned back.
void TableStoreTable::Revert(const RowChanges& before) {
    for (const auto& [recordId, row] : before) {
        if (row)
            content_.rows.insert_or_assign(recordId, *row);
        else
            content_.rows.erase(recordId);
    }
}

void TableStoreTable::Keep(int32_t recordId) {
    // Only the first state counts: a row changed from A to B to C stays noted as A.
    if (!journaling_ || journal_.contains(recordId))
        return;
    const auto row = content_.rows.find(recordId);
    journal_.emplace(recordId, row == content_.rows.end() ? std::nullopt : std::optional<Row>(row->second));
}

std::vector<int32_t> TableStoreTable::GetRowIds() const {
    std::vector<int32_t> ids;
    ids.reserve(content_.rows.size());
    for (const auto& entry : content_.rows)
        ids.push_back(entry.first);
    return ids;
}

bool TableStoreTable::ReadRows(std::span<const int32_t> recordIds, std::vector<uint8_t>& bytes) const {
    // Gathered aside, so that one missing id leaves the caller's bytes untouched. An id given
    // twice is read twice.
    std::vector<uint8_t> read;
    read.reserve(recordIds.size() * static_cast<std::size_t>(RecordSize()));
    for (const int32_t recordId : recordIds) {
        const auto row = content_.rows.find(recordId);
        if (row == content_.rows.end())
            return false;
        read.insert(read.end(), row->second.begin(), row->second.end());
    }
    bytes = std::move(read);
    return true;
}

std::vector<int32_t> TableStoreTable::InsertRows(int32_t count) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < count; ++i)
        ids.push_back(InsertRow());
    return ids;
}

bool TableStoreTable::DeleteRows(std::span<const int32_t> recordIds) {
    bool allFound = true;
    for (const int32_t recordId : recordIds)
        allFound = DeleteRow(recordId) && allFound;
    return allFound;
}

} // namespace tablestore
