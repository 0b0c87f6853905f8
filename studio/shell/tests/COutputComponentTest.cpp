/*
 * Drives the output window through its public calls and reads back what its four text views, tab
 * bar and context menus show. Text goes in with a flag word that picks the tab; a line added with
 * a file and an error record also leaves an entry in the translation or find view, and jumps and
 * the jump menu item depend on such entries. Jumps go through the frame set by SetMainFrame, so
 * the jump test sets two globals, the frame and the message service, and puts both back to null.
 * One test sends the add and clear requests as mediator messages from a second thread while the
 * main thread keeps running its event loop.
 */
#include "studio/shell/COutputComponent.h"

#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/COutputTabWindow.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/mediator/Mediator.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace studio {

namespace {

// The view's text as UTF-8, so it compares with the Cyrillic literals. Added text gets a line
// break of its own, which is why "x" is expected back as "x\n".
std::string Text(const QPlainTextEdit& view) {
    return view.toPlainText().toStdString();
}

// One row of the flag table: the flags passed to AddText, the tab expected to be active afterwards
// and the full text expected in each of the four views.
struct TabCase {
    std::int32_t flags;
    int activeTab;
    const char* translation;
    const char* debug;
    const char* find;
    const char* journal;
};

TEST(COutputComponentTest, FlagsChooseTheTab) {
    // In these rows the lowest set bit of 1, 2, 4 and 8 wins and the text goes to one view: 3
    // lands in translation, 6 in debug. The extra bit in 0x101 does not disturb the choice. Flags
    // 0 and 0x10 name no tab, so the text is dropped, yet tab 0 still becomes active.
    const TabCase cases[] = {
        {0, 0, "", "", "", ""},        {1, 0, "x\n", "", "", ""}, {3, 0, "x\n", "", "", ""},
        {0x101, 0, "x\n", "", "", ""}, {2, 1, "", "x\n", "", ""}, {6, 1, "", "x\n", "", ""},
        {4, 2, "", "", "x\n", ""},     {8, 3, "", "", "", "x\n"}, {0x10, 0, "", "", "", ""},
    };
    for (const TabCase& c : cases) {
        COutputComponent output;
        // Starting from tab 2 makes an expected tab 0 prove a real switch; on a new window it
        // could simply be the tab that was active from the start.
        output.GetTabWindow()->setCurrentIndex(2);
        output.AddText("x", c.flags);
        EXPECT_EQ(output.GetActiveTab(), c.activeTab) << c.flags;
        EXPECT_EQ(Text(*output.GetTranslationView()), c.translation) << c.flags;
        EXPECT_EQ(Text(*output.GetDebugView()), c.debug) << c.flags;
        EXPECT_EQ(Text(*output.GetFindView()), c.find) << c.flags;
        EXPECT_EQ(Text(*output.GetJournalView()), c.journal) << c.flags;
    }
}

TEST(COutputComponentTest, TabLabels) {
    COutputComponent output;
    const QTabWidget& tabs = *output.GetTabWindow();
    ASSERT_EQ(tabs.count(), 4);
    // The padding spaces belong to the label and are compared exactly, so trimming or re-centring
    // a label breaks this test.
    EXPECT_EQ(tabs.tabText(0).toStdString(), "       Трансляция        ");
    EXPECT_EQ(tabs.tabText(1).toStdString(), "     Отладка      ");
    EXPECT_EQ(tabs.tabText(2).toStdString(), "    Поиск    ");
    EXPECT_EQ(tabs.tabText(3).toStdString(), "    Роллинг    ");
}

TEST(COutputComponentTest, TabsShowTheirPictures) {
    COutputComponent output;
    const QTabWidget& tabs = *output.GetTabWindow();
    const char* pictograms[] = {"output-translation", "output-debugging", "output-find", "output-journal"};
    ASSERT_EQ(tabs.count(), static_cast<int>(std::size(pictograms)));
    for (int i = 0; i < tabs.count(); ++i) {
        SCOPED_TRACE(pictograms[i]);
        const QImage shown = tabs.tabIcon(i).pixmap(16).toImage();
        // Two null images compare equal, so without this check a tab with no icon would match a
        // pictogram that failed to load.
        ASSERT_FALSE(shown.isNull());
        // QIcon has no equality operator, so both icons are rendered at 16 pixels and compared as
        // images.
        EXPECT_EQ(shown, ui::Pictogram(QString::fromUtf8(pictograms[i])).pixmap(16).toImage());
    }
}

TEST(COutputComponentTest, AppendModeKeepsTranslationLines) {
    COutputComponent output;
    output.AddLocatedText("a.lg(1, 2) : Ошибка 5: первая", 1, "a.lg", std::make_unique<CErrorInfo>(1, 2));
    output.AddText("вторая", 1);
    // Append mode is off here, so the second add replaces the first line instead of following it.
    // The entry of the replaced line must go with it, or a later jump would use a place whose text
    // is gone.
    EXPECT_EQ(Text(*output.GetTranslationView()), "вторая\n");
    EXPECT_TRUE(output.GetTranslationView()->GetEntries().empty());

    // The mode is on after flags 0x101, and the call answers 1. Below, resetting with 2 answers 0
    // and leaves the mode on; it takes a reset with 1 to switch it off.
    EXPECT_EQ(output.SetAppendMode(0x101), 1);
    output.AddText("третья", 1);
    EXPECT_EQ(Text(*output.GetTranslationView()), "вторая\nтретья\n");
    EXPECT_EQ(output.ResetAppendMode(2), 0);
    EXPECT_TRUE(output.IsAppendMode());
    output.ResetAppendMode(1);
    EXPECT_FALSE(output.IsAppendMode());
}

TEST(COutputComponentTest, LocatedLinesAndClearing) {
    COutputComponent output;
    output.SetAppendMode(1);
    for (int i = 0; i < 3; ++i) {
        output.AddLocatedText("строка " + std::to_string(i), 1, "f" + std::to_string(i) + ".lg",
                              std::make_unique<CErrorInfo>(i, 10 * i));
    }
    // The debug view takes no located lines: the tab switches to 1, but nothing is written there
    // and the translation entries stay at three.
    output.AddLocatedText("в отладку", 2, "x.lg", std::make_unique<CErrorInfo>(0, 0));
    EXPECT_EQ(output.GetActiveTab(), 1);
    EXPECT_EQ(Text(*output.GetDebugView()), "");
    const auto& entries = output.GetTranslationView()->GetEntries();
    ASSERT_EQ(entries.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(entries[i].line, i);
        EXPECT_EQ(entries[i].file, "f" + std::to_string(i) + ".lg");
        EXPECT_EQ(entries[i].record->second, 10 * i);
    }

    output.AddText("отладка", 2);
    output.AddText("поиск", 4);
    // Flags of 0 clear nothing, and a 1 clears translation alone, entries included, while the
    // debug text stays.
    output.ClearTabs(0);
    EXPECT_EQ(output.GetTranslationView()->GetLineCount(), 3);
    output.ClearTabs(1);
    EXPECT_EQ(output.GetTranslationView()->GetLineCount(), 0);
    EXPECT_TRUE(output.GetTranslationView()->GetEntries().empty());
    EXPECT_EQ(Text(*output.GetDebugView()), "отладка\n");
    // A null record is accepted and still makes an entry. Its line is 0 again, since numbering
    // follows the lines now in the view and not the number added so far.
    output.AddLocatedText("снова", 1, "g.lg", nullptr);
    EXPECT_EQ(output.GetTranslationView()->GetEntries().front().line, 0);
    // 15 is 1 + 2 + 4 + 8, so the four tabs are cleared in one call.
    output.ClearTabs(15);
    EXPECT_EQ(Text(*output.GetTranslationView()), "");
    EXPECT_EQ(Text(*output.GetDebugView()), "");
    EXPECT_EQ(Text(*output.GetFindView()), "");
}

TEST(COutputComponentTest, AddingKeepsTheUsersPlaceOrFollowsTheEnd) {
    COutputComponent output;
    output.SetAppendMode(1);
    COutputViewMain& view = *output.GetTranslationView();
    output.AddText("один", 1);
    output.AddText("два", 1);
    // Each line ends with a break, so two lines make three blocks and the caret at the end stands
    // in the empty block 2.
    EXPECT_EQ(view.textCursor().blockNumber(), 2);
    // The user selects a word of the first line; the next add leaves the selection alone.
    QTextCursor selection(view.document()->findBlockByNumber(0));
    // Moving with KeepAnchor leaves the anchor at the start of the block, so the whole of the
    // first line becomes selected.
    selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    view.setTextCursor(selection);
    output.AddText("три", 1);
    EXPECT_EQ(view.textCursor().selectedText().toStdString(), "один");

    // The debug tab always moves to its end and drops the selection.
    COutputViewRolling& debug = *output.GetDebugView();
    output.AddText("а", 2);
    QTextCursor debugSelection(debug.document()->findBlockByNumber(0));
    debugSelection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    debug.setTextCursor(debugSelection);
    output.AddText("б", 2);
    EXPECT_FALSE(debug.textCursor().hasSelection());
    EXPECT_TRUE(debug.textCursor().atEnd());
}

// Answers the jumps of the output window and records them.
class JumpRecorder : public ShellProjectManager {
public:
    bool FindFile(const std::string& fileName) const override { return fileName == "насос.dfb"; }
    void GoToError(const std::string& fileName, const CErrorInfo* place) override {
        // A null place is recorded as -1, which keeps it apart from a real place whose first
        // number is 0.
        jumps.emplace_back(fileName, place != nullptr ? place->first : -1);
    }
    std::vector<std::pair<std::string, int>> jumps;
};

// Routes message boxes to a scripted service that records them, so the test can read text, caption
// and icon. TearDown resets the global pointer because messages_ dies with the fixture.
class OutputJumpTest : public testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages_); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    // A cursor built from a block stands at its start with no selection, so the line number alone
    // decides which entry a jump uses.
    void PutCaretOnLine(COutputViewLocated& view, int line) {
        view.setTextCursor(QTextCursor(view.document()->findBlockByNumber(line)));
    }

    ui::ScriptedMessageService messages_;
};

