/*
 * Exercises the grid model on its own, with no window: cells and the default cells they fall back
 * on, changes to rows and columns, item properties with their modified flags, and the rules for
 * dictionary grids. Tests fill a small grid with texts such as r1c1, with one fixed row and column
 * unless other counts are given, then change it and read the effect back through the getters. Text
 * sizes depend on the measure given to the model's constructor; without one, fallback sizes apply.
 * Tests of the modified flags clear them after the filling.
 */
#include "platform/ui/grid/GridModel.h"

#include "platform/ui/grid/CGridCell.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

using gridtest::FillGrid;
using gridtest::FixedTextMetrics;
using gridtest::Notification;
using gridtest::RecordingListener;

// Cells

TEST(GridCell, ANewCellFollowsItsDefaultCell) {
    GridModel grid;
    FillGrid(grid, 3, 3);
    CGridCellBase* cell = grid.GetCell(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetFormat(), DefaultCellFormat);
    EXPECT_EQ(cell->GetImage(), -1);
    // Colours come back as the stored CLR_DEFAULT, while the format and font are already resolved
    // through the default cell.
    EXPECT_EQ(cell->GetTextClr(), CLR_DEFAULT);
    EXPECT_EQ(cell->GetBackClr(), CLR_DEFAULT);
    EXPECT_TRUE(cell->IsDefaultFont());
    EXPECT_EQ(cell->GetFont(), grid.GetDefaultCell(false, false)->GetFont());
    // A cell in a fixed row takes the fixed row's default cell.
    EXPECT_EQ(grid.GetCell(0, 2)->GetDefaultCell(), grid.GetDefaultCell(true, false));
    // The arguments say whether the row and the column are fixed, so the corner cell has a default
    // cell of its own rather than sharing the row's or the column's.
    EXPECT_EQ(grid.GetCell(0, 0)->GetDefaultCell(), grid.GetDefaultCell(true, true));
    EXPECT_EQ(grid.GetCell(2, 0)->GetDefaultCell(), grid.GetDefaultCell(false, true));
}

TEST(GridCell, ADefaultCellIsReadOnlyAndIgnoresStateAndData) {
    GridModel grid;
    CGridDefaultCell* cell = grid.GetDefaultCell(false, false);
    cell->SetState(CellSelected);
    cell->SetData(42);
    // The whole state is compared: the selected bit must not be added, nor the read-only bit lost.
    EXPECT_EQ(cell->GetState(), std::uint32_t{CellReadOnly});
    EXPECT_EQ(cell->GetData(), 0);
}

TEST(GridCell, TheDefaultCellsSizeComesFromItsFont) {
    const FixedTextMetrics metrics;
    GridModel measured(&metrics);
    const CGridDefaultCell* cell = measured.GetDefaultCell(false, false);
    EXPECT_EQ(cell->GetMargin(), unsigned{FixedTextMetrics::CharWidth});
    EXPECT_EQ(cell->GetWidth(), 14 * FixedTextMetrics::CharWidth);
    // The multiplication comes before the integer division, so a line height of 13 gives 39 / 2 =
    // 19.
    EXPECT_EQ(cell->GetHeight(), FixedTextMetrics::LineHeight * 3 / 2);
    // Without a measure the fallback sizes hold.
    GridModel unmeasured;
    EXPECT_EQ(unmeasured.GetDefaultCell(false, false)->GetMargin(), 3u);
    EXPECT_EQ(unmeasured.GetDefaultCell(false, false)->GetWidth(), 40);
    EXPECT_EQ(unmeasured.GetDefaultCell(false, false)->GetHeight(), 16);
}

