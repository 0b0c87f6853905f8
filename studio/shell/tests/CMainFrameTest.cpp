/*
 * Drives a real main frame through its toolbars, docking panes, menus, combo boxes and side
 * programs, and checks what a user would see. The fixture gives each test a temporary home and a
 * profile, and MakeFrame builds a frame around a project manager that the test keeps steering
 * through session_. Tests change that manager's fields, then usually call SetToolbarMode or
 * UpdateCommands so that the frame takes the new state in. Persistence is tested by closing one
 * frame and making another on the same profile. Side programs are small shell scripts that write
 * down how they were started.
 */
#include "studio/shell/CMainFrame.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/RecentFileList.h"
#include "platform/ui/widgets/HotKeyState.h"
#include "studio/shell/CBar.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/SideProgramLauncher.h"
#include "studio/shell/ZoomableView.h"
#include "studio/shell/dialogs/ShortcutKeys.h"
#include "testing/TemporaryFolder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWidgetAction>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace studio {

namespace {

// A project manager whose debugging session and target the test switches.
class SessionSwitch : public ShellProjectManager {
public:
    // The overrides return plain public fields, so a test changes the answer by assignment.
    // Nothing notifies the frame of it, which is why tests follow with a mode switch or a command
    // update where the commands must catch up.
    bool IsDebugging() const override { return debugging; }
    const VLTargetCode& GetTargetCode() const override { return target; }
    const std::string& GetProjectDbPath() const override { return dbPath; }
    const std::string& GetProjectFolder() const override { return folder; }
    bool IsRemoteDebugging() const override { return remote; }
    int GetRollingOutputMode() const override { return rollingMode; }
    void SetRollingOutputMode(int mode) override { rollingMode = mode; }
    bool debugging = false;
    bool remote = false;
    // The event-protocol item is unchecked at 1 and checked at 2.
    int rollingMode = 1;
    std::string dbPath;
    // The space matters: it shows whether a path built from this folder reaches a started program
    // as a single argument.
    std::string folder = "/data/my project";
    VLTargetCode target{0, 0, 0};
};

// A format-4 platform catalogue with two targets, "РВ 7.11 QNX" and "РВ 8.0 Linux".
void WriteCatalogue(const std::filesystem::path& folder) {
    // The stream below creates the file but not its folders, so these have to exist first.
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "PlatformVEZ.dat", std::ios::binary);
    const auto u8 = [&](std::uint8_t v) { file.put(static_cast<char>(v)); };
    // Numbers go out low byte first, whatever the host's byte order: 0x0102 is written as 02 01.
    // The comma operator fixes the order of the two writes, and u32 builds on it by sending the
    // low half first.
    const auto u16 = [&](std::uint16_t v) { u8(v & 0xFF), u8(v >> 8); };
    const auto u32 = [&](std::uint32_t v) { u16(v & 0xFFFF), u16(v >> 16); };
    // A string is a four-byte length followed by its bytes, with no terminator, so "QNX" takes
    // seven bytes.
    const auto text = [&](const std::string& ansi) { u32(static_cast<std::uint32_t>(ansi.size())), file << ansi; };
    u16(4);
    u32(1), u8(1), text("T");
    // These are two single-byte characters, not UTF-8; the platform box must show them converted,
    // as "РВ".
    u32(1), u8(1), text("\xD0\xC2");
    u32(2), u8(1), text("QNX"), u8(2), text("Linux");
    u32(2), u32(12), text("7.11"), u32(14), text("8.0");
    // Two target records of two 16-bit codes and a version id each. The second, 0x0101, 0x0102 and
    // 14, is the one the platform box test later selects as the project's target.
    u32(2), u16(0x0101), u16(0x0101), u32(12), u16(0x0101), u16(0x0102), u32(14);
    u32(0);
}

// Frames are locals of the test bodies, so they are destroyed before the fixture's home and
// profile that they work with.
class CMainFrameTest : public testing::Test {
protected:
    std::unique_ptr<CMainFrame> MakeFrame() {
        auto manager = std::make_unique<SessionSwitch>();
        // The pointer is taken before the manager is moved into the frame. It is valid only as
        // long as that frame keeps the manager, and another MakeFrame call redirects it to the
        // newer frame's manager.
        session_ = manager.get();
        auto frame = std::make_unique<CMainFrame>(profile_, std::move(manager));
        EXPECT_TRUE(frame->OnCreate());
        frame->show();
        return frame;
    }

    // An empty folder of side programs, which the frame's launcher starts them from.
    std::filesystem::path GiveProgramFolder(CMainFrame& frame) {
        const auto programs = home_ / "programs";
        std::filesystem::create_directories(programs);
        frame.SetSideProgramLauncher(std::make_unique<SideProgramLauncher>(programs.string() + "/"));
        // Refreshing while the folder is still empty makes the side programs' commands start out
        // disabled, which the tests check before they put a program there.
        frame.UpdateCommands();
        return programs;
    }

