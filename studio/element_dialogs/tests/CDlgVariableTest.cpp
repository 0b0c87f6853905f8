/*
 * Drives the variable picker the way a user would and checks which rows it returns. Tests set the
 * starting variable and options first, then act on the dialog inside RunDialog while it is open.
 * The kind chosen in the combo box decides which page is shown, and accept gathers the rows chosen
 * on that page into the results read after the run. The kind of the last accepted choice is
 * static, so it outlives the dialog and reaches later tests in the same process.
 */
#include "studio/element_dialogs/CDlgVariable.h"

#include "studio/element_dialogs/CDlgVariableArray.h"
#include "studio/element_dialogs/CDlgVariableTemp.h"
#include "studio/element_dialogs/VariableListPage.h"
#include "studio/element_dialogs/VariablePageFilter.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <gtest/gtest.h>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;
using testing::TypeText;

// A database page that lists one variable and records how the picker drives it.
class FakeDbPage : public VariableDbPage {
public:
    void SetMultiSelect(bool on) override { multiSelect = on; }
    void SetCurrent(const VariableItem&) override {}
    void SetListKind(std::int32_t code) override { listCode = code; }
    void FillList() override { ++fills; }
    void ExchangeLongNameFlag(bool) override {}
    void UpdateNameColumns() override {}
    // Builds one row around the list code set last, so a result shows which code the dialog passed
    // to SetListKind.
    void CollectSelection() override { results = {ElementPropertiesData{listCode, 12, -1, 0, 1, "", "", 0, "", 0}}; }
    const std::vector<ElementPropertiesData>& Results() const override { return results; }

    // Starts as true so that a false seen later can only come from a SetMultiSelect(false) call.
    bool multiSelect = true;
    std::int32_t listCode = 0;
    int fills = 0;
    std::vector<ElementPropertiesData> results;
};

// The size separates arrays from plain variables: 0 is a plain variable and 10 is an array whose
// indexes run from 1 to 10.
VariableDeclaration DeclaredVariable(const std::string& name, const std::string& type, std::int32_t size = 0) {
    return {name, type, "", size, 0};
}

// Holds the declarations the dialogs choose from. sources_ is declared last because it is built
// from the three members above it.
class CDlgVariableTest : public ::testing::Test {
protected:
    CDlgVariableTest() { keywords_.Rebuild(14); }

    // Picks a kind by its code, not its row: code 6 stands at row 4. The code must have an entry,
    // since the position is dereferenced.
    void SelectKind(CDlgVariable& dialog, std::int32_t kindCode) {
        dialog.GetKindList()->setCurrentIndex(*KindEntryPosition(kindCode));
    }
    static void Choose(VariablePageList* list, const std::vector<int>& rows) {
        list->clearSelection();
        for (const int row : rows) {
            list->setCurrentItem(list->topLevelItem(row), 0, QItemSelectionModel::Select);
        }
    }

    CKeyWordsStore keywords_;
    std::vector<VariableDeclaration> project_ = {DeclaredVariable("A", "Цел16", 10), DeclaredVariable("Глоб", "Вещ32"),
                                                 DeclaredVariable("B", "Цел16", 3), DeclaredVariable("X", "Лог", 9)};
    // The array x differs from the project's X in case and size (8 against 9), which lets a test
    // tell which one was found.
    SchemeDeclarationLists scheme_ = {{DeclaredVariable("abc", "Цел16"), DeclaredVariable("Xab", "Лог"),
                                       DeclaredVariable("aBd", "Вещ32"), DeclaredVariable("x", "Цел16", 8)},
                                      {{"Вх", "вход", "Цел16", ""}},
                                      {}};
    VariableSources sources_{project_, scheme_, keywords_};
};

TEST_F(CDlgVariableTest, TheKindOfTheLastChoiceIsWhereTheNextOpeningStarts) {
    FakeDbPage* db = new FakeDbPage;
    CDlgVariable dialog(sources_, db);
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetKindList()->count(), 13);
        // Compares with the remembered kind instead of a fixed row, because a test run earlier in
        // the same process may have changed it.
        EXPECT_EQ(dialog.GetKindList()->currentIndex(), *KindEntryPosition(CDlgVariable::RememberedKind()));
        SelectKind(dialog, 6);
        EXPECT_EQ(dialog.GetShownPage(), db);
        EXPECT_EQ(db->listCode, 5);
        EXPECT_TRUE(db->multiSelect);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{5, 12, -1, 0, 1, "", "", 0, "", 0}}));
    EXPECT_EQ(CDlgVariable::RememberedKind(), 6);

    CDlgVariable again(sources_);
    RunDialog(again, [&] {
        EXPECT_EQ(again.GetKindList()->currentIndex(), 4);
        // Without a database page the database kinds offer nothing, and OK waits.
        EXPECT_EQ(again.GetShownPage(), nullptr);
        again.accept();
        EXPECT_TRUE(again.isVisible());
    });
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(CDlgVariable::RememberedKind(), 6);
}