// The jump asks the frame's project manager; the test gives the frame a recorder.
TEST_F(OutputJumpTest, DoubleClickJumpsToTheEntryOfTheCaretLine) {
    COutputComponent output;
    output.SetAppendMode(1);
    output.AddLocatedText("насос", 1, "насос.dfb", std::make_unique<CErrorInfo>(7, 1));
    output.AddLocatedText("проект", 1, "Demo.FBP", std::make_unique<CErrorInfo>(320, 2));
    output.AddLocatedText("чужой", 1, "чужой.lg", std::make_unique<CErrorInfo>(9, 3));
    output.AddText("без места", 1);
    COutputViewMain& view = *output.GetTranslationView();

    // Without a project manager nothing happens.
    PutCaretOnLine(view, 0);
    view.JumpToSource();
    EXPECT_TRUE(messages_.shown.empty());

    ui::ApplicationProfile profile("VelmorTest\\OutputJump");
    auto recorder = std::make_unique<JumpRecorder>();
    // The frame takes over the recorder, so this raw pointer is kept to read the jumps later. It
    // is valid as long as the frame is in scope, which covers the checks at the end.
    JumpRecorder* jumps = recorder.get();
    CMainFrame frame(profile, std::move(recorder));
    SetMainFrame(&frame);
    for (int line = 0; line < 4; ++line) {
        PutCaretOnLine(view, line);
        view.JumpToSource();
    }
    // The global is cleared before the checks, as the frame is a local and a failing ASSERT would
    // leave the function at once.
    SetMainFrame(nullptr);
    const std::vector<std::pair<std::string, int>> expected = {{"насос.dfb", 7}, {"Demo.FBP", 320}};
    EXPECT_EQ(jumps->jumps, expected);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Не возможно перейти к выбранному файлу. Возможно файл был удалён из проекта.");
    EXPECT_EQ(messages_.shown[0].caption, "ИСР VELMOR");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Exclamation);
}

