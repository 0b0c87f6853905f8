/*
 * Drives the grid's keyboard handling against a real model and geometry, with no window. The tests
 * place the focus, feed in key presses, characters or the end of an edit, and read the outcome
 * from the returned result, from the model's focus, selection and texts, and from the geometry's
 * scroll position. A recording listener captures notifications; the focus helper empties it last,
 * so what it holds afterwards comes from the steps that follow.
 */
#include "platform/ui/grid/GridKeyboard.h"

#include "platform/ui/grid/GridGeometry.h"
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

// 21 rows by 6 columns (one fixed of each), rows 20 and columns 50 pixels, in a window that shows the fixed
// row and column and rows 1..4, columns 1..3 whole.
struct KeyGrid {
    KeyGrid() : geometry(grid), keyboard(grid, geometry) {
        FillGrid(grid, 21, 6);
        for (int row = 0; row < grid.GetRowCount(); ++row)
            grid.SetRowHeight(row, 20);
        for (int col = 0; col < grid.GetColumnCount(); ++col)
            grid.SetColumnWidth(col, 50);
        geometry.SetScrollBarExtents(16, 16);
        // Content of 300 by 420 pixels needs both bars, which take 16 pixels each and leave 200 by
        // 100: the fixed column plus three of 50, and the fixed row plus four of 20.
        geometry.SetWindowSize(216, 116);
        // Runs after the heights, widths, bar extents and window size are set, because the scroll
        // ranges are worked out from them.
        geometry.UpdateScrollBars();
        // Attached after the filling, so nothing from the set-up can be recorded.
        grid.SetListener(&listener);
    }
    // Makes the cell the focus, the selection start and the whole selection, scrolls it into view,
    // and then drops the notifications recorded so far.
    void Focus(CCellID cell) {
        grid.SetSelectionStartCell(cell);
        grid.SetFocusCell(cell);
        grid.SetSelectedRange({cell.row, cell.col, cell.row, cell.col});
        geometry.EnsureVisible(cell.row, cell.col);
        listener.notifications.clear();
    }
    // The order of these members matters: they are constructed as declared, so the grid exists
    // before the geometry and keyboard built on it, and the geometry before the keyboard.
    GridModel grid;
    GridGeometry geometry;
    GridKeyboard keyboard;
    RecordingListener listener;
};

struct KeyCase {
    std::string name;
    CCellID start;
    unsigned key;
    GridModifiers modifiers;
    // These rows and the columns below are hidden by setting their size to 0 before the start cell
    // gets the focus.
    std::vector<int> hiddenRows;
    std::vector<int> hiddenCols;
    CCellID focus;
    CCellRange selection;
    // Not the reverse of a move: a tab within the row moves the focus and is still passed on,
    // while a tab that wraps to another row is not.
    bool passOn;
    CCellID topLeft; // (-1, -1): not checked
};