TEST_F(CDlgVariableTest, AnIntermediateIntegerStartsOnNumberOne) {
    CDlgVariable dialog(sources_);
    // Kind 2, list 7 and number 0. No row has number 0, so the dialog starts on row 0, which is
    // number 1, and accepting at once returns that.
    dialog.SetCurrentVariable({2, 7, 0, 0, "", "", ""});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetShownPage(), dialog.GetTempPage());
        EXPECT_EQ(dialog.GetTempPage()->GetList()->model()->rowCount(), 9999);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{7, 1, -1, 2, 2, "", "", 0, "", 0}}));
}

TEST_F(CDlgVariableTest, TheIntermediateFilterKeepsTheMatchingNumbersInOrder) {
    CDlgVariable dialog(sources_);
    dialog.SetCurrentVariable({2, 6, 250, 0, "", "", ""});
    RunDialog(dialog, [&] {
        CDlgVariableTemp* page = dialog.GetTempPage();
        EXPECT_EQ(page->GetList()->currentIndex().row(), 249);
        page->GetFilter()->GetCheckBox()->setChecked(true);
        // The star needs at least one more character, so 1 itself is left out. The matches are 10
        // to 19, 100 to 199 and 1000 to 1999, that is 10 + 100 + 1000 = 1110 numbers in rows 0 to
        // 1109. The model keeps its 9999 rows, and row 1110 is the first empty one.
        TypeText(page->GetFilter()->GetField(1), "1*");
        EXPECT_EQ(page->GetList()->model()->rowCount(), 9999);
        EXPECT_EQ(page->RowText(0), "10");
        EXPECT_EQ(page->RowText(9), "19");
        EXPECT_EQ(page->RowText(10), "100");
        EXPECT_EQ(page->RowText(1109), "1999");
        EXPECT_EQ(page->RowText(1110), "");

        // A chosen empty row ends the collection.
        auto* selection = page->GetList()->selectionModel();
        selection->clearSelection();
        // The empty row is selected between the other two, yet both 13 and 15 come back: rows are
        // gathered from top to bottom, so 3 and 5 are read before 1110 ends the collection.
        for (const int row : {3, 1110, 5}) {
            selection->select(page->GetList()->model()->index(row, 0), QItemSelectionModel::Select);
        }
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{6, 13, -1, 1, 2, "", "", 0, "", 0},
                                                                       {6, 15, -1, 1, 2, "", "", 0, "", 0}}));
}

TEST_F(CDlgVariableTest, ChosenArraysTakeTheChosenIndexesWithinTheirSize) {
    CDlgVariable dialog(sources_);
    dialog.SetCurrentVariable({4, 0, 0, 0, "", "A", "2"});
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.GetShownPage(), dialog.GetArrayPage());
        VariablePageList* arrays = dialog.GetArrayPage()->GetArrays();
        VariablePageList* indexes = dialog.GetArrayPage()->GetIndexes();
        ASSERT_EQ(arrays->topLevelItemCount(), 3);
        EXPECT_EQ(arrays->Row(0)[0], "A");
        EXPECT_EQ(indexes->topLevelItemCount(), 10);
        EXPECT_EQ(indexes->ChosenRows(), (std::vector<PageRow>{{"2"}}));
        Choose(indexes, {1, 4});
        // Adds B to the already chosen A. The chosen index rows 1 and 4 are indexes 2 and 5, and
        // each is applied to both arrays: A has 10 elements and takes both, while B has 3 and
        // takes just 2.
        arrays->topLevelItem(1)->setSelected(true);
        EXPECT_EQ(arrays->ChosenRows().size(), 2u);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{0, 0, -1, 2, 4, "A", "", 10, "2", 0},
                                                                       {0, 0, -1, 2, 4, "A", "", 10, "5", 0},
                                                                       {0, 0, -1, 2, 4, "B", "", 3, "2", 0}}));
}