    // Searches the frame's whole object tree for an action carrying the command id in its data and
    // returns the first match, or null if there is none.
    static const QAction* FindCommand(CMainFrame& frame, std::uint32_t id) {
        for (QAction* action : frame.findChildren<QAction*>()) {
            if (action->data().toUInt() == id) {
                return action;
            }
        }
        return nullptr;
    }

    // The first line a started program wrote into the file, once it is there.
    static std::string WrittenLine(const std::filesystem::path& file) {
        // Polls up to 250 times at 20 ms, about five seconds. The size is checked too because a
        // shell creates the redirected file before the command writes to it. On a timeout the
        // result is an empty string, so the caller's comparison fails instead of hanging.
        for (int i = 0; i < 250 && !(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0); ++i) {
            usleep(20000);
        }
        std::ifstream written(file);
        std::string text;
        std::getline(written, text);
        return text;
    }

    testing_peers::TemporaryHome home_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
    SessionSwitch* session_ = nullptr;
};

TEST_F(CMainFrameTest, ToolbarsStatusBarAndPanes) {
    const auto frame = MakeFrame();
    // The numbers count every action on a toolbar, so separators and combo boxes are included
    // along with the buttons.
    const std::pair<std::uint32_t, int> toolbars[] = {{FrameToolbars::Main, 36},
                                                      {FrameToolbars::Debug, 27},
                                                      // The diagram's automatic order beside its display.
                                                      {FrameToolbars::Elements, 33},
                                                      {FrameToolbars::Translation, 3}};
    for (const auto& [id, entries] : toolbars) {
        QToolBar* toolbar = frame->GetToolbar(id);
        ASSERT_NE(toolbar, nullptr) << id;
        EXPECT_EQ(toolbar->actions().size(), entries) << id;
        EXPECT_FALSE(toolbar->isHidden()) << id;
        EXPECT_EQ(frame->toolBarArea(toolbar), Qt::TopToolBarArea) << id;
    }
    EXPECT_EQ(frame->GetToolbar(FrameToolbars::Main)->windowTitle().toStdString(), "Главная");
    EXPECT_EQ(frame->GetCommand(CommandId::ConfigureTrends)->text().toStdString(), "Конфигурирование трендов");
    EXPECT_EQ(frame->GetCombo(CommandId::ZoomBox)->currentText().toStdString(), "100%");
    EXPECT_EQ(frame->GetCombo(CommandId::ZoomBox)->count(), 7);
    EXPECT_EQ(frame->GetCombo(CommandId::CycleCounterBox)->currentText().toStdString(), "0 : 0");
    EXPECT_EQ(frame->GetCombo(CommandId::CycleTimeBox)->currentText().toStdString(), "0 мс");
    // A long count shows whole.
    const QComboBox* counter = frame->GetCombo(CommandId::CycleCounterBox);
    // The box must fit the sample text in its own font with 20 pixels to spare, so the check holds
    // for whatever font the machine has.
    EXPECT_GE(counter->minimumWidth(), counter->fontMetrics().horizontalAdvance(QStringLiteral("9999 : 9999")) + 20);
    EXPECT_EQ(frame->windowTitle().toStdString(), "ИСР VELMOR");

    // Panes are found by title without regard to case.
    ASSERT_NE(frame->FindDockingBar("окно ВЫВОДА"), nullptr);
    EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Окно переменных")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
    EXPECT_NE(frame->FindDockingBar("Окно проекта"), nullptr);
    EXPECT_EQ(frame->dockWidgetArea(frame->FindDockingBar("Окно вывода")), Qt::BottomDockWidgetArea);
    EXPECT_EQ(frame->dockWidgetArea(frame->FindDockingBar("Окно проекта")), Qt::LeftDockWidgetArea);
    EXPECT_TRUE(frame->GetCommand(CommandId::OutputWindow)->isChecked());
    EXPECT_NE(frame->GetOutputComponent(), nullptr);
}

TEST_F(CMainFrameTest, VariablesPaneOnlyWhileDebugging) {
    const auto frame = MakeFrame();
    CBar* variables = frame->FindDockingBar("Окно переменных");
    // Outside a session neither the direct toggle nor the menu command may open this pane, and the
    // command's check mark must stay clear to match it.
    frame->ToggleDockingBar("Окно переменных");
    EXPECT_TRUE(variables->isHidden());
    frame->GetCommand(CommandId::VariablesWindow)->trigger();
    EXPECT_TRUE(variables->isHidden());
    EXPECT_FALSE(frame->GetCommand(CommandId::VariablesWindow)->isChecked());

    // The session flag and the toolbar mode are separate: the manager reports the first, the call
    // below sets the second. A debugging session needs both.
    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    frame->ToggleDockingBar("Окно переменных");
    EXPECT_FALSE(variables->isHidden());
    EXPECT_TRUE(frame->GetCommand(CommandId::VariablesWindow)->isChecked());

    // Leaving the session: the edit layout comes back and with it the hidden pane.
    session_->debugging = false;
    frame->SetToolbarMode(CMainFrame::EditMode);
    EXPECT_TRUE(variables->isHidden());
}

