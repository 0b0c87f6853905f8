/*
 * Runs the whole application object through start, use and exit, and checks the results through
 * its main frame, profile and recorded messages. Stored state is written to the profile before the
 * application is built, so that InitInstance finds it. Printers, the project manager and the
 * debugging wing are replaced by small fakes passed in or plugged in beforehand. Where a test
 * closes the frame, it does so before ExitInstance, whose result of 0 marks a normal end.
 */
#include "studio/shell/CEditorApp.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/HotKeyState.h"
#include "studio/shell/CBar.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/DebuggingWing.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/dialogs/ShortcutKeys.h"
#include "studio/shell/tests/IdeInstanceTest.h"
#include "testing/TemporaryFolder.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace studio {

namespace {

using CEditorAppTest = IdeInstanceTest;

TEST_F(CEditorAppTest, SecondInstanceIsRefusedWithoutTouchingTheFirst) {
    CEditorApp first;
    ASSERT_TRUE(first.InitInstance());
    CMainFrame* frame = first.GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(messages_.shown.empty());
    // The default of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(first.GetProfile().GetProfileInt("DB_COMMON", "FileNotFound", -1), 0);

    {
        // The scope destroys the refused application before the checks below, so they also show
        // that its end leaves the first one's window alone.
        CEditorApp second;
        EXPECT_FALSE(second.InitInstance());
        // A refused application is still asked to exit, and answers 1 where one that ran answers
        // 0.
        EXPECT_EQ(second.ExitInstance(), 1);
    }
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Внимание!\n Приложение уже запущено.");
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->FindDockingBar("Окно вывода")->isHidden());

    // The time covers both closing the window and leaving the application, so a shutdown that
    // drags on fails the test.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(first.ExitInstance(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));

    // Once the first has ended, a new start is let in.
    CEditorApp third;
    EXPECT_TRUE(third.InitInstance());
    EXPECT_EQ(third.ExitInstance(), 0);
}

// A system with the printers the test names.
class FakeCatalog : public PrinterCatalog {
public:
    explicit FakeCatalog(std::string printer) : printer_(std::move(printer)) {}
    std::string DefaultPrinter() const override { return printer_; }
    // An empty name means a system without printers; without the first condition it would match
    // itself and count as installed.
    bool IsInstalled(const std::string& printer) const override { return !printer.empty() && printer == printer_; }

private:
    std::string printer_;
};

// Reads the list as the user sees it, from the File menu, with the numbered prefix included.
// Recent files are recognised by command ids 0xE110 to 0xE11F, room for 16 entries; an action
// without a numeric id reads as 0 and is skipped.
std::vector<std::string> RecentEntries(const CMainFrame& frame) {
    std::vector<std::string> entries;
    for (QAction* menu : frame.menuBar()->actions()) {
        if (menu->text() != QStringLiteral("Файл")) {
            continue;
        }
        for (QAction* entry : menu->menu()->actions()) {
            if (entry->data().toUInt() >= 0xE110 && entry->data().toUInt() <= 0xE11F) {
                entries.push_back(entry->text().toStdString());
            }
        }
    }
    return entries;
}

