/*
 * Runs the database page inside the variable picker against a test server that answers from a
 * recorded example. A test makes the page from Settings, hands it to a CDlgVariable, picks a kind
 * in the open dialog, and checks the rows, attributes, searches, filters and returned records.
 * Attribute reads and project writes go through callbacks that count them, so the tests also see
 * how often the page asks.
 */
#include "studio/element_dialogs/CDlgVariableDB2.h"

#include "common/tests/ServerPeerFixture.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/VariablePageList.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace studio {
namespace {

using testing::RecordedMessages;
using testing::RunDialog;
using testing::TypeText;

// Kind codes count from 0, while the group code in variables and records is one higher:
// AnalogInputs is 0 here and 1 in a record.
constexpr std::int32_t AnalogInputs = 0;
constexpr std::int32_t AnalogOutputs = 1;
constexpr std::int32_t DiscreteInputs = 2;

// The database page in a picker, over the server of the messages example as the SCADA peer serves it.
class CDlgVariableDB2Test : public ServerPeerFixture {
protected:
    CDlgVariableDB2Test() {
        keywords_.Rebuild(14);
        Serve(testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/messages/zoz.txt"));
    }

    // The attributes the table store gives the analog and discrete inputs.
    DbPageSettings Settings() {
        // The values are given by position, so they must follow the field order of DbPageSettings.
        // The registry stays empty until the page calls the attribute callback.
        return DbPageSettings{4,
                              "",
                              registry_,
                              keywords_,
                              [this] {
                                  ++attributeReads_;
                                  // Attribute 12 stands before 2 to show that the page orders by
                                  // number; text order would keep "12" first.
                                  registry_.serverAttributes[0] = {{"---", "0", "Значение"},
                                                                   {"В", "12", "Верхняя граница"},
                                                                   {"Л", "2", "Достоверность"}};
                                  // This list has no "---" entry, yet the page still puts the row
                                  // of dashes on top.
                                  registry_.serverAttributes[2] = {{"Л", "3", "Исправность"}};
                              },
                              longNames_,
                              [this] { ++projectWrites_; },
                              true,
                              {},
                              0,
                              nullptr};
    }

    static void SelectKind(CDlgVariable& dialog, std::int32_t kindCode) {
        // A kind code is not a position in the combo box and has to be translated. The result is
        // dereferenced at once, so the kind must have an entry.
        dialog.GetKindList()->setCurrentIndex(*KindEntryPosition(kindCode));
    }
    static std::vector<std::vector<std::string>> Rows(const CDlgVariableDB2& page) {
        std::vector<std::vector<std::string>> rows;
        for (int row = 0; row < page.GetVariableList()->model()->rowCount(); ++row) {
            // Read through the page in the order shown. A row has as many texts as there are
            // columns, which differs between short and long names.
            rows.push_back(page.RowTexts(row));
        }
        return rows;
    }
    static std::vector<PageRow> AttributeRows(const CDlgVariableDB2& page) {
        std::vector<PageRow> rows;
        for (int row = 0; row < page.GetAttributeList()->topLevelItemCount(); ++row) {
            rows.push_back(page.GetAttributeList()->Row(row));
        }
        return rows;
    }
    static std::vector<int> SelectedRows(const CDlgVariableDB2& page) {
        std::vector<int> rows;
        for (const QModelIndex& index : page.GetVariableList()->selectionModel()->selectedRows()) {
            rows.push_back(index.row());
        }
        // The selection model reports rows in no promised order; sorting makes the comparison
        // stable.
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    static void Choose(const CDlgVariableDB2& page, const std::vector<int>& rows) {
        QTableView* list = page.GetVariableList();
        list->clearSelection();
        for (const int row : rows) {
            // Adds to the selection row by row, where selectRow would replace it each time. The
            // Rows flag is needed because selectedRows reports only rows selected across all
            // columns.
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
    static void Enter(QLineEdit* box, const QString& text) {
        // Without this the new text would be added to what the previous step typed.
        box->clear();
        TypeText(box, text);
    }

    CKeyWordsStore keywords_;
    debugging::CVariableList registry_;
    // One flag per kind, indexed by kind code. The page writes its choice back here.
    std::array<bool, 5> longNames_{};
    int attributeReads_ = 0;
    int projectWrites_ = 0;
    std::vector<VariableDeclaration> project_;
    SchemeDeclarationLists scheme_;
    // Holds references to the three members named, so it is declared after them and they must
    // outlive every dialog made from it.
    VariableSources sources_{project_, scheme_, keywords_};
};

TEST_F(CDlgVariableDB2Test, TheServersRowsOfTheKindAreListedWithTheKindsAttributes) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        SelectKind(dialog, AnalogInputs);
        ASSERT_EQ(dialog.GetShownPage(), page);
        EXPECT_EQ(Rows(*page),
                  (std::vector<std::vector<std::string>>{{"1", "LT-101", "Уровень бака 1", "Насосная, бак 1"},
                                                         {"2", "LT-102", "Уровень бака 2", "Насосная, бак 2"},
                                                         {"3", "PT-201", "Давление в коллекторе", "Котельная"}}));
        EXPECT_EQ(AttributeRows(*page),
                  (std::vector<PageRow>{
                      {"", "------", "------"}, {"2", "Достоверность", "Л"}, {"12", "Верхняя граница", "В"}}));
        // With no current variable set, the first row is chosen.
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{0});

        SelectKind(dialog, DiscreteInputs);
        EXPECT_EQ(Rows(*page), (std::vector<std::vector<std::string>>{{"1", "NS-1", "Насос 1 в работе", "Насосная"},
                                                                      {"2", "NS-2", "Насос 2 в работе", "Насосная"}}));
        EXPECT_EQ(AttributeRows(*page), (std::vector<PageRow>{{"", "------", "------"}, {"3", "Исправность", "Л"}}));
        const QAbstractItemModel* model = page->GetVariableList()->model();
        EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toStdString(), "Позиция");
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString().toStdString(), "Имя 1");
    });
    // Two kinds were shown, but one read fills the registry for both.
    EXPECT_EQ(attributeReads_, 1);
}