TEST(GridCell, TextExtentAddsMarginsAndMeasuresWrappedTextByItsWidestLine) {
    const FixedTextMetrics metrics;
    GridModel grid(&metrics);
    FillGrid(grid, 2, 2);
    const int margin = FixedTextMetrics::CharWidth;
    CGridCellBase* cell = grid.GetCell(1, 1);
    // Three characters of 7 pixels and four margins across, one line of 13 and two margins down.
    EXPECT_EQ(cell->GetTextExtent("abc"), (GridSize{3 * 7 + 4 * margin, 13 + 2 * margin}));
    // A single-line cell measures "\n" as a character of its one line.
    EXPECT_EQ(cell->GetTextExtent("ab\nabcd").cx, 7 * 7 + 4 * margin);
    // Word breaking makes the newline split the text. The widest line is then "abcd" with 4 * 7 =
    // 28 pixels, and two lines take 26, before margins.
    cell->SetFormat(DT_LEFT | DT_WORDBREAK);
    EXPECT_EQ(cell->GetTextExtent("ab\nabcd"), (GridSize{4 * 7 + 4 * margin, 2 * 13 + 2 * margin}));
    GridFont sideways;
    // Escapement counts tenths of a degree, so 900 is a quarter turn. The line height of 13
    // becomes the width and the 21 pixels of text the height, with two margins across and eight
    // down.
    sideways.escapement = 900;
    cell->SetFont(&sideways);
    // Goes back to the single-line format, so that the turned text is measured as one line.
    cell->SetFormat(DefaultCellFormat);
    EXPECT_EQ(cell->GetTextExtent("abc"), (GridSize{13 + 2 * margin, 3 * 7 + 8 * margin}));
}

TEST(GridCell, AssignCopiesResolvedFormatAndMarginButStoredColours) {
    GridModel grid;
    FillGrid(grid, 2, 2);
    CGridCell source;
    // The source is tied to the grid without being placed in it, which lets it fall back on the
    // grid's default cell.
    source.SetGrid(&grid);
    source.SetText("Насос");
    source.SetData(7);
    source.SetBackClr(RGB(1, 2, 3));
    CGridCell copy;
    copy.Assign(source);
    EXPECT_EQ(copy.GetText(), "Насос");
    EXPECT_EQ(copy.GetData(), 7);
    EXPECT_EQ(copy.GetBackClr(), RGB(1, 2, 3));
    // The text colour was never set, and the copy takes over CLR_DEFAULT itself rather than a
    // colour worked out from it.
    EXPECT_EQ(copy.GetTextClr(), CLR_DEFAULT);
    EXPECT_TRUE(copy.IsDefaultFont());
    // The copy keeps the default margin as it was when copied.
    grid.GetDefaultCell(false, false)->SetMargin(9);
    // The source holds no margin of its own and reads the default cell's on each call, so it gives
    // 9. The copy stored the 3 it was given by Assign.
    EXPECT_EQ(source.GetMargin(), 9u);
    EXPECT_EQ(copy.GetMargin(), 3u);
}

TEST(GridCell, ResetKeepsItemDataAndEditMode) {
    // This cell belongs to no grid, so the setters, Reset and the getters below have to work
    // without one.
    CGridCell cell;
    cell.SetText("x");
    cell.SetData(5);
    cell.SetEditMode(EditDigits);
    cell.SetState(CellSelected);
    cell.SetBackClr(RGB(9, 9, 9));
    cell.Reset();
    EXPECT_EQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetState(), 0u);
    EXPECT_EQ(cell.GetBackClr(), CLR_DEFAULT);
    EXPECT_EQ(cell.GetData(), 5);
    EXPECT_EQ(cell.GetEditMode(), EditDigits);
}

// Structure

TEST(GridStructure, InsertRowIsRefusedAmongTheFixedRowsAndPastTheEnd) {
    struct Case {
        int before;
        int expected;
    };
    // With one fixed row out of four, -1 appends at 4, 1 is the first place below the fixed row,
    // and 4 equals the row count and appends too. 0 lies among the fixed rows and 5 past the end;
    // both return -1 and leave the row count alone.
    const Case cases[] = {{-1, 4}, {1, 1}, {0, -1}, {4, 4}, {5, -1}};
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 4, 3);
        EXPECT_EQ(grid.InsertRow("new", c.before), c.expected) << "before " << c.before;
        EXPECT_EQ(grid.GetRowCount(), c.expected < 0 ? 4 : 5);
        if (c.expected >= 0) {
            // The given text goes into column 0 of the new row, and the next cell starts empty.
            EXPECT_EQ(grid.GetItemText(c.expected, 0), "new");
            EXPECT_EQ(grid.GetItemText(c.expected, 1), "");
        }
    }
}

