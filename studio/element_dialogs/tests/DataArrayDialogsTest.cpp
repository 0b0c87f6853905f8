/*
 * Drives the dialogs that create, rename and number data arrays from scripted actions instead of a
 * user. A test fills a dialog through its setters, RunDialog shows it and runs the script, and the
 * result, the getters and the recorded message texts are checked afterwards. RecordedMessages has
 * to exist before an action can raise a message. A dialog opened from inside another is answered
 * by a callback given to OnNextModal, which must be registered before the click that opens it.
 */
#include "DialogRun.h"
#include "platform/ui/widgets/CListCtrlEx.h"
#include "studio/element_dialogs/CDADlg.h"
#include "studio/element_dialogs/CDADlgEditData.h"
#include "studio/element_dialogs/CDADlgRename.h"
#include "studio/element_dialogs/CNewDA.h"
#include "studio/element_dialogs/CValueEdit5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

// Compared as a whole with what the dialog shows, so the two texts have to agree character for
// character.
const std::string Range = "В качестве значений переменных ДЛЯ должны выступать целые цисла в диапазоне от 1 до 65535";
const std::string NameRule =
    "Имя массива данных должно начинаться с буквы.\nДалее могут следовать буквы, цифры или символы подчеркивания.";

TEST(DataArrayDialogsTest, SequenceTextNumbersAreChecked) {
    // 0 and 65536 lie just outside the range 1 to 65535. A plus sign is allowed before digits but
    // not alone, and "5-3" is refused rather than read as an interval, which is written with
    // "...".
    const std::tuple<std::string, int> cases[] = {
        {"5 ... 10", QDialog::Accepted}, {"+7", QDialog::Accepted}, {"0", QDialog::Rejected},
        {"65536", QDialog::Rejected},    {"-1", QDialog::Rejected}, {"+", QDialog::Rejected},
        {"5-3", QDialog::Rejected},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        // A new recorder for each text keeps the messages of one case out of the next.
        RecordedMessages messages;
        CDADlgEditData dialog;
        dialog.SetText(text);
        EXPECT_EQ(RunDialog(dialog, [&] { dialog.accept(); }), expected);
        EXPECT_EQ(messages.Texts(),
                  expected == QDialog::Accepted ? std::vector<std::string>{} : std::vector<std::string>{Range});
    }
}