TEST_F(CDlgVariableDB2Test, ChosenRowsComeBackWithTheAttributeOrTheKindsType) {
    struct Case {
        std::int32_t kind;
        std::vector<int> rows;
        int attributeRow;
        std::vector<ElementPropertiesData> records;
    };
    // Fills in the fields that are the same for every database variable, so that the cases show
    // only group, number, attribute and type code.
    const auto record = [](std::int32_t group, std::int32_t number, std::int32_t attribute, std::int32_t type) {
        return ElementPropertiesData{group, number, attribute, type, 1, "", "", 0, "", 0};
    };
    // A selected row turns into the number in its first column: rows 1 and 2 give numbers 2 and 3.
    // Attribute row 2 is number 12 with the word "В", type code 1; row 1 is number 2 with "Л",
    // type code 3. Row 0, the dashes, gives attribute -1 and the kind's own type: 1 for the analog
    // kinds, 3 for the discrete inputs.
    const Case cases[] = {
        {AnalogInputs, {1, 2}, 2, {record(1, 2, 12, 1), record(1, 3, 12, 1)}},
        {AnalogInputs, {0}, 1, {record(1, 1, 2, 3)}},
        {AnalogInputs, {2}, 0, {record(1, 3, -1, 1)}},
        {DiscreteInputs, {0, 1}, 0, {record(3, 1, -1, 3), record(3, 2, -1, 3)}},
        {AnalogOutputs, {0}, 0, {record(2, 1, -1, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* page = new CDlgVariableDB2(Settings());
        CDlgVariable dialog(sources_, page);
        RunDialog(dialog, [&] {
            SelectKind(dialog, c.kind);
            Choose(*page, c.rows);
            page->GetAttributeList()->SelectOnly(c.attributeRow);
            dialog.accept();
        });
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetResults(), c.records);
    }
}

TEST_F(CDlgVariableDB2Test, TheBoxesSearchTheirColumnOrFilterItByAMask) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        SelectKind(dialog, AnalogInputs);
        // Box number, typed text, expected selection; a box searches the column of its number. The
        // first match wins, so "уровень" takes row 0 although row 1 fits too. A text without a
        // match, "zz", clears the selection, unlike VariablePageList::QuickSearch, which leaves it
        // alone. An empty text lands on row 0.
        const std::tuple<int, const char*, std::vector<int>> searches[] = {
            {1, "lt-102", {1}},  {1, "pt", {2}},  {1, "zz", {}}, {0, "3", {2}},
            {2, "уровень", {0}}, {3, "КОТ", {2}}, {2, "", {0}},
        };
        for (const auto& [box, text, rows] : searches) {
            Enter(page->GetBox(box), QString::fromUtf8(text));
            EXPECT_EQ(SelectedRows(*page), rows) << box << " " << text;
        }

        // Checking the box alone removes no rows, although search texts were typed before; the
        // list shrinks only when a mask is entered.
        QTest::mouseClick(page->GetFilterCheck(), Qt::LeftButton);
        EXPECT_EQ(page->GetVariableList()->model()->rowCount(), 3);
        Enter(page->GetBox(1), "LT-10*");
        EXPECT_EQ(Rows(*page).size(), 2u);
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{0});
        // A mask needs no closing star: "*T-2" accepts PT-201, while LT-101 and LT-102 have no
        // "T-2" and drop out.
        Enter(page->GetBox(1), "*T-2");
        ASSERT_EQ(Rows(*page).size(), 1u);
        EXPECT_EQ(Rows(*page)[0][0], "3");

        // Off again: the whole list, the search texts back in their boxes, nothing chosen.
        QTest::mouseClick(page->GetFilterCheck(), Qt::LeftButton);
        EXPECT_EQ(page->GetVariableList()->model()->rowCount(), 3);
        EXPECT_EQ(page->GetBox(3)->text().toStdString(), "КОТ");
        EXPECT_TRUE(SelectedRows(*page).empty());
        // Accepting without a chosen row leaves the dialog open.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
}