TEST(GridStructure, InsertRowOnAGridWithoutColumnsMakesOne) {
    GridModel grid;
    // The text belongs in column 0, so a grid with no columns needs one before the row can hold
    // it.
    EXPECT_EQ(grid.InsertRow(""), 0);
    EXPECT_EQ(grid.GetColumnCount(), 1);
    EXPECT_EQ(grid.GetRowHeight(0), grid.GetDefaultCell(true, false)->GetHeight());
}

TEST(GridStructure, InsertColumnAtTheColumnCountAppendsAndSizesToItsHeading) {
    const FixedTextMetrics metrics;
    GridModel grid(&metrics);
    FillGrid(grid, 3, 2);
    // Place 2 equals the column count before the call, so the new column goes at the end.
    EXPECT_EQ(grid.InsertColumn("Имя", DT_CENTER, 2), 2);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 2), "Имя");
    // The format reaches the cells down the column, not just the heading; the last row shows it.
    EXPECT_EQ(grid.GetItemFormat(2, 2), std::uint32_t{DT_CENTER});
    EXPECT_EQ(grid.GetColumnWidth(2), grid.GetTextExtent(0, 2, "Имя").cx);
    // Column 0 is fixed, and no column may be inserted in front of it.
    EXPECT_EQ(grid.InsertColumn("x", DT_LEFT, 0), -1);
}

TEST(GridStructure, FixedRowCountGrowsTheGridAndClearsSelectionAndFocus) {
    GridModel grid;
    grid.SetColumnCount(3);
    grid.SetRowCount(1);
    grid.SetFocusCell({0, 1});
    grid.SetSelectedRange({0, 1, 0, 2});
    // Without a focus to begin with, finding none after the change would prove nothing.
    ASSERT_TRUE(grid.GetFocusCell().IsValid());
    // Asks for more fixed rows than the single row there is, so a second one has to be added.
    EXPECT_TRUE(grid.SetFixedRowCount(2));
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
    EXPECT_EQ(grid.GetSelectedCount(), 0);
    // The added row carries the fixed bits, and as the whole state is compared, no selected bit is
    // left.
    EXPECT_EQ(grid.GetItemState(1, 2), std::uint32_t{CellFixed | CellFixedRow});
}

TEST(GridStructure, FixedBitsFollowTheFixedCounts) {
    GridModel grid;
    FillGrid(grid, 3, 3, 2, 1);
    // Clears what the filling may have marked, since whole states are compared below.
    grid.SetModified(false);
    EXPECT_EQ(grid.GetItemState(0, 0), std::uint32_t{CellFixed | CellFixedRow | CellFixedColumn});
    EXPECT_EQ(grid.GetItemState(1, 2), std::uint32_t{CellFixed | CellFixedRow});
    EXPECT_EQ(grid.GetItemState(2, 0), std::uint32_t{CellFixed | CellFixedColumn});
    // Gives a fixed cell a colour of its own, to see what becomes of it once its row is no longer
    // fixed.
    grid.SetItemBkColour(1, 2, RGB(1, 1, 1));
    grid.SetFixedRowCount(1);
    // A cell leaving the fixed rows but staying in a fixed column stays fixed.
    EXPECT_EQ(grid.GetItemState(1, 0), std::uint32_t{CellFixed | CellFixedColumn});
    EXPECT_EQ(grid.GetItemState(1, 2), 0u);
    // The colour set while the cell was fixed is dropped together with its fixed bits.
    EXPECT_EQ(grid.GetItemBkColour(1, 2), CLR_DEFAULT);
    EXPECT_FALSE(grid.IsCellFixed(1, 2));
    EXPECT_TRUE(grid.IsCellFixed(0, 2));
}

