/*
 * Turns key presses into moves of the focus cell and a result that tells the caller what is left
 * to do: a command to run, a repaint, or a key to pass on. Copy, paste and editing are only
 * reported, while Delete, selection, focus and scrolling act at once on the model and geometry.
 * Move finds the target cell, then OnKeyDown selects, sets the focus and scrolls, in that order.
 * Paging, Home and End scroll inside Move. An ended in-place edit can take the same path.
 */
#include "platform/ui/grid/GridKeyboard.h"

#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridModel.h"

#include <algorithm>

namespace ui {

GridKeyResult GridKeyboard::OnKeyDown(unsigned key, GridModifiers modifiers) {
    GridKeyResult result;
    const CCellID focus = grid_.GetFocusCell();
    if (!grid_.IsValid(focus)) {
        result.passOn = true;
        return result;
    }
    // Move still runs on the same key, so a letter command comes back with passOn set as well.
    if (modifiers.ctrl) {
        if (key == 'C' || key == VK_INSERT)
            result.command = GridCommand::Copy;
        else if (key == 'A')
            result.command = GridCommand::SelectAll;
        else if (key == 'V')
            result.command = GridCommand::Paste;
        else if (key == 'X')
            result.command = GridCommand::Cut;
    }
    if (modifiers.shift && key == VK_INSERT)
        result.command = GridCommand::Paste;

    bool wrapped = false;
    const CCellID next = Move(key, modifiers, focus, result, wrapped);
    if (next == focus)
        return result;

    // Borrows a mouse selection mode for one OnSelecting call and puts MouseNothing back. While a
    // mouse mode is already on, the selection is left alone here and only the focus moves.
    if (grid_.GetMouseMode() == MouseNothing) {
        grid_.SetPreviousSelection({});
        grid_.SetMouseMode(grid_.Settings().listMode ? MouseSelectRows : MouseSelectCells);
        // Shift keeps the start cell so the selection can grow from it; with Tab it only means
        // backwards, so the start cell follows.
        if (!modifiers.shift || key == VK_TAB)
            grid_.SetSelectionStartCell(next);
        grid_.OnSelecting(next, true);
        grid_.SetMouseMode(MouseNothing);
    }
    grid_.SetFocusCell(next);
    if (!geometry_.IsCellVisible(next)) {
        ScrollTowards(key, modifiers, wrapped);
        result.repaintAll = true;
    }
    // Needed for a visible cell too, since IsCellVisible accepts one that the client edge cuts.
    geometry_.EnsureVisible(next.row, next.col);
    return result;
}

// Returns the cell it was given when the key moves nothing. Arrows and Tab pass over hidden rows
// or columns of size 0 in their direction and stay put if no shown one lies ahead.
CCellID GridKeyboard::Move(unsigned key, GridModifiers modifiers, CCellID from, GridKeyResult& result, bool& wrapped) {
    const int rows = grid_.GetRowCount();
    const int cols = grid_.GetColumnCount();
    const int fixedRows = grid_.GetFixedRowCount();
    const int fixedCols = grid_.GetFixedColumnCount();
    const auto shownRow = [&](int row) { return grid_.GetRowHeight(row) >= 1; };
    const auto shownCol = [&](int col) { return grid_.GetColumnWidth(col) >= 1; };
    CCellID next = from;
    switch (key) {
    case VK_DELETE:
        DeleteSelectedTexts();
        break;
    case VK_DOWN: {
        int row = from.row + 1;
        while (row < rows && !shownRow(row))
            ++row;
        if (row < rows)
            next.row = row;
        break;
    }
    case VK_UP: {
        int row = from.row - 1;
        while (row >= fixedRows && !shownRow(row))
            --row;
        if (row >= fixedRows)
            next.row = row;
        break;
    }
    case VK_RIGHT:
    case VK_TAB:
        if (key == VK_RIGHT || !modifiers.shift) {
            int col = from.col + 1;
            if (key == VK_TAB) {
                // With 5 columns, one of them fixed, Tab on column 4 goes to column 1 of the next
                // row, and Shift+Tab on column 1 goes to column 4 of the row before.
                if (col == cols && from.row < rows - 1) {
                    next.row = from.row + 1;
                    col = fixedCols;
                    wrapped = true;
                } else {
                    result.passOn = true;
                }
            }
            while (col < cols && !shownCol(col))
                ++col;
            // Falling back to the old cell also undoes the row change of a wrap that meets no
            // shown column.
            if (col < cols)
                next.col = col;
            else
                next = from;
            break;
        }
        [[fallthrough]];
    case VK_LEFT: {
        int col = from.col - 1;
        if (key == VK_TAB) {
            if (col == fixedCols - 1 && from.row > fixedRows) {
                next.row = from.row - 1;
                col = cols - 1;
                wrapped = true;
            } else {
                result.passOn = true;
            }
        }
        while (col >= fixedCols && !shownCol(col))
            --col;
        if (col >= fixedCols)
            next.col = col;
        else
            next = from;
        break;
    }
    case VK_NEXT:
    case VK_PRIOR: {
        const bool down = key == VK_NEXT;
        // The focus moves as many rows as the top row did: from row 7, a page that takes the top
        // from 3 to 13 leads to 17. If the top row stays, the focus goes to the last row or the
        // first non-fixed one.
        const int before = geometry_.GetTopLeftNonFixedCell().row;
        geometry_.OnScroll(SB_VERT, down ? SB_PAGEDOWN : SB_PAGEUP);
        const int moved = geometry_.GetTopLeftNonFixedCell().row - before;
        if (down)
            next.row = moved == 0 ? rows - 1 : std::min(from.row + moved, rows - 1);
        else
            next.row = moved == 0 ? fixedRows : std::max(from.row + moved, fixedRows);
        break;
    }
    case VK_HOME:
        if (modifiers.ctrl) {
            geometry_.OnScroll(SB_VERT, SB_TOP);
            next.row = fixedRows;
        }
        geometry_.OnScroll(SB_HORZ, SB_TOP);
        next.col = fixedCols;
        while (next.col < cols - 1 && !shownCol(next.col))
            ++next.col;
        while (next.row < rows - 1 && !shownRow(next.row))
            ++next.row;
        break;
    case VK_END:
        if (modifiers.ctrl) {
            geometry_.OnScroll(SB_VERT, SB_BOTTOM);
            next.row = rows - 1;
        }
        geometry_.OnScroll(SB_HORZ, SB_BOTTOM);
        next.col = cols - 1;
        while (next.col > fixedCols + 1 && !shownCol(next.col))
            --next.col;
        while (next.row > fixedRows + 1 && !shownRow(next.row))
            --next.row;
        break;
    case VK_F2:
        result.command = GridCommand::Edit;
        result.editCharacter = VK_LBUTTON;
        break;
    case VK_RETURN:
        break;
    default:
        result.passOn = true;
        break;
    }
    return next;
}

void GridKeyboard::ScrollTowards(unsigned key, GridModifiers modifiers, bool wrapped) {
    switch (key) {
    case VK_TAB:
        if (!wrapped) {
            geometry_.OnScroll(SB_HORZ, modifiers.shift ? SB_LINEUP : SB_LINEDOWN);
        } else if (modifiers.shift) {
            geometry_.OnScroll(SB_VERT, SB_LINEUP);
            geometry_.SetScrollPosition(SB_HORZ, geometry_.GetScrollBar(SB_HORZ).maximum);
        } else {
            geometry_.OnScroll(SB_VERT, SB_LINEDOWN);
            geometry_.SetScrollPosition(SB_HORZ, 0);
        }
        break;
    case VK_LEFT:
        geometry_.OnScroll(SB_HORZ, SB_LINEUP);
        break;
    case VK_RIGHT:
        geometry_.OnScroll(SB_HORZ, SB_LINEDOWN);
        break;
    case VK_UP:
        geometry_.OnScroll(SB_VERT, SB_LINEUP);
        break;
    case VK_DOWN:
        geometry_.OnScroll(SB_VERT, SB_LINEDOWN);
        break;
    default:
        break;
    }
}

void GridKeyboard::DeleteSelectedTexts() {
    // Each cell goes through begin and end notices like an edit, with the modified mark set before
    // the end notice; cells that cannot be edited are skipped without a notice.
    for (const CCellID cell : grid_.GetSelectedCells()) {
        if (!grid_.IsCellEditable(cell))
            continue;
        grid_.SendMessageToParent(cell.row, cell.col, NotifyBeginEdit);
        grid_.SetItemText(cell.row, cell.col, "", true, false);
        grid_.SetModified(true, cell.row, cell.col);
        grid_.SendMessageToParent(cell.row, cell.col, NotifyEndEdit);
    }
}

bool GridKeyboard::OnChar(char32_t character, GridModifiers modifiers) const {
    return !modifiers.ctrl && grid_.GetMouseMode() == MouseNothing && character != VK_ESCAPE &&
           !(grid_.Settings().handleTabKey && character == VK_TAB);
}

GridKeyResult GridKeyboard::OnEndInPlaceEdit(int row, int col, std::string_view text, unsigned key,
                                             GridModifiers modifiers) {
    grid_.OnEndEditCell(row, col, text);
    grid_.SendMessageToParent(row, col, NotifyEndEdit);
    // VK_PRIOR to VK_DOWN are the paging, End, Home and arrow keys in one run of codes; those and
    // Tab carry the edit on, others just end it.
    if (key != VK_TAB && (key < VK_PRIOR || key > VK_DOWN))
        return {};
    // Starts from the focus cell, not from row and col. The command is then overwritten, so an
    // editor is asked for even when the focus did not move.
    GridKeyResult result = OnKeyDown(key, modifiers);
    result.command = GridCommand::Edit;
    result.editCharacter = VK_LBUTTON;
    return result;
}

} // namespace ui
