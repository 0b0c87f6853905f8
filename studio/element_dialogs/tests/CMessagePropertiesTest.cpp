/*
 * Fills in the message dialog and tests what it accepts, reports and remembers. The dialog gets
 * its pickers and a target kind; here kind 3 asks the pickers for a controller's event and kind 4
 * does not. A bad variable name stops accept before CheckEvent is called, and a successful check
 * supplies the dictionary name, the event text and the argument count. The values are static: a
 * new dialog starts from them, and accept writes the numbers into them even when it then refuses.
 */
#include "studio/element_dialogs/CMessageProperties.h"

#include "studio/element_dialogs/tests/DialogRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;
using testing::TypeText;

// Dictionary 3 holds event 7, whose text a controller keeps in OEM 866.
class FakePickers : public MessagePickers {
public:
    std::optional<MessageEvent> PickEvent(bool controller, int dictNumber, int eventNumber) override {
        picks.push_back({controller, dictNumber, eventNumber});
        return Event(controller);
    }
    std::optional<MessageEvent> CheckEvent(bool controller, int dictNumber, int eventNumber) override {
        // Recorded before the numbers are judged, so the tests see a refused check too.
        checks.push_back({controller, dictNumber, eventNumber});
        if (dictNumber != 3 || eventNumber != 7) {
            return std::nullopt;
        }
        return Event(controller);
    }
    std::vector<ElementPropertiesData> PickVariable() override { return variables; }

    static MessageEvent Event(bool controller) {
        // The text depends on the side it comes from: OEM bytes for a controller and UTF-8
        // otherwise. The tests expect the same words from both.
        return {3, "Насосы", 7, controller ? std::string("\xF0\xAC\xAA\xAE\xE1\xE2\xEC %d") : std::string("Ёмкость %d"),
                1};
    }

    std::vector<std::tuple<bool, int, int>> picks;
    std::vector<std::tuple<bool, int, int>> checks;
    std::vector<ElementPropertiesData> variables;
};

class CMessagePropertiesTest : public ::testing::Test {
protected:
    // The values are static and would carry over, so they are reset on both sides of a test.
    CMessagePropertiesTest() { CMessageProperties::ProgramValues() = MessageValues(); }
    ~CMessagePropertiesTest() override { CMessageProperties::ProgramValues() = MessageValues(); }

    // Types the text instead of setting it, because a QLineEdit validator filters typing but not
    // setText. The box is cleared first, since typing would add to what it holds.
    static void Enter(QLineEdit* box, const QString& text) {
        box->clear();
        TypeText(box, text);
    }

    FakePickers pickers_;
};

TEST_F(CMessagePropertiesTest, VariableNamesAreCheckedBeforeTheEvent) {
    // A name is the two letters ва and a number from 1 to 32767. A wrong prefix or a trailing
    // letter makes the name incorrect, while a lone prefix is a missing number.
    const std::pair<const char*, const char*> cases[] = {
        {"ва0", "Номер переменной должен быть в пределах от 1 до 32767."},
        {"ва32768", "Номер переменной должен быть в пределах от 1 до 32767."},
        {"ва", "Введите номер переменной."},
        {"вб12", "Некорректное имя переменной"},
        {"ва1x", "Некорректное имя переменной"},
    };
    for (const auto& [name, text] : cases) {
        CMessageProperties dialog(pickers_, 4);
        RecordedMessages messages;
        RunDialog(dialog, [&] {
            // These numbers are the ones the fake accepts, so nothing but the name can keep the
            // dialog open.
            Enter(dialog.GetDictNumberBox(), "3");
            Enter(dialog.GetEventNumberBox(), "7");
            Enter(dialog.GetVariableBox(), QString::fromUtf8(name));
            dialog.accept();
            EXPECT_TRUE(dialog.isVisible()) << name;
        });
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{text}) << name;
    }
    // The five dialogs share pickers_, so this shows that none of them got as far as the check.
    EXPECT_TRUE(pickers_.checks.empty());
}

