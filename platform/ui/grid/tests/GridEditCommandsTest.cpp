/*
 * Runs the grid's edit commands against the real clipboard and sends drag events to a window
 * registered with CGridDropTarget. Commands are executed or queried through CommandRouter, or
 * called directly on GridEditCommands, and the tests then look at the clipboard, the cell texts
 * and the recorded messages. The drop fixture builds on the command fixture and adds a window, a
 * dragged text and a function that maps a point to a cell. The selection is the shared state
 * throughout: it decides what is copied, cut or deleted and where pasted and dropped text lands.
 */
#include "platform/ui/grid/GridEditCommands.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/grid/CGridDropTarget.h"
#include "platform/ui/grid/GridClipboardText.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui {

namespace {

using namespace StandardCommandId;

class GridCommands : public ::testing::Test {
protected:
    void SetUp() override {
        gridtest::FillGrid(grid, 4, 4);
        SetMessageService(&messages);
        // A known text, so that a test can tell whether a command left the clipboard alone.
        QApplication::clipboard()->setText(QStringLiteral("before"));
    }
    void TearDown() override { SetMessageService(nullptr); }

    void Select(std::initializer_list<CCellID> cells) {
        for (const CCellID cell : cells) {
            grid.SetItemState(cell.row, cell.col, grid.GetItemState(cell.row, cell.col) | CellSelected);
        }
    }
    bool Enabled(std::uint32_t id) { return CommandRouter::Update({&commands}, id).enabled; }

