#include "platform/ui/MessageService.h"
#include "platform/ui/StandardCommandIds.h"
#include "platform/win/CodePage.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/debugging/watch/CAutoVariableComponent.h"
#include "studio/debugging/watch/CVariableComponent.h"
#include "studio/debugging/watch/CVariableDoc.h"
#include "studio/debugging/watch/CVariableView.h"
#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/mediator/Mediator.h"
#include "studio/shell/tests/DebugManagerStandIn.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace studio {
namespace {

using Pane = CVariableView;

// The project as the panes see it: a project file, a platform with every type, and a session the test runs.
class WatchProject : public WatchPaneHost {
public:
    std::string GetProjectFilePath() const override { return path; }
    std::uint32_t GetPlatformVersion() const override { return 14; }
    bool IsDebugging() const override { return debugging; }
    bool IsDebugSessionActive() const override { return running; }
    // Pausing and running switch the flag as well as recording the call, so code that asks again
    // whether the session is active sees the effect of its own request.
    void PauseDebug() override {
        calls.push_back("pause");
        running = false;
    }
    void RunProgram() override {
        calls.push_back("run");
        running = true;
    }
    bool IsValueRefresh() const override { return valueRefresh; }
    void SetValueRefresh(bool refresh) override { valueRefresh = refresh; }
    int GetHandMode() const override { return 0; }
    void RefreshWatchPanes() override { calls.push_back("refresh"); }

    std::string path;
    bool debugging = false;
    bool running = false;
    bool valueRefresh = false;
    std::vector<std::string> calls;
};

// The debug manager with the enumerations of the automatic-variables pane.
class PaneDebugManager : public DebugManagerStandIn {
public:
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        switch (message.code) {
        case DebugCommands::InitAutoVarsEnum:
        case DebugCommands::InitLocalVarsEnum:
        case DebugCommands::InitGlobalVarsEnum:
            // The brackets create an empty queue for a code the test has not filled, so such an
            // enumeration starts and ends at its first step. Map elements keep their address when
            // others are inserted, which keeps the pointer valid.
            current = &offered[message.code];
            *static_cast<std::int32_t*>(message.data) = 1;
            return true;
        case DebugCommands::NextAutoVar:
        case DebugCommands::NextLocalVar:
        case DebugCommands::NextGlobalVar: {
            // Relies on an Init request having set the current queue; a Next request before that
            // would go through a null pointer.
            auto& request = *static_cast<VarEnumRequest*>(message.data);
            request.found = current->empty() ? 0 : 1;
            if (!current->empty()) {
                request.name = current->front();
                // Names are used up as they are handed out, so a second refresh finds none unless
                // the test fills the queue again.
                current->pop_front();
            }
            return true;
        }
        default:
            return DebugManagerStandIn::OnMediatorMessage(message);
        }
    }

    std::map<std::uint32_t, std::deque<std::string>> offered;
    std::deque<std::string>* current = nullptr;
};

