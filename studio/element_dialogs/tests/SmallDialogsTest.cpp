/*
 * Opens the small dialogs for values, identifiers, expressions and procedures, and works them the
 * way a user would. RunDialog executes a dialog and calls the given function while it is open;
 * typing, clicking and checks of the visible state happen there, and the result and stored values
 * are checked afterwards. For a window that the tested code opens by itself, OnNextModal has to be
 * armed before the call that opens it, because that call does not return until the window is
 * closed. Most tests go through a table of cases and build a new dialog for each, so input does
 * not carry over.
 */
#include "DialogRun.h"
#include "studio/element_dialogs/CEditIdentName.h"
#include "studio/element_dialogs/CExpressionDlg.h"
#include "studio/element_dialogs/CNewValue1.h"
#include "studio/element_dialogs/CNewValue2.h"
#include "studio/element_dialogs/CProcDlg.h"
#include "studio/element_dialogs/CValueEdit1.h"
#include "studio/element_dialogs/DialogMessageService.h"
#include "studio/element_dialogs/DlgConstantReplace.h"
#include "studio/element_dialogs/ProcedureNameDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

// Characters go through the field's own filter one by one, and accept then checks the number and
// rewrites it in the type's format: plain digits for types 2 and 7, six decimals for type 1, an
// exponent for type 6.
TEST(SmallDialogsTest, NumericValueIsTypedCheckedAndWrittenBack) {
    struct Case {
        int type;
        std::string start;
        std::string typed;
        int result;
        std::string value;
        // How many message boxes the case may raise: one for a refused value, none for an accepted
        // one.
        std::size_t messages;
    };
    // Some traces: in "1..5" the second point is dropped, leaving 1.5, written as "1.500000". A
    // lone "-" in a real field counts as minus zero. "e5" is refused because no digit stands
    // before the exponent, and 70000 is refused because type 2 is a 16-bit integer.
    const Case cases[] = {
        {2, "", "12", QDialog::Accepted, "12", 0},
        // '-' after the first character is dropped in an integer field.
        {2, "", "5-3", QDialog::Accepted, "53", 0},
        {7, "", "-1", QDialog::Accepted, "-1", 0},
        {1, "", "-", QDialog::Accepted, "-0.000000", 0},
        {6, "", ".5", QDialog::Accepted, "5.000000e-01", 0},
        {1, "", "1..5", QDialog::Accepted, "1.500000", 0},
        // Values the variable cannot hold are refused; the dialog stays open and the old value is kept.
        {2, "", "70000", QDialog::Rejected, "", 1},
        {7, "", "200", QDialog::Rejected, "", 1},
        {1, "", "e5", QDialog::Rejected, "", 1},
        {2, "", "", QDialog::Rejected, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new recorder for each case, so the count below covers that case alone.
        RecordedMessages messages;
        CNewValue1 dialog;
        dialog.SetLabel("Переменная: x");
        dialog.SetValueType(c.type);
        dialog.SetValueText(c.start);
        const int result = RunDialog(dialog, [&] {
            TypeText(dialog.GetEdit(), QString::fromStdString(c.typed));
            dialog.accept();
        });
        // A refused value leaves the dialog open after accept, and the run then ends as Rejected.
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(messages.Shown().size(), c.messages);
        // Each case starts from an empty value, so an empty text after a refusal means that the
        // typed number was not stored.
        EXPECT_EQ(dialog.GetValueText(), c.value);
    }
}

TEST(SmallDialogsTest, NumericCaptionFollowsTheType) {
    for (const auto& [type, caption] : {std::pair{1, "Ввод вещественного значения"}, {8, "Ввод целого значения"}}) {
        CNewValue1 dialog;
        dialog.SetValueType(type);
        // The caption is read while the dialog is open, so the check holds whether it is set with
        // the type or on opening.
        RunDialog(dialog, [&] { EXPECT_EQ(dialog.windowTitle().toStdString(), caption); });
    }
}

// Any non-zero text, such as "5", starts on the true button. The opposite button is then clicked,
// so the text read back must come from the buttons: "0" turns into "1", and "5" into "0".
TEST(SmallDialogsTest, LogicalValueStartsOnItsButton) {
    const std::tuple<std::string, bool, std::string> cases[] = {{"0", false, "1"}, {"5", true, "0"}};
    for (const auto& [start, trueChecked, afterToggle] : cases) {
        CNewValue2 dialog;
        dialog.SetValueText(start);
        const int result = RunDialog(dialog, [&] {
            EXPECT_EQ(dialog.GetTrueButton()->isChecked(), trueChecked);
            (trueChecked ? dialog.GetFalseButton() : dialog.GetTrueButton())->click();
            dialog.accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(dialog.GetValueText(), afterToggle);
    }
    CNewValue2 cancelled;
    cancelled.SetValueText("0");
    EXPECT_EQ(RunDialog(cancelled, [&] { cancelled.reject(); }), QDialog::Rejected);
}

TEST(SmallDialogsTest, IdentifierReplacementAnswers) {
    struct Case {
        const char* button;
        std::string typed;
        int answer;
        std::string name;
    };
    // In the first case the caret stands after "_1". Of "1a1-ё_Ж" the field drops '-' and 'ё' and
    // takes the rest, giving "_11a1_Ж". In the other two cases the typed "zz" is discarded and the
    // proposed name comes back: only a single replacement uses an edited name.
    const Case cases[] = {
        {"Заменить", "1a1-ё_Ж", DlgConstantReplace::Replace, "_11a1_Ж"},
        {"Заменить все", "zz", DlgConstantReplace::ReplaceAll, "_1"},
        {"Отмена", "zz", DlgConstantReplace::None, "_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DlgConstantReplace dialog;
        dialog.SetOldName("1");
        dialog.SetLocation("pump.dfb");
        dialog.SetNewName("_1");
        RunDialog(dialog, [&] {
            // The caret at the end: digits are taken after the first character.
            dialog.GetNameEdit()->end(false);
            TypeText(dialog.GetNameEdit(), QString::fromStdString(c.typed));
            // The button is found by its caption, so changing a caption in the dialog means
            // changing the case table too. With no match nothing is clicked, and the answer check
            // fails for the two replacing cases.
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QString::fromUtf8(c.button))
                    button->click();
            }
        });
        EXPECT_EQ(dialog.GetAnswer(), c.answer);
        EXPECT_EQ(dialog.GetNewName(), c.name);
    }
}

TEST(SmallDialogsTest, IdentifierFieldRefusesADigitInFirstPlace) {
    DlgConstantReplace dialog;
    RunDialog(dialog, [&] {
        CEditIdentName* edit = dialog.GetNameEdit();
        // The field is empty, so the first '1' would stand in first place and is dropped. After
        // 'a' has been taken, the second '1' is accepted.
        TypeText(edit, QString::fromUtf8("1a1"));
        EXPECT_EQ(edit->text().toStdString(), "a1");
        // The rule is about position, not about an empty field: with the caret moved to the front,
        // a digit is refused although text follows it.
        edit->home(false);
        TypeText(edit, QString::fromUtf8("1"));
        EXPECT_EQ(edit->text().toStdString(), "a1");
    });
}

// A proposal longer than an identifier may be is shown whole; the field takes no typed character until its text,
// less the selection a character replaces, is shorter than the limit.
TEST(SmallDialogsTest, IdentifierFieldKeepsALongProposalAndTypesUpToTheLimit) {
    // 70 characters are more than the field lets a user type. The calls below show that the limit
    // is 63.
    const std::string proposal(70, 'a');
    DlgConstantReplace dialog;
    dialog.SetOldName("1" + std::string(69, 'a'));
    dialog.SetNewName(proposal);
    RunDialog(dialog, [&] {
        CEditIdentName* edit = dialog.GetNameEdit();
        EXPECT_EQ(edit->text().toStdString(), proposal);
        edit->end(false);
        TypeText(edit, "b");
        EXPECT_EQ(edit->text().toStdString(), proposal);
        // Selects the last 8 of 70 characters, so 62 count as remaining. That is below the limit,
        // so 'b' replaces the selection and makes 63; 'c' then finds the field full and is
        // dropped.
        edit->setSelection(62, 8);
        TypeText(edit, "bc");
        EXPECT_EQ(edit->text().toStdString(), std::string(62, 'a') + "b");
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QString::fromUtf8("Заменить"))
                button->click();
        }
    });
    EXPECT_EQ(dialog.GetNewName(), std::string(62, 'a') + "b");
}

