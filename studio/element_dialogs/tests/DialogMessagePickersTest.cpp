/*
 * Runs the message dialog and its pickers against a served example and checks which event,
 * variable and messages come out. The fixture holds the declarations, keywords and registry that
 * the pickers are built from, and Serve supplies the server's answers from a text file. Nested
 * dialogs are answered by callbacks that must be registered before the click that opens them. The
 * event check is tried for both targets, the server and the controller.
 */
#include "studio/element_dialogs/DialogMessagePickers.h"

#include "common/tests/ServerPeerFixture.h"
#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/CEventDictViewDlg.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace studio {
namespace {

using testing::OnNextModal;
using testing::RecordedMessages;
using testing::RunDialog;

// The message dialog of a workstation project, whose pickers read the server of the messages example.
class DialogMessagePickersTest : public ServerPeerFixture {
protected:
    // The picker's remembered state and the dialog's program values are static, so they outlive a
    // dialog. They are cleared here and again in the destructor, so that neither an earlier test
    // nor this one leaves values for the next.
    DialogMessagePickersTest() {
        keywords_.Rebuild(14);
        CEventDictViewDlg::Remembered() = {};
        CMessageProperties::ProgramValues() = MessageValues();
    }
    ~DialogMessagePickersTest() override {
        CEventDictViewDlg::Remembered() = {};
        CMessageProperties::ProgramValues() = MessageValues();
    }

    DialogMessagePickers Pickers() {
        return DialogMessagePickers(
            sources_,
            DbPageSettings{
                4, EXAMPLES_DIR "/messages/База", registry_, keywords_, {}, longNames_, {}, true, {}, 0, nullptr});
    }
    static std::string Example() { return testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/messages/zoz.txt"); }

    CKeyWordsStore keywords_;
    debugging::CVariableList registry_;
    std::array<bool, 5> longNames_{};
    std::vector<VariableDeclaration> project_;
    SchemeDeclarationLists scheme_;
    // Built from the three members named here, so it has to be declared after them: members are
    // initialised in the order of declaration.
    VariableSources sources_{project_, scheme_, keywords_};
};

TEST_F(DialogMessagePickersTest, TheMessageDialogPicksAnEventAndAVariableOfTheServer) {
    Serve(Example());
    DialogMessagePickers pickers = Pickers();
    CMessageProperties dialog(pickers, 4);
    RunDialog(dialog, [&] {
        // Registered before the click, since the click runs the picker modally and returns only
        // when it has closed.
        OnNextModal<CEventDictViewDlg>([](CEventDictViewDlg& picker) {
            picker.GetEventList()->setCurrentIndex(picker.GetEventList()->model()->index(2, 0));
            picker.accept();
        });
        dialog.GetPickEventButton()->click();
        // Row 2 of the event list, the third, stands for event 7 of dictionary 1.
        EXPECT_EQ(dialog.GetDictNumberBox()->text().toStdString(), "1");
        EXPECT_EQ(dialog.GetEventNumberBox()->text().toStdString(), "7");
        EXPECT_EQ(dialog.GetDictNameLabel()->text().toStdString(), "Насосная станция");
        // The text is shown raw, with the %% and the %d left as they are.
        EXPECT_EQ(dialog.GetEventTextLabel()->text().toStdString(), "Бак заполнен на 100%% за %d мин");

        OnNextModal<CDlgVariable>([](CDlgVariable& picker) {
            picker.GetKindList()->setCurrentIndex(*KindEntryPosition(2));
            // The static cast relies on entry 2 showing the database page.
            auto* page = static_cast<CDlgVariableDB2*>(picker.GetShownPage());
            page->GetVariableList()->selectRow(1);
            picker.accept();
        });
        dialog.GetPickVariableButton()->click();
        EXPECT_EQ(dialog.GetVariableBox()->text().toStdString(), "вд2");
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The event text holds one %d and an escaped %%, and the argument count is 1.
    EXPECT_EQ(dialog.GetArgCount(), 1);
    EXPECT_EQ(dialog.GetPicked(), (std::vector<ElementPropertiesData>{{3, 2, -1, 3, 1, "", "", 0, "", 0}}));
}

TEST_F(DialogMessagePickersTest, ChecksReadTheTargetsDictionaries) {
    // An empty eventText means that the check returns no event; the messages are those the user
    // gets to see.
    struct Case {
        bool serve;
        bool controller;
        int dictNumber;
        int eventNumber;
        std::optional<std::string> eventText;
        std::vector<std::string> messages;
    };
    // Without a server the first target fails with a message, while the controller's dictionaries
    // are still read in the last two rows.
    const Case cases[] = {
        {true, false, 1, 5, "Насос %d включен", {}},
        {true, false, 3, 5, std::nullopt, {"Задан несуществующий словарь."}},
        {false, false, 1, 5, std::nullopt, {"Не запущен Сервер БД.\r\nНевозможно проверить наличие словаря."}},
        {false, true, 1, 5, "\x8D\xA0\xE1\xAE\xE1 %d \xA2\xAA\xAB\xEE\xE7\xA5\xAD", {}},
        {false, true, 1, 99, std::nullopt, {"Задано несуществующее событие."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dictNumber) + "/" + std::to_string(c.eventNumber));
        // Dropping the previous round's peer makes sure that a round with serve false finds no
        // server.
        peer_.reset();
        if (c.serve) {
            Serve(Example());
        }
        // A recorder per round, so the texts compared are this round's own.
        RecordedMessages messages;
        const std::optional<MessageEvent> event = Pickers().CheckEvent(c.controller, c.dictNumber, c.eventNumber);
        EXPECT_EQ(event ? std::optional<std::string>(event->eventText) : std::nullopt, c.eventText);
        EXPECT_EQ(messages.Texts(), c.messages);
    }
}

} // namespace
} // namespace studio