TEST(GridKeyboard, KeysMoveTheFocusAndTheSelection) {
    const GridModifiers none;
    const GridModifiers shift{true, false};
    const GridModifiers ctrl{false, true};
    // A page is the four rows that show whole, so page down goes from 1 to 5, and from 18 it stops
    // at 20. Ctrl+End shows rows 17..20 and columns 3..5, hence the top left cell (17, 3).
    // Ctrl+Home past hidden rows 1 and 2 and column 1 lands on (3, 2), yet the top left cell is
    // (1, 1), since hidden ones take no room and the position is 0.
    const KeyCase cases[] = {
        {"down", {2, 2}, VK_DOWN, none, {}, {}, {3, 2}, {3, 2, 3, 2}, false, {-1, -1}},
        {"down past hidden rows", {2, 2}, VK_DOWN, none, {3, 4}, {}, {5, 2}, {5, 2, 5, 2}, false, {-1, -1}},
        {"down on the last row", {20, 2}, VK_DOWN, none, {}, {}, {20, 2}, {20, 2, 20, 2}, false, {-1, -1}},
        {"down before hidden rows only",
         {18, 2},
         VK_DOWN,
         none,
         {19, 20},
         {},
         {18, 2},
         {18, 2, 18, 2},
         false,
         {-1, -1}},
        {"up stops at the fixed row", {1, 2}, VK_UP, none, {}, {}, {1, 2}, {1, 2, 1, 2}, false, {-1, -1}},
        {"left past a hidden column", {2, 3}, VK_LEFT, none, {}, {2}, {2, 1}, {2, 1, 2, 1}, false, {-1, -1}},
        {"tab", {2, 2}, VK_TAB, none, {}, {}, {2, 3}, {2, 3, 2, 3}, true, {-1, -1}},
        {"tab wraps to the next row and scrolls", {4, 5}, VK_TAB, none, {}, {}, {5, 1}, {5, 1, 5, 1}, false, {2, 1}},
        {"tab on the very last cell", {20, 5}, VK_TAB, none, {}, {}, {20, 5}, {20, 5, 20, 5}, true, {-1, -1}},
        {"shift tab wraps to the previous row", {5, 1}, VK_TAB, shift, {}, {}, {4, 5}, {4, 5, 4, 5}, false, {-1, -1}},
        {"shift tab on the first row", {1, 1}, VK_TAB, shift, {}, {}, {1, 1}, {1, 1, 1, 1}, true, {-1, -1}},
        {"shift down extends", {2, 2}, VK_DOWN, shift, {}, {}, {3, 2}, {2, 2, 3, 2}, false, {-1, -1}},
        {"shift right extends", {2, 2}, VK_RIGHT, shift, {}, {}, {2, 3}, {2, 2, 2, 3}, false, {-1, -1}},
        {"ctrl home past hidden", {9, 4}, VK_HOME, ctrl, {1, 2}, {1}, {3, 2}, {3, 2, 3, 2}, false, {1, 1}},
        {"home", {9, 4}, VK_HOME, none, {}, {}, {9, 1}, {9, 1, 9, 1}, false, {-1, -1}},
        {"ctrl end past hidden", {2, 2}, VK_END, ctrl, {19, 20}, {5}, {18, 4}, {18, 4, 18, 4}, false, {-1, -1}},
        {"ctrl end", {2, 2}, VK_END, ctrl, {}, {}, {20, 5}, {20, 5, 20, 5}, false, {17, 3}},
        {"end", {2, 2}, VK_END, none, {}, {}, {2, 5}, {2, 5, 2, 5}, false, {-1, -1}},
        {"page down", {1, 2}, VK_NEXT, none, {}, {}, {5, 2}, {5, 2, 5, 2}, false, {-1, -1}},
        {"page down at the bottom", {18, 2}, VK_NEXT, none, {}, {}, {20, 2}, {20, 2, 20, 2}, false, {-1, -1}},
        {"page up at the top", {3, 2}, VK_PRIOR, none, {}, {}, {1, 2}, {1, 2, 1, 2}, false, {-1, -1}},
        {"an unknown key", {2, 2}, 'Q', none, {}, {}, {2, 2}, {2, 2, 2, 2}, true, {-1, -1}},
    };
    for (const KeyCase& c : cases) {
        // A new grid for each case, as hidden rows, focus and scroll position would otherwise
        // carry over.
        KeyGrid keys;
        for (int row : c.hiddenRows)
            keys.grid.SetRowHeight(row, 0);
        for (int col : c.hiddenCols)
            keys.grid.SetColumnWidth(col, 0);
        // Hiding shrinks the scrollable area, so the bars are updated before Focus scrolls to the
        // start cell.
        keys.geometry.UpdateScrollBars();
        keys.Focus(c.start);
        const GridKeyResult result = keys.keyboard.OnKeyDown(c.key, c.modifiers);
        EXPECT_EQ(keys.grid.GetFocusCell(), c.focus) << c.name;
        EXPECT_EQ(keys.grid.GetSelectedCellRange(), c.selection) << c.name;
        // Catches cells left selected outside the range: shift down from (2, 2) must give exactly
        // 2.
        EXPECT_EQ(keys.grid.GetSelectedCount(), c.selection.Count()) << c.name;
        EXPECT_EQ(result.passOn, c.passOn) << c.name;
        EXPECT_TRUE(keys.geometry.IsCellVisible(c.focus)) << c.name;
        if (c.topLeft.IsValid()) {
            EXPECT_EQ(keys.geometry.GetTopLeftNonFixedCell(), c.topLeft) << c.name;
        }
    }
}

TEST(GridKeyboard, ListModeSelectsTheFocusRow) {
    KeyGrid keys;
    keys.grid.Settings().listMode = true;
    keys.Focus({2, 2});
    keys.keyboard.OnKeyDown(VK_DOWN, {});
    // The selection runs over the non-fixed columns 1..5 of the new focus row; the fixed column 0
    // stays out.
    EXPECT_EQ(keys.grid.GetSelectedCellRange(), CCellRange(3, 1, 3, 5));
}

TEST(GridKeyboard, DeleteEmptiesOnlyEditableSelectedCellsWithOneNotificationPairEach) {
    KeyGrid keys;
    keys.Focus({2, 2});
    keys.grid.SetSelectedRange({2, 2, 2, 4});
    // Adds the bit to the state the cell already has, so that being read-only is all that tells it
    // from its selected neighbours.
    keys.grid.SetItemState(2, 3, keys.grid.GetItemState(2, 3) | CellReadOnly);
    // The selection and state were changed after Focus emptied the listener, so it is emptied
    // again.
    keys.listener.notifications.clear();
    keys.keyboard.OnKeyDown(VK_DELETE, {});
    EXPECT_EQ(keys.grid.GetItemText(2, 2), "");
    EXPECT_EQ(keys.grid.GetItemText(2, 3), "r2c3");
    EXPECT_EQ(keys.grid.GetItemText(2, 4), "");
    // The read-only cell (2, 3) gets no notification at all, not even a begin without an end.
    const std::vector<Notification> expected = {
        {NotifyBeginEdit, {2, 2}}, {NotifyEndEdit, {2, 2}}, {NotifyBeginEdit, {2, 4}}, {NotifyEndEdit, {2, 4}}};
    EXPECT_EQ(keys.listener.notifications, expected);
    EXPECT_EQ(keys.grid.GetFocusCell(), CCellID(2, 2));
}