TEST_F(CMainFrameTest, TheEventProtocolItemSwitchesTheRemoteDebuggersModeAndShowsIt) {
    const auto frame = MakeFrame();
    QAction* item = frame->GetCommand(CommandId::RollingOutputMode);
    session_->debugging = true;
    frame->UpdateCommands();
    // Debugging alone is not enough; the item becomes available only once the session is remote as
    // well.
    EXPECT_FALSE(item->isEnabled());
    session_->remote = true;
    frame->UpdateCommands();
    ASSERT_TRUE(item->isEnabled());
    EXPECT_FALSE(item->isChecked());
    // Triggering has to write the new mode through to the manager and update the check mark at
    // once, without another UpdateCommands call.
    item->trigger();
    EXPECT_EQ(session_->rollingMode, 2);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_EQ(session_->rollingMode, 1);
    EXPECT_FALSE(item->isChecked());
}

TEST_F(CMainFrameTest, EditAndDebugLayoutsPersistApart) {
    {
        // The inner block ends this frame's life before the next one is made, so the second frame
        // has to restore both layouts from what the first one stored.
        const auto frame = MakeFrame();
        // In edit mode the user hides the debug toolbar and the output pane.
        frame->GetToolbar(FrameToolbars::Debug)->hide();
        frame->ToggleDockingBar("Окно вывода");
        session_->debugging = true;
        frame->SetToolbarMode(CMainFrame::DebugMode);
        // The debug layout starts as the first run left it: everything shown.
        EXPECT_FALSE(frame->GetToolbar(FrameToolbars::Debug)->isHidden());
        EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());
        EXPECT_FALSE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
        // This hides a toolbar in debug mode only. The edit layout hid a different one, so a
        // mix-up of the two layouts would show in either direction.
        frame->GetToolbar(FrameToolbars::Elements)->hide();
        frame->ToggleDockingBar("Автоматическое окно переменных");
        session_->debugging = false;
        frame->SetToolbarMode(CMainFrame::EditMode);
        // The edit layout returns as it was left: its own hidden toolbar stays hidden, and the one
        // hidden during debugging is back.
        EXPECT_TRUE(frame->GetToolbar(FrameToolbars::Debug)->isHidden());
        EXPECT_FALSE(frame->GetToolbar(FrameToolbars::Elements)->isHidden());
        EXPECT_TRUE(frame->close());
    }
    const auto frame = MakeFrame();
    EXPECT_TRUE(frame->GetToolbar(FrameToolbars::Debug)->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Окно вывода")->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    EXPECT_FALSE(frame->GetToolbar(FrameToolbars::Debug)->isHidden());
    // The debug changes were made before the switch back to edit mode, so leaving a mode must
    // store its layout as well as closing the frame does.
    EXPECT_TRUE(frame->GetToolbar(FrameToolbars::Elements)->isHidden());
    EXPECT_TRUE(frame->FindDockingBar("Автоматическое окно переменных")->isHidden());
}

// The first session of a fresh home shows the values of the position in the automatic pane, below a diagram that
// keeps at least half the height; the edit mode shows no watch pane.
TEST_F(CMainFrameTest, TheFirstDebuggingSessionShowsTheAutomaticPaneBelowHalfTheHeight) {
    const auto frame = MakeFrame();
    frame->resize(1024, 768);
    frame->show();
    // Lets the pending resize and layout events run, so that the session starts from a settled
    // window.
    QApplication::processEvents();
    const CBar* automatic = frame->FindDockingBar("Автоматическое окно переменных");
    EXPECT_TRUE(automatic->isHidden());
    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    EXPECT_FALSE(automatic->isHidden());
    // Adds up the heights of the visible panes in the bottom area. Panes lying side by side are
    // added as if stacked, which can only make the comparison below stricter.
    const auto paneHeights = [&frame] {
        int height = 0;
        for (CBar* bar : frame->GetDockingBars()) {
            if (bar->isVisible() && frame->dockWidgetArea(bar) == Qt::BottomDockWidgetArea)
                height += bar->height();
        }
        return height;
    };
    // Docking sizes settle through the event loop, so the condition is polled rather than checked
    // once. It asks that the centre get at least half of what the two share: 400 against 300
    // passes, 300 against 400 does not.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame->centralWidget()->height() >= paneHeights(); }))
        << frame->centralWidget()->height() << " below " << paneHeights();
    session_->debugging = false;
    frame->SetToolbarMode(CMainFrame::EditMode);
    EXPECT_TRUE(automatic->isHidden());
}