class WatchPaneTest : public testing::Test {
protected:
    // The file is removed first, so a test that writes no project starts without one. The sender
    // is subscribed too, as the tests send their requests through it.
    void SetUp() override {
        mediator_.Subscribe(debugManager_);
        sender_ = std::make_unique<mediator::MAbonent>();
        mediator_.Subscribe(*sender_);
        project_.path = (std::filesystem::path(testing::TempDir()) /
                         (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fbp"))
                            .string();
        std::filesystem::remove(project_.path);
        ui::SetMessageService(&messages_);
    }
    // The message service is a member of the fixture, so the global pointer to it has to be
    // cleared before the fixture is destroyed.
    void TearDown() override {
        ui::SetMessageService(nullptr);
        std::filesystem::remove(project_.path);
    }

    void WriteProject(const std::string& text) { std::ofstream(project_.path, std::ios::binary) << text; }
    std::string ReadProject() const {
        std::ifstream in(project_.path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Returns whether some subscriber handled the broadcast, which says nothing about whether the
    // work behind the request succeeded.
    bool Send(std::uint32_t code, void* data = nullptr) {
        mediator::MediatorMessage message(code, data, mediator::MediatorMessage::BroadcastRequest);
        sender_->Send(message);
        return message.handled != 0;
    }
    // Starts at row 1, leaving out row 0, and includes the empty last row, which is why the
    // expected lists of names end with an empty text.
    static std::vector<std::string> Column(CVariableView& grid, int col) {
        std::vector<std::string> texts;
        for (int row = 1; row < grid.Model().GetRowCount(); ++row)
            texts.emplace_back(grid.Model().GetItemText(row, col));
        return texts;
    }
    // Announces the edit before ending it on the same cell, so the grid gets both halves of an
    // in-place edit in their usual order.
    static void Type(CVariableView& grid, int row, int col, const std::string& text) {
        grid.Model().SendMessageToParent(row, col, ui::NotifyBeginEdit);
        grid.OnEndInPlaceEdit(row, col, text, 0);
    }

    // Declared ahead of the updater because members are initialised in the order of declaration
    // and the updater is built on this reference.
    mediator::Mediator& mediator_ = mediator::Mediator::Instance();
    PaneDebugManager debugManager_;
    CVariableUpdater updater_{mediator_};
    std::unique_ptr<mediator::MAbonent> sender_;
    WatchProject project_;
    ui::ScriptedMessageService messages_;
};

TEST_F(WatchPaneTest, TheLayoutIsReadFromTheProjectAndWrittenBack) {
    // Both names belong to the second tab, whose label is empty: the test covers the replacement
    // label and the placing of names by window number together.
    WriteProject(win::Utf8ToAnsi("[DEBUG_VARIABLES]\r\nwindow_count=2\r\n1_window_name=Насос\r\n"
                                 "2_window_name=\r\ncount=2\r\n1_name=x\r\n1_window=2\r\n2_name=y\r\n2_window=2\r\n"));
    debugManager_.values = {{"132:x:1", com::Variant(SHORT(3))}};
    CVariableComponent pane(project_, mediator_);
    pane.LoadWindows();
    ASSERT_EQ(pane.GetTabCount(), 2);
    EXPECT_EQ(pane.GetTabLabel(0), "Насос");
    EXPECT_EQ(pane.GetTabLabel(1), "Окно 2");
    // LoadWindows makes the tabs but leaves them without names; the names come with this separate
    // request, which needs the tabs to exist.
    EXPECT_TRUE(Send(WatchPaneRequests::LoadVariables));
    CVariableView& grid = *pane.GetView(1);
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"x", "y", ""}));
    EXPECT_EQ(Column(grid, Pane::NumberColumn), (std::vector<std::string>{"1", "2", "3"}));

    // Row 3 is the empty last row; once it has a name, a new empty row follows it.
    Type(grid, 3, Pane::NameColumn, "z");
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"x", "y", "z", ""}));
    // Saving takes the names from the documents, so the grids are told to store theirs first.
    EXPECT_TRUE(Send(WatchPaneRequests::StoreGridNames));
    EXPECT_TRUE(Send(WatchPaneRequests::SaveLayout));
    // The label made up for the second tab is written out like a typed one, so the file now holds
    // "Окно 2" where it had an empty value.
    EXPECT_EQ(ReadProject(), win::Utf8ToAnsi("[DEBUG_VARIABLES]\r\nwindow_count=2\r\n1_window_name=Насос\r\n"
                                             "2_window_name=Окно 2\r\ncount=3\r\n1_name=x\r\n1_window=2\r\n2_name=y\r\n"
                                             "2_window=2\r\n3_name=z\r\n3_window=2\r\n"));
}

TEST_F(WatchPaneTest, WithoutAProjectFileEightUnnamedTabsAreMadeAndNothingIsReadOrWritten) {
    CVariableComponent pane(project_, mediator_);
    // With no file to read, the layout falls back to eight empty labels, and each added tab is
    // then named by its running number, hence "Окно 8" at index 7.
    pane.LoadWindows();
    ASSERT_EQ(pane.GetTabCount(), 8);
    EXPECT_EQ(pane.GetTabLabel(7), "Окно 8");
    EXPECT_FALSE(pane.LoadVariables());
    EXPECT_FALSE(pane.SaveLayout());
    EXPECT_FALSE(std::filesystem::exists(project_.path));
}