TEST(GridStructure, DeletingRowsMovesTheFocus) {
    struct Case {
        int deleted;
        CCellID focusAfter;
    };
    // The focus starts at (3, 1). Deleting its own row clears it, deleting row 2 above moves it up
    // to (2, 1), and deleting row 4 below leaves it alone.
    const Case cases[] = {{3, {-1, -1}}, {2, {2, 1}}, {4, {3, 1}}};
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 6, 3);
        grid.SetFocusCell({3, 1});
        EXPECT_TRUE(grid.DeleteRow(c.deleted));
        EXPECT_EQ(grid.GetFocusCell(), c.focusAfter) << "deleted " << c.deleted;
        EXPECT_EQ(grid.GetRowCount(), 5);
    }
    GridModel grid;
    FillGrid(grid, 3, 3);
    // Three rows have indices 0..2, so the count itself is already out of range.
    EXPECT_FALSE(grid.DeleteRow(3));
    EXPECT_FALSE(grid.DeleteRow(-1));
}

TEST(GridStructure, DeletingARowKeepsTheSelectionOnTheCellsItNamed) {
    GridModel grid;
    FillGrid(grid, 6, 3);
    grid.SetSelectedRange({4, 1, 4, 2});
    grid.DeleteRow(2);
    // The selected cells moved up with their row and are still found as selected at their new place.
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(3, 1, 3, 2));
    EXPECT_TRUE(grid.IsCellSelected(3, 1));
    // The text shows that the cell itself moved up, not merely the mark of its selection.
    EXPECT_EQ(grid.GetItemText(3, 1), "r4c1");
    // Clearing has to reach the cells at their new place. A record still naming row 4 would leave
    // (3, 1) marked as selected.
    grid.ResetSelectedRange();
    EXPECT_FALSE(grid.GetCell(3, 1)->IsSelected());
}

TEST(GridStructure, DeletingAFixedRowOrColumnLowersTheFixedCount) {
    GridModel grid;
    FillGrid(grid, 4, 4, 2, 2);
    // Row 0 and column 1 both lie inside the two fixed ones, so each count drops from 2 to 1.
    grid.DeleteRow(0);
    grid.DeleteColumn(1);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    grid.DeleteNonFixedRows();
    // Only the remaining fixed row is left.
    EXPECT_EQ(grid.GetRowCount(), 1);
    grid.DeleteAllItems();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
}

