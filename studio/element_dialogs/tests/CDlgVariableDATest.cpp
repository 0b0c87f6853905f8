/*
 * Runs the data array variable picker over a small attribute registry and two declaration lists.
 * Make builds the dialog, a test sets the current variable and data array, and RunDialog acts on
 * the open dialog before the returned records are compared. The remembered entry is static and
 * passes from one dialog to the next, also between tests.
 */
#include "studio/element_dialogs/CDlgVariableDA.h"

#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace studio {

// Readable failures.
void PrintTo(const ConstantPropertiesData& record, std::ostream* out) {
    *out << "{" << record.group << ", \"" << record.dataArrayName << "\", " << record.attribute << ", "
         << record.typeCode << ", " << record.kind << ", \"" << record.name << "\"}";
}

namespace {

using testing::RecordedMessages;
using testing::RunDialog;

class CDlgVariableDATest : public ::testing::Test {
protected:
    CDlgVariableDATest() {
        keywords_.Rebuild(14);
        // The index is the group code less one: a variable of group 4 gets the attributes at index
        // 3. An entry holds type word, number and name, while the page shows number, name and type
        // word.
        registry_.serverAttributes[3] = {{"---", "0", "Значение"}, {"Л", "2", "Достоверность"}, {"Ц", "5", "Счёт"}};
        registry_.controllerAttributes[3] = {{"---", "0", "Значение"}, {"В", "9", "Уставка"}};
    }

    // A second call destroys the previous dialog, so a reference returned earlier must not be used
    // after it. Changes to the registry belong before the call.
    CDlgVariableDA& Make(bool controller = false) {
        sources_ = std::make_unique<DataArrayVariableSources>(
            DataArrayVariableSources{project_, scheme_, registry_, controller, keywords_});
        dialog_ = std::make_unique<CDlgVariableDA>(*sources_, [this] { ++loads_; });
        // Neither sorted nor in one letter case, so that the first array offered, "мд_а", shows a
        // sort that ignores case.
        dialog_->SetDataArrays({"МД_В", "мд_а", "МД_Б"});
        return *dialog_;
    }