TEST(GridKeyboard, ClipboardAndEditKeys) {
    struct Case {
        unsigned key;
        GridModifiers modifiers;
        GridCommand command;
        unsigned editCharacter;
    };
    // C without Ctrl gives no command here, as typed characters go through OnChar.
    const Case cases[] = {
        {'C', {false, true}, GridCommand::Copy, 0},        {VK_INSERT, {false, true}, GridCommand::Copy, 0},
        {'X', {false, true}, GridCommand::Cut, 0},         {'V', {false, true}, GridCommand::Paste, 0},
        {VK_INSERT, {true, false}, GridCommand::Paste, 0}, {'A', {false, true}, GridCommand::SelectAll, 0},
        {VK_F2, {}, GridCommand::Edit, VK_LBUTTON},        {'C', {}, GridCommand::None, 0},
    };
    for (const Case& c : cases) {
        KeyGrid keys;
        keys.Focus({2, 2});
        const GridKeyResult result = keys.keyboard.OnKeyDown(c.key, c.modifiers);
        EXPECT_EQ(result.command, c.command) << "key " << c.key;
        EXPECT_EQ(result.editCharacter, c.editCharacter) << "key " << c.key;
    }
    // Without a focus cell every key goes on to the window.
    KeyGrid keys;
    keys.grid.SetFocusCell({-1, -1});
    // F2 gives an Edit command above, so None here is due to the missing focus alone.
    const GridKeyResult result = keys.keyboard.OnKeyDown(VK_F2, {});
    EXPECT_TRUE(result.passOn);
    EXPECT_EQ(result.command, GridCommand::None);
}

TEST(GridKeyboard, TypedCharactersOpenTheEditorExceptEscapeTabAndCtrl) {
    KeyGrid keys;
    keys.Focus({2, 2});
    EXPECT_TRUE(keys.keyboard.OnChar(U'x', {}));
    EXPECT_TRUE(keys.keyboard.OnChar(U'в', {}));
    EXPECT_TRUE(keys.keyboard.OnChar(VK_RETURN, {}));
    EXPECT_FALSE(keys.keyboard.OnChar(VK_ESCAPE, {}));
    EXPECT_FALSE(keys.keyboard.OnChar(VK_TAB, {}));
    EXPECT_FALSE(keys.keyboard.OnChar(U'x', {false, true}));
    // Tab is refused only while the grid handles it itself; with the setting off it opens the
    // editor like another character.
    keys.grid.Settings().handleTabKey = false;
    EXPECT_TRUE(keys.keyboard.OnChar(VK_TAB, {}));
    // While the mouse is selecting cells, even a plain letter opens no editor.
    keys.grid.SetMouseMode(MouseSelectCells);
    EXPECT_FALSE(keys.keyboard.OnChar(U'x', {}));
}

TEST(GridKeyboard, AnEditEndedByAMovementKeyGoesOnBelowWithTheCellsText) {
    KeyGrid keys;
    keys.Focus({2, 2});
    // One call stores the text in (2, 2), moves the focus to (3, 2) and asks for an edit there.
    // Ctrl is held in this case.
    const GridKeyResult result = keys.keyboard.OnEndInPlaceEdit(2, 2, "новое", VK_DOWN, {false, true});
    EXPECT_EQ(keys.grid.GetItemText(2, 2), "новое");
    EXPECT_EQ(keys.grid.GetFocusCell(), CCellID(3, 2));
    EXPECT_EQ(result.command, GridCommand::Edit);
    // The next editor opens with its cell's text, not with the key typed into it.
    EXPECT_EQ(result.editCharacter, unsigned{VK_LBUTTON});
    // Only the first notification is checked, since moving the focus may add others behind it.
    EXPECT_EQ(keys.listener.notifications.front(), (Notification{NotifyEndEdit, {2, 2}}));
    // Return or a lost focus ends editing where it was.
    const GridKeyResult ended = keys.keyboard.OnEndInPlaceEdit(3, 2, "x", VK_RETURN, {});
    EXPECT_EQ(ended.command, GridCommand::None);
    EXPECT_EQ(keys.grid.GetFocusCell(), CCellID(3, 2));
}

TEST(GridKeyboard, CtrlEndOnAHundredThousandRowsNeedsNoWalk) {
    GridModel grid;
    grid.SetRowCount(100001);
    grid.SetColumnCount(8);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    GridGeometry geometry(grid);
    geometry.SetWindowSize(400, 300);
    geometry.UpdateScrollBars();
    GridKeyboard keyboard(grid, geometry);
    grid.SetFocusCell({1, 1});
    keyboard.OnKeyDown(VK_END, {false, true});
    // The counts include the fixed row and column, so the last of 100001 rows is 100000 and the
    // last of 8 columns is 7.
    EXPECT_EQ(grid.GetFocusCell(), CCellID(100000, 7));
    EXPECT_TRUE(geometry.IsCellVisible(100000, 7));
}

} // namespace

} // namespace ui
