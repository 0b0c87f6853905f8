/*
 * Feeds presses, moves, releases, double clicks, wheel turns and timer ticks to a GridMouse as
 * plain pixel coordinates. The effects are read back from the model (focus, selection, sizes, sort
 * order), from the geometry (scroll position) and from the result a handler returns, which tells
 * its caller to capture the mouse, open an editor or repaint. A gesture is a sequence of calls on
 * one GridMouse, so their order matters. Every test builds its own grid, and no state passes
 * between them.
 */
#include "platform/ui/grid/GridMouse.h"

#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridKeyboard.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {

namespace {

using gridtest::ColumnTexts;
using gridtest::FillGrid;
using gridtest::Notification;
using gridtest::RecordingListener;

// 11 rows by 6 columns (one fixed of each), rows 20 and columns 50 pixels, all of it in the window.
struct MouseGrid {
    MouseGrid() : geometry(grid), keyboard(grid, geometry), mouse(grid, geometry, keyboard) {
        FillGrid(grid, 11, 6);
        for (int row = 0; row < grid.GetRowCount(); ++row)
            grid.SetRowHeight(row, 20);
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            grid.SetColumnWidth(col, 50);
        // The cells take 6 * 50 = 300 by 11 * 20 = 220 pixels, so nothing scrolls and At() can
        // work from the cell's numbers alone.
        geometry.SetWindowSize(400, 300);
        geometry.UpdateScrollBars();
        grid.SetListener(&listener);
    }
    // The middle of a cell.
    static GridPoint At(int row, int col) { return {col * 50 + 25, row * 20 + 10}; }
    void Click(GridPoint point, GridModifiers modifiers = {}) {
        mouse.OnLButtonDown(point, modifiers);
        last = mouse.OnLButtonUp(point);
    }
    // Members are built in the order of declaration, and geometry, keyboard and mouse each take
    // the ones before them, so this sequence must stay.
    GridModel grid;
    GridGeometry geometry;
    GridKeyboard keyboard;
    GridMouse mouse;
    RecordingListener listener;
    GridMouseResult last;
};

TEST(GridMouse, AClickMovesTheFocusAndASecondClickOpensTheEditorOnRelease) {
    MouseGrid m;
    const GridMouseResult press = m.mouse.OnLButtonDown(MouseGrid::At(3, 2), {});
    EXPECT_TRUE(press.capture);
    EXPECT_EQ(m.grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(3, 2, 3, 2));
    // The first press only gave the cell the focus. It takes a press on a cell that already has
    // the focus for the release to open the editor.
    EXPECT_FALSE(m.mouse.OnLButtonUp(MouseGrid::At(3, 2)).edit);
    m.mouse.OnLButtonDown(MouseGrid::At(3, 2), {});
    // Two pixels of movement still count as a click: no drag begins, and the release opens the
    // editor.
    EXPECT_FALSE(m.mouse.OnMouseMove({MouseGrid::At(3, 2).x + 2, MouseGrid::At(3, 2).y}, true).beginDrag);
    const GridMouseResult release = m.mouse.OnLButtonUp(MouseGrid::At(3, 2));
    EXPECT_TRUE(release.edit);
    EXPECT_EQ(release.editCell, CCellID(3, 2));
    // The point is relative to the cell: (125, 70) in the window less the cell's corner at (100,
    // 60).
    EXPECT_EQ(release.editPoint, (GridPoint{25, 10}));
    // A read-only focus cell opens nothing.
    m.grid.SetItemState(3, 2, m.grid.GetItemState(3, 2) | CellReadOnly);
    m.Click(MouseGrid::At(3, 2));
    EXPECT_FALSE(m.last.edit);
}

TEST(GridMouse, DraggingSelectsCellsAndShiftAndCtrlExtendOrKeep) {
    MouseGrid m;
    m.mouse.OnLButtonDown(MouseGrid::At(2, 1), {});
    m.mouse.OnMouseMove(MouseGrid::At(4, 3), true);
    m.mouse.OnLButtonUp(MouseGrid::At(4, 3));
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(2, 1, 4, 3));
    EXPECT_EQ(m.grid.GetFocusCell(), CCellID(4, 3));
    // Shift extends from the earlier anchor.
    m.Click(MouseGrid::At(6, 2), {true, false});
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(2, 1, 6, 2));
    // Rows 2 to 6 by columns 1 to 2 make 5 * 2 = 10 cells; column 3 of the earlier block is
    // dropped.
    EXPECT_EQ(m.grid.GetSelectedCount(), 10);
    // Ctrl keeps what was selected beside the new cell.
    m.Click(MouseGrid::At(9, 5), {false, true});
    EXPECT_EQ(m.grid.GetSelectedCount(), 11);
    EXPECT_TRUE(m.grid.IsCellSelected(9, 5));
    // Ctrl on a selected cell deselects it.
    m.Click(MouseGrid::At(3, 1), {false, true});
    EXPECT_FALSE(m.grid.IsCellSelected(3, 1));
    EXPECT_EQ(m.grid.GetSelectedCount(), 10);
}

