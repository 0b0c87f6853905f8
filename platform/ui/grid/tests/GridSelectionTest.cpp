/*
 * Drives a GridModel without a window and checks which cells end up focused or selected. The tests
 * build a grid, usually with FillGrid, act on it through direct calls or through the mouse path,
 * and then compare the bounding range of the selection with its cell count. The mouse path needs
 * an order: the start cell and the mouse mode are set first, and OnSelecting then extends from
 * that start to the cell it is given. Where notifications matter, a RecordingListener is attached
 * after filling, so the list holds only what the tested calls sent.
 */
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {

namespace {

using gridtest::FillGrid;
using gridtest::Notification;
using gridtest::RecordingListener;

TEST(GridSelection, TheFocusNeverRestsOnAFixedCell) {
    GridModel grid;
    FillGrid(grid, 5, 5, 2, 1);
    RecordingListener listener;
    grid.SetListener(&listener);
    // With two fixed rows and one fixed column, (2, 1) is the first cell able to hold the focus,
    // so a request for (0, 0) lands there. The return value is the focus before the call: (-1, -1)
    // here, (2, 1) at the next move.
    EXPECT_EQ(grid.SetFocusCell({0, 0}), CCellID(-1, -1));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    EXPECT_TRUE(grid.GetCell(2, 1)->IsFocused());
    EXPECT_EQ(grid.SetFocusCell({3, 3}), CCellID(2, 1));
    EXPECT_FALSE(grid.GetCell(2, 1)->IsFocused());
    // Order matters: the cell losing the focus is announced as changing before the new one is
    // announced as changed. The first move has no cell to leave, so it sends a single
    // notification.
    const std::vector<Notification> expected = {
        {NotifySelChanged, {2, 1}}, {NotifySelChanging, {2, 1}}, {NotifySelChanged, {3, 3}}};
    EXPECT_EQ(listener.notifications, expected);
    // The invalid cell clears the focus, after which a search for a focused cell finds none.
    grid.SetFocusCell({-1, -1});
    EXPECT_EQ(grid.FindNextCell({-1, -1}, FindFocused | FindBelow | FindToRight), CCellID(-1, -1));
}

TEST(GridSelection, RangesAreRaisedOutOfTheFixedCells) {
    struct Case {
        CCellRange wanted;
        CCellRange selected; // not valid: nothing selected
    };
    // An empty selection is reported as (row count, column count, -1, -1), which is (5, 5, -1, -1)
    // here. That is the answer for a reversed range, for one reaching row 5 when the last row is
    // 4, and for the invalid range; none of these is trimmed to fit.
    const Case cases[] = {
        {{0, 0, 2, 2}, {1, 1, 2, 2}},   {{1, 1, 4, 4}, {1, 1, 4, 4}},       {{3, 3, 1, 1}, {5, 5, -1, -1}},
        {{1, 1, 5, 2}, {5, 5, -1, -1}}, {{-1, -1, -1, -1}, {5, 5, -1, -1}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 5, 5);
        grid.SetSelectedRange(c.wanted);
        EXPECT_EQ(grid.GetSelectedCellRange(), c.selected);
        EXPECT_EQ(grid.GetSelectedCount(), c.selected.IsValid() ? c.selected.Count() : 0);
    }
}

TEST(GridSelection, DeselectingARangeClearsOnlyItsSelectedCells) {
    GridModel grid;
    FillGrid(grid, 6, 6);
    grid.SetSelectedRange({1, 1, 4, 4});
    grid.SetSelectedRange({2, 2, 3, 5}, false, false);
    // The second range covers 2 x 4 = 8 cells, but column 5 was never selected, so only 2 x 3 = 6
    // of the 16 selected cells are cleared.
    EXPECT_EQ(grid.GetSelectedCount(), 16 - 6);
    EXPECT_TRUE(grid.IsCellSelected(1, 4));
    EXPECT_FALSE(grid.IsCellSelected(2, 2));
    EXPECT_FALSE(grid.IsCellSelected(3, 5));
}

TEST(GridSelection, ThePreviousSelectionStaysBesideANewRange) {
    GridModel grid;
    FillGrid(grid, 6, 6);
    grid.SetSelectedRange({1, 1, 1, 1});
    grid.SetPreviousSelection(grid.GetSelectedCells());
    grid.SetSelectionStartCell({3, 3});
    grid.SetMouseMode(MouseSelectCells);
    grid.OnSelecting({4, 4}, true);
    // One earlier cell plus the 2 x 2 block from (3, 3) to (4, 4) makes five.
    EXPECT_EQ(grid.GetSelectedCount(), 5);
    EXPECT_TRUE(grid.IsCellSelected(1, 1));
    // In single-row list mode the earlier cells go.
    grid.Settings().listMode = true;
    grid.Settings().singleRowSelection = true;
    grid.SetMouseMode(MouseSelectRows);
    grid.OnSelecting({4, 4}, true);
    // The range is a bounding box, so a surviving (1, 1) would pull its top up to row 1.
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4, 1, 4, 5));
}

