/*
 * Checks how the selected cells of a GridModel become tab-separated text, how such text is pasted
 * back, and how a drag over the grid chooses its effect and its highlighted cell. The fixture
 * fills the grid with texts that name their own position and installs a message service that
 * records what would be shown. Copy and paste run as tables of cases: select, act, then compare
 * the result, the cell texts and the messages. The drop tests reuse the same fixture with dragging
 * allowed and go through GridDropState, whose drop ends in the same paste into the selection.
 */
#include "platform/ui/grid/GridClipboardText.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridDropState.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

using gridtest::FillGrid;
using gridtest::Notification;
using gridtest::RecordingListener;

struct Cell {
    int row;
    int col;
    std::string text;
};

// A grid of 3 rows by 5 columns beside one fixed row and one fixed column, as a variable dictionary lays them out:
// name, type, value, size and comment; every cell holds "r<row>c<col>".
class ClipboardGrid : public ::testing::Test {
protected:
    void SetUp() override {
        FillGrid(grid, 4, 6);
        SetMessageService(&messages);
    }
    // The service is reached through a global pointer, which must not outlive the member it points
    // to.
    void TearDown() override { SetMessageService(nullptr); }

    void Select(const std::vector<CCellID>& cells) {
        for (const CCellID cell : cells) {
            // The flag is added to the present state, so a cell keeps any other flag it has.
            grid.SetItemState(cell.row, cell.col, grid.GetItemState(cell.row, cell.col) | CellSelected);
        }
    }

    // Every cell holds its initial text but the changed ones.
    void ExpectTexts(const std::vector<Cell>& changed) const {
        // Starts at 1 to pass over the fixed row and column. Checking all the other cells, not
        // just the changed ones, is what reveals a paste that wrote too much or a refused one that
        // wrote anything.
        for (int row = 1; row < grid.GetRowCount(); ++row) {
            for (int col = 1; col < grid.GetColumnCount(); ++col) {
                std::string expected = "r" + std::to_string(row) + "c" + std::to_string(col);
                for (const Cell& cell : changed) {
                    if (cell.row == row && cell.col == col) {
                        expected = cell.text;
                    }
                }
                EXPECT_EQ(grid.GetItemText(row, col), expected) << "row " << row << " column " << col;
            }
        }
    }

    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    GridModel grid;
    ScriptedMessageService messages;
};

// Both bounds are inclusive and the cells come row by row: Block(1, 1, 2, 2) gives (1,1), (1,2),
// (2,1), (2,2).
std::vector<CCellID> Block(int minRow, int minCol, int maxRow, int maxCol) {
    std::vector<CCellID> cells;
    for (int row = minRow; row <= maxRow; ++row) {
        for (int col = minCol; col <= maxCol; ++col) {
            cells.push_back({row, col});
        }
    }
    return cells;
}

// Row 0 and column 0 are the fixed ones, so 0 serves as "hide nothing". An empty optional as text
// means that the copy yields nothing.
struct CopyCase {
    const char* name;
    std::vector<CCellID> selected;
    int hiddenRow;
    int hiddenColumn;
    std::optional<std::string> text;
};

class GridCopy : public ClipboardGrid, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(GridCopy, WritesTheSelectionOrRefusesIt) {
    const CopyCase& c = GetParam();
    Select(c.selected);
    if (c.hiddenRow > 0) {
        // A height of 0 is how a row is hidden, and a width of 0 does the same for a column.
        grid.SetRowHeight(c.hiddenRow, 0);
    }
    if (c.hiddenColumn > 0) {
        grid.SetColumnWidth(c.hiddenColumn, 0);
    }
    EXPECT_EQ(CopySelectedText(grid, true), c.text);
    const std::vector<std::string> refused{std::string(NotSymmetricCopyMessage)};
    // A message is expected only when a selection exists and is refused. An empty selection also
    // yields no text, but silently.
    EXPECT_EQ(Shown(), c.text || c.selected.empty() ? std::vector<std::string>{} : refused);
}

