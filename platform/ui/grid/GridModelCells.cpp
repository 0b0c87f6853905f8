/*
 * Reads and changes single cells by row and column. Setters fetch the cell through GetCell and
 * return false when there is none; those that change text, data or image also go through
 * SetModified, which looks after the cell's modified bit, the grid-wide flag and the sort marker.
 * SetItemState records changes of the selection bit in selected_, which the selection code reads.
 * Some later methods build on these accessors for dictionary grids, where columns 2 to 4 have
 * fixed roles.
 */
#include "platform/ui/grid/GridModel.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace ui {

// The two flags are ignored here. SetModified does more than set a bit: if col is the sorted
// column it also drops the sort marker, since the new text may no longer fit the order.
bool GridModel::SetItemText(int row, int col, std::string_view text, bool, bool) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetText(text);
    SetModified(true, row, col);
    NotifyCellChanged(row, col);
    return true;
}

// A missing cell reads as empty text, so a caller cannot tell it from a cell whose text is empty.
std::string_view GridModel::GetItemText(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetText() : std::string_view{};
}

// Counts as a modification like a text change, but sends no NotifyCellChanged.
bool GridModel::SetItemData(int row, int col, std::intptr_t data) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetData(data);
    SetModified(true, row, col);
    return true;
}

std::intptr_t GridModel::GetItemData(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetData() : 0;
}

bool GridModel::SetItemImage(int row, int col, int image) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetImage(image);
    SetModified(true, row, col);
    NotifyCellChanged(row, col);
    return true;
}

// Gives -1 rather than 0 for a missing cell, unlike the other numeric getters here.
int GridModel::GetItemImage(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetImage() : -1;
}

// Packs a position into one set key, row in the upper 32 bits and column in the lower: row 2,
// column 3 gives 0x0000000200000003. The casts through uint32_t keep a negative column from
// spreading its sign bits into the row half. GetSelectedCells unpacks the same layout, so both
// must change together.
std::uint64_t GridModel::SelectionKey(int row, int col) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 | static_cast<std::uint32_t>(col);
}

// Replaces the whole state instead of merging bits. To change one flag, a caller reads
// GetItemState first and passes the old bits along with the change, as SetFocusCell does.
bool GridModel::SetItemState(int row, int col, std::uint32_t state) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    // The selected-cell set follows the cell's own bit, whether or not selection is enabled just now.
    const bool was = cell->IsSelected();
    // Must run before SetState, because it compares the old bit with the new one. selected_ is
    // touched only when the bit flips, so writing a state that leaves the selection as it was
    // costs no set operation.
    if (!was && (state & CellSelected))
        selected_.insert(SelectionKey(row, col));
    else if (was && !(state & CellSelected))
        selected_.erase(SelectionKey(row, col));
    cell->SetState(state);
    NotifyCellChanged(row, col);
    return true;
}

std::uint32_t GridModel::GetItemState(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetState() : 0;
}

bool GridModel::SetItemFormat(int row, int col, std::uint32_t format) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetFormat(format);
    NotifyCellChanged(row, col);
    return true;
}

std::uint32_t GridModel::GetItemFormat(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetFormat() : 0;
}

bool GridModel::SetItemBkColour(int row, int col, COLORREF colour) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetBackClr(colour);
    NotifyCellChanged(row, col);
    return true;
}

COLORREF GridModel::GetItemBkColour(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetBackClr() : 0;
}

bool GridModel::SetItemFgColour(int row, int col, COLORREF colour) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetTextClr(colour);
    NotifyCellChanged(row, col);
    return true;
}

COLORREF GridModel::GetItemFgColour(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell ? cell->GetTextClr() : 0;
}

bool GridModel::SetItemFont(int row, int col, const GridFont& font) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetFont(&font);
    NotifyCellChanged(row, col);
    return true;
}

const GridFont* GridModel::GetItemFont(int row, int col) const {
    if (const CGridCellBase* cell = GetCell(row, col))
        return cell->GetFont();
    // Without a cell the font comes from the default cell for that kind of position. With one
    // fixed row and one fixed column, (0, 5) asks for the default of a fixed row and (3, 5) for
    // that of an ordinary cell; a negative index counts as not fixed.
    return GetDefaultCell(row >= 0 && row < fixedRows_, col >= 0 && col < fixedCols_)->GetFont();
}

