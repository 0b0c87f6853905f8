/*
 * Runs the constant picker over dictionary rows held in memory and checks which entry it opens on,
 * what it lists and what it returns. A test sets the current constant first, acts inside the
 * RunDialog callback while the dialog is open, and reads the results afterwards. The remembered
 * entry is static, so it outlives a dialog and carries over into the next one.
 */
#include "studio/element_dialogs/CDlgConstant.h"

#include "studio/element_dialogs/VariablePageFilter.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;
using testing::TypeText;

// Column 0 holds the name; the names come in the order shown.
std::vector<std::string> ListedNames(const VariablePageList* list) {
    std::vector<std::string> names;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        names.push_back(list->Row(row)[0]);
    }
    return names;
}

class CDlgConstantTest : public ::testing::Test {
protected:
    // The number decides which integer words are listed: with 12 the local integers show Л16 but
    // not Л8, with 14 they show both.
    CDlgConstantTest() { keywords_.Rebuild(12); }

    CKeyWordsStore keywords_;
    std::vector<DictionaryRow> project_ = {
        {"Г1", "Цел", "1", 0}, {"ГЛАВНАЯ", "Цел16", "2", 0}, {"Гв", "Вещ", "1.5", 0}, {"Гс", "Стр", "\"s\"", 0}};
    // The rows are out of order on purpose, so that the lists show their sorting. The two with a
    // last field of 1 appear only under the data arrays, "вещ64" tests a type word in lower case,
    // and "Цел16?" must stay out of the integer list.
    std::vector<DictionaryRow> scheme_ = {{"Л8", "Цел8", "3", 0},    {"Л16", "Цел16", "4", 0}, {"Лв", "вещ64", "1", 0},
                                          {"Ллог", "Лог", "1", 0},   {"МД_Б", "", "", 1},      {"МД_А", "", "", 1},
                                          {"Лчуж", "Цел16?", "9", 0}};
    // Declared last, because members are initialized in declaration order and this one is built
    // from the three above.
    ConstantSources sources_{project_, scheme_, keywords_};
};

TEST_F(CDlgConstantTest, AGlobalIntegerConstantOpensOnItsEntryWithItsRowSelected) {
    CDlgConstant dialog(sources_);
    // The name is given in lower case to show that the row is found regardless of case; the result
    // below carries the row's own spelling.
    dialog.SetCurrentConstant({"главная", 2, "Цел"});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetGroupList()->count(), 9);
        EXPECT_EQ(dialog.GetGroupList()->currentText(), "Глобальная целая");
        EXPECT_EQ(ListedNames(dialog.GetList()), (std::vector<std::string>{"Г1", "ГЛАВНАЯ"}));
        EXPECT_EQ(dialog.GetList()->ChosenRows(), (std::vector<PageRow>{{"ГЛАВНАЯ", "Цел16", "2"}}));
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementDialogName>{{"ГЛАВНАЯ", 2, 1, "Цел16", 0}}));
    EXPECT_EQ(CDlgConstant::RememberedEntry(), 1);
}

TEST_F(CDlgConstantTest, LocalIntegersListOnlyThePlatformsWordsAndRealsEveryCase) {
    CDlgConstant dialog(sources_);
    RunDialog(dialog, [&] {
        // Entry 5 is the local integers, entry 4 the local reals.
        dialog.GetGroupList()->setCurrentIndex(5);
        EXPECT_EQ(ListedNames(dialog.GetList()), std::vector<std::string>{"Л16"});
        dialog.GetGroupList()->setCurrentIndex(4);
        EXPECT_EQ(ListedNames(dialog.GetList()), std::vector<std::string>{"Лв"});
    });
}