// The IDE's message service asks for a constant's new name with the dialog, and hands back what it ended with.
TEST(SmallDialogsTest, TheIdeAsksForANewNameWithTheReplacementDialog) {
    struct Case {
        const char* button;
        ui::NameReplaceChoice choice;
        std::string name;
    };
    // The typed "ы" reaches the answer only for a single replacement: "_1насос" becomes
    // "_1насосы". The other two buttons hand back the proposal as it was passed in.
    const Case cases[] = {
        {"Заменить", ui::NameReplaceChoice::Replace, "_1насосы"},
        {"Заменить все", ui::NameReplaceChoice::ReplaceAll, "_1насос"},
        {"Отмена", ui::NameReplaceChoice::Cancel, "_1насос"},
    };
    DialogMessageService service("ИСР VELMOR");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Filled while the dialog is open and compared after the service returns. They start
        // empty, so a label or field that is not found fails the comparison.
        std::string shownName;
        std::string shownLocation;
        // Armed for each case before AskNameReplace, which blocks until this function has clicked
        // a button.
        OnNextModal<DlgConstantReplace>([&](DlgConstantReplace& dialog) {
            for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                if (label->text() == QString::fromUtf8("1насос"))
                    shownName = label->text().toStdString();
            }
            for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
                // The location is recognised as the read-only line edit, since the field for the
                // new name can be edited.
                if (edit->isReadOnly())
                    shownLocation = edit->text().toStdString();
            }
            dialog.GetNameEdit()->end(false);
            TypeText(dialog.GetNameEdit(), QString::fromUtf8("ы"));
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QString::fromUtf8(c.button))
                    button->click();
            }
        });
        const ui::NameReplaceAnswer answer = service.AskNameReplace("1насос", "Схема: pump.dfb", "_1насос");
        EXPECT_EQ(answer.choice, c.choice);
        EXPECT_EQ(answer.newName, c.name);
        EXPECT_EQ(shownName, "1насос");
        EXPECT_EQ(shownLocation, "Схема: pump.dfb");
    }
}