// A selection can be copied when it is the full crossing of its rows and columns. LShape uses rows
// 1 and 2 and columns 1 and 2 but lacks (1,2), so it is refused. Hidden rows and columns drop out
// together with their separators: with row 2 and column 2 hidden, the block of four leaves just
// "r1c1", without a trailing tab or line end.
INSTANTIATE_TEST_SUITE_P(
    Selections, GridCopy,
    ::testing::Values(
        CopyCase{"OneCell", {{2, 3}}, 0, 0, "r2c3"},
        CopyCase{"Block", Block(1, 1, 2, 2), 0, 0, "r1c1\tr1c2\r\nr2c1\tr2c2"},
        // Rows 1 and 3 crossed with columns 1 and 3: the unchosen row adds no line end, the column no tab.
        CopyCase{"CrossedRowsAndColumns", {{1, 1}, {1, 3}, {3, 1}, {3, 3}}, 0, 0, "r1c1\tr1c3\r\nr3c1\tr3c3"},
        CopyCase{"HiddenColumnInside", Block(1, 1, 1, 3), 0, 2, "r1c1\tr1c3"},
        CopyCase{"HiddenLastColumnAndRow", Block(1, 1, 2, 2), 2, 2, "r1c1"},
        CopyCase{"LShape", {{1, 1}, {2, 1}, {2, 2}}, 0, 0, std::nullopt}, CopyCase{"Nothing", {}, 0, 0, std::nullopt}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return info.param.name; });

TEST_F(ClipboardGrid, ARefusedCopyIsReportedOnlyWhenAsked) {
    Select({{1, 1}, {2, 1}, {2, 2}});
    EXPECT_EQ(CopySelectedText(grid, false), std::nullopt);
    EXPECT_TRUE(messages.shown.empty());
}

// The list of changed cells names only those whose text differs afterwards, so it is empty for a
// refused paste. An empty message means that nothing is shown, which some refusals expect too.
struct PasteCase {
    const char* name;
    int kind;
    std::vector<CCellID> selected;
    CCellID target;
    std::string text;
    std::vector<CCellID> readOnly;
    bool pasted;
    std::vector<Cell> changed;
    std::string_view message;
};

class GridPaste : public ClipboardGrid, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(GridPaste, ChecksEveryTokenBeforeStoringAny) {
    const PasteCase& c = GetParam();
    // The refused name "ВА12" differs from the listed "ва" in letter case and in the digits that
    // follow.
    static const ReservedNameList reserved({"программа"}, {"ва"});
    grid.SetDictionaryKind(c.kind);
    Select(c.selected);
    for (const CCellID cell : c.readOnly) {
        // Added after the selection and without clearing it, since some cases need a cell that is
        // both selected and read-only.
        grid.SetItemState(cell.row, cell.col, grid.GetItemState(cell.row, cell.col) | CellReadOnly);
    }
    EXPECT_EQ(PasteText(grid, c.target, c.text, reserved), c.pasted);
    // For a refused paste this proves that no token was stored before the refusal, not even those
    // that came ahead of the offending one.
    ExpectTexts(c.changed);
    EXPECT_EQ(Shown(), c.message.empty() ? std::vector<std::string>{} : std::vector{std::string(c.message)});
}