TEST_F(CMainFrameTest, ShellServicesAnswerDefaultsWithoutAFrame) {
    // Starts from a known state with no frame registered, whatever ran earlier in the process.
    SetMainFrame(nullptr);
    std::string path = "old";
    EXPECT_EQ(GetIdeMode(), IdeModeEdit);
    EXPECT_EQ(GetTargetCodeAsInt64(), 0u);
    // The argument starts out as "old", so the empty result shows that a previous path is not
    // handed back when there is no frame.
    EXPECT_EQ(GetProjectFilePath(path), "");
    EXPECT_EQ(IsRemoteDebugging(), 0);
    EXPECT_EQ(IsPlatformComboFilled(), 0);

    const auto frame = MakeFrame();
    SetMainFrame(frame.get());
    session_->target = {0x0203, 0x0102, 14};
    // The version takes the high 32 bits, the second code the next 16 and the first code the
    // lowest 16: 14, 0x0102 and 0x0203 give 0000000E, 0102, 0203.
    EXPECT_EQ(GetTargetCodeAsInt64(), 0x0000000E'01020203u);
    session_->debugging = true;
    EXPECT_EQ(GetIdeMode(), IdeModeDebug);
    OutputText(COutputComponent::Find, "найдено");
    // Writing to an output tab also brings it to the front.
    EXPECT_EQ(frame->GetOutputComponent()->GetActiveTab(), 2);
    ClearOutput(COutputComponent::Find);
    EXPECT_TRUE(frame->GetOutputComponent()->GetFindView()->toPlainText().isEmpty());
    // Unregisters the frame before it is destroyed at the end of the test, so that no later shell
    // call reaches it.
    SetMainFrame(nullptr);
}

TEST_F(CMainFrameTest, PaneMenuHidesAndForbidsDocking) {
    const auto frame = MakeFrame();
    CBar* output = frame->FindDockingBar("Окно вывода");
    QMenu menu;
    output->FillContextMenu(menu);
    ASSERT_EQ(menu.actions().size(), 2);
    QAction* allowDocking = menu.actions()[0];
    EXPECT_EQ(allowDocking->text().toStdString(), "Allow Docking");
    EXPECT_TRUE(allowDocking->isChecked());
    // Forbidding docking has to do two things: take away every allowed area and lift the pane out
    // of the one it occupies. Without the second it would stay docked where it may no longer be.
    allowDocking->toggle();
    EXPECT_EQ(output->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(output->isFloating());
    // Hiding through the pane's own menu must also clear the check mark of the frame's window
    // command.
    menu.actions()[1]->trigger();
    EXPECT_TRUE(output->isHidden());
    EXPECT_FALSE(frame->GetCommand(CommandId::OutputWindow)->isChecked());
}

TEST_F(CMainFrameTest, PlatformBoxShowsTheProjectsPlatform) {
    // This frame is made before the catalogue exists, so its box stays empty, with no selection,
    // and disabled.
    const auto empty = MakeFrame();
    EXPECT_EQ(empty->GetCombo(CommandId::PlatformBox)->count(), 0);
    EXPECT_EQ(empty->GetCombo(CommandId::PlatformBox)->currentIndex(), -1);
    EXPECT_FALSE(empty->GetCombo(CommandId::PlatformBox)->isEnabled());

    WriteCatalogue(home_ / "SPC TAMO" / "Tamoplex");
    // From here session_ belongs to this second frame, although the first one is still alive.
    const auto frame = MakeFrame();
    QComboBox* box = frame->GetCombo(CommandId::PlatformBox);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1).toStdString(), "РВ 8.0 Linux");
    // A project platform the catalogue lacks shows the first one.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_TRUE(session_->IsPlatformComboFilled());
    // Equals the catalogue's second record in all three parts, so the box must move from index 0
    // to index 1.
    session_->target = {0x0101, 0x0102, 14};
    frame->UpdatePlatformComboItems();
    EXPECT_EQ(box->currentIndex(), 1);
    // Updating again must not append the platforms a second time.
    EXPECT_EQ(box->count(), 2);
}

// What a menu item or a button of the command shows: the picture of the IDE's set (the theme's, with ours as
// its fallback, for a standard action), the command's tool tip and its status-bar prompt.
void ExpectDressed(const QAction& action, std::uint32_t id) {
    // The checks run inside loops over many commands, so the id is attached to every failure
    // reported from here.
    SCOPED_TRACE(id);
    const FrameCommand* command = FindCommand(id);
    ASSERT_NE(command, nullptr);
    // A failed assertion returns from this function only; the calling test goes on to its next
    // command.
    ASSERT_NE(command->picture, nullptr);
    const QString pictogram = QString::fromUtf8(command->picture);
    ASSERT_TRUE(ui::HasPictogram(pictogram));
    const QIcon expected = command->theme != nullptr ? ui::ThemedPictogram(QString::fromUtf8(command->theme), pictogram)
                                                     : ui::Pictogram(pictogram);
    // Icons have no comparison of their own, so both are drawn at the same size and the images
    // compared.
    const QImage shown = action.icon().pixmap(24).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown, expected.pixmap(24).toImage());
    EXPECT_EQ(action.toolTip().toStdString(), CommandTip(id));
    EXPECT_FALSE(action.statusTip().isEmpty());
    EXPECT_EQ(action.statusTip().toStdString(), CommandPrompt(id));
}