TEST_F(CDlgVariableDB2Test, AHeaderClickSortsByItsColumnAndTheSearchFollowsTheListedOrder) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        SelectKind(dialog, AnalogInputs);
        // The signal is emitted directly, which spares working out where to click. Column 2 is the
        // first name: "Давление…" sorts before both "Уровень…" rows, so the numbers run 3, 1, 2.
        emit page->GetVariableList()->horizontalHeader()->sectionClicked(2);
        std::vector<std::string> numbers;
        for (const auto& row : Rows(*page)) {
            numbers.push_back(row[0]);
        }
        EXPECT_EQ(numbers, (std::vector<std::string>{"3", "1", "2"}));
        Enter(page->GetBox(1), "lt");
        // LT-101 was row 0 before the sort and is row 1 now; the search returns the position
        // shown.
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{1});
    });
}

TEST_F(CDlgVariableDB2Test, LongNamesReplaceTheNameColumnsAndShowWhatIsMissing) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        SelectKind(dialog, AnalogInputs);
        QTest::mouseClick(page->GetLongNameCheck(), Qt::LeftButton);
        EXPECT_EQ(page->GetVariableList()->model()->headerData(2, Qt::Horizontal).toString().toStdString(),
                  "Длинное имя");
        // One long name column takes the place of the two name columns, so rows have three texts.
        // Number 2 has no long name and shows a substitute text, which the search below finds like
        // any other.
        EXPECT_EQ(Rows(*page),
                  (std::vector<std::vector<std::string>>{{"1", "LT-101", "Уровень воды в баке 1"},
                                                         {"2", "LT-102", "Отсутствует в БД"},
                                                         {"3", "PT-201", "Давление в напорном коллекторе"}}));
        // isVisibleTo asks whether the box is hidden within the page, whatever the state of the
        // windows around it.
        EXPECT_TRUE(page->GetBox(4)->isVisibleTo(page));
        EXPECT_FALSE(page->GetBox(2)->isVisibleTo(page));
        Enter(page->GetBox(4), QString::fromUtf8("отсут"));
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{1});

        // The choice is the project's, per kind.
        SelectKind(dialog, DiscreteInputs);
        EXPECT_FALSE(page->GetLongNameCheck()->isChecked());
        EXPECT_EQ(Rows(*page)[0].size(), 4u);
        SelectKind(dialog, AnalogInputs);
        EXPECT_TRUE(page->GetLongNameCheck()->isChecked());
    });
    EXPECT_EQ(longNames_, (std::array<bool, 5>{true, false, false, false, false}));
    // Switching between kinds writes nothing; only the click on the check box does.
    EXPECT_EQ(projectWrites_, 1);
}