// A selection of several cells is tiled with the pasted block, so its size must be a multiple of
// the block's. One token fills all six cells of a 2 by 3 selection; "p" over "q" fits a 2 by 2
// selection twice, side by side; two rows don't divide three, so that paste is refused. With a
// single selected cell the block is laid out from there instead. Three refusals are silent: a
// read-only target cell, an empty text and a missing selection. The others show a message that
// depends on the reason.
INSTANTIATE_TEST_SUITE_P(
    Pastes, GridPaste,
    ::testing::Values(
        PasteCase{"OneTokenIntoSixCells",
                  DictionaryNone,
                  Block(1, 1, 2, 3),
                  {1, 1},
                  "x",
                  {},
                  true,
                  {{1, 1, "x"}, {1, 2, "x"}, {1, 3, "x"}, {2, 1, "x"}, {2, 2, "x"}, {2, 3, "x"}},
                  {}},
        PasteCase{"TilesOfTwoByOne",
                  DictionaryNone,
                  Block(1, 2, 2, 3),
                  {1, 2},
                  "p\r\nq",
                  {},
                  true,
                  {{1, 2, "p"}, {2, 2, "q"}, {1, 3, "p"}, {2, 3, "q"}},
                  {}},
        PasteCase{"TwoRowsIntoThree",
                  DictionaryNone,
                  Block(1, 1, 3, 1),
                  {1, 1},
                  "a\r\nb",
                  {},
                  false,
                  {},
                  NotMultiplePasteMessage},
        // Laid at one cell the block reaches beyond it, and what falls outside the grid is dropped.
        PasteCase{"BlockAtTheSecondToLastColumn",
                  DictionaryNone,
                  {{2, 4}},
                  {2, 4},
                  "p\tq\tr\ns\tt\tu",
                  {},
                  true,
                  {{2, 4, "p"}, {2, 5, "q"}, {3, 4, "s"}, {3, 5, "t"}},
                  {}},
        PasteCase{"EmptyLineEmptiesTheCellBelow",
                  DictionaryNone,
                  {{1, 5}},
                  {1, 5},
                  "a\r\n\r\n",
                  {},
                  true,
                  {{1, 5, "a"}, {2, 5, ""}},
                  {}},
        PasteCase{"TrailingTabLeavesTheThirdColumn",
                  DictionaryNone,
                  {{1, 1}},
                  {1, 1},
                  "a\tb\t",
                  {},
                  true,
                  {{1, 1, "a"}, {1, 2, "b"}},
                  {}},
        PasteCase{"LoneCarriageReturnAndLineFeedEndRows",
                  DictionaryNone,
                  {{1, 1}},
                  {1, 1},
                  "a\rb\nc",
                  {},
                  true,
                  {{1, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}},
                  {}},
        PasteCase{"AnyTextWithoutADictionary",
                  DictionaryNone,
                  {{1, 1}},
                  {1, 1},
                  "ва12\t\"5-\"",
                  {},
                  true,
                  {{1, 1, "ва12"}, {1, 2, "\"5-\""}},
                  {}},
        PasteCase{
            "ReservedNameRefused", DictionaryVariables, {{1, 1}}, {1, 1}, "ВА12", {}, false, {}, RefusedPasteMessage},
        PasteCase{
            "TypeStoredAsPasted", DictionaryVariables, {{1, 2}}, {1, 2}, "ВЕЩ32", {}, true, {{1, 2, "ВЕЩ32"}}, {}},
        PasteCase{"StringTypeOnlyForConstants",
                  DictionaryVariables,
                  {{1, 2}},
                  {1, 2},
                  "стр",
                  {},
                  false,
                  {},
                  RefusedPasteMessage},
        // The value column takes "-5", the size column beside it refuses it: the first tile stays unchanged.
        PasteCase{"RefusedSecondTileLeavesTheFirst",
                  DictionaryVariables,
                  Block(1, 3, 1, 4),
                  {1, 3},
                  "-5",
                  {},
                  false,
                  {},
                  RefusedPasteMessage},
        PasteCase{
            "CommentTakesAnyText", DictionaryConstants, {{1, 5}}, {1, 5}, "\"ва\"", {}, true, {{1, 5, "\"ва\""}}, {}},
        // A read-only cell of the selection is never written over.
        PasteCase{"ReadOnlyCellInTheSelection",
                  DictionaryNone,
                  Block(1, 1, 2, 1),
                  {1, 1},
                  "x",
                  {{2, 1}},
                  false,
                  {},
                  RefusedPasteMessage},
        PasteCase{"ReadOnlyCellReachedBeyondTheSelection",
                  DictionaryNone,
                  {{1, 1}},
                  {1, 1},
                  "x\ty",
                  {{1, 2}},
                  false,
                  {},
                  RefusedPasteMessage},
        PasteCase{"ReadOnlyTargetCell", DictionaryNone, {{1, 1}}, {1, 1}, "x", {{1, 1}}, false, {}, {}},
        PasteCase{"UnselectedCellInTheRange",
                  DictionaryNone,
                  {{1, 1}, {2, 2}},
                  {1, 1},
                  "x",
                  {},
                  false,
                  {},
                  NotSelectedPasteMessage},
        PasteCase{"EmptyText", DictionaryNone, {{1, 1}}, {1, 1}, "", {}, false, {}, {}},
        PasteCase{"NoSelection", DictionaryNone, {}, {1, 1}, "x", {}, false, {}, {}}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return info.param.name; });

