/*
 * Follows a text drag over the grid and pastes the text on a drop. lastDragOver_ ties the calls
 * together: entering or moving records a cell and highlights it, moving on or leaving takes the
 * highlight off the recorded cell, and a drop hands that cell to PasteText. The effect returned on
 * the way is None where a drop is not taken, otherwise Copy with control and Move without.
 */
#include "platform/ui/grid/GridDropState.h"

#include "platform/ui/grid/GridClipboardText.h"
#include "platform/ui/grid/GridModel.h"

namespace ui {

namespace {

DropEffect EffectOfKeys(bool control) {
    return control ? DropEffect::Copy : DropEffect::Move;
}

} // namespace

void GridDropState::Highlight(GridModel& grid, CCellID cell, bool on) const {
    const std::uint32_t state = grid.GetItemState(cell.row, cell.col);
    grid.SetItemState(cell.row, cell.col,
                      on ? state | CellDropHighlighted : state & ~std::uint32_t{CellDropHighlighted});
    grid.NotifyCellChanged(cell.row, cell.col);
}

DropEffect GridDropState::OnDragEnter(GridModel& grid, CCellID cell, bool offersText, bool control) {
    if (!grid.Settings().allowDragAndDrop || !offersText) {
        return DropEffect::None;
    }
    // Recorded before the checks, so it may be invalid; OnDragLeave tests for that before it
    // touches the grid.
    lastDragOver_ = cell;
    if (!grid.IsValid(cell) || !grid.IsCellEditable(cell)) {
        return DropEffect::None;
    }
    Highlight(grid, cell, true);
    return EffectOfKeys(control);
}

DropEffect GridDropState::OnDragOver(GridModel& grid, CCellID cell, bool offersText, bool control) {
    if (!grid.Settings().allowDragAndDrop || !grid.Settings().editable || !offersText) {
        return DropEffect::None;
    }
    if (!grid.IsValid(cell)) {
        OnDragLeave(grid);
        lastDragOver_ = {};
        return DropEffect::None;
    }
    if (!grid.IsCellEditable(cell)) {
        return DropEffect::None;
    }
    // Further moves within one cell change nothing in the grid and only answer with the effect,
    // which may change with the control key.
    if (cell != lastDragOver_) {
        OnDragLeave(grid);
        lastDragOver_ = cell;
        Highlight(grid, cell, true);
    }
    return EffectOfKeys(control);
}

void GridDropState::OnDragLeave(GridModel& grid) {
    if (grid.IsValid(lastDragOver_)) {
        Highlight(grid, lastDragOver_, false);
    }
}

bool GridDropState::OnDrop(GridModel& grid, std::string_view text, const ReservedNames& reserved) {
    grid.SetMouseMode(MouseNothing);
    if (!grid.Settings().allowDragAndDrop || !grid.IsCellEditable(lastDragOver_)) {
        return false;
    }
    // Removes the highlight but leaves lastDragOver_ as it is, so the paste below still has its
    // cell.
    OnDragLeave(grid);
    return PasteText(grid, lastDragOver_, text, reserved);
}

} // namespace ui