    GridModel grid;
    CCellID topLeft{1, 1};
    // The function reads the member at the time of the call, so a test can change topLeft later
    // and the next paste sees it.
    GridEditCommands commands{grid, [this] { return topLeft; }};
    ScriptedMessageService messages;
};

TEST_F(GridCommands, CopyPutsTheSelectionOnTheClipboard) {
    Select({{1, 1}, {1, 2}, {2, 1}, {2, 2}});
    EXPECT_TRUE(CommandRouter::Execute({&commands}, EditCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r1c1\tr1c2\r\nr2c1\tr2c2"));
}

TEST_F(GridCommands, ARefusedSelectionLeavesTheClipboardAndCutsNothing) {
    Select({{1, 1}, {2, 1}, {2, 2}});
    // The L-shaped selection can't be copied, and a cut that can't copy must not empty anything,
    // or the texts would be lost.
    commands.OnEditCut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_EQ(grid.GetItemText(1, 1), "r1c1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, NotSymmetricCopyMessage);
}

TEST_F(GridCommands, CutCopiesAndEmptiesOnlyAnEditableGrid) {
    Select({{1, 1}, {1, 2}});
    grid.Settings().editable = false;
    EXPECT_FALSE(Enabled(EditCut));
    // Called directly, past the disabled state, to show that the command itself does nothing in
    // such a grid: it doesn't even copy.
    commands.OnEditCut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
    grid.Settings().editable = true;
    EXPECT_TRUE(Enabled(EditCut));
    commands.OnEditCut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("r1c1\tr1c2"));
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(grid.GetItemText(1, 2), "");
}

TEST_F(GridCommands, PasteGoesToTheFocusCellOrElseTheFirstCellInView) {
    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    Select({{2, 2}});
    grid.SetFocusCell({2, 2});
    EXPECT_TRUE(Enabled(EditPaste));
    commands.OnEditPaste();
    EXPECT_EQ(grid.GetItemText(2, 2), "x");
    EXPECT_EQ(grid.GetItemText(2, 3), "y");
    // Without a focus cell the paste still needs the selection to land in.
    grid.SetFocusCell({});
    // The first paste left its cells unselected, so there is nothing to paste into until (3,1) is
    // selected. Then the first cell in view takes the place of the missing focus cell.
    EXPECT_FALSE(Enabled(EditPaste));
    Select({{3, 1}});
    topLeft = {3, 1};
    commands.OnEditPaste();
    EXPECT_EQ(grid.GetItemText(3, 1), "x");
}

TEST_F(GridCommands, EnableRules) {
    EXPECT_FALSE(Enabled(EditCopy));
    EXPECT_FALSE(Enabled(EditDeleteSelection));
    EXPECT_TRUE(Enabled(EditSelectAll));
    Select({{1, 1}});
    EXPECT_TRUE(Enabled(EditCopy));
    EXPECT_TRUE(Enabled(EditDeleteSelection));
    grid.Settings().editable = false;
    // Only the selection counts here, whereas the cut command is disabled in a grid that is not
    // editable.
    EXPECT_TRUE(Enabled(EditDeleteSelection));
    grid.Settings().enableSelection = false;
    EXPECT_FALSE(Enabled(EditSelectAll));
}

TEST_F(GridCommands, SelectAllAndDeleteSelection) {
    CommandRouter::Execute({&commands}, EditSelectAll);
    // Marked after selecting all and with its state kept, so the cell is selected and still must
    // not be emptied.
    grid.SetItemState(2, 2, grid.GetItemState(2, 2) | CellReadOnly);
    CommandRouter::Execute({&commands}, EditDeleteSelection);
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(grid.GetItemText(3, 3), "");
    EXPECT_EQ(grid.GetItemText(2, 2), "r2c2");
}

// A window registered as drop target whose cells are 10 pixels square, the fixed ones included.
class GridDropWindow : public GridCommands {
protected:
    void SetUp() override {
        GridCommands::SetUp();
        grid.Settings().allowDragAndDrop = true;
        ASSERT_TRUE(target.Register(&window));
        // A target holds one registration at a time: a second one is refused until Revoke ends the
        // first.
        EXPECT_FALSE(target.Register(&window));
        text.setText(QStringLiteral("dropped"));
    }

    // Sends one drag or drop event synchronously and returns whether it was accepted. The action
    // chosen by the handler is copied to a member, because the event is gone after the return.
    template <class Event> bool Send(QPoint point, Qt::KeyboardModifiers modifiers) {
        Event event(point, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, modifiers);
        QApplication::sendEvent(&window, &event);
        action = event.dropAction();
        return event.isAccepted();
    }
    bool Highlighted(int row, int col) const { return (grid.GetItemState(row, col) & CellDropHighlighted) != 0; }

    // Declared before the target registered on it, so the target is destroyed first.
    QWidget window;
    QMimeData text;
    Qt::DropAction action = Qt::IgnoreAction;
    // Row comes from y and column from x, by whole tens: (25,15) gives row 1, column 2. Fixed
    // cells and points outside the grid give the empty cell, which takes no drop.
    CGridDropTarget target{grid, [this](QPoint point) {
                               const CCellID cell{point.y() / 10, point.x() / 10};
                               return cell.row >= 1 && cell.col >= 1 && grid.IsValid(cell) ? cell : CCellID{};
                           }};
};

TEST_F(GridDropWindow, DragsOverEditableCellsAndDropsIntoTheSelection) {
    Select({{3, 3}});
    EXPECT_TRUE(Send<QDragEnterEvent>({15, 15}, Qt::NoModifier));
    EXPECT_EQ(action, Qt::MoveAction);
    EXPECT_TRUE(Highlighted(1, 1));
    EXPECT_TRUE(Send<QDragMoveEvent>({25, 15}, Qt::ControlModifier));
    EXPECT_EQ(action, Qt::CopyAction);
    EXPECT_FALSE(Highlighted(1, 1));
    EXPECT_TRUE(Highlighted(1, 2));
    // Dropped over (1,2) with only (3,3) selected: the text goes to the selection, and the cell
    // under the pointer merely loses its highlight.
    EXPECT_TRUE(Send<QDropEvent>({25, 15}, Qt::NoModifier));
    EXPECT_FALSE(Highlighted(1, 2));
    EXPECT_EQ(grid.GetItemText(3, 3), "dropped");
    EXPECT_EQ(grid.GetItemText(1, 2), "r1c2");
}

TEST_F(GridDropWindow, RefusesFixedAndReadOnlyCellsAndGridsThatTakeNoDrops) {
    // x 5 falls in column 0, which is fixed.
    EXPECT_FALSE(Send<QDragEnterEvent>({5, 15}, Qt::NoModifier));
    grid.SetItemState(1, 1, CellReadOnly);
    EXPECT_FALSE(Send<QDragMoveEvent>({15, 15}, Qt::NoModifier));
    EXPECT_FALSE(Send<QDropEvent>({15, 15}, Qt::NoModifier));
    target.Revoke();
    // Revoking also stops the window from accepting drops, and the target can then be registered
    // again.
    EXPECT_FALSE(window.acceptDrops());
    EXPECT_TRUE(target.Register(&window));
    grid.Settings().allowDragAndDrop = false;
    EXPECT_FALSE(Send<QDragEnterEvent>({25, 25}, Qt::NoModifier));
    EXPECT_FALSE(Highlighted(2, 2));
}

} // namespace

} // namespace ui