TEST(SmallDialogsTest, ExpressionTypeAndOk) {
    CKeyWordsStore base;
    base.Rebuild(12);
    struct Case {
        CExpressionDlg::Mode mode;
        int type;
        std::string text;
        std::string selected;
        bool okEnabled;
    };
    // OK needs both a chosen type and some text. Type 6 has no entry in the list, so nothing is
    // selected and OK is off in spite of "a+b". In the last case the type is found, but a text of
    // spaces counts as empty.
    const Case cases[] = {
        {CExpressionDlg::Editing, 1, "a+b", "Вещ", true},
        {CExpressionDlg::Editing, 6, "a+b", "", false},
        {CExpressionDlg::Editing, 2, "   ", "Цел", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CExpressionDlg dialog(base);
        dialog.SetMode(c.mode);
        dialog.SetResultType(c.type);
        dialog.SetText(c.text);
        RunDialog(dialog, [&] {
            EXPECT_EQ(dialog.GetTypeList()->currentText().toStdString(), c.selected);
            EXPECT_EQ(dialog.GetOkButton()->isEnabled(), c.okEnabled);
        });
    }

    // A new element starts on the type chosen for the one inserted before it.
    std::string firstChoice;
    // Only the first run picks a type. The second uses a new dialog object and still expects
    // "Лог", so the choice has to be remembered outside the dialog, and the order of the runs
    // matters.
    for (int run = 0; run < 2; ++run) {
        CExpressionDlg dialog(base);
        dialog.SetMode(CExpressionDlg::Inserting);
        dialog.SetText("x > 1");
        const int result = RunDialog(dialog, [&] {
            if (run == 0) {
                dialog.GetTypeList()->setCurrentIndex(dialog.GetTypeList()->findText("Лог"));
                firstChoice = dialog.GetTypeList()->currentText().toStdString();
            }
            EXPECT_EQ(dialog.GetTypeList()->currentText().toStdString(), "Лог");
            dialog.accept();
        });
        EXPECT_EQ(result, QDialog::Accepted);
        // 3 is the type code behind the entry "Лог".
        EXPECT_EQ(dialog.GetResultType(), 3);
        EXPECT_EQ(dialog.GetText(), "x > 1");
    }
}

TEST(SmallDialogsTest, ProcedureListAndNames) {
    const std::vector<ProcedureEntry> procedures = {{"Насос", 32}, {"1proc", 16}, {"ёлка", 16}, {"My_Proc1", 32}};
    CProcDlg dialog(false, procedures);
    dialog.SetProcName("pump.lg");
    RunDialog(dialog, [&] {
        // With "pump.lg" as the current name the dialog opens on filter entry 2, which leaves two
        // of the four procedures. Entry 0, chosen next, lists them all.
        EXPECT_EQ(dialog.GetFilterList()->currentIndex(), 2);
        EXPECT_EQ(dialog.GetList()->count(), 2);
        dialog.GetFilterList()->setCurrentIndex(0);
        // Stops here if rows are missing. It leaves only this function, not the whole test, so the
        // checks after the run are still made.
        ASSERT_EQ(dialog.GetList()->count(), 4);
        const auto select = [&](const char* name) {
            QListWidgetItem* item = dialog.GetList()->findItems(name, Qt::MatchExactly).value(0);
            dialog.GetList()->setCurrentItem(item);
        };
        // An invalid name explains the rule, with the rules behind "Справка", and the choice stays open.
        bool rulesShown = false;
        // Both windows open inside the accept call below, one from the other: the note ends with
        // HelpId, which brings up the rules, and closing the rules leads back to the list. Both
        // handlers must therefore be armed beforehand.
        OnNextModal<CNameIsProcDlg>([](CNameIsProcDlg& note) { note.done(CNameIsProcDlg::HelpId); });
        OnNextModal<CRuleProcNameDlg>([&](CRuleProcNameDlg& rules) {
            rulesShown = true;
            rules.done(1);
        });
        // Not a valid name, because it begins with a digit.
        select("1proc");
        dialog.accept();
        EXPECT_TRUE(rulesShown);
        EXPECT_TRUE(dialog.isVisible());
        // 'ё' is allowed in a procedure's name, although the identifier field in the tests above
        // drops it when typed.
        select("ёлка");
        dialog.accept();
    });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetProcName(), "ёлка");
    // The language comes from the chosen entry of the list passed in, where "ёлка" stands with 16.
    EXPECT_EQ(dialog.GetProcRef().language, 16);
}

} // namespace
} // namespace studio::testing
