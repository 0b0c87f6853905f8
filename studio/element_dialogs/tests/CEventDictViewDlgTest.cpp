/*
 * Runs the dictionary and event picker against a fake database server and against a controller's
 * folder. A test loads the dictionaries first and then chooses in the open dialog, where the
 * chosen dictionary decides which events are listed. Accepting remembers the choice in static
 * state, from which the next opening starts. The checks that tell whether an event exists work
 * without opening the dialog, and a recorder catches the messages shown.
 */
#include "studio/element_dialogs/CEventDictViewDlg.h"

#include "common/tests/ServerPeerFixture.h"
#include "platform/win/CodePage.h"
#include "studio/element_dialogs/tests/DialogRun.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;

class CEventDictViewDlgTest : public ServerPeerFixture {
protected:
    // The remembered choice is static, so it is cleared before and after a test; otherwise one
    // test's choice would decide where the next one starts.
    CEventDictViewDlgTest() { CEventDictViewDlg::Remembered() = {}; }
    ~CEventDictViewDlgTest() override { CEventDictViewDlg::Remembered() = {}; }

    static std::string Example() { return testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/messages/zoz.txt"); }
    static std::string ControllerFolder() { return EXAMPLES_DIR "/messages/База"; }

    // Reads the texts in the model's row order, so a comparison checks sorting as well as content.
    static std::vector<std::string> Column(QTableView* list, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            texts.push_back(list->model()->index(row, column).data().toString().toStdString());
        }
        return texts;
    }
    // Clicks the middle of the row's first cell on the viewport, since visualRect gives viewport
    // coordinates. The list must be laid out, so this is called while the dialog is open.
    static void Click(QTableView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }
};