TEST(GridMouse, AColumnBorderIsGrabbedWithinThreePixelsAndSized) {
    struct Case {
        int x;
        bool grabbed;
        int sizedColumn;
    };
    // The border between columns 2 and 3 lies at x = 150.
    const Case cases[] = {{150, true, 2}, {153, true, 2}, {154, false, -1}, {147, true, 2}, {146, false, -1}};
    for (const Case& c : cases) {
        MouseGrid m;
        m.mouse.OnMouseMove({c.x, 10}, false);
        EXPECT_EQ(m.grid.GetMouseMode() == MouseOverColDivide, c.grabbed) << "x " << c.x;
        m.mouse.OnLButtonDown({c.x, 10}, {});
        EXPECT_EQ(m.mouse.IsSizing(), c.grabbed) << "x " << c.x;
        m.mouse.OnMouseMove({c.x + 30, 10}, true);
        const GridMouseResult release = m.mouse.OnLButtonUp({c.x + 30, 10});
        EXPECT_EQ(release.repaintAll, c.grabbed);
        // Column 2 starts at x = 100 and ends where the mouse is released: a press at 153 gives
        // 153 + 30 - 100 = 83. A sizedColumn of -1 matches no column, so all five must keep their
        // 50.
        for (int col = 1; col < 6; ++col)
            EXPECT_EQ(m.grid.GetColumnWidth(col), col == c.sizedColumn ? c.x + 30 - 100 : 50)
                << "x " << c.x << " column " << col;
    }
}

TEST(GridMouse, ABorderDraggedOntoItsColumnHidesItOrLeavesOnePixel) {
    for (const bool hiding : {true, false}) {
        MouseGrid m;
        m.grid.Settings().allowColHide = hiding;
        m.mouse.OnMouseMove({151, 10}, false);
        m.mouse.OnLButtonDown({151, 10}, {});
        // x = 95 lies left of the column's start at 100, so the width would come to -5. It ends at
        // 0 if hiding is allowed, else at 1.
        m.mouse.OnLButtonUp({95, 10});
        EXPECT_EQ(m.grid.GetColumnWidth(2), hiding ? 0 : 1);
    }
    // Releasing where it was pressed changes nothing.
    MouseGrid m;
    m.mouse.OnMouseMove({151, 10}, false);
    m.mouse.OnLButtonDown({151, 10}, {});
    // The press was one pixel off the border, so sizing by the release point would give 151 - 100
    // = 51; a release without movement has to leave the 50 alone.
    EXPECT_FALSE(m.mouse.OnLButtonUp({151, 10}).repaintAll);
    EXPECT_EQ(m.grid.GetColumnWidth(2), 50);
}