// Every command of the four default toolbars and of the menus: no button without its own picture and words.
TEST_F(CMainFrameTest, EveryCommandShowsItsPictureTipAndPrompt) {
    const auto frame = MakeFrame();
    int buttons = 0;
    int boxes = 0;
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        for (QAction* action : frame->GetToolbar(definition.id)->actions()) {
            const std::uint32_t id = action->data().toUInt();
            if (action->isSeparator()) {
                continue;
            }
            // A box sits on the toolbar inside a widget action, so its tip and prompt are read
            // from the box itself and no picture is expected.
            if (QComboBox* box = frame->GetCombo(id); box != nullptr && qobject_cast<QWidgetAction*>(action)) {
                EXPECT_EQ(box->toolTip().toStdString(), CommandTip(id)) << id;
                EXPECT_FALSE(box->statusTip().isEmpty()) << id;
                ++boxes;
                continue;
            }
            ExpectDressed(*action, id);
            ++buttons;
        }
    }
    // Together 84 entries. The four toolbars hold 36 + 27 + 33 + 3 = 99 actions, so the other 15
    // are separators.
    EXPECT_EQ(buttons, 79);
    EXPECT_EQ(boxes, 5);
    int items = 0;
    for (QAction* menu : frame->menuBar()->actions()) {
        // Looks one level down only: entries inside submenus are not visited.
        for (QAction* action : menu->menu()->actions()) {
            if (FindFrameCommand(action->data().toUInt()) != nullptr && !action->isSeparator()) {
                ExpectDressed(*action, action->data().toUInt());
                ++items;
            }
        }
    }
    // Ties the menus to the command table, so adding a command to one of them without the other
    // makes the numbers differ.
    EXPECT_EQ(items, static_cast<int>(FrameCommandList().size()));
}

} // namespace

// The librarian needs no project: it starts with no arguments once its program is in the folder.
TEST_F(CMainFrameTest, LibrarianStartsFromTheToolsMenuWithoutAProject) {
    auto frame = MakeFrame();
    const auto programs = GiveProgramFolder(*frame);
    const QAction* librarian = FindCommand(*frame, CommandId::EditLibraries);
    ASSERT_NE(librarian, nullptr);
    EXPECT_FALSE(librarian->isEnabled());
    const auto script = programs / "shelfdesk";
    // The script writes "started" and then each argument, each closed by a bar, into a file named
    // after itself. With no arguments that gives "started|"; an argument x would give
    // "started|x|". The temporary stream closes at the end of the statement, so the script is
    // complete before it is made executable.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' started \"$@\" > \"$0.args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    // Nobody asks for a command update here. The wait runs the event loop, in which the frame has
    // to notice the new program by itself.
    EXPECT_TRUE(QTest::qWaitFor([librarian] { return librarian->isEnabled(); }));
    frame->ExecuteCommand(CommandId::EditLibraries);
    EXPECT_EQ(WrittenLine(programs / "shelfdesk.args"), "started|");
    frame->GetSideProgramLauncher().CloseAll();
}

// A side program that ends while the IDE goes on leaves no zombie behind.
TEST_F(CMainFrameTest, AnEndedSideProgramIsCollected) {
    auto frame = MakeFrame();
    const auto programs = GiveProgramFolder(*frame);
    const QAction* librarian = FindCommand(*frame, CommandId::EditLibraries);
    const auto script = programs / "shelfdesk";
    // $$ is the shell's own process id, which the test uses to follow the program after it has
    // ended.
    std::ofstream(script) << "#!/bin/sh\necho $$ > \"$0.args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ASSERT_TRUE(QTest::qWaitFor([librarian] { return librarian->isEnabled(); }));
    frame->ExecuteCommand(CommandId::EditLibraries);
    const std::string process = WrittenLine(programs / "shelfdesk.args");
    // An empty id would turn the path below into "/proc/", which always exists, and the wait would
    // fail for the wrong reason.
    ASSERT_FALSE(process.empty());
    // An ended process keeps its /proc entry until its parent collects it. The entry disappearing
    // therefore shows both that the program ended and that the IDE collected it.
    EXPECT_TRUE(QTest::qWaitFor([&process] { return !std::filesystem::exists("/proc/" + process); }, 5000));
}