TEST(GridStructure, ShrinkingTheCountsCutsTheFixedCountsAndTheFocus) {
    GridModel grid;
    FillGrid(grid, 5, 5, 3, 3);
    grid.SetFocusCell({4, 4});
    // Three fixed rows cannot stand in a grid of two, so the count is cut to 2, and the focus on
    // row 4 has lost its cell.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.GetFixedRowCount(), 2);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(-1, -1));
    grid.SetColumnCount(1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    // Row 2 and column 1 are now one past the end, where the size getters give -1 rather than 0,
    // the size of a hidden row or column.
    EXPECT_EQ(grid.GetRowHeight(2), -1);
    EXPECT_EQ(grid.GetColumnWidth(1), -1);
}

TEST(GridStructure, SetCellTypeKeepsTheProperties) {
    // Adds nothing to its base; the dynamic_cast below uses the type to tell which factory made a
    // cell.
    struct MarkedCell : CGridCell {};
    GridModel grid;
    FillGrid(grid, 3, 3);
    grid.SetItemData(1, 1, 99);
    // The cell object is replaced by one from the factory, and the text and data set before must
    // be carried over to it.
    EXPECT_TRUE(grid.SetCellType(1, 1, [] { return std::make_unique<MarkedCell>(); }));
    EXPECT_NE(dynamic_cast<MarkedCell*>(grid.GetCell(1, 1)), nullptr);
    EXPECT_EQ(grid.GetItemText(1, 1), "r1c1");
    EXPECT_EQ(grid.GetItemData(1, 1), 99);
    EXPECT_FALSE(grid.SetCellType(5, 1, [] { return std::make_unique<MarkedCell>(); }));
    // An empty factory is refused, as it could make no cells.
    EXPECT_FALSE(grid.SetDefaultCellType(nullptr));
    EXPECT_TRUE(grid.SetDefaultCellType([] { return std::make_unique<MarkedCell>(); }));
    // The default type is used for cells made from now on, so a row is added to see it at work.
    grid.SetRowCount(4);
    EXPECT_NE(dynamic_cast<MarkedCell*>(grid.GetCell(3, 2)), nullptr);
}

// Properties and the modified state

TEST(GridCells, GettersGiveDefaultsOutsideTheGrid) {
    GridModel grid;
    FillGrid(grid, 2, 2);
    EXPECT_EQ(grid.GetItemText(5, 0), "");
    EXPECT_EQ(grid.GetItemData(0, 5), 0);
    EXPECT_EQ(grid.GetItemImage(-1, 0), -1);
    // Indices run to 1, so (2, 2) is the nearest cell outside in both directions.
    EXPECT_EQ(grid.GetItemState(2, 2), 0u);
    EXPECT_FALSE(grid.SetItemText(2, 0, "x"));
    EXPECT_FALSE(grid.SetItemState(0, 2, 0));
    // Outside the grid the font is that of the ordinary default cell, not of a fixed one.
    EXPECT_EQ(grid.GetItemFont(9, 9), grid.GetDefaultCell(false, false)->GetFont());
}

TEST(GridCells, SetItemAppliesTheMaskedFieldsOnly) {
    GridModel grid;
    FillGrid(grid, 3, 3);
    GV_ITEM item;
    item.row = 1;
    item.col = 2;
    item.mask = ItemText | ItemBackColour;
    item.text = "Цел16";
    item.backColour = RGB(0xEB, 0xEB, 0xEB);
    // Filled in while its bit is missing from the mask, so SetItem must ignore it and the cell's
    // data stays 0.
    item.data = 77;
    EXPECT_TRUE(grid.SetItem(item));
    EXPECT_EQ(grid.GetItemText(1, 2), "Цел16");
    EXPECT_EQ(grid.GetItemBkColour(1, 2), RGB(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(grid.GetItemData(1, 2), 0);
    EXPECT_TRUE(grid.GetModified(1, 2));
    GV_ITEM read;
    read.row = 1;
    read.col = 2;
    read.mask = ItemText | ItemFormat;
    EXPECT_TRUE(grid.GetItem(read));
    EXPECT_EQ(read.text, "Цел16");
    // The cell was never given a format, so reading it yields the default one.
    EXPECT_EQ(read.format, DefaultCellFormat);
    read.row = 7;
    EXPECT_FALSE(grid.GetItem(read));
}

TEST(GridCells, ModifiedFlagsOfGridAndCells) {
    GridModel grid;
    FillGrid(grid, 4, 4);
    grid.SetModified(false);
    EXPECT_FALSE(grid.GetModified());
    grid.SetItemText(2, 2, "x");
    EXPECT_TRUE(grid.GetModified());
    EXPECT_TRUE(grid.GetModified(2, 2));
    EXPECT_FALSE(grid.GetModified(2, 3));
    // Clearing the whole grid clears every cell.
    grid.SetModified(false);
    EXPECT_FALSE(grid.GetModified(2, 2));
    // Searching from before the first cell covers more than the one cell checked above: no
    // modified cell may turn up anywhere on the walk.
    EXPECT_EQ(grid.FindNextCell({-1, -1}, FindModified | FindBelow | FindToRight), CCellID(-1, -1));
    // Row 0 and column 0 have no flag of their own: they set the grid's.
    grid.SetModified(true, 0, 3);
    EXPECT_TRUE(grid.GetModified());
    // Marking the heading of column 3 does not mark the cells below it.
    EXPECT_FALSE(grid.GetModified(1, 3));
    // Clearing one cell leaves the grid modified.
    grid.SetItemText(1, 1, "y");
    grid.SetModified(false, 1, 1);
    EXPECT_FALSE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetModified());
}

TEST(GridCells, ChangingTheSortColumnsTextForgetsTheSort) {
    struct Case {
        int col;
        int sortColumnAfter;
    };
    for (const Case c : {Case{2, -1}, Case{3, 2}}) {
        GridModel grid;
        FillGrid(grid, 4, 4);
        // Sorting makes 2 the remembered sort column. A new text in that column may break the
        // order, so it is reset to -1, while a text in column 3 leaves it standing.
        ASSERT_TRUE(grid.SortTextItems(2, true));
        grid.SetItemText(1, c.col, "z");
        EXPECT_EQ(grid.GetSortColumn(), c.sortColumnAfter) << "column " << c.col;
    }
}

TEST(GridCells, EditableOnlyWhenTheGridIsAndTheCellIsNotReadOnly) {
    GridModel grid;
    FillGrid(grid, 3, 3);
    EXPECT_TRUE(grid.IsCellEditable(1, 1));
    grid.SetItemState(1, 1, CellReadOnly);
    EXPECT_FALSE(grid.IsCellEditable(1, 1));
    EXPECT_TRUE(grid.IsCellEditable(1, 2));
    // The setting for the whole grid overrules the cell, which was editable a moment ago.
    grid.Settings().editable = false;
    EXPECT_FALSE(grid.IsCellEditable(1, 2));
    EXPECT_FALSE(grid.IsCellEditable(9, 9));
}

TEST(GridCells, FindNextCellWalks) {
    GridModel grid;
    FillGrid(grid, 5, 5);
    grid.SetItemState(3, 2, CellReadOnly);
    grid.SetItemState(1, 4, CellReadOnly);
    grid.SetItemState(4, 1, CellReadOnly);
    struct Case {
        CCellID start;
        unsigned flags;
        CCellID expected;
    };
    // One direction searches a single row or column: from (1, 2) downwards the next read-only cell
    // is (3, 2). Several directions walk on through the following rows, so (1, 4) leads to (3, 2)
    // and that to (4, 1), left of where it started. The start cell itself is never the answer, and
    // (-1, -1) starts before the first cell.
    const Case cases[] = {
        {{1, 2}, FindReadOnly | FindBelow, {3, 2}},
        {{4, 2}, FindReadOnly | FindAbove, {3, 2}},
        {{1, 1}, FindReadOnly | FindToRight, {1, 4}},
        {{4, 4}, FindReadOnly | FindToLeft, {4, 1}},
        {{-1, -1}, FindReadOnly | FindBelow | FindToRight, {1, 4}},
        {{1, 4}, FindReadOnly | FindBelow | FindToLeft | FindToRight, {3, 2}},
        {{3, 2}, FindReadOnly | FindBelow | FindToLeft | FindToRight, {4, 1}},
        // Only direction bits, or no direction: nothing.
        {{1, 2}, FindBelow, {-1, -1}},
        {{1, 2}, FindReadOnly, {-1, -1}},
        {{1, 1}, FindSelected | FindBelow | FindToRight, {-1, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.FindNextCell(c.start, c.flags), c.expected)
            << c.start.row << "," << c.start.col << " flags " << c.flags;
}

// The dictionary rules

struct QuickTypeCase {
    int kind;
    char32_t key;
    // Being handled is not the same as setting a type: the key meant for constants is handled in a
    // variables dictionary too, yet leaves the texts as they were.
    bool handled;
    std::string type; // "" when the texts stay
};

// Keys of the shape the dictionaries give: one for every dictionary, one for the constants alone.
std::vector<GridQuickTypeKey> TestTypeKeys() {
    // The four characters are what one key types in the Latin and Cyrillic layouts, in both cases.
    // Some look alike, such as the two letters c, but are different code points. The flag at the
    // end limits the key to the constants dictionary.
    return {{{U'D', U'd', U'В', U'в'}, "Вещ32", false}, {{U'C', U'c', U'С', U'с'}, "Стр", true}};
}

TEST(GridDictionary, QuickTypeKeysSetTheTypeOfTheSelectedRows) {
    const QuickTypeCase cases[] = {
        {DictionaryVariables, U'в', true, "Вещ32"}, {DictionaryVariables, U'D', true, "Вещ32"},
        {DictionaryConstants, U'с', true, "Стр"},   {DictionaryVariables, U'с', true, ""},
        {DictionaryVariables, U'x', false, ""},     {DictionaryNone, U'в', false, ""},
    };
    for (const QuickTypeCase& c : cases) {
        GridModel grid;
        FillGrid(grid, 8, 5);
        grid.SetDictionaryKind(c.kind);
        grid.SetQuickTypeKeys(TestTypeKeys());
        // Column 2 is the type column, and the selection covers rows 3..5 of it.
        grid.SetSelectedRange({3, 2, 5, 2});
        EXPECT_EQ(grid.ApplyQuickTypeKey(c.key), c.handled) << "key " << static_cast<unsigned>(c.key);
        // Goes through the rows outside the selection as well: 1, 2, 6 and 7 must keep texts such
        // as r6c2.
        for (int row = 1; row < 8; ++row) {
            const bool set = !c.type.empty() && row >= 3 && row <= 5;
            EXPECT_EQ(grid.GetItemText(row, 2), set ? c.type : "r" + std::to_string(row) + "c2")
                << "key " << static_cast<unsigned>(c.key) << " row " << row;
        }
    }
}

TEST(GridDictionary, QuickTypeKeysNeedASelectionInTheTypeColumnAloneAndKeysGiven) {
    GridModel grid;
    FillGrid(grid, 8, 5);
    grid.SetDictionaryKind(DictionaryVariables);
    grid.SetSelectedRange({3, 2, 5, 2});
    // Dictionary and selection already fit, so it is only the missing keys that make this call
    // fail.
    EXPECT_FALSE(grid.ApplyQuickTypeKey(U'в'));
    grid.SetQuickTypeKeys(TestTypeKeys());
    // Reaching into column 3 rules out the whole selection, including its cells in the type
    // column.
    grid.SetSelectedRange({3, 2, 5, 3});
    EXPECT_FALSE(grid.ApplyQuickTypeKey(U'в'));
    EXPECT_EQ(grid.GetItemText(3, 2), "r3c2");
}

TEST(GridDictionary, ANonZeroArraySizeMakesTheValueReadOnlyZero) {
    struct Case {
        std::string size;
        bool readOnly;
    };
    // Only an empty text or 0 counts as no array; a text that is no number, such as abc, still
    // locks the value.
    const Case cases[] = {{"5", true}, {"0", false}, {"", false}, {"abc", true}};
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 9, 6);
        grid.SetDictionaryKind(DictionaryVariables);
        // The value cell starts read-only, so that the sizes 0 and empty show the lock being taken
        // off and not merely left alone.
        grid.SetItemState(7, 3, CellReadOnly);
        // Column 4 holds the array size and column 3 the value it governs.
        grid.OnEndEditCell(7, 4, c.size);
        EXPECT_EQ(grid.GetItemText(7, 4), c.size);
        EXPECT_EQ(grid.IsCellEditable(7, 3), !c.readOnly) << "size '" << c.size << "'";
        EXPECT_EQ(grid.GetItemText(7, 3), c.readOnly ? "0" : "r7c3");
    }
    // Other dictionaries have no such rule.
    GridModel constants;
    FillGrid(constants, 9, 6);
    constants.SetDictionaryKind(DictionaryConstants);
    constants.OnEndEditCell(7, 4, "5");
    EXPECT_EQ(constants.GetItemText(7, 3), "r7c3");
}

TEST(GridDictionary, ArrayValueCellsAreShadedWhileTheSizeIsPositive) {
    struct Case {
        std::string size;
        COLORREF before;
        COLORREF after;
    };
    const COLORREF shade = RGB(0xEB, 0xEB, 0xEB);
    const COLORREF own = RGB(1, 2, 3);
    // A size of 3 shades the cell, and 12x does so too, through its leading 12. 0 and abc take the
    // shade away, but only the shade: the cell's own colour stays. A negative size changes
    // nothing, so -2 leaves the shade in place.
    const Case cases[] = {
        {"3", CLR_DEFAULT, shade}, {"0", shade, CLR_DEFAULT}, {"abc", shade, CLR_DEFAULT},
        {"-2", shade, shade},      {"0", own, own},           {"12x", CLR_DEFAULT, shade},
    };
    for (const Case& c : cases) {
        GridModel grid;
        FillGrid(grid, 3, 6);
        grid.SetDictionaryKind(DictionaryVariables);
        grid.SetItemText(2, 4, c.size);
        grid.SetItemBkColour(2, 3, c.before);
        grid.UpdateArrayShading();
        EXPECT_EQ(grid.GetItemBkColour(2, 3), c.after) << "size '" << c.size << "'";
    }
    GridModel constants;
    FillGrid(constants, 3, 6);
    constants.SetDictionaryKind(DictionaryConstants);
    constants.SetItemText(2, 4, "3");
    // The size of 3 that shades a variables grid leaves a constants grid untouched.
    constants.UpdateArrayShading();
    EXPECT_EQ(constants.GetItemBkColour(2, 3), CLR_DEFAULT);
}

TEST(GridDictionary, AnUnchangedEditLeavesTheCellUnmodified) {
    GridModel grid;
    FillGrid(grid, 3, 3);
    grid.SetModified(false);
    grid.GetCell(1, 1)->BeginEdit();
    EXPECT_TRUE(grid.IsItemEditing(1, 1));
    // Ending with the text the cell already has closes the edit without counting as a change.
    grid.OnEndEditCell(1, 1, "r1c1");
    EXPECT_FALSE(grid.GetModified());
    EXPECT_FALSE(grid.IsItemEditing(1, 1));
    // No BeginEdit precedes this call, and the new text is still stored and marked.
    grid.OnEndEditCell(1, 1, "new");
    EXPECT_TRUE(grid.GetModified(1, 1));
}

TEST(GridDictionary, RecordIdsNumberTheRowsBelowTheHeadings) {
    GridModel grid;
    FillGrid(grid, 4, 3);
    grid.NumberRecordIds();
    // Ids start at 0 in the first row below the heading, so row 3 gets 2.
    EXPECT_EQ(grid.GetCell(1, 1)->GetRecordId(), 0);
    EXPECT_EQ(grid.GetCell(3, 2)->GetRecordId(), 2);
    // The fixed column is not numbered: its cell keeps 0 where the rest of the row has 2.
    EXPECT_EQ(grid.GetCell(3, 0)->GetRecordId(), 0);
}

TEST(GridColours, ASystemColourChangeMovesOnlyUntouchedDefaults) {
    GridModel grid;
    // Gives the fixed row's default cell a colour of its own, which the system change must then
    // leave alone.
    grid.GetDefaultCell(true, false)->SetBackClr(RGB(1, 2, 3));
    GridSystemColours colours;
    colours.window = RGB(250, 250, 250);
    colours.face3d = RGB(200, 200, 200);
    colours.shadow3d = RGB(100, 100, 100);
    grid.OnSysColorChange(colours);
    // The ordinary default cell follows the window colour, the fixed column's follows the face
    // colour, and the grid's background follows the shadow.
    EXPECT_EQ(grid.GetDefaultCell(false, false)->GetBackClr(), RGB(250, 250, 250));
    EXPECT_EQ(grid.GetDefaultCell(true, false)->GetBackClr(), RGB(1, 2, 3));
    EXPECT_EQ(grid.GetDefaultCell(false, true)->GetBackClr(), RGB(200, 200, 200));
    EXPECT_EQ(grid.Settings().gridBkColour, RGB(100, 100, 100));
}

} // namespace

} // namespace ui