TEST(GridMouse, RowBordersAreSizedInTheFixedColumn) {
    MouseGrid m;
    m.mouse.OnMouseMove({10, 61}, false);
    EXPECT_EQ(m.grid.GetMouseMode(), MouseOverRowDivide);
    m.mouse.OnLButtonDown({10, 61}, {});
    // Row 2 runs from y = 40 to its border at 60, so a release at 75 makes it 75 - 40 = 35 high.
    m.mouse.OnLButtonUp({10, 75});
    EXPECT_EQ(m.grid.GetRowHeight(2), 35);
    EXPECT_EQ(m.grid.GetRowHeight(3), 20);
}

TEST(GridMouse, HeadingClicksSortAscendingThenDescending) {
    MouseGrid m;
    m.grid.Settings().sortOnClick = true;
    const std::vector<std::string> texts = {"b", "A", "c", "e", "d", "j", "f", "g", "h", "i"};
    for (int row = 1; row <= 10; ++row)
        m.grid.SetItemText(row, 2, texts[static_cast<std::size_t>(row - 1)]);
    m.Click(MouseGrid::At(0, 2));
    EXPECT_EQ(m.grid.GetSortColumn(), 2);
    EXPECT_TRUE(m.grid.GetSortAscending());
    EXPECT_EQ(ColumnTexts(m.grid, 2).front(), "A");
    // The click selects the column too.
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(1, 2, 10, 2));
    m.Click(MouseGrid::At(0, 2));
    EXPECT_FALSE(m.grid.GetSortAscending());
    EXPECT_EQ(ColumnTexts(m.grid, 2).front(), "j");
    // Another column starts ascending again.
    m.Click(MouseGrid::At(0, 3));
    EXPECT_EQ(m.grid.GetSortColumn(), 3);
    EXPECT_TRUE(m.grid.GetSortAscending());
    // The right button never sorts.
    m.mouse.OnRButtonDown(MouseGrid::At(0, 4), {});
    EXPECT_EQ(m.grid.GetSortColumn(), 3);
}

TEST(GridMouse, HeadingClicksSelectRowsColumnsAndAll) {
    struct Case {
        GridPoint point;
        CCellRange selected;
    };
    // The ranges begin at row 1 and column 1: fixed cells take the click but stay out of the
    // selection.
    const Case cases[] = {{MouseGrid::At(0, 3), {1, 3, 10, 3}},
                          {MouseGrid::At(4, 0), {4, 1, 4, 5}},
                          {MouseGrid::At(0, 0), {1, 1, 10, 5}}};
    for (const Case& c : cases) {
        MouseGrid m;
        m.Click(c.point);
        EXPECT_EQ(m.grid.GetSelectedCellRange(), c.selected) << c.point.x << "," << c.point.y;
    }
}

TEST(GridMouse, ClicksNotifyTheOwner) {
    MouseGrid m;
    m.Click(MouseGrid::At(3, 2));
    EXPECT_EQ(m.listener.notifications.back(), (Notification{NotifyClick, {3, 2}}));
    m.mouse.OnLButtonDblClk(MouseGrid::At(3, 2));
    EXPECT_EQ(m.listener.notifications.back(), (Notification{NotifyDblClick, {3, 2}}));
    // (390, 290) lies beyond the 300 by 220 pixels of cells, hence the cell (-1, -1).
    m.mouse.OnRButtonDown({390, 290}, {});
    EXPECT_EQ(m.listener.notifications.back(), (Notification{NotifyRClick, {-1, -1}}));
    // The click beside the cells has left a NotifyRClick that the loop below would find.
    m.listener.notifications.clear();
    m.mouse.OnRButtonDown(MouseGrid::At(5, 4), {});
    EXPECT_EQ(m.grid.GetFocusCell(), CCellID(5, 4));
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(5, 4, 5, 4));
    for (const Notification& notification : m.listener.notifications)
        EXPECT_NE(notification.code, NotifyRClick);
}

