/*
 * Keeps the focus cell and the selection. OnSelecting picks a selection method by mouse mode;
 * those methods turn selectionStartCell_ and the current cell into a range, and SetSelectedRange
 * applies it. Bits change through SetItemState, which keeps selected_ in step, so the other
 * methods can read the selection from that set without scanning the grid. Positions of -1 stand
 * for no focus or no range.
 */
#include "platform/ui/grid/GridModel.h"

#include <algorithm>

namespace ui {

// Returns the cell that had the focus before; {-1, -1} takes the focus away. focusCell_ is already
// the new cell when the parent hears of the change. The old cell loses its bit before the new one
// gains it, so focusing the same cell again still ends with the bit set.
CCellID GridModel::SetFocusCell(CCellID cell) {
    const CCellID previous = focusCell_;
    // The focus never rests on a fixed cell.
    if (cell.row != -1 && cell.row < fixedRows_)
        cell.row = fixedRows_;
    if (cell.col != -1 && cell.col < fixedCols_)
        cell.col = fixedCols_;
    focusCell_ = cell;
    // Notifies just the headings whose row or column changes. Moving from (3, 2) to (3, 5) touches
    // the headings of columns 2 and 5 but not that of row 3.
    const auto repaintHeadings = [&](CCellID of, CCellID other) {
        if (!settings_.trackFocusCell)
            return;
        if (of.col != other.col)
            for (int row = 0; row < fixedRows_; ++row)
                NotifyCellChanged(row, of.col);
        if (of.row != other.row)
            for (int col = 0; col < fixedCols_; ++col)
                NotifyCellChanged(of.row, col);
    };
    if (IsValid(previous)) {
        SendMessageToParent(previous.row, previous.col, NotifySelChanging);
        SetItemState(previous.row, previous.col,
                     GetItemState(previous.row, previous.col) & ~std::uint32_t{CellFocused});
        repaintHeadings(previous, cell);
    }
    if (IsValid(cell)) {
        SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CellFocused);
        repaintHeadings(cell, previous);
        SendMessageToParent(cell.row, cell.col, NotifySelChanged);
    }
    return previous;
}

// Returns a copy, so callers can change the selection while they loop over it; SetSelectedRange
// and EmptySelectedCells depend on that.
std::vector<CCellID> GridModel::GetSelectedCells() const {
    std::vector<CCellID> cells;
    cells.reserve(selected_.size());
    for (std::uint64_t key : selected_)
        cells.push_back({static_cast<int>(key >> 32), static_cast<int>(key & 0xFFFFFFFF)});
    return cells;
}

// Gives the bounding box, which may hold unselected cells: (2, 1) and (5, 3) yield rows 2 to 5,
// columns 1 to 3. An empty selection gives minimums past the end and maximums of -1.
CCellRange GridModel::GetSelectedCellRange() const {
    if (selected_.empty())
        return {GetRowCount(), columnCount_, -1, -1};
    CCellRange range(GetRowCount(), columnCount_, -1, -1);
    for (const CCellID cell : GetSelectedCells()) {
        range.minRow = std::min(range.minRow, cell.row);
        range.minCol = std::min(range.minCol, cell.col);
        range.maxRow = std::max(range.maxRow, cell.row);
        range.maxCol = std::max(range.maxCol, cell.col);
    }
    return range;
}

// Selects or clears a range. dropOld and the remembered selection matter only when selecting; with
// select false, just the cells in the range lose their bit.
void GridModel::SetSelectedRange(const CCellRange& wanted, bool dropOld, bool select) {
    if (!settings_.enableSelection)
        return;
    CCellRange range = wanted;
    // Pulls a bound out of the fixed area. Negative bounds stay negative, so that "no range" does
    // not turn into a real one.
    const auto raise = [](int& bound, int fixed) {
        if (bound >= 0 && bound < fixed)
            bound = fixed;
    };
    raise(range.minRow, fixedRows_);
    raise(range.maxRow, fixedRows_);
    raise(range.minCol, fixedCols_);
    raise(range.maxCol, fixedCols_);
    const bool allBoundsSet = range.minRow >= 0 && range.minCol >= 0 && range.maxRow >= 0 && range.maxCol >= 0;

    if (select) {
        if (dropOld) {
            for (const CCellID cell : GetSelectedCells()) {
                // After the grid has shrunk, a key may point outside it. No cell is left whose
                // state could clear it, so the key is erased directly.
                if (!IsValid(cell)) {
                    selected_.erase(SelectionKey(cell.row, cell.col));
                    continue;
                }
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~std::uint32_t{CellSelected});
            }
        }
        const bool singleRow = settings_.listMode && settings_.singleRowSelection;
        // Puts back what was selected before a Ctrl press. As each drag step drops the old
        // selection first, cells the drag passed over and left again become unselected, while the
        // earlier ones return. A request without real bounds is meant to clear and skips this.
        if (!singleRow && allBoundsSet)
            for (const CCellID cell : previousSelection_)
                if (IsValid(cell))
                    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | CellSelected);
    }
    // Comes after the dropping on purpose: an invalid range with dropOld just clears the
    // selection, which is how ResetSelectedRange works.
    if (!IsValid(range))
        return;
    for (int row = range.minRow; row <= range.maxRow; ++row)
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            const std::uint32_t state = GetItemState(row, col);
            const bool selected = (state & CellSelected) != 0;
            // Writes only cells whose bit differs, which spares change notices for the rest.
            if (select && !selected)
                SetItemState(row, col, state | CellSelected);
            else if (!select && selected)
                SetItemState(row, col, state & ~std::uint32_t{CellSelected});
        }
}