TEST_F(ClipboardGrid, APastedCellIsEditedModifiedAndLeftUnselected) {
    RecordingListener listener;
    grid.SetListener(&listener);
    // Clears the modified marks first, so that those checked below can only come from the paste.
    grid.SetModified(false);
    Select(Block(1, 1, 1, 2));
    ASSERT_TRUE(PasteText(grid, {1, 1}, "a\tb", NoReservedNames()));
    // Each cell's edit is closed before the next one's begins, from left to right.
    EXPECT_EQ(
        listener.notifications,
        (std::vector<Notification>{
            {NotifyBeginEdit, {1, 1}}, {NotifyEndEdit, {1, 1}}, {NotifyBeginEdit, {1, 2}}, {NotifyEndEdit, {1, 2}}}));
    EXPECT_TRUE(grid.GetModified(1, 1));
    EXPECT_TRUE(grid.GetModified(1, 2));
    // Pasting uses up the selection: a second paste would need a new one.
    EXPECT_FALSE(grid.IsCellSelected(1, 1));
    EXPECT_FALSE(grid.IsCellSelected(1, 2));
}

// Unlike copying, which leaves hidden columns out, deleting reaches the selected cell in hidden
// column 2. The read-only cell in column 3 keeps its text.
TEST_F(ClipboardGrid, DeletingTheSelectionEmptiesEditableCellsHiddenOnesToo) {
    Select(Block(1, 1, 1, 3));
    grid.SetColumnWidth(2, 0);
    grid.SetItemState(1, 3, grid.GetItemState(1, 3) | CellReadOnly);
    DeleteSelection(grid);
    ExpectTexts({{1, 1, ""}, {1, 2, ""}});
}

class GridDrop : public ClipboardGrid {
protected:
    void SetUp() override {
        // The base must run first, as it fills the grid and installs the message service.
        ClipboardGrid::SetUp();
        grid.Settings().allowDragAndDrop = true;
    }
    bool Highlighted(int row, int col) const { return (grid.GetItemState(row, col) & CellDropHighlighted) != 0; }

    GridDropState drop;
};

// The first flag says whether the drag carries text, the second asks for a copy instead of a move.
// The highlight follows the pointer from (1,1) to (2,2), and at most one of the two cells has it
// at a time.
TEST_F(GridDrop, TheCellUnderThePointerIsHighlightedWhileItCouldTakeTheDrop) {
    EXPECT_EQ(drop.OnDragEnter(grid, {1, 1}, true, false), DropEffect::Move);
    EXPECT_TRUE(Highlighted(1, 1));
    EXPECT_EQ(drop.OnDragOver(grid, {2, 2}, true, true), DropEffect::Copy);
    EXPECT_FALSE(Highlighted(1, 1));
    EXPECT_TRUE(Highlighted(2, 2));
    // Over a read-only cell the highlight stays where it was.
    grid.SetItemState(3, 3, CellReadOnly);
    EXPECT_EQ(drop.OnDragOver(grid, {3, 3}, true, false), DropEffect::None);
    EXPECT_TRUE(Highlighted(2, 2));
    // Off the cells nothing is highlighted and nothing remembered.
    EXPECT_EQ(drop.OnDragOver(grid, {}, true, false), DropEffect::None);
    EXPECT_FALSE(Highlighted(2, 2));
    EXPECT_FALSE(grid.IsValid(drop.GetLastDragOverCell()));
}

// Either condition alone is enough to refuse: first the drag has no text while dropping is
// allowed, then it has text while dropping is not.
TEST_F(GridDrop, NoDropWithoutTextOrPermission) {
    EXPECT_EQ(drop.OnDragEnter(grid, {1, 1}, false, false), DropEffect::None);
    grid.Settings().allowDragAndDrop = false;
    EXPECT_EQ(drop.OnDragEnter(grid, {1, 1}, true, false), DropEffect::None);
    EXPECT_FALSE(Highlighted(1, 1));
    EXPECT_FALSE(drop.OnDrop(grid, "x", NoReservedNames()));
}

// The pointer is over (1,1) but only (3,5) is selected, so "x" goes to (3,5) and (1,1) keeps its
// text. The drop also ends the dragging mouse mode and removes the highlight.
TEST_F(GridDrop, ADropPastesIntoTheSelectionWhicheverCellThePointerIsOver) {
    Select({{3, 5}});
    grid.SetMouseMode(MouseDragging);
    drop.OnDragEnter(grid, {1, 1}, true, false);
    EXPECT_TRUE(drop.OnDrop(grid, "x", NoReservedNames()));
    EXPECT_EQ(grid.GetMouseMode(), MouseNothing);
    EXPECT_FALSE(Highlighted(1, 1));
    ExpectTexts({{3, 5, "x"}});
}

} // namespace

} // namespace ui