// The controller-database editor starts from the folder given, with the project's database folder as one
// argument, a relative one taken from the project's folder; a missing editor disables its command and a failed start
// says so.
TEST_F(CMainFrameTest, ControllerDatabaseEditorStartsWithTheFolderAsOneArgument) {
    auto frame = MakeFrame();
    const auto programs = GiveProgramFolder(*frame);
    const QAction* editor = FindCommand(*frame, CommandId::EditControllerDb);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->isEnabled());
    ui::ScriptedMessageService messages;
    // Messages are recorded in the local object instead of being shown, so a failed start does not
    // stop the test at a dialog.
    ui::SetMessageService(&messages);
    // A relative path: joined to the manager's folder it becomes "/data/my project/db".
    session_->dbPath = "db";
    // A file that is there but cannot run enables the command, and its start fails.
    const auto script = programs / "stationbase";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_read);
    // The frame learns of the new program as it lands in the folder, with no command update asked for.
    EXPECT_TRUE(QTest::qWaitFor([editor] { return editor->isEnabled(); }));
    frame->ExecuteCommand(CommandId::EditControllerDb);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Не удаётся запустить редактор БД контроллера");
    EXPECT_EQ(messages.shown[0].caption, "ИСР VELMOR");

    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    frame->ExecuteCommand(CommandId::EditControllerDb);
    // The single bar at the end proves one argument. Split at the space, the line would read
    // "/data/my|project/db|".
    EXPECT_EQ(WrittenLine(programs / "stationbase.args"), "/data/my project/db|");
    // Still the one message from the failed start, so the successful one reported nothing.
    EXPECT_EQ(messages.shown.size(), 1u);
    frame->GetSideProgramLauncher().CloseAll();
    // The service is a local object, so it has to be unregistered before the test ends and
    // destroys it.
    ui::SetMessageService(nullptr);
}

namespace {

// The view of an open program window, as far as the zoom box sees it.
class ProgramView : public QWidget, public ZoomableView {
public:
    // The tests pass 16 for a view the zoom box acts on and 32 for one that leaves the box
    // disabled.
    explicit ProgramView(int kind) : kind_(kind) {}
    int GetFileKind() const override { return kind_; }
    // Accepts every index, keeps it as the current zoom and records the request, so a test can
    // tell what the frame asked for from a zoom assigned directly.
    bool SetZoomIndex(int index) override {
        zooms.push_back(index);
        zoom = index;
        return true;
    }
    int GetZoomIndex() const override { return zoom; }
    std::vector<int> zooms;
    int zoom = ZoomableView::DefaultZoom;

private:
    int kind_;
};

// Gives one text per zoom box, with " disabled" added where it applies, so a single comparison
// covers the number of boxes, their values and their state.
std::vector<std::string> ZoomTexts(const CMainFrame& frame) {
    std::vector<std::string> texts;
    for (const QComboBox* box : frame.GetCombos(CommandId::ZoomBox)) {
        texts.push_back(box->currentText().toStdString() + (box->isEnabled() ? "" : " disabled"));
    }
    return texts;
}

} // namespace

TEST_F(CMainFrameTest, ZoomBoxActsOnTheActiveDiagramOnly) {
    const auto frame = MakeFrame();
    auto* workbook = qobject_cast<QMdiArea*>(frame->centralWidget());
    ASSERT_NE(workbook, nullptr);
    EXPECT_EQ(ZoomTexts(*frame), std::vector<std::string>{"100% disabled"});

    // The views are created without an owner; adding them to the workbook hands them over, so the
    // test must not delete them.
    auto* diagram = new ProgramView(16);
    auto* text = new ProgramView(32);
    QMdiSubWindow* diagramWindow = workbook->addSubWindow(diagram);
    QMdiSubWindow* textWindow = workbook->addSubWindow(text);
    diagramWindow->show();
    textWindow->show();
    const struct {
        QMdiSubWindow* active;
        const char* expected;
    } cases[] = {{textWindow, "100% disabled"}, {diagramWindow, "100%"}};
    for (const auto& c : cases) {
        workbook->setActiveSubWindow(c.active);
        frame->UpdateCommands();
        EXPECT_EQ(ZoomTexts(*frame), std::vector<std::string>{c.expected});
    }

    // A second zoom box on another toolbar follows the first.
    ASSERT_TRUE(frame->GetToolbarCustomization().InsertButton(FrameToolbars::Translation, 3, CommandId::ZoomBox));
    frame->ApplyToolbarCustomization();
    EXPECT_EQ(ZoomTexts(*frame), (std::vector<std::string>{"100%", "100%"}));
    // Emitting the signal does not change the box's own selection. Both boxes can show "200%", the
    // last of the seven entries, only if the frame passes the index on.
    frame->GetCombos(CommandId::ZoomBox).back()->activated(6);
    EXPECT_EQ(ZoomTexts(*frame), (std::vector<std::string>{"200%", "200%"}));
    EXPECT_EQ(diagram->zooms, std::vector<int>{6});
    EXPECT_TRUE(text->zooms.empty());
    // The view reports its own zoom changes back to every box.
    frame->SelectZoomComboItem(0);
    EXPECT_EQ(ZoomTexts(*frame), (std::vector<std::string>{"25%", "25%"}));

    // Each diagram keeps its zoom: the boxes show the one of the window that becomes active.
    auto* other = new ProgramView(16);
    // Assigned directly, so this diagram has a zoom of its own before the frame ever asks it for
    // one.
    other->zoom = 5;
    QMdiSubWindow* otherWindow = workbook->addSubWindow(other);
    otherWindow->show();
    workbook->setActiveSubWindow(otherWindow);
    frame->UpdateCommands();
    EXPECT_EQ(ZoomTexts(*frame), (std::vector<std::string>{"150%", "150%"}));
    workbook->setActiveSubWindow(diagramWindow);
    frame->UpdateCommands();
    // SelectZoomComboItem(0) changed the boxes but not the view, so this diagram still has index 6
    // and brings "200%" back.
    EXPECT_EQ(ZoomTexts(*frame), (std::vector<std::string>{"200%", "200%"}));
}

