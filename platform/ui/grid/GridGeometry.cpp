/*
 * Turns the running edges of rows and columns into window pixels and back, and fits the scroll
 * bars to them. Both directions share one-dimensional helpers, fed by an Axis built from the model
 * for the query at hand. A scroll position is a pixel offset into the non-fixed part, but the view
 * snaps to the first cell starting at or past it, so origins and hits are reckoned from that cell.
 * The setters for window and bar sizes only store; UpdateScrollBars must follow to refit ranges
 * and positions.
 */
#include "platform/ui/grid/GridGeometry.h"

#include "platform/ui/grid/GridModel.h"

#include <algorithm>
#include <cstdlib>

namespace ui {

// Rows and columns alike: the edges of their cells, how many are fixed and where the scroll bar stands.
struct GridGeometry::Axis {
    const std::vector<long long>& edges; // edges[i] is where cell i starts; one more entry for the end
    int count;
    int fixed;
    int position;

    long long Start(int index) const { return edges[static_cast<std::size_t>(index)]; }
    long long End(int index) const { return edges[static_cast<std::size_t>(index) + 1]; }
    int Size(int index) const { return static_cast<int>(End(index) - Start(index)); }
    int FixedExtent() const { return static_cast<int>(Start(fixed)); }
};

GridGeometry::Axis GridGeometry::Rows() const {
    return {grid_.RowEdges(), grid_.GetRowCount(), grid_.GetFixedRowCount(), vertical_.position};
}

GridGeometry::Axis GridGeometry::Columns() const {
    return {grid_.ColumnEdges(), grid_.GetColumnCount(), grid_.GetFixedColumnCount(), horizontal_.position};
}

void GridGeometry::SetWindowSize(int width, int height) {
    windowWidth_ = std::max(width, 0);
    windowHeight_ = std::max(height, 0);
}

void GridGeometry::SetScrollBarExtents(int verticalBarWidth, int horizontalBarHeight) {
    verticalBarWidth_ = verticalBarWidth;
    horizontalBarHeight_ = horizontalBarHeight;
}

int GridGeometry::GetClientWidth() const {
    return std::max(windowWidth_ - (vertical_.shown ? verticalBarWidth_ : 0), 0);
}

int GridGeometry::GetClientHeight() const {
    return std::max(windowHeight_ - (horizontal_.shown ? horizontalBarHeight_ : 0), 0);
}

// Bounds each request to the bar's range, so callers may ask for too much: with maximum 399 and
// page 184 the last position is 399 - 183 = 216, and a request for 399 lands there. With maximum 0
// the position becomes 0.
bool GridGeometry::SetScrollPosition(int bar, int position) {
    GridScrollBar& scrollBar = bar == SB_VERT ? vertical_ : horizontal_;
    const int clamped = std::clamp(position, 0, scrollBar.LastPosition());
    const bool changed = clamped != scrollBar.position;
    scrollBar.position = clamped;
    return changed;
}

void GridGeometry::ShowScrollBars(int bar, bool show) {
    if (bar == SB_HORZ || bar == SB_BOTH)
        horizontal_.shown = show;
    if (bar == SB_VERT || bar == SB_BOTH)
        vertical_.shown = show;
}

void GridGeometry::UpdateScrollBars() {
    // While drawing is off or the window has no area the old bars stay, so a later call has to
    // catch up.
    if (!grid_.Settings().allowDraw || windowWidth_ <= 0 || windowHeight_ <= 0)
        return;
    const int fixedWidth = grid_.GetFixedColumnWidth();
    const int fixedHeight = grid_.GetFixedRowHeight();
    int visibleWidth = windowWidth_ - fixedWidth;
    int visibleHeight = windowHeight_ - fixedHeight;
    // The fixed cells fill the window in at least one direction, so both bars go and both
    // positions fall back to 0.
    if (visibleWidth <= 0 || visibleHeight <= 0) {
        horizontal_ = {};
        vertical_ = {};
        return;
    }
    const int scrollWidth = grid_.GetVirtualWidth() - fixedWidth;
    const int scrollHeight = grid_.GetVirtualHeight() - fixedHeight;
    // Each bar takes room from the other direction. With bars of 16, a window of 300 by 200 and
    // 290 by 400 pixels to scroll, the vertical bar leaves a width of 284, below 290, so the
    // horizontal bar appears too and leaves a height of 184.
    if (visibleHeight < scrollHeight)
        visibleWidth -= verticalBarWidth_;
    if (visibleWidth < scrollWidth)
        visibleHeight -= horizontalBarHeight_;
    vertical_.shown = visibleHeight < scrollHeight;
    vertical_.maximum = vertical_.shown ? scrollHeight - 1 : 0;
    horizontal_.shown = visibleWidth < scrollWidth;
    horizontal_.maximum = horizontal_.shown ? scrollWidth - 1 : 0;
    horizontal_.page = horizontal_.maximum ? visibleWidth : 0;
    vertical_.page = vertical_.maximum ? visibleHeight : 0;
    // Setting each position to itself pulls it back into the new range after the cells shrank or
    // the window grew.
    SetScrollPosition(SB_HORZ, horizontal_.position);
    SetScrollPosition(SB_VERT, vertical_.position);
}

// Compares the first cell shown before and after the step, since a small thumb move can change the
// position yet snap to the same cell and leave the view as it was.
bool GridGeometry::OnScroll(int bar, GridScrollCode code, int trackPosition) {
    const CCellID before = GetTopLeftNonFixedCell();
    const bool vertical = bar == SB_VERT;
    const Axis axis = vertical ? Rows() : Columns();
    const GridScrollBar& scrollBar = GetScrollBar(bar);
    const int position = scrollBar.position;
    const int first = vertical ? before.row : before.col;
    const int page = (vertical ? GetClientHeight() : GetClientWidth()) - axis.FixedExtent();
    switch (code) {
    case SB_LINEUP:
        // Steps by the size of the cell before the first one shown, passing over hidden cells of
        // size 0, which would make a step that moves nothing.
        if (position > 0 && first > axis.fixed) {
            int index = first - 1;
            while (index > axis.fixed && axis.Size(index) < 1)
                --index;
            SetScrollPosition(bar, std::max(position - axis.Size(index), 0));
        }
        break;
    case SB_LINEDOWN:
        if (position < scrollBar.maximum && first >= 0) {
            int index = first;
            while (index < axis.count - 1 && axis.Size(index) < 1)
                ++index;
            SetScrollPosition(bar, position + axis.Size(index));
        }
        break;
    case SB_PAGEUP:
        if (position > 0)
            SetScrollPosition(bar, std::max(position - page, 0));
        break;
    case SB_PAGEDOWN:
        if (position < scrollBar.maximum)
            SetScrollPosition(bar, std::min(position + page, scrollBar.maximum));
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        SetScrollPosition(bar, trackPosition);
        break;
    case SB_TOP:
        SetScrollPosition(bar, 0);
        break;
    case SB_BOTTOM:
        SetScrollPosition(bar, scrollBar.maximum);
        break;
    case SB_ENDSCROLL:
        break;
    }
    return GetTopLeftNonFixedCell() != before;
}

// The first non-fixed cell whose start lies at or past the scroll position, or the last cell.
int GridGeometry::FirstShown(const Axis& axis, int position) const {
    if (axis.fixed >= axis.count)
        return -1;
    const auto begin = axis.edges.begin() + axis.fixed;
    const auto last = axis.edges.begin() + (axis.count - 1);
    // With edges 0, 20, 40, 60, 80, 100 and one fixed cell, position 25 looks for 45 and gives
    // cell 3, which starts at 60. The last cell is outside the search, so it is the answer when no
    // earlier one fits. A cell of size 0 shares its start with the next and comes first, so the
    // result can be a hidden cell.
    const auto found = std::lower_bound(begin, last, axis.Start(axis.fixed) + position);
    return static_cast<int>(found - axis.edges.begin());
}

CCellID GridGeometry::GetTopLeftNonFixedCell() const {
    const Axis rows = Rows();
    const Axis columns = Columns();
    return {FirstShown(rows, rows.position), FirstShown(columns, columns.position)};
}

// Fixed cells ignore scrolling. The others follow the fixed part by their distance from the first
// cell shown: fixed extent 20, first start 60 and own start 80 give 40. Cells beyond the client
// edge still have an origin.
std::optional<int> GridGeometry::Origin(const Axis& axis, int index) const {
    if (index < 0 || index >= axis.count)
        return std::nullopt;
    if (index < axis.fixed)
        return static_cast<int>(axis.Start(index));
    const int first = FirstShown(axis, axis.position);
    if (first < 0 || index < first)
        return std::nullopt;
    return static_cast<int>(axis.FixedExtent() + axis.Start(index) - axis.Start(first));
}

std::optional<GridPoint> GridGeometry::GetCellOrigin(int row, int col) const {
    const std::optional<int> x = Origin(Columns(), col);
    const std::optional<int> y = Origin(Rows(), row);
    if (!x || !y)
        return std::nullopt;
    return GridPoint{*x, *y};
}

std::optional<GridRect> GridGeometry::GetCellRect(int row, int col) const {
    const std::optional<GridPoint> origin = GetCellOrigin(row, col);
    if (!origin)
        return std::nullopt;
    return GridRect{origin->x, origin->y, origin->x + grid_.GetColumnWidth(col) - 1,
                    origin->y + grid_.GetRowHeight(row) - 1};
}

// Both corners need an origin, so a range whose first row or column is scrolled out has no
// rectangle even while the rest of it shows.
std::optional<GridRect> GridGeometry::GetCellRangeRect(const CCellRange& range) const {
    const std::optional<GridPoint> topLeft = GetCellOrigin(range.minRow, range.minCol);
    const std::optional<GridRect> bottomRight = GetCellRect(range.maxRow, range.maxCol);
    if (!topLeft || !bottomRight)
        return std::nullopt;
    return GridRect{topLeft->x, topLeft->y, bottomRight->right, bottomRight->bottom};
}

// The last cell from the first one shown whose end reaches the client edge, or the last cell.
int GridGeometry::LastVisible(const Axis& axis, int clientEnd, long long* coveredEnd) const {
    const int first = FirstShown(axis, axis.position);
    if (first < 0) {
        *coveredEnd = axis.FixedExtent();
        return -1;
    }
    const long long target = axis.Start(first) + (clientEnd - axis.FixedExtent());
    // Searches the ends of the cells by starting one entry later, hence the 1 taken off the entry
    // found. With cells of 20, a first start of 60, fixed extent 20 and client end 65, the target
    // is 105; the end at 120 is entry 6, so the last cell is 5.
    const auto begin = axis.edges.begin() + first + 1;
    const auto end = axis.edges.end();
    const auto found = std::lower_bound(begin, end, target);
    if (found == end) {
        *coveredEnd = axis.FixedExtent() + axis.End(axis.count - 1) - axis.Start(first);
        return axis.count - 1;
    }
    *coveredEnd = clientEnd;
    return static_cast<int>(found - axis.edges.begin()) - 1;
}

CCellRange GridGeometry::GetVisibleNonFixedCellRange(GridRect* covered) const {
    const CCellID topLeft = GetTopLeftNonFixedCell();
    long long right = 0;
    long long bottom = 0;
    const int lastCol = LastVisible(Columns(), GetClientWidth(), &right);
    const int lastRow = LastVisible(Rows(), GetClientHeight(), &bottom);
    if (covered)
        *covered = {0, 0, static_cast<int>(right), static_cast<int>(bottom)};
    return {topLeft.row, topLeft.col, lastRow, lastCol};
}

CCellRange GridGeometry::GetUnobstructedNonFixedCellRange() const {
    CCellRange range = GetVisibleNonFixedCellRange();
    const auto stepBack = [](const Axis& axis, int first, int& last, int clientEnd) {
        if (first < 0 || last <= 0)
            return;
        // The end in client pixels; a cell ending exactly at the client edge is whole and stays.
        // If the only cell shown is cut, last drops below first, except that cell 0 is kept.
        const long long end = axis.FixedExtent() + axis.End(last) - axis.Start(first);
        if (end > clientEnd)
            --last;
    };
    stepBack(Rows(), range.minRow, range.maxRow, GetClientHeight());
    stepBack(Columns(), range.minCol, range.maxCol, GetClientWidth());
    return range;
}

// A start inside the client area is enough, so a cell cut by the edge counts as visible.
bool GridGeometry::IsCellVisible(int row, int col) const {
    const std::optional<GridPoint> origin = GetCellOrigin(row, col);
    return origin && origin->x < GetClientWidth() && origin->y < GetClientHeight();
}

// The scroll position that shows the cell whole while moving the view as little as possible.
int GridGeometry::PositionToShow(const Axis& axis, int index, int clientEnd) const {
    const int first = FirstShown(axis, axis.position);
    if (index < axis.fixed || first < 0)
        return axis.position;
    const long long base = axis.Start(axis.fixed);
    if (index < first)
        return static_cast<int>(axis.Start(index) - base);
    const long long room = clientEnd - axis.FixedExtent();
    if (axis.End(index) - axis.Start(first) <= room)
        return axis.position;
    // The first cell that, put at the top, lets the cell end inside the client area; the cell itself at least.
    const auto begin = axis.edges.begin() + first;
    const auto end = axis.edges.begin() + index;
    // With cells of 30 after a fixed part of 20 and room for 80, cell 4 ends at 140 and needs a
    // first start of 60 or more; cell 3 at 80 is the first such, giving position 60. A cell larger
    // than the room goes to the top itself.
    const auto found = std::lower_bound(begin, end, axis.End(index) - room);
    return static_cast<int>(*found - base);
}

void GridGeometry::EnsureVisible(int row, int col) {
    if (!grid_.IsValid(row, col))
        return;
    SetScrollPosition(SB_HORZ, PositionToShow(Columns(), col, GetClientWidth()));
    SetScrollPosition(SB_VERT, PositionToShow(Rows(), row, GetClientHeight()));
}

// The cell whose pixels hold the offset; -1 before the grid, past its end or, unless allowed, in the fixed part.
int GridGeometry::IndexAt(const Axis& axis, int offset, bool allowFixed) const {
    if (offset < 0)
        return -1;
    if (offset < axis.FixedExtent()) {
        if (!allowFixed)
            return -1;
        // The first edge beyond the offset ends the cell that holds it, so one is taken off.
        // Hidden cells have equal edges and are passed over, so they are never hit.
        const auto found = std::upper_bound(axis.edges.begin(), axis.edges.begin() + axis.fixed + 1, offset);
        return static_cast<int>(found - axis.edges.begin()) - 1;
    }
    const int first = FirstShown(axis, axis.position);
    // Needs a first cell shown; GetCellFromPt turns grids without one away before it comes here.
    const long long target = axis.Start(first) + (offset - axis.FixedExtent());
    const auto found = std::upper_bound(axis.edges.begin() + first, axis.edges.end(), target);
    if (found == axis.edges.end())
        return -1;
    return static_cast<int>(found - axis.edges.begin()) - 1;
}

// Row and column are found apart, so one can be -1 while the other is good, as with a point right
// of the last column. Callers check the part they use.
CCellID GridGeometry::GetCellFromPt(GridPoint point, bool allowFixed) const {
    if (!GetTopLeftNonFixedCell().IsValid())
        return {-1, -1};
    return {IndexAt(Rows(), point.y, allowFixed), IndexAt(Columns(), point.x, allowFixed)};
}

// Within the capture range of the cell's start (not for the first cell) or of its end.
bool GridGeometry::IsOverBorder(const Axis& axis, int offset, int index) const {
    const std::optional<int> origin = Origin(axis, index);
    if (!origin)
        return false;
    const int range = grid_.Settings().resizeCaptureRange;
    // For a cell at 40 of size 20 and a range of 3, offsets 40 to 43 and 57 to 59 count. The start
    // of cell 0 does not, as no cell lies before it.
    if (index > 0 && offset - *origin <= range)
        return true;
    return *origin + axis.Size(index) - offset <= range;
}

bool GridGeometry::IsOverRowBorder(GridPoint point) const {
    if (point.x >= grid_.GetFixedColumnWidth())
        return false;
    const CCellID cell = GetCellFromPt(point);
    return cell.row >= 0 && IsOverBorder(Rows(), point.y, cell.row);
}

bool GridGeometry::IsOverColumnBorder(GridPoint point) const {
    if (point.y >= grid_.GetFixedRowHeight())
        return false;
    const CCellID cell = GetCellFromPt(point);
    return cell.col >= 0 && IsOverBorder(Columns(), point.x, cell.col);
}

bool GridGeometry::CanMeasure() const {
    return grid_.GetTextMetrics() != nullptr;
}

// The rows an auto-size style measures: the fixed ones for 0x1, the others for 0x2; 0 is the grid's style.
std::pair<int, int> GridGeometry::RowsMeasured(int style) const {
    if (style == 0)
        style = grid_.Settings().autoSizeStyle;
    // An inclusive range: with 1 fixed row of 10, style 1 gives 0 to 0, style 2 gives 1 to 9 and
    // style 3 gives 0 to 9. With neither bit set, first exceeds last and no row is measured.
    return {(style & 0x1) ? 0 : grid_.GetFixedRowCount(),
            (style & 0x2) ? grid_.GetRowCount() - 1 : grid_.GetFixedRowCount() - 1};
}

bool GridGeometry::AutoSizeColumn(int col, int style, bool update) {
    // Size 0 means hidden, and measuring must not bring the column back.
    if (grid_.GetColumnWidth(col) <= 0 || !CanMeasure())
        return false;
    const auto [firstRow, lastRow] = RowsMeasured(style);
    int width = 0;
    for (int row = firstRow; row <= lastRow; ++row)
        if (grid_.GetCell(row, col))
            width = std::max(width, grid_.GetCellExtent(row, col).cx);
    grid_.SetColumnWidth(col, width);
    if (update)
        UpdateScrollBars();
    return true;
}

bool GridGeometry::AutoSizeRow(int row, bool update) {
    if (grid_.GetRowHeight(row) <= 0 || !CanMeasure())
        return false;
    int height = 0;
    for (int col = 0; col < grid_.GetColumnCount(); ++col)
        if (grid_.GetCell(row, col))
            height = std::max(height, grid_.GetCellExtent(row, col).cy);
    grid_.SetRowHeight(row, height);
    if (update)
        UpdateScrollBars();
    return true;
}

void GridGeometry::AutoSizeColumns(int style) {
    for (int col = 0; col < grid_.GetColumnCount(); ++col)
        AutoSizeColumn(col, style, false);
    UpdateScrollBars();
}

void GridGeometry::AutoSizeRows() {
    for (int row = 0; row < grid_.GetRowCount(); ++row)
        AutoSizeRow(row, false);
    UpdateScrollBars();
}

void GridGeometry::AutoSize(int style) {
    if (!CanMeasure())
        return;
    const auto [firstRow, lastRow] = RowsMeasured(style);
    // Old heights must go first, since below they only grow. They start at 1, because 0 would mark
    // the row as hidden and the measuring loop would skip it.
    for (int row = firstRow; row <= lastRow; ++row)
        if (grid_.GetRowHeight(row) > 0)
            grid_.SetRowHeight(row, 1);
    for (int col = 0; col < grid_.GetColumnCount(); ++col) {
        if (grid_.GetColumnWidth(col) <= 0)
            continue;
        grid_.SetColumnWidth(col, 0);
        for (int row = firstRow; row <= lastRow; ++row) {
            if (grid_.GetRowHeight(row) <= 0 || !grid_.GetCell(row, col))
                continue;
            const GridSize extent = grid_.GetCellExtent(row, col);
            grid_.SetColumnWidth(col, std::max(grid_.GetColumnWidth(col), extent.cx));
            grid_.SetRowHeight(row, std::max(grid_.GetRowHeight(row), extent.cy));
        }
    }
    UpdateScrollBars();
}

void GridGeometry::Stretch(bool rows, bool includeFixed) {
    const int count = rows ? grid_.GetRowCount() : grid_.GetColumnCount();
    if (count == 0)
        return;
    // The bar of the stretched direction goes first, as the cells are meant to fit without it;
    // UpdateScrollBars at the end brings it back if they do not.
    ShowScrollBars(rows ? SB_VERT : SB_HORZ, false);
    const int first = includeFixed ? 0 : (rows ? grid_.GetFixedRowCount() : grid_.GetFixedColumnCount());
    const int stretched = count - first;
    if (stretched > 0) {
        const int difference =
            rows ? GetClientHeight() - grid_.GetVirtualHeight() : GetClientWidth() - grid_.GetVirtualWidth();
        const int share = difference / stretched;
        // The rest goes one pixel at a time to the first of them.
        const int rest = std::abs(difference) % stretched;
        for (int index = first; index < count; ++index) {
            // A difference of 10 over 4 columns gives 3, 3, 2, 2, and -10 gives -3, -3, -2, -2, as
            // the division drops the fraction. Sizes stop at 0, so a strong shrink can still leave
            // more than fits.
            const int step = share + (index - first < rest ? (difference <= 0 ? -1 : 1) : 0);
            if (rows)
                grid_.SetRowHeight(index, std::max(grid_.GetRowHeight(index) + step, 0));
            else
                grid_.SetColumnWidth(index, std::max(grid_.GetColumnWidth(index) + step, 0));
        }
    }
    UpdateScrollBars();
}

void GridGeometry::ExpandColumnsToFit(bool includeFixed) {
    Stretch(false, includeFixed);
}

void GridGeometry::ExpandRowsToFit(bool includeFixed) {
    Stretch(true, includeFixed);
}

// Fitting the rows can remove the vertical bar and widen the client area, so the columns are
// fitted again to the new width.
void GridGeometry::ExpandToFit(bool includeFixed) {
    ExpandColumnsToFit(includeFixed);
    ExpandRowsToFit(includeFixed);
    ExpandColumnsToFit(includeFixed);
}

void GridGeometry::ExpandLastColumn() {
    const int count = grid_.GetColumnCount();
    if (count == 0)
        return;
    ShowScrollBars(SB_HORZ, false);
    int difference = GetClientWidth() - grid_.GetVirtualWidth();
    // Only spare room is given out; columns that already fill the client width keep their sizes.
    if (difference > 0) {
        if (GetClientHeight() < grid_.GetVirtualHeight())
            difference -= verticalBarWidth_;
        grid_.SetColumnWidth(count - 1, grid_.GetColumnWidth(count - 1) + std::max(difference, 0));
    }
    UpdateScrollBars();
}

void GridGeometry::FillWindowWithCells() {
    const CGridDefaultCell* cell = grid_.GetDefaultCell(false, false);
    if (windowWidth_ <= 0 || windowHeight_ <= 0 || cell->GetWidth() <= 0 || cell->GetHeight() <= 0)
        return;
    // Rounds down and adds one: a client width of 300 with cells of 64 gives 5 columns. The
    // stretch at the end then fits them to the window.
    grid_.SetColumnCount(GetClientWidth() / cell->GetWidth() + 1);
    grid_.SetRowCount(GetClientHeight() / cell->GetHeight() + 1);
    grid_.SetFixedRowCount(1);
    grid_.SetFixedColumnCount(1);
    ExpandToFit(true);
}

} // namespace ui