    CKeyWordsStore keywords_;
    debugging::CVariableList registry_;
    std::vector<VariableDeclaration> project_ = {{"ГМ", "Цел16", "", 4, 0}, {"Г", "Лог", "", 0, 0}};
    std::vector<VariableDeclaration> scheme_ = {{"ЛМ2", "Вещ32", "", 2, 0}, {"ЛМ1", "Лог", "", 7, 0}};
    std::unique_ptr<DataArrayVariableSources> sources_;
    // Declared after sources_ and so destroyed before it, since the dialog is built over that
    // object.
    std::unique_ptr<CDlgVariableDA> dialog_;
    int loads_ = 0;
};

TEST_F(CDlgVariableDATest, TheDiscreteOutputItselfIsLogicalAndNamesTheDataArray) {
    CDlgVariableDA& dialog = Make();
    // Kind 1, group 4, number 17, attribute 0. Attribute 0 stands for the variable itself and
    // selects the row of dashes.
    dialog.SetCurrentVariable({1, 4, 17, 0, "", "", ""});
    dialog.SetCurrentDataArray("мд_б");
    RunDialog(dialog, [&] {
        EXPECT_EQ(loads_, 1);
        EXPECT_EQ(dialog.GetKindList()->count(), 10);
        EXPECT_EQ(dialog.GetKindList()->currentText(), "Дискретная выходная");
        EXPECT_EQ(dialog.GetShownPage(), dialog.GetDbPage());
        EXPECT_EQ(dialog.GetDataArrayList()->currentText(), "МД_Б");
        VariablePageList* list = dialog.GetDbPage()->GetList();
        // Three registry entries give three rows: the "---" entry becomes the row of dashes
        // instead of adding to it.
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->Row(0), (PageRow{"------", "------", "------"}));
        EXPECT_EQ(list->ChosenRows(), (std::vector<PageRow>{{"------", "------", "------"}}));
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The row of dashes comes back as attribute -1 with the group's own type code 3, and the array
    // in the spelling of the offered list.
    EXPECT_EQ(dialog.GetResults(), (std::vector<ConstantPropertiesData>{{4, "МД_Б", -1, 3, 1, ""}}));
}

TEST_F(CDlgVariableDATest, AnAttributeOfTheControllersListIsPreselectedAndChosen) {
    CDlgVariableDA& dialog = Make(true);
    // Attribute 9 exists only in the controller's list, so finding it shows that the controller
    // flag picked that list. Its word "В" gives type code 1.
    dialog.SetCurrentVariable({1, 4, 17, 9, "", "", ""});
    dialog.SetCurrentDataArray("нет такого");
    RunDialog(dialog, [&] {
        // A data array no longer offered gives way to the first of the sorted list.
        EXPECT_EQ(dialog.GetDataArrayList()->currentText(), "мд_а");
        EXPECT_EQ(dialog.GetDbPage()->GetList()->ChosenRows(), (std::vector<PageRow>{{"9", "Уставка", "В"}}));
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ConstantPropertiesData>{{4, "мд_а", 9, 1, 1, ""}}));
}

TEST_F(CDlgVariableDATest, AnIntermediateLogicalNeedsNoChoice) {
    CDlgVariableDA& dialog = Make();
    dialog.SetCurrentVariable({2, 8, 0, 0, "", "", ""});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetKindList()->currentIndex(), 5);
        EXPECT_EQ(dialog.GetShownPage(), dialog.GetTempPage());
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The page needs no selected row. The record still names a data array, the first of the sorted
    // list, because none was set.
    EXPECT_EQ(dialog.GetResults(), (std::vector<ConstantPropertiesData>{{8, "мд_а", -1, 3, 2, ""}}));
}

TEST_F(CDlgVariableDATest, LocalArraysAreRememberedForTheNextNewElement) {
    CDlgVariableDA& dialog = Make();
    // An array is found by its name, case aside, not by a number.
    dialog.SetCurrentVariable({4, 0, 0, 0, "", "лм1", ""});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetKindList()->currentText(), "Массивы локальных переменных");
        VariablePageList* list = dialog.GetArrayPage()->GetList();
        // The scheme declares ЛМ2 first; the page lists by name.
        EXPECT_EQ(list->Row(0), (PageRow{"ЛМ1", "Лог", "7"}));
        EXPECT_EQ(list->Row(1), (PageRow{"ЛМ2", "Вещ32", "2"}));
        EXPECT_EQ(list->ChosenRows(), (std::vector<PageRow>{{"ЛМ1", "Лог", "7"}}));
        list->selectAll();
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Each record takes the type code of its own row: 3 for "Лог", 1 for "Вещ32".
    EXPECT_EQ(dialog.GetResults(),
              (std::vector<ConstantPropertiesData>{{0, "мд_а", -1, 3, 4, "ЛМ1"}, {0, "мд_а", -1, 1, 4, "ЛМ2"}}));
    EXPECT_EQ(CDlgVariableDA::RememberedEntry(), 9);

    // This call destroys the first dialog, so the entry can only come from the static memory. No
    // current variable is set, as for a new element.
    CDlgVariableDA& again = Make();
    RunDialog(again, [&] {
        EXPECT_EQ(again.GetKindList()->currentIndex(), 9);
        EXPECT_EQ(again.GetShownPage(), again.GetArrayPage());
    });
}

TEST_F(CDlgVariableDATest, OnlyAttributesOfUnknownTypesKeepTheDialogOpen) {
    // Replaces the list of group 1 before the dialog is made. "Х" is a type word without a code.
    registry_.serverAttributes[0] = {{"---", "0", "Значение"}, {"Х", "3", "Странный"}};
    CDlgVariableDA& dialog = Make();
    dialog.SetCurrentVariable({1, 1, 5, 3, "", "", ""});
    RecordedMessages messages;
    // Earlier tests may have changed the static entry, so the test compares with the value found
    // here, not with a fixed number.
    const int remembered = CDlgVariableDA::RememberedEntry();
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetDbPage()->GetList()->ChosenRows(), (std::vector<PageRow>{{"3", "Странный", "Х"}}));
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        // With nothing selected the dialog also stays open, but silently: the single message
        // expected below comes from the first accept.
        dialog.GetDbPage()->GetList()->clearSelection();
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Данный атрибут недоступен."});
    EXPECT_EQ(CDlgVariableDA::RememberedEntry(), remembered);
}

} // namespace
} // namespace studio