// The caret's place stays in the status bar only while the window of the view that gave it is the active one.
TEST_F(CMainFrameTest, TheLinePaneIsEmptyWithoutItsViewsWindowActive) {
    const auto frame = MakeFrame();
    auto* workbook = qobject_cast<QMdiArea*>(frame->centralWidget());
    ASSERT_NE(workbook, nullptr);
    auto* text = new ProgramView(32);
    auto* diagram = new ProgramView(16);
    QMdiSubWindow* textWindow = workbook->addSubWindow(text);
    QMdiSubWindow* diagramWindow = workbook->addSubWindow(diagram);
    textWindow->show();
    diagramWindow->show();
    const QString caret = QStringLiteral("Стр 3, Кол 7");
    const struct {
        QMdiSubWindow* active;
        bool shown;
    } cases[] = {{textWindow, true}, {diagramWindow, false}, {nullptr, false}};
    for (const auto& c : cases) {
        // Each case first activates the text window again, because the previous case may have left
        // another one or none active.
        workbook->setActiveSubWindow(textWindow);
        frame->SetLinePaneText(caret.toStdString(), text);
        // A null pointer leaves no window active, which must empty the pane just as switching to
        // another window does.
        workbook->setActiveSubWindow(c.active);
        EXPECT_EQ(frame->GetLinePaneText(), c.shown ? caret : QString()) << (c.active == textWindow);
    }
    workbook->setActiveSubWindow(textWindow);
    frame->SetLinePaneText(caret.toStdString(), text);
    // With every window closed there is none active, so the caret's place has to go as well.
    workbook->closeAllSubWindows();
    EXPECT_EQ(frame->GetLinePaneText(), QString());
}

// On a small screen the document area keeps the priority: the output window gives up its room first, and stays.
TEST_F(CMainFrameTest, OnASmallScreenTheDocumentsKeepMostOfTheRoom) {
    const auto frame = MakeFrame();
    const QWidget* documents = frame->centralWidget();
    const CBar* output = frame->FindDockingBar("Окно вывода");
    ASSERT_NE(output, nullptr);
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        frame->resize(size);
        // The new size reaches the panes through the event loop, so the heights are read only
        // after it has run.
        QApplication::processEvents();
        // The documents get at least two thirds of what they share with the output pane: a pane
        // 150 high needs 300 above it. The next check stops the pane from being squeezed below its
        // own minimum.
        EXPECT_GE(documents->height(), 2 * output->height()) << size.width();
        EXPECT_GE(output->height(), output->minimumSizeHint().height()) << size.width();
        EXPECT_TRUE(output->isVisible()) << size.width();
    }
}

