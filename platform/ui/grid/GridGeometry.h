#pragma once
// Rows and columns turned into pixels: where a cell lies after scrolling, which cells show, the two scroll bars,
// scrolling a cell into view, the cell under a point, and sizing rows and columns to their texts or the window.
// It knows the window only by its size, so the rules hold without one.

#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/GridTypes.h"

#include <optional>
#include <utility>

namespace ui {

class GridModel;

struct GridPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

enum GridScrollBarId : int { SB_HORZ = 0, SB_VERT = 1, SB_BOTH = 3 };

enum GridScrollCode : int {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// A scroll bar in pixels of the scrollable part: positions run from 0 to maximum - page + 1.
struct GridScrollBar {
    bool shown = false;
    int maximum = 0;
    int page = 0;
    int position = 0;
    int LastPosition() const { return maximum > 0 ? maximum - (page > 0 ? page - 1 : 0) : 0; }
};

class GridGeometry {
public:
    explicit GridGeometry(GridModel& grid) : grid_(grid) {}

    // The area inside the window's frame, scroll bars included; and the room a shown bar takes.
    void SetWindowSize(int width, int height);
    void SetScrollBarExtents(int verticalBarWidth, int horizontalBarHeight);
    // The client area: the window less the bars shown.
    int GetClientWidth() const;
    int GetClientHeight() const;

    const GridScrollBar& GetScrollBar(int bar) const { return bar == SB_VERT ? vertical_ : horizontal_; }
    int GetScrollPosition(int bar) const { return GetScrollBar(bar).position; }
    // Kept within the bar's range; true when the position changed.
    bool SetScrollPosition(int bar, int position);
    void ShowScrollBars(int bar, bool show);
    void UpdateScrollBars();
    // One scroll step as a scroll bar asks it; true when the first row or column shown changed.
    bool OnScroll(int bar, GridScrollCode code, int trackPosition = 0);

    // The first non-fixed row and column shown at the scroll positions; not valid without non-fixed cells.
    CCellID GetTopLeftNonFixedCell() const;
    std::optional<GridPoint> GetCellOrigin(int row, int col) const;
    std::optional<GridRect> GetCellRect(int row, int col) const;
    std::optional<GridRect> GetCellRangeRect(const CCellRange& range) const;
    // The non-fixed cells at least partly in the client area, and the rectangle they and the fixed ones cover.
    CCellRange GetVisibleNonFixedCellRange(GridRect* covered = nullptr) const;
    // The same without a last row or column that the client edge cuts.
    CCellRange GetUnobstructedNonFixedCellRange() const;
    bool IsCellVisible(int row, int col) const;
    bool IsCellVisible(CCellID cell) const { return IsCellVisible(cell.row, cell.col); }
    // Scrolls as little as makes the cell show whole (as far as the scroll range allows).
    void EnsureVisible(int row, int col);

    CCellID GetCellFromPt(GridPoint point, bool allowFixed = true) const;
    bool IsOverRowBorder(GridPoint point) const;
    bool IsOverColumnBorder(GridPoint point) const;

    // Sizing to the texts: style 0 takes the grid's auto-size style.
    bool AutoSizeColumn(int col, int style = 0, bool update = true);
    bool AutoSizeRow(int row, bool update = true);
    void AutoSizeColumns(int style = 0);
    void AutoSizeRows();
    void AutoSize(int style = 0);
    // Spreading the spare or missing client room over the columns or rows.
    void ExpandColumnsToFit(bool includeFixed = true);
    void ExpandRowsToFit(bool includeFixed = true);
    void ExpandToFit(bool includeFixed = true);
    void ExpandLastColumn();
    // As many rows and columns of the default size as the window holds, one more of each, and one fixed row and
    // column, stretched to the window.
    void FillWindowWithCells();

private:
    struct Axis;
    Axis Rows() const;
    Axis Columns() const;
    int FirstShown(const Axis& axis, int position) const;
    std::optional<int> Origin(const Axis& axis, int index) const;
    int LastVisible(const Axis& axis, int clientEnd, long long* coveredEnd) const;
    int PositionToShow(const Axis& axis, int index, int clientEnd) const;
    int IndexAt(const Axis& axis, int offset, bool allowFixed) const;
    bool IsOverBorder(const Axis& axis, int offset, int index) const;
    bool CanMeasure() const;
    std::pair<int, int> RowsMeasured(int style) const;
    void Stretch(bool rows, bool includeFixed);

    GridModel& grid_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    int verticalBarWidth_ = 16;
    int horizontalBarHeight_ = 16;
    GridScrollBar horizontal_;
    GridScrollBar vertical_;
};

} // namespace ui
