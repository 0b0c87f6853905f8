#pragma once
// One table of a store: rows of the size its definition gives, each under a record id that the table hands
// out and that stays the row's until the row is deleted. A new row holds the definition's default record. The
// field with the id 0, the record id of the row, always holds the row's own id, whatever is written to it.

#include "platform/tablestore/TableDefinitionHeader.h"

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace tablestore {

using Row = std::vector<uint8_t>;
using Rows = std::map<int32_t, Row>;
// Rows as they were before a run of changes: an empty optional for a row that did not exist.
using RowChanges = std::map<int32_t, std::optional<Row>>;

// A table as the file holds it.
struct TableContent {
    int32_t group = 0;
    uint16_t type = 0;
    std::vector<uint8_t> definition;
    // The next id to hand out: ids only grow, so a deleted row's id never names another row.
    int32_t nextId = 1;
    Rows rows;
};

class TableStoreTable {
public:
    // Throws TableDefinitionHeader::FormatError for a damaged definition, or when a row has another size than
    // the definition's record.
    explicit TableStoreTable(TableContent content);

    int32_t Group() const { return content_.group; }
    uint16_t Type() const { return content_.type; }
    int32_t Instance() const { return header_.Instance(); }
    int32_t RecordSize() const { return header_.RecordSize(); }
    const std::vector<TableFieldDescriptor>& GetFieldIds() const { return header_.Fields(); }
    const TableContent& Content() const { return content_; }

    // The bytes of one field of a row: the first field with that id where two share it. Null without such a
    // row or field.
    std::optional<std::vector<uint8_t>> GetValue(int32_t recordId, int32_t fieldId) const;
    // False without such a row or field, or when the bytes are not the field's size.
    bool SetValue(int32_t recordId, int32_t fieldId, std::span<const uint8_t> bytes);
    // Copies the row into the buffer: the record's first bytes when the buffer is shorter, zeros after it when
    // longer. False when there is no such row.
    bool ReadRow(int32_t recordId, std::span<uint8_t> buffer) const;
    // Replaces a row's bytes; false when there is no such row or the bytes are not one record.
    bool SetTableRowData(int32_t recordId, std::span<const uint8_t> bytes);
    // A new default row; its id.
    int32_t InsertRow();
    // A new default row under the given id; false when the id is not positive or already used.
    bool InsertRowWithId(int32_t recordId);
    bool DeleteRow(int32_t recordId);
    // Every record id, in ascending order.
    std::vector<int32_t> GetRowIds() const;
    // The rows back to back in the order of the ids; false (and nothing read) when one of them is missing.
    bool ReadRows(std::span<const int32_t> recordIds, std::vector<uint8_t>& bytes) const;
    std::vector<int32_t> InsertRows(int32_t count);
    // Deletes every row named; false when one of them was missing (the others are deleted still).
    bool DeleteRows(std::span<const int32_t> recordIds);

    // For the undo history that watches the table: from StartJournal on, the first change of each row keeps the
    // row as it was, so that a step costs what it changed, not the table's size. TakeJournal hands the kept rows
    // over and starts anew; Revert puts such rows back (the ids handed out stay handed out) without keeping them.
    void StartJournal();
    RowChanges TakeJournal();
    void Revert(const RowChanges& before);

private:
    void Keep(int32_t recordId);
    void StampRecordId(int32_t recordId, Row& row) const;
    const TableFieldDescriptor* FindField(int32_t fieldId) const;

    TableContent content_;
    TableDefinitionHeader header_;
    bool journaling_ = false;
    RowChanges journal_;
};

} // namespace tablestore