TEST_F(CMainFrameTest, CustomisedToolbarsAreKeptPerMode) {
    {
        const auto frame = MakeFrame();
        ToolbarCustomization& toolbars = frame->GetToolbarCustomization();
        // Each position equals the toolbar's current length, so the three insertions append: 3 + 3
        // = 6 entries. Removing one button from the main toolbar takes it from 36 to 35.
        ASSERT_TRUE(toolbars.InsertButton(FrameToolbars::Translation, 3, 0));
        ASSERT_TRUE(toolbars.InsertButton(FrameToolbars::Translation, 4, CommandId::CycleTimeBox));
        ASSERT_TRUE(toolbars.InsertButton(FrameToolbars::Translation, 5, CommandId::CheckDictionaries));
        ASSERT_TRUE(toolbars.RemoveButton(FrameToolbars::Main, 0));
        frame->ApplyToolbarCustomization();
        EXPECT_EQ(frame->GetToolbar(FrameToolbars::Translation)->actions().size(), 6);
        EXPECT_EQ(frame->GetToolbar(FrameToolbars::Main)->actions().size(), 35);
        // A box added by the user shows what the others show, and every one of them changes together.
        ASSERT_EQ(frame->GetCombos(CommandId::CycleTimeBox).size(), 2u);
        // One call has to reach every box of the command, including the one the user added.
        frame->ShowCycleTimeCombo(250);
        for (const QComboBox* box : frame->GetCombos(CommandId::CycleTimeBox)) {
            EXPECT_EQ(box->currentText().toStdString(), "250 мс");
        }
        // A menu command on a toolbar carries out the menu's command.
        QAction* check = frame->GetToolbar(FrameToolbars::Translation)->actions().back();
        EXPECT_EQ(check->text().toStdString(), "Проверить словари");
        EXPECT_EQ(check->data().toUInt(), 35042u);
        EXPECT_TRUE(frame->close());
    }
    const auto frame = MakeFrame();
    EXPECT_EQ(frame->GetToolbar(FrameToolbars::Translation)->actions().size(), 6);
    EXPECT_EQ(frame->GetCombos(CommandId::CycleTimeBox).size(), 2u);
    // The debug layout was stored before the user changed the toolbars.
    session_->debugging = true;
    frame->SetToolbarMode(CMainFrame::DebugMode);
    // Toolbar contents are kept per mode: the changes were made in edit mode, so debug mode still
    // has the original 3 and 36 entries and a single cycle-time box.
    EXPECT_EQ(frame->GetToolbar(FrameToolbars::Translation)->actions().size(), 3);
    EXPECT_EQ(frame->GetToolbar(FrameToolbars::Main)->actions().size(), 36);
    EXPECT_EQ(frame->GetCombos(CommandId::CycleTimeBox).size(), 1u);
}

TEST_F(CMainFrameTest, ShortcutsOfTheMenusAreReadAndReplaced) {
    const auto frame = MakeFrame();
    // Reads a fresh table from the frame on each call, so the result is what the menus hold now,
    // not the copy being edited. Several shortcuts are joined by commas, and none gives an empty
    // string.
    const auto keysOf = [&](std::uint32_t command) {
        QStringList keys;
        const ShortcutTable table = CurrentShortcuts(*frame);
        for (const int index : table.IndexesOf(command)) {
            keys.append(ShortcutSequence(table.Entries()[index]).toString());
        }
        return keys.join(',');
    };
    EXPECT_EQ(keysOf(CommandId::FileNew), "Ctrl+N");
    EXPECT_EQ(keysOf(CommandId::StopDebugging), "Ctrl+Shift+F5");
    EXPECT_EQ(keysOf(CommandId::NewProject), "");
    // This is a working copy: removing and assigning shortcuts has no effect on the menus until
    // ApplyShortcuts.
    ShortcutTable shortcuts = CurrentShortcuts(*frame);
    // Taking the first index needs at least one shortcut, which the "Ctrl+N" check above has
    // established.
    shortcuts.Remove(shortcuts.IndexesOf(CommandId::FileNew).front());
    shortcuts.Assign(ui::HotKeyState::Ctrl | ui::HotKeyState::Alt, Qt::Key_N, CommandId::NewProject);
    ApplyShortcuts(*frame, shortcuts);
    EXPECT_EQ(keysOf(CommandId::FileNew), "");
    EXPECT_EQ(keysOf(CommandId::NewProject), "Ctrl+Alt+N");
    // A command that was not edited keeps its shortcut when the whole table is applied.
    EXPECT_EQ(keysOf(CommandId::StopDebugging), "Ctrl+Shift+F5");
}

TEST_F(CMainFrameTest, FileMenuEndsWithTheRecentProjects) {
    const auto frame = MakeFrame();
    QMenu* file = nullptr;
    for (QAction* menu : frame->menuBar()->actions()) {
        if (menu->text() == QStringLiteral("Файл")) {
            file = menu->menu();
        }
    }
    ASSERT_NE(file, nullptr);
    // Counted before the list is attached, so the checks below do not depend on how many fixed
    // commands the menu has.
    const qsizetype plain = file->actions().size();
    ui::RecentFileList recent(profile_, 4);
    frame->SetRecentFileList(recent);
    // An empty list adds nothing, not even a separator.
    EXPECT_EQ(file->actions().size(), plain);
    recent.Add("/p/a.fbp");
    recent.Add("/p/b.fbp");
    // The list is filled after it was attached, so the menu has to be told to rebuild its entries.
    frame->UpdateRecentFileMenu();
    // One separator and two projects. The project added last comes first, so /p/b.fbp gets number
    // 1.
    ASSERT_EQ(file->actions().size(), plain + 3);
    EXPECT_TRUE(file->actions()[plain]->isSeparator());
    EXPECT_EQ(file->actions()[plain + 1]->text().toStdString(), "&1 /p/b.fbp");
    EXPECT_EQ(file->actions()[plain + 2]->text().toStdString(), "&2 /p/a.fbp");
    EXPECT_EQ(file->actions()[plain + 2]->data().toUInt(), 0xE111u);
    // The stand-in project manager opens nothing.
    EXPECT_FALSE(frame->OpenProjectByPath("/p/a.fbp"));
}

} // namespace studio
