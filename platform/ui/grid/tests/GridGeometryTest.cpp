#include "platform/ui/grid/GridGeometry.h"

#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>
#include <vector>

namespace ui {

namespace {

using gridtest::FillGrid;
using gridtest::FixedTextMetrics;

// A grid of rows x cols with one fixed row and column, every row 20 pixels tall and every column 50 wide.
struct SizedGrid {
    explicit SizedGrid(int rows, int cols, int width, int height) : geometry(grid) {
        FillGrid(grid, rows, cols);
        for (int row = 0; row < rows; ++row)
            grid.SetRowHeight(row, 20);
        for (int col = 0; col < cols; ++col)
            grid.SetColumnWidth(col, 50);
        geometry.SetScrollBarExtents(16, 16);
        geometry.SetWindowSize(width, height);
        geometry.UpdateScrollBars();
    }
    GridModel grid;
    GridGeometry geometry;
};

std::vector<int> ColumnWidths(const GridModel& grid) {
    std::vector<int> widths;
    for (int col = 0; col < grid.GetColumnCount(); ++col)
        widths.push_back(grid.GetColumnWidth(col));
    return widths;
}

TEST(GridGeometry, ExpandColumnsToFitSpreadsTheDifferenceFromTheFirstColumn) {
    struct Case {
        int clientWidth;
        bool includeFixed;
        std::vector<int> widths;
    };
    const Case cases[] = {
        {37, true, {13, 12, 12}},  {23, true, {7, 8, 8}},   {30, true, {10, 10, 10}},
        {36, false, {10, 13, 13}}, {25, false, {10, 7, 8}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 3, 3, 1, 1);
        for (int col = 0; col < 3; ++col)
            grid.SetColumnWidth(col, 10);
        GridGeometry geometry(grid);
        geometry.SetWindowSize(c.clientWidth, 200);
        geometry.ExpandColumnsToFit(c.includeFixed);
        EXPECT_EQ(ColumnWidths(grid), c.widths) << "client " << c.clientWidth << " fixed " << c.includeFixed;
    }
}

TEST(GridGeometry, ExpandColumnsToFitWithoutNonFixedColumnsChangesNothing) {
    GridModel grid;
    FillGrid(grid, 3, 2, 1, 2);
    grid.SetColumnWidth(0, 10);
    grid.SetColumnWidth(1, 10);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(100, 100);
    geometry.ExpandColumnsToFit(false);
    EXPECT_EQ(ColumnWidths(grid), (std::vector<int>{10, 10}));
}

TEST(GridGeometry, ExpandLastColumnGivesItTheSpareWidth) {
    SizedGrid sized(3, 3, 200, 100);
    sized.geometry.ExpandLastColumn();
    EXPECT_EQ(ColumnWidths(sized.grid), (std::vector<int>{50, 50, 100}));
}

TEST(GridGeometry, ScrollBarsShowOnlyWhatDoesNotFit) {
    struct Case {
        int rows;
        int cols;
        int width;
        int height;
        bool horizontal;
        bool vertical;
        int horizontalMaximum;
        int verticalMaximum;
    };
    const Case cases[] = {
        // Everything fits: no bars, maxima and pages 0.
        {5, 3, 200, 200, false, false, 0, 0},
        // 10 rows of 20 below a fixed one in 120: the scrollable 200 needs the vertical bar.
        {11, 3, 200, 120, false, true, 0, 199},
        // The vertical bar narrows the room so that the columns no longer fit.
        {11, 4, 210, 120, true, true, 149, 199},
        {11, 4, 216, 120, false, true, 0, 199},
        {3, 10, 200, 200, true, false, 449, 0},
        // A client no larger than the fixed row and column: no bars at all.
        {11, 10, 50, 20, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SizedGrid sized(c.rows, c.cols, c.width, c.height);
        const GridScrollBar& horizontal = sized.geometry.GetScrollBar(SB_HORZ);
        const GridScrollBar& vertical = sized.geometry.GetScrollBar(SB_VERT);
        EXPECT_EQ(horizontal.shown, c.horizontal) << c.rows << "x" << c.cols << " in " << c.width << "x" << c.height;
        EXPECT_EQ(vertical.shown, c.vertical) << c.rows << "x" << c.cols << " in " << c.width << "x" << c.height;
        EXPECT_EQ(horizontal.maximum, c.horizontalMaximum);
        EXPECT_EQ(vertical.maximum, c.verticalMaximum);
        EXPECT_EQ(horizontal.page == 0, c.horizontalMaximum == 0);
        EXPECT_EQ(vertical.page == 0, c.verticalMaximum == 0);
    }
}

TEST(GridGeometry, VisibleAndUnobstructedRanges) {
    // 10 non-fixed rows of 20 below a fixed row of 20 in 130 pixels: rows 1..6 show, row 6 cut at 130.
    SizedGrid sized(11, 3, 200, 130);
    GridRect covered;
    EXPECT_EQ(sized.geometry.GetVisibleNonFixedCellRange(&covered), CCellRange(1, 1, 6, 2));
    EXPECT_EQ(covered.bottom, 130);
    EXPECT_EQ(covered.right, 150);
    EXPECT_EQ(sized.geometry.GetUnobstructedNonFixedCellRange(), CCellRange(1, 1, 5, 2));
    // A client that ends exactly on a row's bottom cuts nothing.
    sized.geometry.SetWindowSize(200, 120);
    EXPECT_EQ(sized.geometry.GetUnobstructedNonFixedCellRange().maxRow, 5);
    EXPECT_EQ(sized.geometry.GetVisibleNonFixedCellRange().maxRow, 5);
}

TEST(GridGeometry, UnobstructedRangeOfASingleCutRowDoesNotGoBelowRowZero) {
    GridModel grid;
    grid.SetRowCount(1);
    grid.SetColumnCount(1);
    grid.SetRowHeight(0, 50);
    grid.SetColumnWidth(0, 50);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(30, 30);
    EXPECT_EQ(geometry.GetVisibleNonFixedCellRange(), CCellRange(0, 0, 0, 0));
    EXPECT_EQ(geometry.GetUnobstructedNonFixedCellRange(), CCellRange(0, 0, 0, 0));
}

TEST(GridGeometry, OriginsAndRectanglesAfterScrolling) {
    SizedGrid sized(11, 10, 200, 100);
    sized.geometry.SetScrollPosition(SB_HORZ, 100);
    sized.geometry.SetScrollPosition(SB_VERT, 40);
    EXPECT_EQ(sized.geometry.GetTopLeftNonFixedCell(), CCellID(3, 3));
    // Scrolled out to the left or above: no origin; fixed cells stay put.
    EXPECT_FALSE(sized.geometry.GetCellOrigin(3, 2));
    EXPECT_FALSE(sized.geometry.GetCellOrigin(2, 3));
    EXPECT_EQ(sized.geometry.GetCellOrigin(0, 0), (GridPoint{0, 0}));
    EXPECT_EQ(sized.geometry.GetCellOrigin(3, 3), (GridPoint{50, 20}));
    // Right of the client area still has an origin, but is not visible.
    EXPECT_EQ(sized.geometry.GetCellOrigin(3, 9), (GridPoint{350, 20}));
    EXPECT_FALSE(sized.geometry.IsCellVisible(3, 9));
    // The vertical bar leaves 184 pixels: column 5 starts at 150, column 6 at 200.
    EXPECT_TRUE(sized.geometry.IsCellVisible(3, 5));
    EXPECT_FALSE(sized.geometry.IsCellVisible(3, 6));
    EXPECT_EQ(sized.geometry.GetCellRect(4, 4), (GridRect{100, 40, 149, 59}));
    EXPECT_EQ(sized.geometry.GetCellRangeRect({3, 3, 4, 4}), (GridRect{50, 20, 149, 59}));
    // A position inside a column shows the next whole one.
    sized.geometry.SetScrollPosition(SB_HORZ, 101);
    EXPECT_EQ(sized.geometry.GetTopLeftNonFixedCell().col, 4);
}

TEST(GridGeometry, CellUnderAPoint) {
    SizedGrid sized(11, 10, 200, 100);
    sized.geometry.SetScrollPosition(SB_VERT, 40);
    struct Case {
        GridPoint point;
        bool allowFixed;
        CCellID expected;
    };
    const Case cases[] = {
        {{10, 10}, true, {0, 0}},   {{10, 10}, false, {-1, -1}}, {{50, 20}, true, {3, 1}},
        {{99, 39}, true, {3, 1}},   {{100, 40}, true, {4, 2}},   {{-1, 30}, true, {3, -1}},
        {{10, 30}, false, {3, -1}}, {{499, 30}, true, {3, 9}},   {{500, 30}, true, {3, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sized.geometry.GetCellFromPt(c.point, c.allowFixed), c.expected)
            << c.point.x << "," << c.point.y << " fixed " << c.allowFixed;
    // Without non-fixed cells nothing is under any point.
    GridModel allFixed;
    FillGrid(allFixed, 2, 2, 2, 2);
    GridGeometry geometry(allFixed);
    geometry.SetWindowSize(200, 200);
    EXPECT_EQ(geometry.GetCellFromPt({5, 5}), CCellID(-1, -1));
}

TEST(GridGeometry, BordersAreGrabbedWithinThreePixels) {
    // Columns 50 wide: the border between columns 2 and 3 lies at x = 150, in the heading row (y < 20).
    SizedGrid sized(5, 5, 400, 200);
    struct Case {
        GridPoint point;
        bool column;
        bool row;
    };
    const Case cases[] = {
        {{152, 5}, true, false},
        {{153, 5}, true, false},
        {{154, 5}, false, false},
        {{147, 5}, true, false},
        {{146, 5}, false, false},
        // Below the heading row there are no column borders; the left edge of column 0 is none.
        {{152, 25}, false, false},
        {{1, 5}, false, false},
        // Row borders in the fixed column: row 2 starts at y = 40.
        {{10, 42}, false, true},
        {{10, 43}, false, true},
        {{10, 44}, false, false},
        {{10, 37}, false, true},
        {{60, 42}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sized.geometry.IsOverColumnBorder(c.point), c.column) << c.point.x << "," << c.point.y;
        EXPECT_EQ(sized.geometry.IsOverRowBorder(c.point), c.row) << c.point.x << "," << c.point.y;
    }
}

TEST(GridGeometry, LineScrollsMoveByWholeShownRows) {
    SizedGrid sized(21, 3, 150, 100);
    sized.grid.SetRowHeight(1, 0);
    sized.geometry.UpdateScrollBars();
    // From the top, a line down skips the hidden row 1 and moves by row 2.
    EXPECT_TRUE(sized.geometry.OnScroll(SB_VERT, SB_LINEDOWN));
    EXPECT_EQ(sized.geometry.GetScrollPosition(SB_VERT), 20);
    EXPECT_EQ(sized.geometry.GetTopLeftNonFixedCell().row, 3);
    EXPECT_TRUE(sized.geometry.OnScroll(SB_VERT, SB_LINEUP));
    EXPECT_EQ(sized.geometry.GetScrollPosition(SB_VERT), 0);
    // A line left from the first column does nothing.
    EXPECT_FALSE(sized.geometry.OnScroll(SB_HORZ, SB_LINEUP));
    // A thumb drag that keeps the first row shown changes nothing that shows.
    EXPECT_FALSE(sized.geometry.OnScroll(SB_VERT, SB_THUMBTRACK, 0));
    EXPECT_TRUE(sized.geometry.OnScroll(SB_VERT, SB_BOTTOM));
    // The bottom position shows the last rows whole.
    EXPECT_EQ(sized.geometry.GetUnobstructedNonFixedCellRange().maxRow, 20);
    EXPECT_TRUE(sized.geometry.OnScroll(SB_VERT, SB_TOP));
    EXPECT_EQ(sized.geometry.GetTopLeftNonFixedCell().row, 1);
}

TEST(GridGeometry, EnsureVisibleScrollsAsLittleAsShowsTheCellWhole) {
    SizedGrid sized(101, 3, 200, 100);
    struct Case {
        int row;
        int topRowAfter;
    };
    // Rows 1..4 show whole in 80 pixels below the heading.
    const Case cases[] = {{4, 1}, {5, 2}, {50, 47}, {30, 30}, {100, 97}, {1, 1}};
    for (const Case& c : cases) {
        sized.geometry.EnsureVisible(c.row, 1);
        EXPECT_EQ(sized.geometry.GetTopLeftNonFixedCell().row, c.topRowAfter) << "row " << c.row;
        const CCellRange whole = sized.geometry.GetUnobstructedNonFixedCellRange();
        EXPECT_TRUE(c.row >= whole.minRow && c.row <= whole.maxRow) << "row " << c.row;
    }
}

TEST(GridGeometry, AutoSizeMeasuresTextsAndLeavesHiddenColumnsHidden) {
    const FixedTextMetrics metrics;
    GridModel grid(&metrics);
    FillGrid(grid, 3, 3);
    grid.SetItemText(2, 1, "a longer text");
    grid.SetColumnWidth(2, 0);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(300, 300);
    geometry.AutoSizeColumns();
    EXPECT_EQ(grid.GetColumnWidth(1), grid.GetCellExtent(2, 1).cx);
    EXPECT_EQ(grid.GetColumnWidth(2), 0);
    EXPECT_TRUE(geometry.AutoSizeRow(1));
    EXPECT_EQ(grid.GetRowHeight(1), FixedTextMetrics::LineHeight + 2 * FixedTextMetrics::CharWidth);
    // Without a measure nothing changes.
    GridModel unmeasured;
    FillGrid(unmeasured, 2, 2);
    GridGeometry blind(unmeasured);
    const int width = unmeasured.GetColumnWidth(1);
    EXPECT_FALSE(blind.AutoSizeColumn(1));
    EXPECT_EQ(unmeasured.GetColumnWidth(1), width);
}

TEST(GridGeometry, FillWindowWithCellsCoversTheWindow) {
    // Without a measure a default cell is 40 by 16.
    GridModel grid;
    GridGeometry geometry(grid);
    geometry.SetWindowSize(130, 50);
    geometry.FillWindowWithCells();
    EXPECT_EQ(grid.GetColumnCount(), 4);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    // The columns take the width; the rows fit without a scroll bar.
    EXPECT_EQ(grid.GetVirtualWidth(), 130);
    EXPECT_LE(grid.GetVirtualHeight(), 50);
    EXPECT_FALSE(geometry.GetScrollBar(SB_VERT).shown);
    EXPECT_FALSE(geometry.GetScrollBar(SB_HORZ).shown);
}

} // namespace

} // namespace ui