TEST(DataArrayDialogsTest, ArrayNamesFollowTheIdentifierRule) {
    // Cyrillic letters count as letters. An empty name is refused without a message, unlike one
    // that breaks the rule.
    const std::tuple<std::string, int, std::vector<std::string>> renames[] = {
        {"Массив_1", QDialog::Accepted, {}},
        {"1abc", QDialog::Rejected, {NameRule}},
        {"a-b", QDialog::Rejected, {NameRule}},
        {"", QDialog::Rejected, {}},
    };
    for (const auto& [name, expected, shown] : renames) {
        SCOPED_TRACE(name);
        RecordedMessages messages;
        CDADlgRename dialog;
        dialog.SetName("old");
        EXPECT_EQ(RunDialog(dialog,
                            [&] {
                                dialog.GetEdit()->setText(QString::fromStdString(name));
                                dialog.accept();
                            }),
                  expected);
        EXPECT_EQ(messages.Texts(), shown);
        // A refused name must not leak into the dialog's result: GetName still gives the name set
        // before the run.
        EXPECT_EQ(dialog.GetName(), expected == QDialog::Accepted ? name : "old");
    }

    RecordedMessages messages;
    CNewDA create;
    // The Create button follows whether there is any text, not whether the name is valid: "1x"
    // enables it, and the rule is applied on the click, which leaves the dialog open.
    RunDialog(create, [&] {
        EXPECT_FALSE(create.GetCreateButton()->isEnabled());
        TypeText(create.GetEdit(), QString::fromUtf8("1x"));
        EXPECT_TRUE(create.GetCreateButton()->isEnabled());
        create.GetCreateButton()->click();
        EXPECT_TRUE(create.isVisible());
        create.GetEdit()->clear();
        EXPECT_FALSE(create.GetCreateButton()->isEnabled());
        create.GetEdit()->setText("Уровни_2");
        // click() does nothing on a disabled button, so the Accepted result also shows that
        // setting the text enabled it again.
        create.GetCreateButton()->click();
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{NameRule});
    EXPECT_EQ(create.result(), QDialog::Accepted);
    EXPECT_EQ(create.GetName(), "Уровни_2");
}

std::vector<std::string> Column(const ui::CListCtrlEx& list, int column) {
    std::vector<std::string> texts;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        texts.push_back(list.topLevelItem(row)->text(column).toStdString());
    return texts;
}

TEST(DataArrayDialogsTest, ArraysOfAForBlockComeBackExpanded) {
    CDADlg dialog;
    dialog.AddArray(0, "A", -555, 3, {"5", "...", "9"});
    dialog.AddArray(1, "B", -555, 2, {"9", "...", "7"});
    dialog.AddArray(2, "C", -555, 1, {"3"});
    // The rows belong to the kind shown at the start, so 5 and 9 have names just while that kind
    // is selected.
    dialog.SetDatabaseRows(1, {{5, "TI-5", "t5", ""}, {9, "TI-9", "t9", ""}});
    EXPECT_EQ(
        RunDialog(
            dialog,
            [&] {
                // The first column gives the place in the expanded array: 5 ... 9 stands for five
                // numbers, so 9 is the fifth, and the interval row has no place of its own.
                EXPECT_EQ(Column(*dialog.GetEntryList(), 0), (std::vector<std::string>{"1", "", "5"}));
                EXPECT_EQ(Column(*dialog.GetEntryList(), 2), (std::vector<std::string>{"TI-5", "", "TI-9"}));
                // Another kind looks the numbers up again.
                dialog.GetKindList()->setCurrentIndex(1);
                EXPECT_EQ(Column(*dialog.GetEntryList(), 2), (std::vector<std::string>{"Нет в БД", "", "Нет в БД"}));
                // For this kind the name stays blank instead of reporting a number missing from
                // the database.
                dialog.GetKindList()->setCurrentIndex(6);
                EXPECT_EQ(Column(*dialog.GetEntryList(), 2), (std::vector<std::string>{"", "", ""}));
                dialog.accept();
            }),
        QDialog::Accepted);
    // An interval may run downwards: 9 ... 7 gives 9, 8, 7.
    const std::vector<std::vector<std::string>> expected = {{"5", "6", "7", "8", "9"}, {"9", "8", "7"}, {"3"}};
    for (int index = 0; index < 3; ++index) {
        // The old content shows that GetArrayNumbers replaces the vector instead of appending to
        // it.
        std::vector<std::string> numbers = {"stale"};
        dialog.GetArrayNumbers(index, numbers);
        EXPECT_EQ(numbers, expected[static_cast<std::size_t>(index)]) << index;
    }
    EXPECT_EQ(dialog.GetArrayName(2), "C");
}

TEST(DataArrayDialogsTest, AnInvalidListHoldsTheArrayAndOk) {
    RecordedMessages messages;
    CDADlg dialog;
    dialog.AddArray(0, "A", -555, 2, {"5", "7"});
    dialog.AddArray(1, "B", -555, 1, {"1"});
    RunDialog(dialog, [&] {
        ui::CListCtrlEx* entries = dialog.GetEntryList();
        entries->setCurrentItem(entries->topLevelItem(1));
        // The interval goes in after the current row, here the last one, and so has no number to
        // end at.
        dialog.GetButton("interval")->click();
        EXPECT_EQ(Column(*entries, 1), (std::vector<std::string>{"5", "7", "..."}));
        // Switching arrays checks the current list first. The refusal puts the selection back to 0
        // and gives the first of the two messages; accept() gives the second.
        dialog.GetArrayList()->setCurrentIndex(1);
        EXPECT_EQ(dialog.GetArrayList()->currentIndex(), 0);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"Интервал между номерами не может стоять на последнем месте",
                                        "Интервал между номерами не может стоять на последнем месте"}));
}