bool GridModel::IsItemEditing(int row, int col) const {
    const CGridCellBase* cell = GetCell(row, col);
    return cell && cell->IsEditing();
}

// Neither marks the cell modified nor sends a change notice.
bool GridModel::SetCellEditMode(int row, int col, int mode) {
    CGridCellBase* cell = GetCell(row, col);
    if (!cell)
        return false;
    cell->SetEditMode(mode);
    return true;
}

// Writes several properties in one go. Members whose mask bit is clear are ignored, and one
// NotifyCellChanged at the end covers the whole set.
bool GridModel::SetItem(const GV_ITEM& item) {
    CGridCellBase* cell = GetCell(item.row, item.col);
    if (!cell)
        return false;
    SetModified(true, item.row, item.col);
    if (item.mask & ItemText)
        cell->SetText(item.text);
    if (item.mask & ItemData)
        cell->SetData(item.data);
    if (item.mask & ItemImage)
        cell->SetImage(item.image);
    if (item.mask & ItemState)
        cell->SetState(item.state);
    if (item.mask & ItemFormat)
        cell->SetFormat(item.format);
    if (item.mask & ItemBackColour)
        cell->SetBackClr(item.backColour);
    if (item.mask & ItemTextColour)
        cell->SetTextClr(item.textColour);
    if (item.mask & ItemFont)
        cell->SetFont(&item.font);
    if (item.mask & ItemMargin)
        cell->SetMargin(item.margin);
    NotifyCellChanged(item.row, item.col);
    return true;
}

// The caller fills in row, col and mask beforehand. Members whose mask bit is clear keep the
// values they had on entry.
bool GridModel::GetItem(GV_ITEM& item) const {
    const CGridCellBase* cell = GetCell(item.row, item.col);
    if (!cell)
        return false;
    if (item.mask & ItemText)
        item.text = cell->GetText();
    if (item.mask & ItemData)
        item.data = cell->GetData();
    if (item.mask & ItemImage)
        item.image = cell->GetImage();
    if (item.mask & ItemState)
        item.state = cell->GetState();
    if (item.mask & ItemFormat)
        item.format = cell->GetFormat();
    if (item.mask & ItemBackColour)
        item.backColour = cell->GetBackClr();
    if (item.mask & ItemTextColour)
        item.textColour = cell->GetTextClr();
    // A cell may have no font of its own to report; item.font then keeps its old value although
    // the mask asked for it.
    if ((item.mask & ItemFont) && cell->GetFont())
        item.font = *cell->GetFont();
    if (item.mask & ItemMargin)
        item.margin = cell->GetMargin();
    return true;
}

// The upper bounds are inclusive, so in a grid of 10 rows and 4 columns the largest accepted are
// maxRow 9 and maxCol 3.
bool GridModel::IsValid(const CCellRange& range) const {
    return range.IsValid() && range.maxRow < GetRowCount() && range.maxCol < columnCount_;
}

// GetItemState gives 0 for a missing cell, so a valid position without a cell passes as editable.
// Callers that need the cell itself must still check GetCell, as EmptySelectedCells does.
bool GridModel::IsCellEditable(int row, int col) const {
    return settings_.editable && IsValid(row, col) && !(GetItemState(row, col) & CellReadOnly);
}

// While selection is disabled this answers false, yet the bit and the entry in selected_ stay and
// count again once it is enabled.
bool GridModel::IsCellSelected(int row, int col) const {
    return settings_.enableSelection && (GetItemState(row, col) & CellSelected);
}

// A row or column of 0 or below means the grid as a whole: (0, 5) sets or clears just modified_.
// Any other position changes that cell's bit, and setting it raises modified_ too, while clearing
// it leaves modified_ alone, as other cells may still be modified.
void GridModel::SetModified(bool modified, int row, int col) {
    // A change in the sorted column, or in an unspecified one, may break the order, so the sort
    // marker goes. The rows themselves stay where they are.
    if (col < 0 || col == sortColumn_)
        SetSortColumn(-1);
    if (row <= 0 || col <= 0) {
        modified_ = modified;
    } else if (CGridCellBase* cell = GetCell(row, col)) {
        if (modified) {
            // Writes to the cell directly instead of through SetItemState. That keeps selected_
            // right because the selection bit is carried over unchanged, and it sends no change
            // notice.
            cell->SetState(cell->GetState() | CellModified);
            modified_ = true;
        } else {
            cell->SetState(cell->GetState() & ~std::uint32_t{CellModified});
        }
    }
    // Keeps the rule that an unmodified grid has no modified cells: clearing the grid flag sweeps
    // the bit from each cell that carries it.
    if (!modified_) {
        for (Row& cells : rows_)
            for (auto& cell : cells)
                if (cell && cell->IsModified())
                    cell->SetState(cell->GetState() & ~std::uint32_t{CellModified});
    }
}