TEST(GridSelection, RowsColumnsAndAll) {
    struct Case {
        int mode;
        bool singleColumn;
        CCellRange selected;
    };
    // The drag runs from (2, 2) to (3, 4) in every case. Column mode widens it to all non-fixed
    // rows, row mode to all non-fixed columns, and with single-column selection only the column
    // under the pointer, 4, remains.
    const Case cases[] = {
        {MouseSelectAll, false, {1, 1, 5, 5}},    {MouseSelectColumns, false, {1, 2, 5, 4}},
        {MouseSelectColumns, true, {1, 4, 5, 4}}, {MouseSelectRows, false, {2, 1, 3, 5}},
        {MouseSelectCells, false, {2, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 6, 6);
        grid.Settings().singleColSelection = c.singleColumn;
        grid.SetSelectionStartCell({2, 2});
        grid.SetMouseMode(c.mode);
        grid.OnSelecting({3, 4}, true);
        EXPECT_EQ(grid.GetSelectedCellRange(), c.selected) << "mode " << c.mode;
        // A bounding range alone could hide gaps; a count equal to its area shows that it is
        // filled.
        EXPECT_EQ(grid.GetSelectedCount(), c.selected.Count()) << "mode " << c.mode;
    }
}

TEST(GridSelection, NothingIsSelectedWhileSelectionIsOff) {
    GridModel grid;
    FillGrid(grid, 4, 4);
    grid.Settings().enableSelection = false;
    grid.SelectAllCells();
    grid.SetSelectedRange({1, 1, 2, 2});
    EXPECT_EQ(grid.GetSelectedCount(), 0);
}

TEST(GridSelection, CellsFarDownAreKeptApartFromCellsNearTheTop) {
    // Rows 70000 and 4464 agree in their low 16 bits.
    GridModel grid;
    grid.SetColumnCount(2);
    grid.SetRowCount(70001);
    grid.SetSelectedRange({70000, 1, 70000, 1});
    // 70000 - 65536 = 4464, so a cell key that kept only 16 bits of the row would report this cell
    // as selected too.
    EXPECT_FALSE(grid.IsCellSelected(4464, 1));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(70000, 1, 70000, 1));
    grid.SetItemState(4464, 1, CellSelected);
    // State 0 drops the selected bit, and the selected range must follow states set cell by cell.
    grid.SetItemState(70000, 1, 0);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4464, 1, 4464, 1));
}

// A grid that keeps its texts elsewhere too, as the dictionary grids do.
class StoringGrid : public GridModel {
public:
    bool SetItemText(int row, int col, std::string_view text, bool store, bool commit) override {
        // Only writes that ask to be stored are recorded; the text itself still goes through the
        // base class, so the grid behaves as usual.
        if (store)
            stored.push_back({row, col});
        return GridModel::SetItemText(row, col, text, store, commit);
    }
    std::vector<CCellID> stored;
};

TEST(GridSelection, EmptyingTheSelectedCellsStoresThroughTheGridsOwnText) {
    StoringGrid grid;
    FillGrid(grid, 5, 5);
    grid.SetSelectedRange({1, 1, 2, 2});
    // Adding the bit to the present state keeps the cell selected, so it is skipped for being
    // read-only and not for having left the selection.
    grid.SetItemState(1, 2, grid.GetItemState(1, 2) | CellReadOnly);
    grid.SetColumnWidth(1, 0);
    grid.stored.clear();
    RecordingListener listener;
    grid.SetListener(&listener);
    // Of the four selected cells, (1, 2) is read-only and column 1 has no width, which leaves (2,
    // 2) as the one cell emptied, stored and announced.
    grid.EmptySelectedCells();
    // Read-only and hidden cells keep their texts.
    EXPECT_EQ(grid.stored, (std::vector<CCellID>{{2, 2}}));
    EXPECT_EQ(grid.GetItemText(2, 2), "");
    EXPECT_EQ(grid.GetItemText(1, 2), "r1c2");
    EXPECT_EQ(grid.GetItemText(2, 1), "r2c1");
    EXPECT_EQ(listener.notifications, (std::vector<Notification>{{NotifyBeginEdit, {2, 2}}, {NotifyEndEdit, {2, 2}}}));
    EXPECT_TRUE(grid.GetModified(2, 2));
}

} // namespace

} // namespace ui