TEST(DataArrayDialogsTest, EntriesAreTakenOverMovedAndEdited) {
    RecordedMessages messages;
    CDADlg dialog;
    dialog.AddArray(0, "A", -555, 1, {"100"});
    RunDialog(dialog, [&] {
        dialog.GetKindList()->setCurrentIndex(6);
        // Filtering the intermediate numbers by "1*" keeps 10..19, 100..199 and 1000..1999.
        dialog.GetFilterBox()->setChecked(true);
        dialog.GetFilterField(0)->setText("1*");
        ui::CListCtrlEx* variables = dialog.GetVariableList();
        ASSERT_EQ(variables->topLevelItemCount(), 10 + 100 + 1000);
        EXPECT_EQ(variables->topLevelItem(0)->text(0).toStdString(), "10");
        variables->clearSelection();
        // The rows are selected out of order to show that numbers are taken over in the list's
        // order, 10, 11, 12, after the 100 already there.
        for (int row : {2, 0, 1})
            variables->topLevelItem(row)->setSelected(true);
        // NoUpdate moves the current row without touching the selection; otherwise the three
        // selected rows could be reduced to one.
        variables->setCurrentItem(variables->topLevelItem(1), 0, QItemSelectionModel::NoUpdate);
        dialog.GetButton("takeOver")->click();
        ui::CListCtrlEx* entries = dialog.GetEntryList();
        EXPECT_EQ(Column(*entries, 1), (std::vector<std::string>{"100", "10", "11", "12"}));
        // A block that holds the first row stays where it is when moved up.
        entries->clearSelection();
        entries->setCurrentItem(entries->topLevelItem(0));
        entries->topLevelItem(1)->setSelected(true);
        dialog.GetButton("up")->click();
        EXPECT_EQ(Column(*entries, 1), (std::vector<std::string>{"100", "10", "11", "12"}));
        // The two selected rows move as a block: 11, the row below them, ends up above both.
        dialog.GetButton("down")->click();
        EXPECT_EQ(Column(*entries, 1), (std::vector<std::string>{"11", "100", "10", "12"}));
        // Row 3 holds 12. The "x" is overwritten because selectAll() makes the next typing replace
        // what is there.
        dialog.EditCell(3);
        TypeText(dialog.GetCellEditor(), QString::fromUtf8("x"));
        dialog.GetCellEditor()->selectAll();
        TypeText(dialog.GetCellEditor(), QString::fromUtf8("70000"));
        // 70000 is above 65535, so accept() stops at the open cell editor and leaves it showing.
        // With 42 the editor closes and the number reaches the list.
        dialog.accept();
        EXPECT_TRUE(dialog.GetCellEditor()->isVisible());
        dialog.GetCellEditor()->selectAll();
        TypeText(dialog.GetCellEditor(), QString::fromUtf8("42"));
        dialog.accept();
        EXPECT_FALSE(dialog.GetCellEditor()->isVisible());
        EXPECT_EQ(Column(*entries, 1), (std::vector<std::string>{"11", "100", "10", "42"}));
        EXPECT_EQ(Column(*entries, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
        dialog.accept();
    });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{Range});
    std::vector<std::string> numbers;
    dialog.GetArrayNumbers(0, numbers);
    EXPECT_EQ(numbers, (std::vector<std::string>{"11", "100", "10", "42"}));
}

TEST(DataArrayDialogsTest, SequenceTextReplacesTheEntries) {
    CDADlg dialog;
    dialog.AddArray(0, "A", -555, 1, {"1"});
    RunDialog(dialog, [&] {
        int asked = 0;
        // A named std::function, because the callback registers itself again for the second
        // opening.
        const std::function<void(CDADlgEditData&)> answer = [&](CDADlgEditData& sequence) {
            ++asked;
            // The dialog opens with the entries, each followed by a space; after a text without
            // numbers it opens again with that same text, so it can be corrected.
            EXPECT_EQ(sequence.GetEdit()->toPlainText().toStdString(), asked == 1 ? "1 " : "no numbers");
            sequence.GetEdit()->setPlainText(asked == 1 ? "no numbers" : "1 2 ... 10 0012");
            if (asked == 1)
                OnNextModal<CDADlgEditData>(answer);
            sequence.accept();
        };
        OnNextModal<CDADlgEditData>(answer);
        dialog.GetButton("text")->click();
        EXPECT_EQ(asked, 2) << "a text without entries asks again";
        EXPECT_EQ(Column(*dialog.GetEntryList(), 1), (std::vector<std::string>{"1", "2", "...", "10", "12"}));
        // 2 ... 10 covers places 2 to 10, which makes 12 the eleventh. Its leading zeros are
        // dropped.
        EXPECT_EQ(Column(*dialog.GetEntryList(), 0), (std::vector<std::string>{"1", "2", "", "10", "11"}));
    });
}

} // namespace
} // namespace studio::testing