// Uses the same convention as SetModified: row or column 0 and below asks about the whole grid.
bool GridModel::GetModified(int row, int col) const {
    if (row <= 0 || col <= 0)
        return modified_;
    return (GetItemState(row, col) & CellModified) != 0;
}

// Moves the marker without sorting. Both the old and the new heading in row 0 get a change notice;
// -1 means no sorted column and has no heading to notify.
void GridModel::SetSortColumn(int col) {
    if (sortColumn_ == col)
        return;
    if (sortColumn_ >= 0)
        NotifyCellChanged(0, sortColumn_);
    sortColumn_ = col;
    if (col >= 0)
        NotifyCellChanged(0, col);
}

// Finds the first cell that has at least one of the wanted states, walking from start in the
// direction given by the flags. A missing cell has state 0 and never matches. Without a match, or
// without a direction, the result is {-1, -1}.
CCellID GridModel::FindNextCell(CCellID start, unsigned flags) const {
    const auto matches = [&](int row, int col) {
        const std::uint32_t state = GetItemState(row, col);
        return ((flags & FindFocused) && (state & CellFocused)) || ((flags & FindSelected) && (state & CellSelected)) ||
               ((flags & FindDropHighlighted) && (state & CellDropHighlighted)) ||
               ((flags & FindReadOnly) && (state & CellReadOnly)) || ((flags & FindFixed) && (state & CellFixed)) ||
               ((flags & FindModified) && (state & CellModified));
    };
    const int rows = GetRowCount();
    const unsigned walk = flags & (FindAbove | FindBelow | FindToLeft | FindToRight);
    // Below, left and right together mean reading order: the rest of the start row, then whole
    // rows. With one fixed column and four columns, a start at (2, 3) makes col 4, finds row 2
    // used up and goes on at (3, 1).
    if (walk == (FindBelow | FindToLeft | FindToRight)) {
        int col = std::max(start.col + 1, fixedCols_);
        for (int row = std::max(start.row, fixedRows_); row < rows; ++row, col = fixedCols_)
            for (; col < columnCount_; ++col)
                if (matches(row, col))
                    return {row, col};
    } else if ((walk & FindBelow) && (walk & FindToRight)) {
        // Below and right without left searches a block instead: each row begins again at the
        // column after the start. From (2, 3) with six columns it looks at columns 4 and 5 of row
        // 2, then of row 3, and so on. A start column of -1 begins at the first column that is not
        // fixed.
        const int firstCol = start.col + 1 <= 0 ? fixedCols_ : start.col + 1;
        for (int row = start.row <= 0 ? fixedRows_ : start.row; row < rows; ++row)
            for (int col = firstCol; col < columnCount_; ++col)
                if (matches(row, col))
                    return {row, col};
    } else if (walk & FindAbove) {
        // The single-direction walks leave out the start cell itself. Going up or left ends before
        // the fixed rows or columns.
        for (int row = start.row - 1; row >= fixedRows_; --row)
            if (matches(row, start.col))
                return {row, start.col};
    } else if (walk & FindBelow) {
        for (int row = start.row + 1; row < rows; ++row)
            if (matches(row, start.col))
                return {row, start.col};
    } else if (walk & FindToLeft) {
        for (int col = start.col - 1; col >= fixedCols_; --col)
            if (matches(start.row, col))
                return {start.row, col};
    } else if (walk & FindToRight) {
        for (int col = start.col + 1; col < columnCount_; ++col)
            if (matches(start.row, col))
                return {start.row, col};
    }
    return {-1, -1};
}