TEST_F(CEditorAppTest, RecentProjectThatDoesNotOpenLeavesTheList) {
    {
        ui::ApplicationProfile profile(CEditorApp::RegistryKey);
        profile.WriteProfileString("Recent File List", "File1", "/p/a.fbp");
        profile.WriteProfileString("Recent File List", "File2", "/p/gone.fbp");
    }
    CEditorApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    EXPECT_EQ(RecentEntries(*frame), (std::vector<std::string>{"&1 /p/a.fbp", "&2 /p/gone.fbp"}));
    // 0xE110 is the first entry, so 0xE111 asks for the second, /p/gone.fbp. The command counts as
    // handled although the project does not open.
    EXPECT_TRUE(frame->ExecuteCommand(0xE111));
    EXPECT_EQ(RecentEntries(*frame), std::vector<std::string>{"&1 /p/a.fbp"});
    // Getting the default back shows that the entry is gone from the profile too, not only from
    // the menu.
    EXPECT_EQ(app.GetProfile().GetProfileString("Recent File List", "File2", "none"), "none");
    app.AddToRecentFileList("/p/new.fbp");
    // A new project goes to the front and pushes the others down, so a.fbp moves from 1 to 2.
    EXPECT_EQ(RecentEntries(*frame), (std::vector<std::string>{"&1 /p/new.fbp", "&2 /p/a.fbp"}));
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// Opens only the project "/p/b.fbp".
class OneProject : public ShellProjectManager {
public:
    bool OpenProject(const std::string& path) override { return path == "/p/b.fbp"; }
};

TEST_F(CEditorAppTest, ProjectOnTheCommandLineOpensAndBecomesRecent) {
    // The second argument is a factory through which the application obtains its project manager,
    // here the one that opens a single path.
    CEditorApp app(std::make_unique<FakeCatalog>(""),
                   [](CEditorApp&) -> std::unique_ptr<ShellProjectManager> { return std::make_unique<OneProject>(); });
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.GetMainFrame();
    // A path that fails to open must not enter the recent list, which is therefore still empty.
    EXPECT_FALSE(app.OpenProjectFromCommandLine("/p/none.fbp"));
    EXPECT_TRUE(RecentEntries(*frame).empty());
    EXPECT_TRUE(app.OpenProjectFromCommandLine("/p/b.fbp"));
    EXPECT_EQ(RecentEntries(*frame), std::vector<std::string>{"&1 /p/b.fbp"});
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(CEditorAppTest, StartUpLoadsTheUsersShortcutsAndChoosesThePrinter) {
    {
        ui::ApplicationProfile profile(CEditorApp::RegistryKey);
        // The stored table holds this one shortcut and replaces the defaults as a whole, which is
        // why FileNew has none further down.
        SaveShortcuts(profile, ShortcutTable({{ui::HotKeyState::Ctrl | ui::HotKeyState::Alt, Qt::Key_T,
                                               CommandId::TranslateFile}}));
    }
    CEditorApp app(std::make_unique<FakeCatalog>("Office"));
    ASSERT_TRUE(app.InitInstance());
    const ShortcutTable inForce = CurrentShortcuts(*app.GetMainFrame());
    ASSERT_EQ(inForce.IndexesOf(CommandId::TranslateFile).size(), 1u);
    EXPECT_EQ(ShortcutSequence(inForce.Entries()[inForce.IndexesOf(CommandId::TranslateFile).front()]).toString(),
              "Ctrl+Alt+T");
    EXPECT_TRUE(inForce.IndexesOf(CommandId::FileNew).empty());
    EXPECT_EQ(app.GetPrinterDefaults().GetSelectedPrinter(), "Office");
    PrintDialogRecord record;
    EXPECT_TRUE(app.GetPrinterDeviceDefaults(record));
    // The catalog's default printer has become the selected one without any dialog.
    EXPECT_EQ(record.deviceName, "Office");
    // Page setup and printing in the frame start from this choice, and a printer chosen there is kept in it.
    EXPECT_EQ(&app.GetMainFrame()->GetPrinterDefaults(), &app.GetPrinterDefaults());

    // The application's own commands: print setup always enabled, the framework's help ignored.
    ui::CommandState state;
    // The results of both calls tell whether the application handles the command, which is
    // separate from whether the command is enabled.
    EXPECT_TRUE(app.OnUpdateCommand(CommandId::PageSetup, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_TRUE(app.OnCommand(CommandId::Help));
    // Translating a file is not among the application's own commands, so it is reported as not
    // handled.
    EXPECT_FALSE(app.OnCommand(CommandId::TranslateFile));
    EXPECT_TRUE(app.GetMainFrame()->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(CEditorAppTest, WithoutStoredShortcutsOrPrintersTheDefaultsStay) {
    CEditorApp app(std::make_unique<FakeCatalog>(""));
    ASSERT_TRUE(app.InitInstance());
    const ShortcutTable inForce = CurrentShortcuts(*app.GetMainFrame());
    ASSERT_EQ(inForce.IndexesOf(CommandId::FileNew).size(), 1u);
    EXPECT_EQ(ShortcutSequence(inForce.Entries()[inForce.IndexesOf(CommandId::FileNew).front()]).toString(), "Ctrl+N");
    // Starts with a name in it, so that the check below proves the call clears the field rather
    // than leaving it untouched.
    PrintDialogRecord record{"stale"};
    EXPECT_FALSE(app.GetPrinterDeviceDefaults(record));
    EXPECT_EQ(record.deviceName, "");
    EXPECT_TRUE(app.GetMainFrame()->close());
    EXPECT_EQ(app.ExitInstance(), 0);
}

// What the shell asked of a debugging wing.
struct WingCalls {
    // The fakes and the factories below count into one shared record by reference, so it has to
    // outlive the application that owns them.
    int threadsStarted = 0;
    int threadsStopped = 0;
    int tabsRemoved = 0;
};

class RecordingThread : public DebuggerThreadControl {
public:
    explicit RecordingThread(WingCalls& calls) : calls_(calls) {}
    // Reports success at once without using the time allowed, so exit is not delayed.
    bool Stop(std::chrono::milliseconds) override {
        ++calls_.threadsStopped;
        return true;
    }

private:
    WingCalls& calls_;
};

// Only the removal of tabs is counted; the other calls are accepted and do nothing.
class RecordingPanes : public WatchPanes {
public:
    explicit RecordingPanes(WingCalls& calls) : calls_(calls) {}
    void RemoveAllTabs() override { ++calls_.tabsRemoved; }
    void Load() override {}
    void Save() override {}
    void EnableValueEditing(bool) override {}

private:
    WingCalls& calls_;
};

TEST_F(CEditorAppTest, ThePluggedDebuggingWingRunsItsThreadAndDocksItsPanes) {
    WingCalls calls;
    // Plugged in before the application is built, because InitInstance starts the thread and has
    // the panes created.
    PlugInDebuggingWing({[&calls]() -> std::unique_ptr<DebuggerThreadControl> {
                             ++calls.threadsStarted;
                             return std::make_unique<RecordingThread>(calls);
                         },
                         [&calls](ShellProjectManager&, QDockWidget& variablesBar, QDockWidget& autoVariablesBar,
                                  WatchTabNamer) -> std::unique_ptr<WatchPanes> {
                             // The two labels carry different texts, so the checks below would
                             // notice if the bars were passed in the wrong order. Each dock widget
                             // takes ownership of its label.
                             variablesBar.setWidget(new QLabel(QStringLiteral("watch")));
                             autoVariablesBar.setWidget(new QLabel(QStringLiteral("auto")));
                             return std::make_unique<RecordingPanes>(calls);
                         }});
    {
        CEditorApp app(std::make_unique<FakeCatalog>(""));
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(calls.threadsStarted, 1);
        CMainFrame* frame = app.GetMainFrame();
        EXPECT_NE(frame->GetWatchPanes(), nullptr);
        const auto* watch = qobject_cast<QLabel*>(frame->FindDockingBar(ShellTexts::VariablesWindow)->widget());
        const auto* automatic = qobject_cast<QLabel*>(frame->FindDockingBar(ShellTexts::AutoVariablesWindow)->widget());
        ASSERT_NE(watch, nullptr);
        ASSERT_NE(automatic, nullptr);
        EXPECT_EQ(watch->text(), QStringLiteral("watch"));
        EXPECT_EQ(automatic->text(), QStringLiteral("auto"));
        EXPECT_TRUE(frame->close());
        // Closing the frame removes the tabs, and this is checked before ExitInstance so that exit
        // cannot be what did it.
        EXPECT_EQ(calls.tabsRemoved, 1);
        EXPECT_EQ(app.ExitInstance(), 0);
        // The thread has been stopped exactly once by the time ExitInstance returns.
        EXPECT_EQ(calls.threadsStopped, 1);
    }
    // The wing is registered outside any application object and its factories refer to the local
    // counters, so it has to be cleared before this test ends. An empty wing does that and also
    // sets up the second half.
    PlugInDebuggingWing({});

    // Without the wing the application starts no thread and the watch bars stay empty.
    CEditorApp app(std::make_unique<FakeCatalog>(""));
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.GetMainFrame()->GetWatchPanes(), nullptr);
    EXPECT_EQ(app.GetMainFrame()->FindDockingBar(ShellTexts::VariablesWindow)->widget(), nullptr);
    EXPECT_TRUE(app.GetMainFrame()->close());
    EXPECT_EQ(app.ExitInstance(), 0);
    // Still 1 from the first application: the second start did not reach the old factory.
    EXPECT_EQ(calls.threadsStarted, 1);
}

} // namespace

} // namespace studio