TEST(GridMouse, ADoubleClickOnACellOpensItsEditor) {
    MouseGrid m;
    m.mouse.OnLButtonDown(MouseGrid::At(3, 2), {});
    m.mouse.OnLButtonUp(MouseGrid::At(3, 2));
    const GridMouseResult result = m.mouse.OnLButtonDblClk(MouseGrid::At(3, 2));
    EXPECT_TRUE(result.edit);
    EXPECT_EQ(result.editCell, CCellID(3, 2));
    // On a heading it does not.
    EXPECT_FALSE(m.mouse.OnLButtonDblClk(MouseGrid::At(0, 2)).edit);
}

TEST(GridMouse, ADoubleClickOnAColumnBorderSizesTheColumnToItsTexts) {
    // Declared before the model that is given its address, so that it outlives the model.
    const gridtest::FixedTextMetrics metrics;
    GridModel grid(&metrics);
    FillGrid(grid, 3, 3);
    for (int col = 0; col < 3; ++col)
        grid.SetColumnWidth(col, 50);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(400, 300);
    GridKeyboard keyboard(grid, geometry);
    GridMouse mouse(grid, geometry, keyboard);
    grid.SetItemText(2, 1, "a rather long text");
    // Column 1 ends at x = 100, so 101 is within reach of its border and the double click sizes
    // column 1, not column 2.
    mouse.OnMouseMove({101, 5}, false);
    EXPECT_TRUE(mouse.OnLButtonDblClk({101, 5}).repaintAll);
    EXPECT_EQ(grid.GetColumnWidth(1), grid.GetCellExtent(2, 1).cx);
}

TEST(GridMouse, WheelNotchesBecomeScrollSteps) {
    struct Case {
        int lines;
        int delta;
        GridScrollCode code;
        int count;
    };
    // The count is the lines times the notches of 120: 3 lines at -240 give 6 steps down. A
    // setting of -1 scrolls by pages instead, and half a notch at one line gives no step.
    const Case cases[] = {{3, 120, SB_LINEUP, 3},
                          {3, -240, SB_LINEDOWN, 6},
                          {-1, 120, SB_PAGEUP, 1},
                          {-1, -120, SB_PAGEDOWN, 1},
                          {1, 60, SB_LINEDOWN, 0}};
    for (const Case& c : cases) {
        MouseGrid m;
        m.grid.Settings().mouseScrollLines = c.lines;
        const GridWheelScroll scroll = m.mouse.OnMouseWheel(c.delta);
        EXPECT_EQ(scroll.count, c.count) << c.lines << " lines, delta " << c.delta;
        if (c.count > 0) {
            EXPECT_EQ(scroll.code, c.code) << c.lines << " lines, delta " << c.delta;
        }
    }
}

TEST(GridMouse, SelectingPastTheBottomScrollsAndExtends) {
    MouseGrid m;
    // 100 pixels hold the heading row and four rows of 20; the scroll bars must be updated after
    // the change for the grid to scroll.
    m.geometry.SetWindowSize(400, 100);
    m.geometry.UpdateScrollBars();
    // Rows 1..4 show; the mouse went down on row 4 and left the window below.
    m.mouse.OnLButtonDown(MouseGrid::At(4, 2), {});
    // The point is 50 pixels below the window's bottom edge. One tick moves the focus one row on,
    // to row 5, and scrolls by one row to show it.
    EXPECT_TRUE(m.mouse.OnTimer({125, 150}));
    EXPECT_EQ(m.grid.GetFocusCell(), CCellID(5, 2));
    EXPECT_EQ(m.geometry.GetTopLeftNonFixedCell().row, 2);
    EXPECT_EQ(m.grid.GetSelectedCellRange(), CCellRange(4, 2, 5, 2));
}

TEST(GridMouse, AGridOfFixedCellsOnlyIgnoresPresses) {
    GridModel grid;
    // Both rows and both columns are fixed, which leaves no cell that could take the focus or be
    // selected.
    FillGrid(grid, 2, 2, 2, 2);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(400, 300);
    GridKeyboard keyboard(grid, geometry);
    GridMouse mouse(grid, geometry, keyboard);
    EXPECT_FALSE(mouse.OnLButtonDown({5, 5}, {}).capture);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

} // namespace

} // namespace ui
