/*
 * Turns mouse input into focus, selection, sorting, sizing and edit requests. The grid's mouse
 * mode is the state that links the handlers: a press picks a mode, moves extend or track it, and
 * the release finishes it and returns to MouseNothing. clickDownCell_ and clickDownPoint_ carry
 * the press over to the later handlers, and geometry_ translates between points and cells. Cursor,
 * capture, repaint, drag and edit wishes go back to the caller in a GridMouseResult.
 */
#include "platform/ui/grid/GridMouse.h"

#include "platform/ui/grid/GridModel.h"

#include <algorithm>

namespace ui {

namespace {

// The far edges are outside: a width of 100 accepts x from 0 to 99.
bool Inside(GridPoint point, int width, int height) {
    return point.x >= 0 && point.y >= 0 && point.x < width && point.y < height;
}

} // namespace

// Converts to coordinates relative to the cell's origin; a cell without an origin yields the
// default point.
GridPoint GridMouse::PointInCell(CCellID cell, GridPoint point) const {
    const std::optional<GridPoint> origin = geometry_.GetCellOrigin(cell.row, cell.col);
    return origin ? GridPoint{point.x - origin->x, point.y - origin->y} : GridPoint{};
}

// The focus is taken away first and comes back only if the grid has a cell that is not fixed. A
// press on a heading moves it to the nearest such cell in the same column or row.
void GridMouse::MoveFocusTo(CCellID cell) {
    grid_.SetFocusCell({-1, -1});
    if (grid_.GetRowCount() > grid_.GetFixedRowCount() && grid_.GetColumnCount() > grid_.GetFixedColumnCount())
        grid_.SetFocusCell(
            {std::max(cell.row, grid_.GetFixedRowCount()), std::max(cell.col, grid_.GetFixedColumnCount())});
}

bool GridMouse::IsSizing() const {
    return grid_.GetMouseMode() == MouseSizingCol || grid_.GetMouseMode() == MouseSizingRow;
}

GridMouseResult GridMouse::OnLButtonDown(GridPoint point, GridModifiers modifiers) {
    GridMouseResult result;
    clickDownPoint_ = point;
    // Stored even when no cell was hit. The invalid value then keeps later moves and the release
    // from acting on an older press.
    clickDownCell_ = geometry_.GetCellFromPt(point);
    if (!grid_.IsValid(clickDownCell_))
        return result;
    // A plain press starts a new range. With Shift the old start stays, so the range grows from
    // there; if that start is no longer valid, the focus cell takes its place.
    if (!modifiers.shift)
        grid_.SetSelectionStartCell(clickDownCell_);
    else if (!grid_.IsValid(grid_.GetSelectionStartCell()))
        grid_.SetSelectionStartCell(grid_.GetFocusCell());

    // A second press on the focused cell asks for an edit, which opens on release. Returning here
    // leaves selection and capture alone.
    if (clickDownCell_ == grid_.GetFocusCell()) {
        if (grid_.IsCellEditable(clickDownCell_))
            grid_.SetMouseMode(MousePrepareEdit);
        return result;
    }
    if (grid_.IsCellSelected(clickDownCell_)) {
        // Ctrl on a selected cell takes it out of the selection. select is false, so
        // SetSelectedRange ignores dropOld and the rest stays selected; without Shift the range
        // starts and ends at the pressed cell.
        if (modifiers.ctrl) {
            grid_.SetFocusCell(clickDownCell_);
            if (grid_.Settings().listMode)
                grid_.SelectRows(clickDownCell_, true, false);
            else
                grid_.SelectCells(clickDownCell_, true, false);
            return result;
        }
        // The selection must survive this press, since it may be what is dragged; if no drag
        // follows, the release clears it.
        if (grid_.Settings().allowDragAndDrop)
            grid_.SetMouseMode(MousePrepareDrag);
    } else if (grid_.GetMouseMode() != MouseOverRowDivide && grid_.GetMouseMode() != MouseOverColDivide) {
        MoveFocusTo(clickDownCell_);
    }
    result.capture = true;

    // Usually a move has already set the divider mode. This catches a press on a border without
    // such a move before it, and the next branch then starts sizing at once.
    if (grid_.GetMouseMode() == MouseNothing) {
        if (grid_.Settings().allowColumnResize && geometry_.IsOverColumnBorder(point)) {
            result.cursor = GridCursor::SizeWestEast;
            grid_.SetMouseMode(MouseOverColDivide);
        } else if (grid_.Settings().allowRowResize && geometry_.IsOverRowBorder(point)) {
            result.cursor = GridCursor::SizeNorthSouth;
            grid_.SetMouseMode(MouseOverRowDivide);
        }
    }
    if (grid_.GetMouseMode() == MouseOverColDivide) {
        StartSizing(true, point);
    } else if (grid_.GetMouseMode() == MouseOverRowDivide) {
        StartSizing(false, point);
    } else if (grid_.GetMouseMode() != MousePrepareDrag) {
        // With Ctrl the present selection is remembered, and SetSelectedRange adds it back at each
        // step of the drag. Without Ctrl the empty list makes the new range replace the old
        // selection.
        grid_.SetPreviousSelection(modifiers.ctrl ? grid_.GetSelectedCells() : std::vector<CCellID>{});
        // Rows are tested first, so the corner where fixed rows and columns meet counts as a fixed
        // row.
        if (clickDownCell_.row < grid_.GetFixedRowCount()) {
            result.repaintAll = OnFixedRowClick(clickDownCell_, true);
        } else if (clickDownCell_.col < grid_.GetFixedColumnCount()) {
            OnFixedColumnClick(clickDownCell_, true);
        } else {
            // Needed for a cell that was already selected, because the branch above moves the
            // focus for unselected ones only.
            MoveFocusTo(clickDownCell_);
            grid_.SetMouseMode(grid_.Settings().listMode ? MouseSelectRows : MouseSelectCells);
            grid_.OnSelecting(clickDownCell_, true);
        }
    }
    return result;
}

// A press within the capture range of a cell's start sizes the cell before it.
void GridMouse::StartSizing(bool columns, GridPoint point) {
    const int range = grid_.Settings().resizeCaptureRange;
    const int count = columns ? grid_.GetColumnCount() : grid_.GetRowCount();
    const auto size = [&](int index) { return columns ? grid_.GetColumnWidth(index) : grid_.GetRowHeight(index); };
    // Columns are measured along row 0 and rows along column 0, so the pressed cell's other index
    // plays no part.
    const auto origin = [&](int index) -> std::optional<int> {
        const std::optional<GridPoint> at =
            columns ? geometry_.GetCellOrigin(0, index) : geometry_.GetCellOrigin(index, 0);
        if (!at)
            return std::nullopt;
        return columns ? at->x : at->y;
    };
    // A reference on purpose: the decrement below changes clickDownCell_ itself, which
    // FinishSizing later uses to know what to resize.
    int& index = columns ? clickDownCell_.col : clickDownCell_.row;
    const int offset = columns ? point.x : point.y;
    std::optional<int> start = origin(index);
    if (!start) {
        grid_.SetMouseMode(MouseNothing);
        return;
    }
    // With a range of 3 and column 3 starting at x 200, a press at 202 sizes column 2, and one at
    // 297 sizes column 3. A last column narrower than the range is sized itself, or it could never
    // be grabbed. Index 0 has no cell before it.
    if (offset - *start <= range && (index != count - 1 || size(count - 1) >= range) && index > 0) {
        --index;
        start = origin(index);
        if (!start) {
            grid_.SetMouseMode(MouseNothing);
            return;
        }
    }
    trackingLine_ = offset;
    grid_.SetMouseMode(columns ? MouseSizingCol : MouseSizingRow);
}

// Without the button it looks for borders; with the button down it carries on what the press
// began.
GridMouseResult GridMouse::OnMouseMove(GridPoint point, bool leftButtonDown) {
    GridMouseResult result;
    const int mode = grid_.GetMouseMode();
    // Moves outside the client area are ignored except while dragging; OnTimer handles scrolling
    // beyond the edges.
    if (mode != MouseDragging && !Inside(point, geometry_.GetClientWidth(), geometry_.GetClientHeight()))
        return result;
    // This branch also ends a selecting or sizing mode left over from a press, should a move
    // arrive with the button up. The cursor is set only when the mode changes.
    if (!leftButtonDown || mode == MouseNothing) {
        if (grid_.Settings().allowColumnResize && geometry_.IsOverColumnBorder(point)) {
            if (mode != MouseOverColDivide)
                result.cursor = GridCursor::SizeWestEast;
            grid_.SetMouseMode(MouseOverColDivide);
        } else if (grid_.Settings().allowRowResize && geometry_.IsOverRowBorder(point)) {
            if (mode != MouseOverRowDivide)
                result.cursor = GridCursor::SizeNorthSouth;
            grid_.SetMouseMode(MouseOverRowDivide);
        } else if (mode != MouseNothing) {
            result.cursor = GridCursor::Arrow;
            grid_.SetMouseMode(MouseNothing);
        }
    } else if (grid_.IsValid(clickDownCell_)) {
        switch (mode) {
        case MouseSelectColumns:
        case MouseSelectRows:
        case MouseSelectCells: {
            const CCellID cell = geometry_.GetCellFromPt(point);
            if (!grid_.IsValid(cell))
                break;
            // Nothing is done while the pointer stays in the focus cell, which saves selecting the
            // same range again.
            if (cell != grid_.GetFocusCell()) {
                grid_.OnSelecting(cell, true);
                // While selecting cells, the focus does not follow the pointer onto a heading. In
                // the row and column modes it does, and SetFocusCell then moves it out of the
                // fixed area.
                if ((cell.row >= grid_.GetFixedRowCount() && cell.col >= grid_.GetFixedColumnCount()) ||
                    mode == MouseSelectColumns || mode == MouseSelectRows)
                    grid_.SetFocusCell(cell);
            }
            break;
        }
        case MouseSizingRow:
            // Only the line is tracked here; the row or column gets its new size on release.
            trackingLine_ = point.y;
            break;
        case MouseSizingCol:
            trackingLine_ = point.x;
            break;
        case MousePrepareEdit:
        case MousePrepareDrag:
            // A hand that shakes inside the pressed cell neither drags nor gives up the edit.
            if (geometry_.GetCellFromPt(point) == clickDownCell_)
                break;
            // Leaving the pressed cell gives up a prepared edit as well. beginDrag is set only if
            // the settings allow dragging.
            grid_.SetMouseMode(MousePrepareDrag);
            result.beginDrag = grid_.Settings().allowDragAndDrop;
            break;
        default:
            break;
        }
    }
    return result;
}

bool GridMouse::FinishSizing(bool columns, GridPoint point) {
    // A release at the point of the press is a click, not a resize, so the size stays.
    if (point == clickDownPoint_ || point == GridPoint{})
        return false;
    const std::optional<GridPoint> origin = geometry_.GetCellOrigin(clickDownCell_.row, clickDownCell_.col);
    if (!origin)
        return false;
    const GridSettings& settings = grid_.Settings();
    if (columns) {
        // Dragging past the near edge gives a negative size, which is raised to 1, or to 0 where
        // hiding is allowed. With the left edge at 200, a release at 150 gives -50 and so a width
        // of 1 or 0.
        const int minimum = settings.allowColHide ? 0 : 1;
        grid_.SetColumnWidth(clickDownCell_.col, std::max(point.x - origin->x, minimum));
    } else {
        const int minimum = settings.allowRowHide ? 0 : 1;
        grid_.SetRowHeight(clickDownCell_.row, std::max(point.y - origin->y, minimum));
    }
    geometry_.UpdateScrollBars();
    return true;
}

// Acts on the mode left by the press and the moves, then resets it in each case. Ending a resize
// or starting an edit sends no click message.
GridMouseResult GridMouse::OnLButtonUp(GridPoint point) {
    GridMouseResult result;
    const CCellID focus = grid_.GetFocusCell();
    switch (grid_.GetMouseMode()) {
    case MousePrepareEdit:
        result.edit = true;
        result.editCell = focus;
        result.editPoint = PointInCell(focus, point);
        break;
    // The press on a selected cell did not become a drag, so it counts as a click and clears
    // selection and focus.
    case MousePrepareDrag:
        grid_.SendMessageToParent(clickDownCell_.row, clickDownCell_.col, NotifyClick);
        grid_.ResetSelectedRange();
        break;
    case MouseSizingCol:
        result.repaintAll = FinishSizing(true, point);
        break;
    case MouseSizingRow:
        result.repaintAll = FinishSizing(false, point);
        break;
    default:
        if (grid_.IsValid(clickDownCell_))
            grid_.SendMessageToParent(clickDownCell_.row, clickDownCell_.col, NotifyClick);
        break;
    }
    grid_.SetMouseMode(MouseNothing);
    result.cursor = GridCursor::Arrow;
    return result;
}

GridMouseResult GridMouse::OnLButtonDblClk(GridPoint point) {
    GridMouseResult result;
    CCellID cell = geometry_.GetCellFromPt(point);
    if (!grid_.IsValid(cell))
        return result;
    const int mode = grid_.GetMouseMode();
    const int range = grid_.Settings().resizeCaptureRange;
    // On a divider the double click fits the row or column before it to its content.
    if (mode == MouseOverColDivide || mode == MouseOverRowDivide) {
        const bool columns = mode == MouseOverColDivide;
        const std::optional<GridPoint> origin = geometry_.GetCellOrigin(columns ? 0 : cell.row, columns ? cell.col : 0);
        if (!origin)
            return result;
        int index = columns ? cell.col : cell.row;
        if ((columns ? point.x - origin->x : point.y - origin->y) <= range)
            --index;
        // Hidden columns and rows have size 0 and are passed over. If column 2 is hidden, a double
        // click at the start of column 3 fits column 1.
        while (index >= 0 && (columns ? grid_.GetColumnWidth(index) : grid_.GetRowHeight(index)) <= 0)
            --index;
        if (index < 0)
            return result;
        if (columns)
            geometry_.AutoSizeColumn(index);
        else
            geometry_.AutoSizeRow(index);
        result.repaintAll = true;
    } else if (mode == MouseNothing) {
        const bool nonFixed = cell.row >= grid_.GetFixedRowCount() && cell.col >= grid_.GetFixedColumnCount();
        // In list mode the fixed cells beside the rows open for editing as well, without asking
        // for an earlier valid press.
        const bool listHeading =
            grid_.Settings().listMode && cell.row >= grid_.GetFixedRowCount() && cell.col < grid_.GetFixedColumnCount();
        if ((nonFixed && grid_.IsValid(clickDownCell_)) || listHeading) {
            result.edit = true;
            result.editCell = cell;
            result.editPoint = PointInCell(cell, point);
        }
        grid_.SendMessageToParent(cell.row, cell.col, NotifyDblClick);
    }
    return result;
}

GridMouseResult GridMouse::OnRButtonDown(GridPoint point, GridModifiers modifiers) {
    GridMouseResult result;
    const CCellID cell = geometry_.GetCellFromPt(point);
    if (!grid_.IsValid(cell)) {
        // The parent still hears of a right click beside the cells, with -1 for row and column.
        grid_.SendMessageToParent(-1, -1, NotifyRClick);
        return result;
    }
    // Read before anything changes: it decides below whether the old selection is dropped, so a
    // right click inside a selection keeps it.
    const bool wasSelected = grid_.IsCellSelected(cell);
    grid_.SetFocusCell({std::max(cell.row, grid_.GetFixedRowCount()), std::max(cell.col, grid_.GetFixedColumnCount())});
    clickDownCell_ = cell;
    if (!modifiers.shift)
        grid_.SetSelectionStartCell(cell);
    else if (!grid_.IsValid(grid_.GetSelectionStartCell()))
        grid_.SetSelectionStartCell(grid_.GetFocusCell());
    if (cell.row < grid_.GetFixedRowCount()) {
        // Sorting is not allowed here, so a right click on a heading can select but never reorders
        // rows.
        OnFixedRowClick(cell, false);
    } else if (cell.col >= grid_.GetFixedColumnCount()) {
        grid_.SetMouseMode(grid_.Settings().listMode ? MouseSelectRows : MouseSelectCells);
        grid_.OnSelecting(cell, !wasSelected);
    } else {
        // The cell to the right of the heading stands for the row: if it is selected, the old
        // selection is kept.
        OnFixedColumnClick(cell, !grid_.IsCellSelected(cell.row, cell.col + 1));
    }
    // The right button has no release of its own here: its selection is over at once, and the keys select again.
    grid_.SetMouseMode(MouseNothing);
    return result;
}

GridWheelScroll GridMouse::OnMouseWheel(int delta) const {
    const int lines = grid_.Settings().mouseScrollLines;
    // -1 means whole pages, one for each wheel step of 120; turning the wheel by less than that
    // scrolls nothing.
    if (lines == -1) {
        const int pages = delta / 120;
        return {pages > 0 ? SB_PAGEUP : SB_PAGEDOWN, pages > 0 ? pages : -pages};
    }
    // Multiplying first keeps partial wheel steps: a delta of 40 with 3 lines gives 1 line, where
    // dividing first would give 0. A delta of -240 scrolls 6 lines down.
    const int steps = delta * lines / 120;
    return {steps > 0 ? SB_LINEUP : SB_LINEDOWN, steps > 0 ? steps : -steps};
}

// Scrolls while the pointer is held beyond the cells: an arrow key moves the view, then the
// selection is extended to the cell at that edge. The result tells whether the view moved, judged
// by its top left cell.
bool GridMouse::OnTimer(GridPoint cursor) {
    const CCellID before = geometry_.GetTopLeftNonFixedCell();
    const int right = geometry_.GetClientWidth() - 1;
    const int bottom = geometry_.GetClientHeight() - 1;
    const int fixedHeight = grid_.GetFixedRowHeight();
    const int fixedWidth = grid_.GetFixedColumnWidth();
    const auto extendTo = [&](GridPoint point) { grid_.OnSelecting(geometry_.GetCellFromPt(point), true); };
    if (cursor.y > bottom) {
        keyboard_.OnKeyDown(VK_DOWN, {});
        extendTo({std::clamp(cursor.x, 0, right), bottom});
    } else if (cursor.y < fixedHeight) {
        keyboard_.OnKeyDown(VK_UP, {});
        // One past the fixed area, so that the point falls on a scrolling cell and not on a
        // heading.
        extendTo({std::clamp(cursor.x, 0, right), fixedHeight + 1});
    }
    // Tested apart from the vertical direction, so a pointer beyond a corner scrolls both ways in
    // one tick.
    if (cursor.x > right) {
        keyboard_.OnKeyDown(VK_RIGHT, {});
        extendTo({right, std::clamp(cursor.y, 0, bottom)});
    } else if (cursor.x < fixedWidth) {
        keyboard_.OnKeyDown(VK_LEFT, {});
        extendTo({fixedWidth + 1, std::clamp(cursor.y, 0, bottom)});
    }
    return geometry_.GetTopLeftNonFixedCell() != before;
}

void GridMouse::OnCaptureLost() {
    // Other modes stay until the next release or the next move with the button up.
    if (grid_.GetMouseMode() == MouseDragging)
        grid_.SetMouseMode(MouseNothing);
}

// Returns whether rows were sorted, which the left press turns into a full repaint.
bool GridMouse::OnFixedRowClick(CCellID cell, bool sortAllowed) {
    if (!grid_.IsValid(cell))
        return false;
    bool sorted = false;
    // Sorting comes before selecting because SortTextItems resets the selection, which would wipe
    // out the column just chosen.
    if (grid_.Settings().sortOnClick && sortAllowed) {
        // Compared before the sort, which sets the sort column itself. A repeated click on the
        // same heading reverses the order; a new column starts ascending.
        const bool again = cell.col == grid_.GetSortColumn();
        sorted = grid_.SortTextItems(cell.col, again ? !grid_.GetSortAscending() : true);
    }
    if (grid_.Settings().fixedRowSelection) {
        // The corner selects everything, any other heading its column. The mode stays set after a
        // left press, so dragging extends the selection.
        grid_.SetMouseMode(cell.col < grid_.GetFixedColumnCount() ? MouseSelectAll : MouseSelectColumns);
        grid_.OnSelecting(cell, true);
    }
    return sorted;
}

void GridMouse::OnFixedColumnClick(CCellID cell, bool dropOld) {
    if (!grid_.IsValid(cell) || !grid_.Settings().fixedColumnSelection)
        return;
    if (cell.row < grid_.GetFixedRowCount()) {
        grid_.SetMouseMode(MouseSelectAll);
        dropOld = true;
    } else {
        grid_.SetMouseMode(MouseSelectRows);
    }
    grid_.OnSelecting(cell, dropOld);
}

} // namespace ui
