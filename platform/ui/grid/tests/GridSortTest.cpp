/*
 * Sorts small grids by one column and checks the order of the rows, what travels with them and
 * what the grid forgets. FillColumn puts a fixed heading above the texts and numbers the rows in
 * their item data, so a test can tell where a row came from even when texts are equal. Sorting
 * goes either by text or number, or through a caller's comparison of item data. A successful sort
 * records its column and direction, while refused calls return false.
 */
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui {

namespace {

using gridtest::ColumnTexts;
using Texts = std::vector<std::string>;

// A grid with a heading row and one column of the given texts below it; each row's item data is its first place.
void FillColumn(GridModel& grid, const Texts& texts) {
    // The rows and columns have to exist before some of them can be made fixed and before texts
    // are set. One extra row is added for the heading, so texts[0] lands in row 1.
    grid.SetColumnCount(2);
    grid.SetRowCount(static_cast<int>(texts.size()) + 1);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    grid.SetItemText(0, 1, "Имя");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.SetItemText(row, 1, texts[i]);
        grid.SetItemData(row, 1, row);
    }
}

TEST(GridSort, SortsTextsIgnoringCaseAndNumbersByValue) {
    struct Case {
        std::string name;
        Texts texts;
        bool numeric;
        bool ascending;
        Texts sorted;
    };
    // In a numeric column a text counts by its leading number: " 7" is 7 and "+5abc" is 5, while
    // "x" sorts before 9 as if it were 0. Without the numeric setting "10" comes before "9",
    // because '1' is less than '9'.
    const Case cases[] = {
        {"texts", {"b", "A", "c"}, false, true, {"A", "b", "c"}},
        {"texts descending", {"b", "A", "c"}, false, false, {"c", "b", "A"}},
        {"numbers", {"10", "9", "x"}, true, true, {"x", "9", "10"}},
        {"numbers as texts", {"10", "9", "x"}, false, true, {"10", "9", "x"}},
        {"signs and blanks", {" 7", "-3", "+5abc", "0"}, true, true, {"-3", "0", "+5abc", " 7"}},
        {"cyrillic", {"насос", "Клапан", "Задвижка", "pump"}, false, true, {"pump", "Задвижка", "Клапан", "насос"}},
        {"many", {"e", "b", "d", "a", "c", "b", "a"}, false, true, {"a", "a", "b", "b", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillColumn(grid, c.texts);
        if (c.numeric) {
            // The numeric setting belongs to the column and is read by the sort, so it has to be
            // made first.
            EXPECT_TRUE(grid.SetNumericSortColumn(1));
        }
        EXPECT_TRUE(grid.SortTextItems(1, c.ascending)) << c.name;
        EXPECT_EQ(ColumnTexts(grid, 1), c.sorted) << c.name;
        EXPECT_EQ(grid.GetSortColumn(), 1);
        EXPECT_EQ(grid.GetSortAscending(), c.ascending);
        // The heading stays on top.
        EXPECT_EQ(grid.GetItemText(0, 1), "Имя");
    }
}

TEST(GridSort, CellsMoveWithTheirRows) {
    GridModel grid;
    FillColumn(grid, {"b", "A", "c"});
    grid.SetItemBkColour(1, 1, RGB(1, 2, 3));
    grid.SetRowHeight(1, 33);
    ASSERT_TRUE(grid.SortTextItems(1, true));
    // "b" moves from row 1 to row 2, below "A". Its item data, its colour and even the height of
    // its row must arrive there with it.
    EXPECT_EQ(grid.GetItemText(2, 1), "b");
    EXPECT_EQ(grid.GetItemData(2, 1), 1);
    EXPECT_EQ(grid.GetItemBkColour(2, 1), RGB(1, 2, 3));
    EXPECT_EQ(grid.GetRowHeight(2), 33);
}

TEST(GridSort, EqualRowsAreNotSwapped) {
    GridModel grid;
    // Ignoring case, all three texts are equal, so the item data must still read 1, 2, 3. A
    // comparison that minded case would carry "A" to the top.
    FillColumn(grid, {"a", "A", "a"});
    ASSERT_TRUE(grid.SortTextItems(1, true));
    EXPECT_EQ(grid.GetItemData(1, 1), 1);
    EXPECT_EQ(grid.GetItemData(2, 1), 2);
    EXPECT_EQ(grid.GetItemData(3, 1), 3);
}

TEST(GridSort, AnUnsortableColumnIsRefusedAndKeepsTheSelection) {
    GridModel grid;
    FillColumn(grid, {"b", "A", "c"});
    EXPECT_TRUE(grid.SetColumnUnsortable(1));
    EXPECT_FALSE(grid.SetColumnUnsortable(-1));
    // Focus and selection are set before the refused call, so the checks below can show that a
    // refusal leaves them alone.
    grid.SetFocusCell({2, 1});
    grid.SetSelectedRange({1, 1, 2, 1});
    EXPECT_FALSE(grid.SortTextItems(1, true));
    EXPECT_EQ(ColumnTexts(grid, 1), (Texts{"b", "A", "c"}));
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(1, 1, 2, 1));
    EXPECT_EQ(grid.GetFocusCell(), CCellID(2, 1));
    // No sort has taken place, so no sort column is recorded; -1 stands for none.
    EXPECT_EQ(grid.GetSortColumn(), -1);
    // The grid has columns 0 and 1, so column 5 is refused as well.
    EXPECT_FALSE(grid.SortTextItems(5, true));
}

TEST(GridSort, ASortClearsTheSelectionAndTheFocus) {
    GridModel grid;
    FillColumn(grid, {"b", "A", "c"});
    grid.SetFocusCell({2, 1});
    grid.SetSelectedRange({1, 1, 2, 1});
    ASSERT_TRUE(grid.SortTextItems(1, true));
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
    // Asking the cells themselves shows that their selected and focused states are gone too, not
    // just the grid's record of them.
    EXPECT_EQ(grid.FindNextCell({-1, -1}, FindSelected | FindFocused | FindBelow | FindToRight), CCellID(-1, -1));
}

TEST(GridSort, RowRangesOutsideTheGridAreRefused) {
    GridModel grid;
    FillColumn(grid, {"c", "b", "a", "d"});
    // Rows 2 and 3 hold "b" and "a" and change places; "c" and "d" lie outside the range and stay,
    // although a full sort would move "c".
    EXPECT_TRUE(grid.SortRowRange(1, true, 2, 3));
    EXPECT_EQ(ColumnTexts(grid, 1), (Texts{"c", "a", "b", "d"}));
    // Refused in turn: a range of one row, a column beyond the last, and an end row beyond row 4.
    EXPECT_FALSE(grid.SortRowRange(1, true, 3, 3));
    EXPECT_FALSE(grid.SortRowRange(2, true, 1));
    EXPECT_FALSE(grid.SortRowRange(1, true, 1, 9));
}

TEST(GridSort, ByCallbackComparesItemDataWithTheCallersData) {
    GridModel grid;
    FillColumn(grid, {"a", "b", "c", "d"});
    // Item data 1..4; the caller orders them by their distance from its own value 3.
    const GridCompareFunc distance = [](std::intptr_t left, std::intptr_t right, std::intptr_t data) {
        // With data 3, the item data 1, 2, 3, 4 lie at distances 2, 1, 0, 1. The result is
        // negative when the left row is nearer, so ascending order puts 3 first and 1 last.
        const auto from = [data](std::intptr_t value) { return value > data ? value - data : data - value; };
        return static_cast<int>(from(left) - from(right));
    };
    grid.SetFocusCell({2, 1});
    ASSERT_TRUE(grid.SortByCallback(distance, 1, true, 3));
    EXPECT_EQ(grid.GetItemData(1, 1), 3);
    EXPECT_EQ(grid.GetItemData(4, 1), 1);
    EXPECT_EQ(grid.GetSortColumn(), 1);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
    // Rows 2 and 4 lie as far from 3 as each other, between the nearest and the farthest.
    const Texts sorted = ColumnTexts(grid, 1);
    EXPECT_TRUE(sorted == (Texts{"c", "b", "d", "a"}) || sorted == (Texts{"c", "d", "b", "a"}));
    // Descending order turns the comparison round, so the farthest row, with item data 1, comes
    // first.
    ASSERT_TRUE(grid.SortByCallback(distance, 1, false, 3));
    EXPECT_EQ(grid.GetItemData(1, 1), 1);
    EXPECT_FALSE(grid.SortRowRangeByCallback(nullptr, 1, true, 0, 1));
    // The 0 is the caller's data; the two fours are the first and last row, and a single row is
    // refused here just as in SortRowRange.
    EXPECT_FALSE(grid.SortRowRangeByCallback(distance, 1, true, 0, 4, 4));
}

TEST(GridSort, ListModeForgetsTheSortAndTheSelection) {
    GridModel grid;
    FillColumn(grid, {"b", "a"});
    ASSERT_TRUE(grid.SortTextItems(1, true));
    grid.SetSelectedRange({1, 1, 2, 1});
    // Switching to list mode drops the recorded sort column and the selection, and also turns off
    // selecting through the fixed row.
    grid.SetListMode(true);
    EXPECT_EQ(grid.GetSortColumn(), -1);
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    EXPECT_TRUE(grid.Settings().listMode);
    EXPECT_FALSE(grid.Settings().fixedRowSelection);
}

} // namespace

} // namespace ui