TEST_F(CDlgVariableTest, AnArrayElementStartsOnItsArrayAndIndex) {
    CDlgVariable dialog(sources_);
    // The local kind in the combo box and the 8 index rows show that the scheme's x was found, as
    // the project's X would give 9 rows.
    dialog.SetCurrentVariable({4, 0, 0, 0, "", "x", "7"});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetKindList()->currentText().toStdString(), "Массивы локальных переменных");
        VariablePageList* indexes = dialog.GetArrayPage()->GetIndexes();
        EXPECT_EQ(indexes->topLevelItemCount(), 8);
        EXPECT_EQ(indexes->ChosenRows(), (std::vector<PageRow>{{"7"}}));

        // The index field searches with the box off, and filters every later index list.
        TypeText(dialog.GetArrayPage()->GetFilter()->GetField(4), "3");
        EXPECT_EQ(indexes->ChosenRows(), (std::vector<PageRow>{{"3"}}));
        SelectKind(dialog, 9);
        dialog.GetArrayPage()->GetArrays()->SelectOnly(0);
        EXPECT_EQ(dialog.GetArrayPage()->GetArrays()->Row(0)[0], "A");
        // A has 10 indexes, and just index 3 passes the text still in the filter field.
        EXPECT_EQ(indexes->topLevelItemCount(), 1);
    });
}

TEST_F(CDlgVariableTest, TheUserPageSearchesAndReturnsEveryChosenRow) {
    RecordedMessages messages;
    CDlgVariable dialog(sources_);
    dialog.SetCurrentVariable({3, 0, 0, 0, "Лог", "XAB", ""});
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.GetShownPage(), dialog.GetUserPage());
        VariablePageList* list = dialog.GetUserPage()->GetList();
        ASSERT_EQ(list->topLevelItemCount(), 3);
        EXPECT_EQ(list->ChosenRows(), (std::vector<PageRow>{{"Xab", "Лог", ""}}));
        // Sorted by name as the list compares texts: "Xab", "aBd", "abc".
        TypeText(dialog.GetUserPage()->GetFilter()->GetField(1), "AB");
        // The search ignores case and looks at the start of a name. Xab holds the letters too, but
        // not at the start, so aBd, the first match in list order, is chosen.
        EXPECT_EQ(list->ChosenRows(), (std::vector<PageRow>{{"aBd", "Вещ32", ""}}));
        Choose(list, {0, 2});
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(dialog.GetResults().size(), 2u);
    EXPECT_EQ(dialog.GetResults()[0].name, "Xab");
    EXPECT_EQ(dialog.GetResults()[0].kind, 3);
    EXPECT_EQ(dialog.GetResults()[1].name, "abc");
    EXPECT_EQ(dialog.GetResults()[1].typeCode, 2);
    EXPECT_TRUE(messages.Texts().empty());
}

TEST_F(CDlgVariableTest, AParameterOfAnUnknownTypeIsReportedAndStillChosen) {
    // Added after sources_ was built, and the dialog still lists it, so sources_ has to refer to
    // scheme_ and not copy it.
    scheme_.parameters.push_back({"Вых", "Выход", "Чудо", "7"});
    RecordedMessages messages;
    CDlgVariable dialog(sources_);
    dialog.SetCurrentVariable({5, 0, 0, 0, "", "вых", ""});
    RunDialog(dialog, [&] {
        ASSERT_EQ(dialog.GetShownPage(), dialog.GetParamPage());
        VariablePageList* list = dialog.GetParamPage()->GetList();
        EXPECT_EQ(list->ChosenRows(), (std::vector<PageRow>{{"Вых", "Выход", "Чудо", "7"}}));
        Choose(list, {0, 1});
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The known type gives code 2 and the unknown one gives -1, and one message is shown for the
    // pair.
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{0, 0, -1, 2, 5, "Вх", "", 0, "", 1},
                                                                       {0, 0, -1, -1, 5, "Вых", "7", 0, "", 0}}));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"Данный атрибут недоступен."}));
}

TEST_F(CDlgVariableTest, DatabaseOnlyOffersTheDatabaseKindsOneAtATime) {
    FakeDbPage* db = new FakeDbPage;
    CDlgVariable dialog(sources_, db);
    dialog.SetDbOnly(true);
    // Kind 3 is not a database kind, so no page is shown and accept keeps the dialog open. Kind 5
    // is refused in the same way.
    dialog.SetCurrentVariable({3, 0, 0, 0, "", "abc", ""});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetShownPage(), nullptr);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        SelectKind(dialog, 5);
        EXPECT_EQ(dialog.GetShownPage(), nullptr);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        SelectKind(dialog, 2);
        EXPECT_EQ(dialog.GetShownPage(), db);
        EXPECT_FALSE(db->multiSelect);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The fake row holds no other 3, so this value is the list code passed for kind 2.
    EXPECT_EQ(dialog.GetResults()[0].group, 3);
}

} // namespace
} // namespace studio