TEST(COutputComponentMediatorTest, MessagesFromTheDebuggerThread) {
    COutputComponent output;
    std::atomic<bool> done{false};
    // The payloads live on this thread's stack and travel by pointer, so Send must not return
    // before the receiver is done with them; handled is read right after it on that ground. The
    // thread registers before it subscribes and undoes the two in reverse order.
    std::thread debugger([&] {
        mediator::Mediator& mediator = mediator::Mediator::Instance();
        mediator.RegisterThread();
        mediator::MAbonent sender;
        mediator.Subscribe(sender);
        COutputComponent::AddTextPayload add{2, "Запуск отладки..."};
        mediator::MediatorMessage addMessage(COutputComponent::AddTextMessage, &add,
                                             mediator::MediatorMessage::BroadcastRequest);
        sender.Send(addMessage);
        EXPECT_EQ(addMessage.handled, 1);
        COutputComponent::AddTextPayload journal{8, "журнал"};
        mediator::MediatorMessage journalMessage(COutputComponent::AddTextMessage, &journal,
                                                 mediator::MediatorMessage::BroadcastRequest);
        sender.Send(journalMessage);
        std::int32_t flags = 8;
        mediator::MediatorMessage clear(COutputComponent::ClearMessage, &flags,
                                        mediator::MediatorMessage::BroadcastRequest);
        sender.Send(clear);
        EXPECT_EQ(clear.handled, 1);
        mediator.Unsubscribe(sender);
        mediator.UnregisterThread();
        done = true;
    });
    // The window belongs to this thread, so events are processed here until the sender is through.
    // The flag is set last in the thread, after its sends and its unregistering, so the join that
    // follows has next to nothing to wait for.
    while (!done) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    debugger.join();
    EXPECT_EQ(Text(*output.GetDebugView()), "Запуск отладки...\n");
    EXPECT_EQ(Text(*output.GetJournalView()), "");
    // The journal message made tab 3 active, and clearing the journal by message emptied the view
    // without changing the tab.
    EXPECT_EQ(output.GetActiveTab(), 3);
}

} // namespace