TEST_F(WatchPaneTest, TabsAreAddedUpToSixteenAndTheLastOneStays) {
    CVariableComponent pane(project_, mediator_);
    // Positions run from -1, which appends, to 15; the values just outside on both sides are
    // refused although there is still room.
    EXPECT_FALSE(pane.AddTab("a", -2));
    EXPECT_FALSE(pane.AddTab("a", 16));
    for (int n = 0; n < 16; ++n)
        ASSERT_TRUE(pane.AddTab("", -1)) << n;
    EXPECT_FALSE(pane.AddTab("", -1));
    // The command for a new tab meets the same limit and gives up quietly, so the count stays at
    // 16.
    pane.AddNewTab();
    EXPECT_EQ(pane.GetTabCount(), 16);

    pane.SetActiveTab(3);
    // The answers are used in turn: No leaves all 16 tabs, Yes removes the active one.
    messages_.answers = {ui::MessageAnswer::No, ui::MessageAnswer::Yes};
    pane.ConfirmRemoveActiveTab();
    EXPECT_EQ(pane.GetTabCount(), 16);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Вы подтверждаете удаление?");
    EXPECT_EQ(messages_.shown[0].caption, "ВНИМАНИЕ");
    pane.ConfirmRemoveActiveTab();
    EXPECT_EQ(pane.GetTabCount(), 15);
    // The tab at index 3 was "Окно 4". After its removal the next one moves into its place and
    // keeps its label, as labels are not renumbered.
    EXPECT_EQ(pane.GetTabLabel(3), "Окно 5");

    while (pane.GetTabCount() > 1)
        pane.RemoveActiveTab(false);
    // Without force the last tab is kept, so this call changes nothing.
    pane.RemoveActiveTab(false);
    EXPECT_EQ(pane.GetTabCount(), 1);
    int force = 0;
    EXPECT_TRUE(Send(WatchPaneRequests::RefreshValues, &force));
    // This removes the last tab as well. With no active view left, the pane does not handle the
    // refresh request that it handled just before.
    pane.RemoveAllTabs();
    EXPECT_FALSE(Send(WatchPaneRequests::RefreshValues, &force));
}

TEST_F(WatchPaneTest, NamesTypedShowTheirValuesAndErasedNamesGo) {
    // The values are keyed by the request that reads them: x and k are plain reads, and the
    // element of a is prepared for index 2, the value of k.
    debugManager_.values = {{"132:x:1", com::Variant(SHORT(-4))},
                            {"132:k:1", com::Variant(SHORT(2))},
                            {"134:a:2", com::Variant(DOUBLE(2.5))}};
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    CVariableView& grid = *pane.GetView(0);
    ASSERT_EQ(grid.Model().GetRowCount(), 2);
    Type(grid, 1, Pane::NameColumn, "x");
    Type(grid, 2, Pane::NameColumn, "a[k]");
    Type(grid, 3, Pane::NameColumn, "нет такой");
    // For a[k] the index column shows 2, what k holds, while names without an index leave it
    // empty.
    EXPECT_EQ(Column(grid, Pane::IndexColumn), (std::vector<std::string>{"", "2", "", ""}));
    EXPECT_EQ(Column(grid, Pane::TypeColumn), (std::vector<std::string>{"Цел16", "Вещ64", "Ошибка", ""}));
    // The third name has no prepared value, so its type and value both show the error text; the
    // empty last row shows nothing.
    EXPECT_EQ(Column(grid, Pane::ValueColumn), (std::vector<std::string>{"-4", "2.500000e+00", "Ошибка", ""}));
    for (const int col : {Pane::IndexColumn, Pane::TypeColumn})
        EXPECT_FALSE(grid.Model().IsCellEditable(1, col)) << col;

    // Erasing the name takes the whole row out, and the rows below move up and get new numbers.
    Type(grid, 2, Pane::NameColumn, "");
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"x", "нет такой", ""}));
    EXPECT_EQ(Column(grid, Pane::NumberColumn), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(WatchPaneTest, ValuesAreWrittenOnlyWhileTheProgramStandsAndOnlyWhenTheyFit) {
    debugManager_.values = {{"132:x:1", com::Variant(SHORT(1))}};
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    CVariableView& grid = *pane.GetView(0);
    Type(grid, 1, Pane::NameColumn, "x");
    // Values start out locked, and the cell opens only after the pane is told that values may be
    // edited.
    EXPECT_FALSE(grid.Model().IsCellEditable(1, Pane::ValueColumn));
    pane.EnableValueEditing(true);
    EXPECT_TRUE(grid.Model().IsCellEditable(1, Pane::ValueColumn));
    EXPECT_TRUE(grid.Model().IsCellEditable(2, Pane::ValueColumn));

    // Forgets the reads made while the name was typed, so that the list shows just what the value
    // edits ask.
    debugManager_.asked.clear();
    // x is a 16-bit integer with a top value of 32767, so 70000 does not fit: the cell shows the
    // error and the debug manager is not asked at all.
    Type(grid, 1, Pane::ValueColumn, "70000");
    EXPECT_EQ(grid.Model().GetItemText(1, Pane::ValueColumn), "Ошибка");
    EXPECT_FALSE(grid.GetLastError().empty());
    EXPECT_TRUE(debugManager_.asked.empty());

    Type(grid, 1, Pane::ValueColumn, "12");
    ASSERT_FALSE(debugManager_.asked.empty());
    // The write has to be the first request after the edit; any reads that follow it are left open
    // here.
    EXPECT_EQ(debugManager_.asked.front(), "133:x=2/12");
    // One refresh in all, after typing a name, a refused value and an accepted one.
    EXPECT_EQ(project_.calls, std::vector<std::string>{"refresh"});

    pane.EnableValueEditing(false);
    EXPECT_FALSE(grid.Model().IsCellEditable(1, Pane::ValueColumn));
}

TEST_F(WatchPaneTest, APastedNameKeepsItsBlanksUpToTheLineEnd) {
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    CVariableView& grid = *pane.GetView(0);
    // Paste goes to the focused cell, so the focus is put on the empty name row first.
    grid.Model().SetFocusCell({1, Pane::NameColumn});
    QApplication::clipboard()->setText(QStringLiteral("  мой x\tлишнее\r\nещё"));
    grid.OnCommand(ui::StandardCommandId::EditPaste);
    // Leading blanks are dropped, the blank inside the name stays, and the text ends at the tab;
    // the second line is ignored. A dropped text is cut earlier, at its first blank.
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"мой x", ""}));
}