TEST_F(CDlgConstantTest, DataArraysAreChosenAsIntegerDataArrays) {
    CDlgConstant dialog(sources_);
    // The type passed is "Цел", yet the dialog opens on the data arrays, because the name belongs
    // to a row marked as one.
    dialog.SetCurrentConstant({"мд_б", 2, "Цел"});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetGroupList()->currentIndex(), DataArrayEntry);
        EXPECT_EQ(ListedNames(dialog.GetList()), (std::vector<std::string>{"МД_А", "МД_Б"}));
        dialog.GetList()->selectAll();
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The dictionary rows have no type text; the records still carry "Цел16", and their last field
    // is 1.
    EXPECT_EQ(dialog.GetResults(),
              (std::vector<ElementDialogName>{{"МД_А", 2, 4, "Цел16", 1}, {"МД_Б", 2, 4, "Цел16", 1}}));
    EXPECT_EQ(CDlgConstant::RememberedEntry(), DataArrayEntry);

    // A new constant starts on the entry of the last OK.
    CDlgConstant again(sources_);
    RunDialog(again, [&] { EXPECT_EQ(again.GetGroupList()->currentIndex(), DataArrayEntry); });
}

TEST_F(CDlgConstantTest, AnEmptyListKeepsTheDialogOpenButIsRemembered) {
    CDlgConstant dialog(sources_);
    RecordedMessages messages;
    RunDialog(dialog, [&] {
        // No fixture row falls under entry 7. Accepting then neither closes the dialog nor shows a
        // message, but the entry is still remembered.
        dialog.GetGroupList()->setCurrentIndex(7);
        EXPECT_EQ(dialog.GetList()->topLevelItemCount(), 0);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(CDlgConstant::RememberedEntry(), 7);
}

TEST_F(CDlgConstantTest, AConstantOfTypeCodeFiveOpensWithoutAChoice) {
    CDlgConstant dialog(sources_);
    dialog.SetCurrentConstant({"Л16", 5, "*"});
    RunDialog(dialog, [&] {
        // No entry is selected although the scheme has a constant named Л16: the type code
        // decides, not the name.
        EXPECT_EQ(dialog.GetGroupList()->currentIndex(), -1);
        EXPECT_EQ(dialog.GetList()->topLevelItemCount(), 0);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(CDlgConstantTest, TheFilterFieldsChooseTheirColumn) {
    // Rebuilt before the dialog is made, so that both Л8 and Л16 are listed and the filter has
    // something to remove.
    keywords_.Rebuild(14);
    CDlgConstant dialog(sources_);
    dialog.SetCurrentConstant({"Л16", 2, "Цел"});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetGroupList()->currentIndex(), 5);
        EXPECT_EQ(ListedNames(dialog.GetList()), (std::vector<std::string>{"Л16", "Л8"}));
        VariablePageFilter* filter = dialog.GetFilter();
        filter->GetCheckBox()->setChecked(true);
        TypeText(filter->GetField(2), "Цел1*");
        EXPECT_EQ(filter->FilterColumn(), 2);
        EXPECT_EQ(ListedNames(dialog.GetList()), std::vector<std::string>{"Л16"});
        // Entering a field is enough to make its column the filter column, so the event is sent
        // before anything is typed.
        QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(filter->GetField(3), &focusIn);
        EXPECT_EQ(filter->FilterColumn(), 3);
        // Only the current column's mask counts. Л8 has the value "3" and is listed, although its
        // type "Цел8" would fail the mask "Цел1*" still standing in field 2.
        TypeText(filter->GetField(3), "3");
        EXPECT_EQ(ListedNames(dialog.GetList()), std::vector<std::string>{"Л8"});
        filter->GetCheckBox()->setChecked(false);
        EXPECT_EQ(filter->FilterColumn(), 0);
        EXPECT_EQ(ListedNames(dialog.GetList()).size(), 2u);
    });
}

TEST_F(CDlgConstantTest, AnUnknownTypeIsReportedAndStillChosen) {
    std::vector<DictionaryRow> project = {{"Х", "Цел16", "1", 0}};
    keywords_.Rebuild(12);
    // The project's integer list with a word the store cannot give a code for by its short name.
    std::vector<DictionaryRow> scheme = {{"Лв", "Вещ64", "1", 0}};
    ConstantSources sources{project, scheme, keywords_};
    CDlgConstant dialog(sources);
    RecordedMessages messages;
    RunDialog(dialog, [&] {
        dialog.GetGroupList()->setCurrentIndex(4);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The type code is -1 for the unknown word, the type text is kept, and one message is shown.
    // The dialog closes all the same.
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementDialogName>{{"Лв", -1, 1, "Вещ64", 0}}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Данный атрибут недоступен."});
}

} // namespace
} // namespace studio
