/*
 * Adds, deletes and numbers rows together with their records. A row counts as selected by its
 * cells from column 1 on, and both AddRows and DeleteSelectedRows look for partly selected rows
 * before they act. InsertDictionaryRow and DeleteRowsAndRecords only raise changed_; their callers
 * close the undo step with Commit, so several rows can share one step.
 */
#include "studio/dictionaries/view/DictionaryGridModel.h"
#include "studio/dictionaries/view/DictionaryViewTexts.h"

#include <algorithm>

namespace studio {

int DictionaryGridModel::InsertDictionaryRow(int before) {
    if (!dictionary_)
        return -1;
    // Parameters are numbered by their place, so a new one always comes last.
    const bool append = IsParameters() || before >= GetRowCount();
    // The grid row comes first, so a failed insertion leaves no record behind. The place given
    // applies to the grid alone; the dictionary's InsertRow takes none.
    const int row = InsertRow("", append ? -1 : before);
    if (row < 0)
        return -1;
    SetUpRow(row, dictionary_->InsertRow());
    changed_ = true;
    return row;
}

bool DictionaryGridModel::IsRowSelected(int row) const {
    for (int col = 1; col < GetColumnCount(); ++col)
        if (!IsCellSelected(row, col))
            return false;
    // A grid with nothing but the numbering column has no selected rows.
    return GetColumnCount() > 1;
}

bool DictionaryGridModel::IsRowUnselected(int row) const {
    for (int col = 1; col < GetColumnCount(); ++col)
        if (IsCellSelected(row, col))
            return false;
    return true;
}

bool DictionaryGridModel::HasPartlySelectedRow() const {
    for (int row = 1; row < GetRowCount(); ++row)
        if (!IsRowSelected(row) && !IsRowUnselected(row))
            return true;
    return false;
}

void DictionaryGridModel::AddRows() {
    if (!dictionary_)
        return;
    struct Block {
        int insertAt;
        int length;
    };
    std::vector<Block> blocks;
    if (!HasPartlySelectedRow()) {
        Block block{0, 0};
        for (int row = 1; row < GetRowCount(); ++row) {
            if (IsRowSelected(row)) {
                // insertAt is always the row after the last one of the block so far: selected rows
                // 2, 3 and 6 give the blocks {4, 2} and {7, 1}.
                block = {row + 1, block.length + 1};
            } else if (block.length > 0) {
                blocks.push_back(block);
                block = {0, 0};
            }
        }
        if (block.length > 0)
            blocks.push_back(block);
    }
    if (blocks.empty())
        InsertDictionaryRow(GetRowCount());
    // From the last block to the first, since inserting at 4 would shift the place 7 of the later
    // block.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        for (int i = 0; i < block->length; ++i)
            InsertDictionaryRow(block->insertAt);
    Commit(DictionaryViewText::AddRowsStep);
    RenumberRows();
    NotifyChanged();
}

bool DictionaryGridModel::DeleteSelectedRows() {
    if (!dictionary_)
        return true;
    if (HasPartlySelectedRow())
        return false;
    std::vector<int> rows;
    for (int row = 1; row < GetRowCount(); ++row)
        if (IsRowSelected(row))
            rows.push_back(row);
    DeleteRowsAndRecords(rows);
    Commit(DictionaryViewText::DeleteRowsStep);
    RenumberRows();
    return true;
}

void DictionaryGridModel::DeleteRowsAndRecords(std::vector<int> rows) {
    // Bottom up, so that a deletion does not shift the rows still to go. Duplicates are dropped
    // because a second deletion of row 3 would hit the row that moved up into its place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<std::int32_t> ids;
    for (int row : rows) {
        const ui::CGridCellBase* cell = GetCell(row, 1);
        if (!cell)
            continue;
        // The id is read while the cell still exists.
        ids.push_back(cell->GetRecordId());
        DeleteRow(row);
    }
    if (!dictionary_)
        return;
    std::sort(ids.begin(), ids.end(), std::greater<>());
    for (std::int32_t id : ids) {
        try {
            // The call stands left of the ||, so it runs even when changed_ is already raised.
            changed_ = dictionary_->DeleteRow(id) || changed_;
        } catch (const IDictionaryInt::Error&) {
            // A record already gone leaves nothing to delete.
        }
    }
    NotifyChanged();
}

void DictionaryGridModel::RenumberRows() {
    if (!dictionary_)
        return;
    // The base SetItemText keeps these numbers out of the records; for parameters the second loop
    // stores them.
    for (int row = 1; row < GetRowCount(); ++row)
        GridModel::SetItemText(row, 0, std::to_string(row));
    if (!IsParameters())
        return;
    // A parameter's number is its place; a record already holding it is left alone, so that opening a dictionary
    // does not count as a change of the program.
    for (int row = 1; row < GetRowCount(); ++row) {
        const ui::CGridCellBase* cell = GetCell(row, 0);
        if (!cell)
            break;
        DictionaryValue number;
        if (dictionary_->GetValue(cell->GetRecordId(), 0, number) && number == DictionaryValue(row))
            continue;
        changed_ = dictionary_->SetValue(cell->GetRecordId(), 0, DictionaryValue(row)) || changed_;
    }
}

int DictionaryGridModel::FindRowOfRecord(std::int32_t id) const {
    for (int row = 1; row < GetRowCount(); ++row)
        if (GetItemData(row, 0) == id)
            return row;
    return -1;
}

} // namespace studio