TEST_F(CMessagePropertiesTest, ADictionaryMessageKeepsWhatTheCheckGives) {
    CMessageProperties dialog(pickers_, 4);
    RunDialog(dialog, [&] {
        EXPECT_TRUE(dialog.GetDictionaryRadio()->isChecked());
        EXPECT_TRUE(dialog.GetVariableRadio()->isChecked());
        EXPECT_FALSE(dialog.GetTextBox()->isEnabled());
        EXPECT_FALSE(dialog.GetPositionBox()->isEnabled());
        Enter(dialog.GetDictNumberBox(), "3x");
        EXPECT_EQ(dialog.GetDictNumberBox()->text(), "3");
        Enter(dialog.GetEventNumberBox(), "7");
        Enter(dialog.GetVariableBox(), "ва0012345");
        // The box holds 7 characters, so the last two digits typed are dropped.
        EXPECT_EQ(dialog.GetVariableBox()->text(), "ва00123");
        Enter(dialog.GetVariableBox(), "ВА0012");
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const MessageValues& values = CMessageProperties::ProgramValues();
    EXPECT_EQ(values.kind, VariableMessage);
    // Capitals and leading zeros are accepted and kept as typed.
    EXPECT_EQ(values.binding, "ВА0012");
    EXPECT_EQ(values.dictNumber, 3);
    EXPECT_EQ(values.dictName, "Насосы");
    EXPECT_EQ(values.eventNumber, 7);
    EXPECT_EQ(values.eventText, "Ёмкость %d");
    EXPECT_EQ(dialog.GetArgCount(), 1);
    EXPECT_EQ(pickers_.checks, (std::vector<std::tuple<bool, int, int>>{{false, 3, 7}}));
}

TEST_F(CMessagePropertiesTest, MissingNumbersAndUnknownEventsKeepTheDialogOpen) {
    CMessageProperties dialog(pickers_, 3);
    RecordedMessages messages;
    RunDialog(dialog, [&] {
        dialog.accept();
        Enter(dialog.GetDictNumberBox(), "3");
        dialog.accept();
        // The fake knows event 7 only, so this accept reaches the check and is refused there. The
        // refusal adds no message, which is why three accepts give two texts.
        Enter(dialog.GetEventNumberBox(), "8");
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Выберите номер словаря.", "Выберите номер события."}));
    EXPECT_EQ(pickers_.checks, (std::vector<std::tuple<bool, int, int>>{{true, 3, 8}}));
    // The numbers read are kept even though the dialog was cancelled.
    EXPECT_EQ(CMessageProperties::ProgramValues().dictNumber, 3);
    EXPECT_EQ(CMessageProperties::ProgramValues().eventNumber, 8);
    EXPECT_EQ(CMessageProperties::ProgramValues().dictName, "");
}

TEST_F(CMessagePropertiesTest, AControllersEventTextArrivesInTheProgramsLetters) {
    CMessageProperties dialog(pickers_, 3);
    RunDialog(dialog, [&] {
        dialog.GetPositionRadio()->click();
        EXPECT_FALSE(dialog.GetVariableBox()->isEnabled());
        EXPECT_TRUE(dialog.GetPositionBox()->isEnabled());
        // The typed position has 26 characters and is cut after 24, which leaves a space at the
        // end. The binding keeps that space.
        Enter(dialog.GetPositionBox(), "Цех 1, насосная станция №2");
        EXPECT_EQ(dialog.GetPositionBox()->text().size(), 24);
        dialog.GetPickEventButton()->click();
        EXPECT_EQ(dialog.GetDictNumberBox()->text(), "3");
        EXPECT_EQ(dialog.GetEventNumberBox()->text(), "7");
        EXPECT_EQ(dialog.GetDictNameLabel()->text(), "Насосы");
        EXPECT_EQ(dialog.GetEventTextLabel()->text(), "Ёмкость %d");
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const MessageValues& values = CMessageProperties::ProgramValues();
    EXPECT_EQ(values.kind, PositionMessage);
    EXPECT_EQ(values.binding, "Цех 1, насосная станция ");
    EXPECT_EQ(values.eventText, "Ёмкость %d");
    // The number boxes had not been filled when the button was clicked, and this is passed on as
    // 0.
    EXPECT_EQ(pickers_.picks, (std::vector<std::tuple<bool, int, int>>{{true, 0, 0}}));
}

TEST_F(CMessagePropertiesTest, APickedVariableIsNamedByItsTable) {
    // List code 4 gives the prefix дв, and the number 12 follows it.
    pickers_.variables = {ElementPropertiesData{4, 12, -1, 3, 1, "", "", 0, "", 0}};
    CMessageProperties dialog(pickers_, 4);
    RunDialog(dialog, [&] {
        dialog.GetPickVariableButton()->click();
        EXPECT_EQ(dialog.GetVariableBox()->text(), "дв12");
    });
    EXPECT_EQ(dialog.GetPicked().size(), 1u);
}

TEST_F(CMessagePropertiesTest, ATextMessageAndTheNextOpening) {
    {
        // The first dialog lives in its own block, so it is gone before the second one is built
        // and can affect it only through the static values.
        CMessageProperties dialog(pickers_, 4);
        RunDialog(dialog, [&] {
            dialog.GetTextRadio()->click();
            EXPECT_FALSE(dialog.GetDictionaryRadio()->isChecked());
            EXPECT_TRUE(dialog.GetTextBox()->isEnabled());
            EXPECT_FALSE(dialog.GetDictNumberBox()->isEnabled());
            EXPECT_FALSE(dialog.GetVariableBox()->isEnabled());
            dialog.GetTextBox()->setPlainText("Авария");
            dialog.accept();
        });
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetText(), "Авария");
        EXPECT_EQ(dialog.GetArgCount(), 0);
        EXPECT_EQ(CMessageProperties::ProgramValues().kind, TextMessage);
    }
    // A new element starts as a text message with an empty text, the dictionary radio enabled.
    CMessageProperties again(pickers_, 2);
    RunDialog(again, [&] {
        EXPECT_TRUE(again.GetTextRadio()->isChecked());
        EXPECT_TRUE(again.GetDictionaryRadio()->isEnabled());
        EXPECT_TRUE(again.GetTextBox()->toPlainText().isEmpty());
    });
}

TEST_F(CMessagePropertiesTest, DictionaryMessagesOpenAsTextOnTargetsOfKindsTwoAndOne) {
    MessageValues& values = CMessageProperties::ProgramValues();
    values = {PositionMessage, 3, "Насосы", 7, "Ёмкость %d", "Цех"};
    for (const int kind : {2, 1}) {
        CMessageProperties dialog(pickers_, kind);
        RunDialog(dialog, [&] {
            EXPECT_TRUE(dialog.GetTextRadio()->isChecked()) << kind;
            // The remembered position message opens as text here with this radio disabled. With a
            // remembered text message, target 2 leaves the radio enabled, so the remembered kind
            // matters as well as the target.
            EXPECT_FALSE(dialog.GetDictionaryRadio()->isEnabled()) << kind;
            EXPECT_FALSE(dialog.GetPositionBox()->isEnabled()) << kind;
            EXPECT_EQ(dialog.GetPositionBox()->text(), "Цех");
            EXPECT_EQ(dialog.GetDictNameLabel()->text(), "Насосы");
        });
    }
    // The runs above were not accepted and left the values alone, so a target that has
    // dictionaries opens on the stored position message.
    CMessageProperties dialog(pickers_, 4);
    RunDialog(dialog, [&] {
        EXPECT_TRUE(dialog.GetDictionaryRadio()->isChecked());
        EXPECT_TRUE(dialog.GetPositionRadio()->isChecked());
        EXPECT_TRUE(dialog.GetPositionBox()->isEnabled());
        EXPECT_EQ(dialog.GetEventTextLabel()->text(), "Ёмкость %d");
    });
}

TEST_F(CMessagePropertiesTest, OtherTargetsHaveNoDictionaries) {
    CMessageProperties dialog(pickers_, 0);
    RecordedMessages messages;
    RunDialog(dialog, [&] {
        // Target 0 starts with neither radio checked, so the test has to choose the dictionary
        // mode before it types the numbers.
        EXPECT_FALSE(dialog.GetDictionaryRadio()->isChecked());
        EXPECT_FALSE(dialog.GetTextRadio()->isChecked());
        dialog.GetDictionaryRadio()->click();
        Enter(dialog.GetDictNumberBox(), "3");
        Enter(dialog.GetEventNumberBox(), "7");
        dialog.GetPickEventButton()->click();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_TRUE(pickers_.picks.empty());
    // The click on the button and the accept give one message between them, and no event is
    // picked.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Некорректная версия целевой платформы"});
}

} // namespace
} // namespace studio