namespace {

// Column positions in a dictionary grid, used by the methods below; they must match the order in
// which its columns are set up.
constexpr int TypeColumn = 2;
constexpr int ValueColumn = 3;
constexpr int SizeColumn = 4;

} // namespace

// Sets the type of the selected rows from one typed character. The result is false when the key
// has no meaning here, and true once it is recognised, even if no cell changes.
bool GridModel::ApplyQuickTypeKey(char32_t character) {
    if (dictionaryKind_ == DictionaryNone)
        return false;
    const GridQuickTypeKey* key = nullptr;
    // The loop does not stop at a match, so if two entries share a character the later one wins.
    for (const GridQuickTypeKey& candidate : quickTypeKeys_)
        if (std::find(std::begin(candidate.keys), std::end(candidate.keys), character) != std::end(candidate.keys))
            key = &candidate;
    const CCellRange range = GetSelectedCellRange();
    // The selection must lie wholly in the type column. An empty one yields maxCol -1 and fails
    // here too.
    if (!key || !IsValid(range) || range.minCol != TypeColumn || range.maxCol != TypeColumn)
        return false;
    if (key->constantsOnly && dictionaryKind_ != DictionaryConstants)
        return true;
    // The range is just the bounding box of the selection. With rows 2 and 5 selected, rows 3 and
    // 4 are inside it and must be skipped.
    for (int row = range.minRow; row <= range.maxRow; ++row)
        if (GetCell(row, TypeColumn) && IsCellSelected(row, TypeColumn))
            SetItemText(row, TypeColumn, key->type, true, true);
    return true;
}

void GridModel::OnEndEditCell(int row, int col, std::string_view text) {
    // Ending an edit with the same text leaves the modified flags and the sort marker untouched.
    if (text != GetItemText(row, col)) {
        SetModified(true, row, col);
        SetItemText(row, col, text, true, true);
    }
    // An array has no value of its own: its value cell shows "0" and cannot be edited.
    if (dictionaryKind_ == DictionaryVariables && col == SizeColumn) {
        // Read back after the new text is stored, so this is the size as just edited. A size of
        // "10" resets the value to "0" and locks it; an empty size or "0" unlocks the cell but
        // leaves its text.
        const std::string_view size = GetItemText(row, SizeColumn);
        if (!size.empty() && size != "0") {
            SetItemState(row, ValueColumn, CellReadOnly);
            SetItemText(row, ValueColumn, "0", false, false);
        } else {
            SetItemState(row, ValueColumn, 0);
        }
    }
    // Runs whether or not the text changed, so the cell learns of each finished edit.
    if (CGridCellBase* cell = GetCell(row, col))
        cell->OnEndEdit();
}

// Brings the shade of the value cells in line with the sizes. Row 0 is taken to be the heading and
// skipped.
void GridModel::UpdateArrayShading() {
    constexpr COLORREF ArrayShade = RGB(0xEB, 0xEB, 0xEB);
    if (dictionaryKind_ != DictionaryVariables)
        return;
    for (int row = 1; row < GetRowCount(); ++row) {
        // A size that is no number counts 0; a negative one changes nothing.
        const std::string size(GetItemText(row, SizeColumn));
        // strtol needs a terminated string, which a string_view does not promise, hence the copy.
        // "12" gives 12, "abc" gives 0.
        const long value = std::strtol(size.c_str(), nullptr, 10);
        // The colour is compared first so that a cell already right causes no change notice. For
        // size 0 only this shade is removed; a cell with another background keeps it.
        if (value > 0 && GetItemBkColour(row, ValueColumn) != ArrayShade)
            SetItemBkColour(row, ValueColumn, ArrayShade);
        else if (value == 0 && GetItemBkColour(row, ValueColumn) == ArrayShade)
            SetItemBkColour(row, ValueColumn, CLR_DEFAULT);
    }
}

// Cells in row 1 get id 0, those in row 2 id 1, and so on; column 0 is left out. Sorting moves
// whole rows, so the ids then still tell the earlier order until this runs again.
void GridModel::NumberRecordIds() {
    for (int row = 1; row < GetRowCount(); ++row)
        for (int col = 1; col < columnCount_; ++col)
            if (CGridCellBase* cell = GetCell(row, col))
                cell->SetRecordId(row - 1);
}

} // namespace ui