TEST_F(CEventDictViewDlgTest, TheServersDictionariesAndEventsAreListedAndTheChosenOneReturned) {
    Serve(Example());
    CEventDictViewDlg dialog;
    ASSERT_TRUE(dialog.LoadServerDictionaries(1, 6));
    RunDialog(dialog, [&] {
        EXPECT_EQ(Column(dialog.GetDictionaryList(), 0), (std::vector<std::string>{"1", "40000"}));
        EXPECT_EQ(Column(dialog.GetDictionaryList(), 1), (std::vector<std::string>{"Насосная станция", "Котельная"}));
        QTableView* events = dialog.GetEventList();
        // 70000 does not fit in 16 bits and would appear as 4464 if it were cut, so this also
        // shows that event numbers stay whole.
        EXPECT_EQ(Column(events, 0), (std::vector<std::string>{"5", "6", "7", "8", "70000"}));
        EXPECT_EQ(Column(events, 1)[1], "Уровень %5.1f м, режим %s");
        const std::vector<std::string> keys = {Column(events, 2)[0], Column(events, 3)[0], Column(events, 4)[0],
                                               Column(events, 5)[0]};
        EXPECT_EQ(keys, (std::vector<std::string>{"Авария", "Технологическое", "Активно", "Новое"}));
        EXPECT_EQ(events->currentIndex().row(), 1);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetDictionaryNumber(), 1);
    EXPECT_EQ(dialog.GetEventNumber(), 6);
    EXPECT_EQ(dialog.GetDictionaryName(), "Насосная станция");
    EXPECT_EQ(dialog.GetEventText(), "Уровень %5.1f м, режим %s");
    EXPECT_EQ(dialog.GetArgumentCount(), 2);

    // The next opening starts on the dictionary and event chosen last.
    CEventDictViewDlg next;
    // Called without numbers, the load starts from the remembered choice instead.
    ASSERT_TRUE(next.LoadServerDictionaries());
    RunDialog(next, [&] {
        EXPECT_EQ(next.GetDictionaryList()->currentIndex().row(), 0);
        EXPECT_EQ(next.GetEventList()->currentIndex().row(), 1);
        Click(next.GetDictionaryList(), 1);
        EXPECT_EQ(Column(next.GetEventList(), 1), std::vector<std::string>{"Давление %g атм"});
        Click(next.GetEventList(), 0);
        next.accept();
    });
    EXPECT_EQ(next.GetDictionaryNumber(), 40000);
    EXPECT_EQ(next.GetEventNumber(), 40001);
    EXPECT_EQ(next.GetArgumentCount(), 1);
    // Keeps the row of the dictionary, 1, and not its number, 40000.
    EXPECT_EQ(CEventDictViewDlg::Remembered().dictIndex, 1);
}

TEST_F(CEventDictViewDlgTest, ChecksAndLoadsSayWhatIsMissing) {
    // Stands for a controller without a dictionary file. It is declared before the cases because
    // their lambdas hold it by reference.
    testing_peers::TemporaryFolder empty;
    struct Case {
        const char* what;
        std::function<bool(CEventDictViewDlg&, MessageEvent&)> run;
        bool serve;
        bool result;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"server, known", [](auto& d, auto& e) { return d.CheckServerEvent(40000, 40001, e); }, true, true, {}},
        {"server, unknown dictionary",
         [](auto& d, auto& e) { return d.CheckServerEvent(2, 6, e); },
         true,
         false,
         {"Задан несуществующий словарь."}},
        {"server, unknown event",
         [](auto& d, auto& e) { return d.CheckServerEvent(1, 99, e); },
         true,
         false,
         {"Задано несуществующее событие."}},
        {"server down, check",
         [](auto& d, auto& e) { return d.CheckServerEvent(1, 6, e); },
         false,
         false,
         {"Не запущен Сервер БД.\r\nНевозможно проверить наличие словаря."}},
        {"server down, load",
         [](auto& d, auto&) { return d.LoadServerDictionaries(1, 6); },
         false,
         false,
         {"Не запущен Сервер БД"}},
        {"controller, known",
         [](auto& d, auto& e) { return d.CheckControllerEvent(ControllerFolder(), 1, 5, e); },
         false,
         true,
         {}},
        {"controller, unknown dictionary",
         [](auto& d, auto& e) { return d.CheckControllerEvent(ControllerFolder(), 7, 5, e); },
         false,
         false,
         {"Задан несуществующий словарь."}},
        {"controller without dictionaries, check",
         [&](auto& d, auto& e) { return d.CheckControllerEvent(empty.Path().string(), 1, 5, e); },
         false,
         false,
         {"В БД по каналу не задан файл словаря"}},
        {"controller without dictionaries, load",
         [&](auto& d, auto&) { return d.LoadControllerDictionaries(empty.Path().string()); },
         false,
         false,
         {"В БД по каналу не задан файл словаря"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the server of the case before, so that a case with serve unset really runs without
        // one. The controller cases read a folder and can succeed that way.
        peer_.reset();
        if (c.serve) {
            Serve(Example());
        }
        // A new recorder for each case keeps the texts of earlier cases out of the comparison.
        RecordedMessages messages;
        CEventDictViewDlg dialog;
        MessageEvent event;
        EXPECT_EQ(c.run(dialog, event), c.result);
        EXPECT_EQ(messages.Texts(), c.texts);
    }
}

TEST_F(CEventDictViewDlgTest, AControllersDictionariesHaveNoNamesAndKeepTheirTextsCodePage) {
    // The folder has two dictionaries, so the valid rows are 0 and 1.
    CEventDictViewDlg::Remembered().dictIndex = 5;
    CEventDictViewDlg dialog;
    ASSERT_TRUE(dialog.LoadControllerDictionaries(ControllerFolder()));
    RunDialog(dialog, [&] {
        // A remembered position beyond the dictionaries falls back to the first one.
        EXPECT_EQ(dialog.GetDictionaryList()->currentIndex().row(), 0);
        EXPECT_EQ(Column(dialog.GetDictionaryList(), 1), std::vector<std::string>(2, ""));
        EXPECT_EQ(dialog.GetEventList()->currentIndex().row(), 0);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetDictionaryName(), "");
    MessageEvent event;
    ASSERT_TRUE(CEventDictViewDlg().CheckControllerEvent(ControllerFolder(), dialog.GetDictionaryNumber(),
                                                         dialog.GetEventNumber(), event));
    // The returned text keeps the controller's OEM bytes, equal to what a check reads from the
    // folder, while the list shows it converted to UTF-8. A caller that needs UTF-8 has to convert
    // it.
    EXPECT_EQ(dialog.GetEventText(), event.eventText);
    EXPECT_EQ(win::OemToUtf8(event.eventText), Column(dialog.GetEventList(), 1)[0]);
}

// Sorting by a header click happens only for a column other than the one clicked last, even after choosing another
// dictionary has sorted the events by number again.
TEST_F(CEventDictViewDlgTest, AHeaderClickSortsOnlyByAnotherColumnThanTheLastClicked) {
    Serve(Example());
    CEventDictViewDlg dialog;
    ASSERT_TRUE(dialog.LoadServerDictionaries());
    RunDialog(dialog, [&] {
        QHeaderView* header = dialog.GetEventList()->horizontalHeader();
        // Emits the signal directly, so no mouse position in the header is needed. The events are
        // then ordered by text, which puts 7 first and 6 last.
        emit header->sectionClicked(1);
        EXPECT_EQ(Column(dialog.GetEventList(), 0), (std::vector<std::string>{"7", "5", "8", "70000", "6"}));
        Click(dialog.GetDictionaryList(), 1);
        Click(dialog.GetDictionaryList(), 0);
        EXPECT_EQ(Column(dialog.GetEventList(), 0), (std::vector<std::string>{"5", "6", "7", "8", "70000"}));
        // Column 1 is still the last one clicked, so this click leaves the order by number as it
        // is.
        emit header->sectionClicked(1);
        EXPECT_EQ(Column(dialog.GetEventList(), 0), (std::vector<std::string>{"5", "6", "7", "8", "70000"}));
        // A click on column 0 makes it the last one clicked, so the next click on column 1 sorts
        // again.
        emit header->sectionClicked(0);
        emit header->sectionClicked(1);
        EXPECT_EQ(Column(dialog.GetEventList(), 0), (std::vector<std::string>{"7", "5", "8", "70000", "6"}));
    });
}

// A dictionary whose events the server cannot give lists none, and confirming asks for an event.
TEST_F(CEventDictViewDlgTest, ADictionaryWithoutReadableEventsListsNoneAndConfirmingAsksForOne) {
    std::string fixture = Example();
    // Renames the table that holds the first dictionary's events, so that they cannot be read.
    // Both texts have 13 characters. If the fixture lacked the table, find would return npos and
    // replace would throw, so the test could not pass by accident.
    fixture.replace(fixture.find("table 0x70010"), 13, "table 0x70020");
    Serve(fixture);
    CEventDictViewDlg dialog;
    ASSERT_TRUE(dialog.LoadServerDictionaries());
    RecordedMessages messages;
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetEventList()->model()->rowCount(), 0);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        Click(dialog.GetDictionaryList(), 1);
        // The second dictionary is untouched by the renaming and still lists its event.
        EXPECT_EQ(dialog.GetEventList()->model()->rowCount(), 1);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Выберите словарь и событие для сообщения"});
}

} // namespace
} // namespace studio