// Drags a text over the cell's middle and drops it there, as the window's events; whether the drag was taken.
bool DropOnCell(CVariableView& grid, int row, int col, const QString& text) {
    QMimeData data;
    data.setText(text);
    // The cell's rectangle depends on the laid-out grid, so a test has to size and show its pane
    // before calling this.
    const QPoint at = grid.CellRect(row, col).center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &enter);
    // The drag offers copy and move, and counts as taken just when the grid accepts it and settles
    // on a move.
    const bool taken = enter.isAccepted() && enter.dropAction() == Qt::MoveAction;
    // The drop is sent even after a refused drag, so a caller can also check that the grid then
    // stays as it was.
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.viewport(), &drop);
    return taken;
}

TEST_F(WatchPaneTest, ADroppedNameIsANewRowBeforeTheDropCellCutAtItsFirstBlank) {
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    pane.resize(600, 300);
    pane.show();
    CVariableView& grid = *pane.GetView(0);
    Type(grid, 1, Pane::NameColumn, "a");
    Type(grid, 2, Pane::NameColumn, "b");

    // The drop hits row 2, which holds b: the new name goes in above it and b moves to row 3. Of
    // the text, the leading blanks and everything after "мой" are lost.
    EXPECT_TRUE(DropOnCell(grid, 2, Pane::NameColumn, QStringLiteral("  мой x\tлишнее")));
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"a", "мой", "b", ""}));
    EXPECT_EQ(Column(grid, Pane::NumberColumn), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The focus lands on the inserted row, which has taken the row number of the drop cell.
    EXPECT_EQ(grid.Model().GetFocusCell(), ui::CCellID(2, Pane::NameColumn));
    EXPECT_FALSE(grid.Model().IsCellEditable(2, Pane::TypeColumn));
    EXPECT_EQ(grid.Model().GetItemText(2, Pane::TypeColumn), "Ошибка") << "the new row shows its value at once";

    // The empty last row takes a name too; a read-only cell takes none, nor does a blank text.
    EXPECT_TRUE(DropOnCell(grid, 4, Pane::NameColumn, QStringLiteral("c")));
    EXPECT_FALSE(DropOnCell(grid, 1, Pane::TypeColumn, QStringLiteral("d")));
    // The drag is still taken here, since the cell accepts names; the blank text shows its effect
    // at the drop, which adds no row.
    EXPECT_TRUE(DropOnCell(grid, 1, Pane::NameColumn, QStringLiteral("   ")));
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"a", "мой", "b", "c", ""}));
    // Dragging marks the cell under the pointer, and no mark may remain once the drops are done,
    // whether they were taken or not.
    for (int row = 1; row < grid.Model().GetRowCount(); ++row)
        EXPECT_EQ(grid.Model().GetItemState(row, Pane::NameColumn) & ui::CellDropHighlighted, 0u) << row;
}