void GridModel::ResetSelectedRange() {
    previousSelection_.clear();
    SetSelectedRange({-1, -1, -1, -1}, true, true);
    SetFocusCell({-1, -1});
}

// The selection and focus are reset while the old mode still holds. Selecting by fixed row is
// switched off whichever way the mode changes.
void GridModel::SetListMode(bool on) {
    ResetSelectedRange();
    SetSortColumn(-1);
    settings_.listMode = on;
    settings_.fixedRowSelection = false;
    NotifyChanged();
}

void GridModel::SetPreviousSelection(std::vector<CCellID> cells) {
    previousSelection_ = std::move(cells);
}

void GridModel::SelectAllCells() {
    if (!settings_.enableSelection)
        return;
    // In a grid with fixed rows only, say one of one, the last row 0 is raised to 1, which lies
    // outside the grid, so nothing gets selected.
    SetSelectedRange({fixedRows_, fixedCols_, GetRowCount() - 1, columnCount_ - 1}, true, true);
}

// The cell may be a heading, since its row is not used. min and max allow dragging either way: a
// start in column 5 and a cell in column 2 select columns 2 to 5.
void GridModel::SelectColumns(CCellID cell, bool select) {
    if (!settings_.enableSelection || cell.col < fixedCols_ || !IsValid(cell))
        return;
    const CCellID start = selectionStartCell_;
    if (settings_.singleColSelection)
        SetSelectedRange({fixedRows_, cell.col, GetRowCount() - 1, cell.col}, true, select);
    else
        SetSelectedRange({fixedRows_, std::min(start.col, cell.col), GetRowCount() - 1, std::max(start.col, cell.col)},
                         true, select);
}

void GridModel::SelectRows(CCellID cell, bool dropOld, bool select) {
    if (!settings_.enableSelection || cell.row < fixedRows_ || !IsValid(cell))
        return;
    const CCellID start = selectionStartCell_;
    // In list mode with single-row selection the start cell and dropOld are ignored, so one row at
    // a time is selected.
    if (settings_.listMode && settings_.singleRowSelection)
        SetSelectedRange({cell.row, fixedCols_, cell.row, columnCount_ - 1}, true, select);
    else
        SetSelectedRange({std::min(start.row, cell.row), fixedCols_, std::max(start.row, cell.row), columnCount_ - 1},
                         dropOld, select);
}

void GridModel::SelectCells(CCellID cell, bool dropOld, bool select) {
    if (!settings_.enableSelection || cell.row < fixedRows_ || cell.col < fixedCols_ || !IsValid(cell))
        return;
    const CCellID start = selectionStartCell_;
    SetSelectedRange({std::min(start.row, cell.row), std::min(start.col, cell.col), std::max(start.row, cell.row),
                      std::max(start.col, cell.col)},
                     dropOld, select);
}

// The mouse mode decides the shape; modes that do not select, such as sizing, fall through without
// effect.
void GridModel::OnSelecting(CCellID cell, bool dropOld) {
    if (!settings_.enableSelection)
        return;
    switch (mouseMode_) {
    case MouseSelectAll:
        SelectAllCells();
        break;
    case MouseSelectColumns:
        SelectColumns(cell);
        break;
    case MouseSelectRows:
        SelectRows(cell, dropOld);
        break;
    case MouseSelectCells:
        SelectCells(cell, dropOld);
        break;
    default:
        break;
    }
}

void GridModel::EmptySelectedCells() {
    if (columnCount_ == 0)
        return;
    for (const CCellID cell : GetSelectedCells()) {
        // Hidden rows and columns, those of size 0, are skipped, so nothing the user cannot see is
        // emptied. GetCell is asked too because IsCellEditable also accepts a position without a
        // cell.
        if (!IsCellEditable(cell) || !GetCell(cell.row, cell.col) || GetRowHeight(cell.row) <= 0 ||
            GetColumnWidth(cell.col) <= 0)
            continue;
        // Each emptied cell is reported like a user's edit, with a begin and an end message around
        // the change.
        SendMessageToParent(cell.row, cell.col, NotifyBeginEdit);
        // Through SetItemText, so that a grid keeping its texts elsewhere empties them there too.
        SetItemText(cell.row, cell.col, "", true, false);
        SetModified(true, cell.row, cell.col);
        SendMessageToParent(cell.row, cell.col, NotifyEndEdit);
    }
    NotifyChanged();
}

} // namespace ui