namespace {

// A context menu entry reduced to text and enabled state, so whole menus compare as vectors; the
// stream operator marks disabled items as grey in a failure report.
struct MenuItem {
    std::string text;
    bool enabled;
    friend bool operator==(const MenuItem&, const MenuItem&) = default;
    friend std::ostream& operator<<(std::ostream& out, const MenuItem& item) {
        return out << item.text << (item.enabled ? "" : " (grey)");
    }
};

// Fills a local menu and copies its actions into plain values, since the menu is gone when the
// function returns. Separators are written as "-" so that their positions are compared too.
std::vector<MenuItem> MenuOf(COutputViewRolling& view) {
    QMenu menu;
    view.FillContextMenu(menu);
    std::vector<MenuItem> items;
    for (const QAction* action : menu.actions()) {
        items.push_back({action->isSeparator() ? "-" : action->text().toStdString(), action->isEnabled()});
    }
    return items;
}

TEST(COutputComponentTest, ContextMenus) {
    COutputComponent output;
    COutputViewFind& find = *output.GetFindView();
    output.AddText("без места", 4);
    output.AddLocatedText("с местом", 4, "a.lg", std::make_unique<CErrorInfo>(1, 1));
    find.setTextCursor(QTextCursor(find.document()->findBlockByNumber(0)));
    // The caret is on a line without an entry and nothing is selected, so both the jump and the
    // copy item are grey.
    const std::vector<MenuItem> plainLine = {{"Перейти", false},     {"-", true},
                                             {"Копировать", false},  {"-", true},
                                             {"Выделить все", true}, {"Очистить", true}};
    EXPECT_EQ(MenuOf(find), plainLine);

    QTextCursor located(find.document()->findBlockByNumber(1));
    // Selecting the located line changes two things at once: the caret line now has an entry,
    // which enables the jump, and the selection enables the copy.
    located.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    find.setTextCursor(located);
    const std::vector<MenuItem> locatedLine = {
        {"Перейти", true}, {"-", true}, {"Копировать", true}, {"-", true}, {"Выделить все", true}, {"Очистить", true}};
    EXPECT_EQ(MenuOf(find), locatedLine);

    EXPECT_EQ(MenuOf(*output.GetTranslationView()).front().text, "Перейти на ошибку");
    // The debug view keeps no places, so its menu has neither a jump item nor the separator after
    // it.
    const std::vector<MenuItem> debug = {
        {"Копировать", false}, {"-", true}, {"Выделить все", true}, {"Очистить", true}};
    EXPECT_EQ(MenuOf(*output.GetDebugView()), debug);
}

} // namespace

namespace {

// Dark pixels inside a tab, away from its border: the ink of its label.
int LabelInk(QTabBar& bar, int tab) {
    const QImage image = bar.grab().toImage();
    // The 4 pixel inset keeps the border out of the count. Tab coordinates are used directly as
    // image coordinates, which needs a grab with a device pixel ratio of 1.
    const QRect inside = bar.tabRect(tab).adjusted(4, 4, -4, -4);
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ink += QColor(image.pixel(x, y)).lightness() < 100 ? 1 : 0;
        }
    }
    return ink;
}

TEST(COutputComponentTest, ActiveTabLabelIsSemiBold) {
    for (const bool active : {true, false}) {
        const QFont font = COutputTabBar::LabelFont(active);
        EXPECT_EQ(font.family(), QStringLiteral("Arial Cyr"));
        EXPECT_EQ(font.styleHint(), QFont::SansSerif);
        EXPECT_EQ(font.pixelSize(), 14);
        EXPECT_EQ(font.weight(), active ? QFont::DemiBold : QFont::Normal);
    }
    COutputComponent output;
    output.resize(900, 200);
    output.show();
    auto* bar = dynamic_cast<COutputTabBar*>(output.GetTabWindow()->tabBar());
    ASSERT_NE(bar, nullptr);
    // Tab 0 is measured while active and again once tab 1 is: the lighter weight must leave less
    // ink, but the width must stay equal, or the tabs would shift with every switch.
    const int widthActive = bar->tabRect(0).width();
    const int activeInk = LabelInk(*bar, 0);
    output.GetTabWindow()->setCurrentIndex(1);
    EXPECT_LT(LabelInk(*bar, 0), activeInk);
    EXPECT_GT(LabelInk(*bar, 1), 0);
    EXPECT_EQ(bar->tabRect(0).width(), widthActive);
}

} // namespace

} // namespace studio