TEST_F(CDlgVariableDB2Test, TheDatabaseOnlyPickerTakesOneVariableWithoutAttributes) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    // Set before the dialog opens. It empties the attribute list and limits the variable list to a
    // single selection.
    dialog.SetDbOnly(true);
    RunDialog(dialog, [&] {
        SelectKind(dialog, AnalogInputs);
        EXPECT_EQ(page->GetAttributeList()->topLevelItemCount(), 0);
        EXPECT_EQ(page->GetVariableList()->selectionMode(), QAbstractItemView::SingleSelection);
        page->GetVariableList()->selectRow(2);
        dialog.accept();
    });
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // Row 2 is number 3. With no attribute to choose, the record has -1 and the kind's type code
    // 1.
    EXPECT_EQ(dialog.GetResults(), (std::vector<ElementPropertiesData>{{1, 3, -1, 1, 1, "", "", 0, "", 0}}));
}

TEST_F(CDlgVariableDB2Test, TheCurrentVariableStaysChosenInAnotherKindThatHasItsNumber) {
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    // Group 1, number 2, attribute 12: the second row of the analog inputs and the last row of
    // their attributes.
    dialog.SetCurrentVariable({1, 1, 2, 12, "", "", ""});
    RunDialog(dialog, [&] {
        EXPECT_EQ(dialog.GetShownPage(), page);
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{1});
        EXPECT_EQ(page->GetAttributeList()->FocusedRow(), 2);
        // The discrete inputs also have a number 2, so that row is chosen, but they have no
        // attribute 12 and the focus falls back to the dashes.
        SelectKind(dialog, DiscreteInputs);
        EXPECT_EQ(SelectedRows(*page), std::vector<int>{1});
        EXPECT_EQ(page->GetAttributeList()->FocusedRow(), 0);
        // The analog outputs have no number 2; nothing is chosen, not even the first row.
        SelectKind(dialog, AnalogOutputs);
        EXPECT_TRUE(SelectedRows(*page).empty());
    });
}

// A controller target lists the project's controller database and the controller's attributes.
TEST_F(CDlgVariableDB2Test, AControllerTargetListsTheControllersDatabase) {
    const std::string folder = EXAMPLES_DIR "/messages/База";
    // Reads the same folder separately, so the expected values come from the data itself and the
    // test holds when the example database changes.
    debugging::ServerByDDEContr expected;
    expected.Open(folder);
    expected.SelectGroup(0x20003);
    // Stops here on an empty table, since the first row is indexed below.
    ASSERT_GT(expected.GetCount(), 0);
    registry_.controllerAttributes[2] = {{"Л", "4", "Исправность канала"}};
    DbPageSettings settings = Settings();
    settings.runTimeKind = 3;
    settings.controllerFolder = folder;
    // No attribute callback: the page has to use the controller attributes already in the
    // registry.
    settings.readAttributes = {};
    auto* page = new CDlgVariableDB2(settings);
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        SelectKind(dialog, DiscreteInputs);
        const auto rows = Rows(*page);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(expected.GetCount()));
        EXPECT_EQ(rows[0][0], std::to_string(expected.GetNumber(0)));
        EXPECT_EQ(rows[0][1], expected.GetName(0).value_or(""));
        // A controller table with long names shows only number and name, otherwise four columns.
        // The long name check box stays off in both cases.
        EXPECT_EQ(rows[0].size(), expected.HasLongNames() != 0 ? 2u : 4u);
        EXPECT_EQ(AttributeRows(*page),
                  (std::vector<PageRow>{{"", "------", "------"}, {"4", "Исправность канала", "Л"}}));
        EXPECT_FALSE(page->GetLongNameCheck()->isChecked());
    });
}

// A table the server cannot describe lists nothing, rather than the rows of the kind shown before it under the new
// kind's name.
TEST_F(CDlgVariableDB2Test, AKindTheServerCannotListShowsNoRows) {
    std::string fixture = testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/messages/zoz.txt");
    // 13 is the length of "table 0x20002". Renaming the table in the text leaves the server
    // without one for the analog outputs. If the example lost this line, find would return npos
    // and replace would throw.
    fixture.replace(fixture.find("table 0x20002"), 13, "table 0x20102");
    Serve(fixture);
    auto* page = new CDlgVariableDB2(Settings());
    CDlgVariable dialog(sources_, page);
    RunDialog(dialog, [&] {
        // A kind with rows comes first, so that rows left over from it would show up in the check
        // after the switch.
        SelectKind(dialog, AnalogInputs);
        EXPECT_EQ(Rows(*page).size(), 3u);
        SelectKind(dialog, AnalogOutputs);
        EXPECT_TRUE(Rows(*page).empty());
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
    });
}

} // namespace
} // namespace studio