TEST_F(WatchPaneTest, DeletingSelectedNamesRemovesTheirRows) {
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    CVariableView& grid = *pane.GetView(0);
    // The row to type into is worked out anew for each name, because the empty last row moves down
    // by one each time.
    for (const char* name : {"a", "b", "c", "d"})
        Type(grid, grid.Model().GetRowCount() - 1, Pane::NameColumn, name);
    // The range covers rows 1 and 2 of the name column, so a and b go while c and d move up and
    // are numbered from 1.
    grid.Model().SetSelectedRange({1, Pane::NameColumn, 2, Pane::NameColumn});
    grid.OnCommand(ui::StandardCommandId::EditDeleteSelection);
    EXPECT_EQ(Column(grid, Pane::NameColumn), (std::vector<std::string>{"c", "d", ""}));
    EXPECT_EQ(Column(grid, Pane::NumberColumn), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(WatchPaneTest, AFocusedGridPausesARunningProgramForItsRefresh) {
    CVariableComponent pane(project_, mediator_);
    pane.AddTab("", -1);
    pane.AddTab("", -1);
    pane.show();
    project_.running = true;
    // Makes the first tab's view the current one, so that the check at the end can see it change
    // to the focused one.
    pane.SetCurrentView(pane.GetView(0));
    pane.SetActiveTab(1);
    pane.GetView(1)->setFocus();
    // The focus change and the refresh may need the event loop, so the test waits until both calls
    // have arrived instead of checking at once. The limit is generous and reached only on failure.
    EXPECT_TRUE(QTest::qWaitFor([this] { return project_.calls.size() >= 2; }, 60000));
    // The order matters: the program is paused for the refresh and started again after it.
    EXPECT_EQ(project_.calls, (std::vector<std::string>{"pause", "run"}));
    EXPECT_EQ(pane.GetCurrentView(), pane.GetView(1));
}

TEST_F(WatchPaneTest, TheAutomaticPaneShowsWhatTheDebuggerOffers) {
    // The file asks for one tab, yet the pane makes its three, and the copy of the text serves to
    // show at the end that nothing was written.
    WriteProject("[DEBUG_VARIABLES]\r\nwindow_count=1\r\n");
    const std::string before = ReadProject();
    CAutoVariableComponent pane(project_, mediator_);
    pane.CreateTabs();
    ASSERT_EQ(pane.GetTabCount(), 3);
    EXPECT_EQ(pane.GetTabLabel(0), "авто");
    EXPECT_EQ(pane.GetTabLabel(1), "лок");
    EXPECT_EQ(pane.GetTabLabel(2), "глоб");
    // The base pane would take a second tab with the same label; this one refuses it.
    EXPECT_FALSE(pane.AddTab("лок", -1));

    // The lists hold a repeated name and names with "#" at the start and in the middle, so a, a,
    // #t, b must come out as a, b.
    debugManager_.offered[DebugCommands::InitAutoVarsEnum] = {"a", "a", "#t", "b"};
    debugManager_.offered[DebugCommands::InitLocalVarsEnum] = {"i"};
    debugManager_.offered[DebugCommands::InitGlobalVarsEnum] = {"g", "g#1"};
    EXPECT_TRUE(Send(AutoPaneRequests::RefreshNames));
    EXPECT_EQ(Column(*pane.GetView(0), Pane::NameColumn), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(Column(*pane.GetView(1), Pane::NameColumn), (std::vector<std::string>{"i", ""}));
    EXPECT_EQ(Column(*pane.GetView(2), Pane::NameColumn), (std::vector<std::string>{"g", ""}));
    // The names are the debugger's: none can be typed, not even into the empty last row.
    for (int row = 1; row < pane.GetView(0)->Model().GetRowCount(); ++row)
        EXPECT_FALSE(pane.GetView(0)->Model().IsCellEditable(row, Pane::NameColumn)) << row;
    // Nor dropped in, not even on a value that can be typed.
    pane.EnableValueEditing(true);
    pane.GetView(0)->Model().SetItemText(1, Pane::ValueColumn, "1");
    // The value cell is open for typing at this point, so the refusal comes from the pane's ban on
    // dropped names and not from a read-only cell.
    EXPECT_EQ(pane.GetView(0)->OnDragOver({1, Pane::ValueColumn}, true), ui::DropEffect::None);
    pane.GetView(0)->OnDrop("x");
    EXPECT_EQ(Column(*pane.GetView(0), Pane::NameColumn), (std::vector<std::string>{"a", "b", ""}));

    // The request counts as handled, but the file keeps the bytes it had before.
    EXPECT_TRUE(Send(AutoPaneRequests::SaveLayout));
    EXPECT_EQ(ReadProject(), before);
}

} // namespace
} // namespace studio
