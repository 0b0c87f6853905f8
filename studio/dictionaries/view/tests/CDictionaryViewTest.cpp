/*
 * Drives a dictionary view over a new program's tables and compares what the grid shows, what the
 * tables hold and what the host was told. SchemeHost serves the tables and records the notices.
 * The fixture fills a table directly, loads it with Show, then edits through key events, commands
 * or the grid model, and reads both sides back with Grid, Column and Table. Grid and table must
 * agree after an edit and after its undo, which is why many tests check the two together.
 */
#include "studio/dictionaries/view/CDictionaryView.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/grid/GridPrintService.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/dictionaries/view/CDictionaryMessageDlg.h"
#include "studio/dictionaries/view/IDictionaryHost.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/project/tests/RecordingOutput.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CommandIds.h"
#include "testing/TemporaryFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QPrinter>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace studio {
namespace {

using Cells = std::vector<std::string>;

// A program's dictionaries as its document hands them to the view.
class SchemeHost : public IDictionaryHost {
public:
    // The dictionaries receive this host while it is still being built. They are declared last, so
    // the output and both marks are ready by then.
    explicit SchemeHost(const CFbdSchemeBuilder& builder) : dictionaries_(builder, *this) {}

    IDictionaryInt* FetchDictionary(DictionaryCategory category) override {
        switch (category) {
        case DictionaryCategory::LocalVariables:
            return &dictionaries_.GetVariableDictionary();
        case DictionaryCategory::LocalConstants:
            return &dictionaries_.GetConstantDictionary();
        case DictionaryCategory::InputParameters:
            return &dictionaries_.GetArgumentDictionary();
        case DictionaryCategory::OutputParameters:
            return &dictionaries_.GetReturnDictionary();
        // The project's global dictionaries are not a program's to give, so a request for them
        // gets null.
        default:
            return nullptr;
        }
    }
    ProjectOutput* GetOutput() override { return &output; }
    CDictionaryVeryfier::Owner GetOutputOwner() const override { return CDictionaryVeryfier::Owner::Program; }
    std::string GetFileName() const override { return "program.dfb"; }
    // The mark sticks: a later false does not clear it, so a test that looks for a new change
    // first resets the field by hand.
    void SetModifiedFlag(bool modified) override { this->modified = this->modified || modified; }
    void TypesChanged() override { typesChanged = true; }

    RecordingOutput output;
    bool modified = false;
    bool typesChanged = false;

private:
    SchemeDictionaries dictionaries_;
};

// A new program whose dictionaries the tests fill, shown in a dictionary view.
class CDictionaryViewTest : public ::testing::Test {
protected:
    // The builder must have its tables before the view is given the host. The view is shown and
    // its events processed so that key presses, focus and cell rectangles work as on screen.
    void SetUp() override {
        ASSERT_TRUE(builder.Create());
        words.Rebuild(14);
        ui::SetMessageService(&messages);
        view.SetHost(host);
        view.SetCellMessage([this](const std::string& message) { cellMessages.push_back(message); });
        view.resize(900, 400);
        view.show();
        QApplication::processEvents();
    }
    // The message service and the silencing outlive a test. The service pointer would dangle once
    // the fixture is gone, and silencing left on would keep cell messages from later tests.
    void TearDown() override {
        ui::SetMessageService(nullptr);
        CDictionaryMessageDlg::SetSilenced(false);
    }

    // A record of the category's table with the cells in the table's column order.
    std::int32_t AddRecord(DictionaryCategory category, const std::vector<DictionaryValue>& cells) {
        IDictionaryInt& dictionary = *host.FetchDictionary(category);
        const std::int32_t id = dictionary.InsertRow();
        // Columns count from 0 as in the table: for a variable 0 is the name, 1 the type, 2 the
        // value, 3 the size and 4 the comment. The grid has its row number in column 0, so a
        // variable's value is table column 2 but grid column 3.
        for (std::uint32_t column = 0; column < cells.size(); ++column)
            EXPECT_TRUE(dictionary.SetValue(id, column, cells[column]));
        // Each record is closed as a step of its own, so one undo too many in a test takes away
        // the last record added.
        EXPECT_TRUE(dictionary.CommitStep("fill"));
        // Filling the table may have marked the host; cleared here, the mark later speaks for the
        // view's own work.
        host.modified = false;
        return id;
    }
    std::int32_t AddVariable(const std::string& name, const std::string& type, const std::string& value,
                             std::int32_t size = 0) {
        return AddRecord(DictionaryCategory::LocalVariables, {name, type, value, size, std::string()});
    }
    void Show(DictionaryCategory category, bool sortByName = true) {
        view.SetFrameState({0, 0, static_cast<std::int32_t>(category)});
        // The load is not forced, so Show on the category already shown leaves the grid as it is,
        // even when the table has changed meanwhile.
        ASSERT_TRUE(view.LoadDictionary(false, true, sortByName));
        QApplication::processEvents();
    }
    // The table's records of the category in row-id order, each as its texts in the table's column order.
    std::vector<Cells> Table(DictionaryCategory category) {
        IDictionaryInt& dictionary = *host.FetchDictionary(category);
        std::vector<Cells> rows;
        // Row-id order is the order of adding, not that of the grid: with "б" added before "а", a
        // grid sorted by name has "а" in row 1 while its record is at index 1 here, after "б".
        for (std::int32_t id : dictionary.GetRowIds()) {
            Cells& cells = rows.emplace_back();
            for (std::uint32_t column = 0; column < dictionary.GetColumns().size(); ++column) {
                DictionaryValue value;
                dictionary.GetValue(id, column, value);
                // A value is taken to be a number or a text; std::get throws on anything else,
                // which fails the test.
                cells.push_back(std::holds_alternative<std::int32_t>(value)
                                    ? std::to_string(std::get<std::int32_t>(value))
                                    : std::get<std::string>(value));
            }
        }
        // Shown again, the view takes the dictionary it uses from the host once more.
        view.Dictionary().SetDictionary(host.FetchDictionary(view.Dictionary().GetCategory()));
        return rows;
    }
    // The grid's data rows from column 1.
    std::vector<Cells> Grid() {
        std::vector<Cells> rows;
        // Row 0 holds the headings and column 0 the row numbers, both left out. Grid()[1][2] is
        // therefore the cell in row 2, column 3.
        for (int row = 1; row < model().GetRowCount(); ++row) {
            Cells& cells = rows.emplace_back();
            for (int col = 1; col < model().GetColumnCount(); ++col)
                cells.emplace_back(model().GetItemText(row, col));
        }
        return rows;
    }
    std::vector<std::string> Column(int col) {
        std::vector<std::string> texts;
        for (int row = 1; row < model().GetRowCount(); ++row)
            texts.emplace_back(model().GetItemText(row, col));
        return texts;
    }
    void SelectRows(std::initializer_list<int> rows) {
        // The old selection goes first because the ranges below are added to what is selected. A
        // row counts as wholly selected from column 1 to the last; its number cell is not needed.
        model().ResetSelectedRange();
        for (int row : rows)
            model().SetSelectedRange({row, 1, row, model().GetColumnCount() - 1}, false);
    }
    QPoint Centre(int row, int col) { return view.CellRect(row, col).center(); }
    // Opens the cell's editor, types the text over its content and ends with Enter.
    void Type(int row, int col, const QString& text) {
        // F2 edits the top left cell of the selection, so the cell is made the whole selection as
        // well as the focus. After F2 the keys must go to the editor, which has the focus by then,
        // and Ctrl+A makes the typed text replace the old one.
        view.EnsureVisible(row, col);
        model().ResetSelectedRange();
        model().SetFocusCell({row, col});
        model().SetSelectedRange({row, col, row, col});
        QTest::keyClick(&view, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its own checks.
        ASSERT_TRUE(view.IsEditing());
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    DictionaryGridModel& model() { return view.Dictionary(); }

    // The order of these members matters: the builder needs the folder's path, the host the
    // builder and the view the words. Destruction runs backwards, so the view goes before the host
    // and the words it was given.
    testing_peers::TemporaryFolder folder;
    CFbdSchemeBuilder builder{(folder.Path() / "program.dfb").string(), false, CFbdTypeConverter(14),
                              [](std::string_view) {}};
    SchemeHost host{builder};
    CKeyWordsStore words;
    ui::ScriptedMessageService messages;
    std::vector<std::string> cellMessages;
    CDictionaryView view{words};
};

constexpr auto Variables = DictionaryCategory::LocalVariables;
constexpr auto Constants = DictionaryCategory::LocalConstants;
constexpr auto Inputs = DictionaryCategory::InputParameters;

// Constants and parameters look alike in headings and widths; what tells them apart is the kind, 2
// or 3, and the sorting by a click.
TEST_F(CDictionaryViewTest, LaysOutEachKindWithItsHeadingsAndWidths) {
    struct Case {
        DictionaryCategory category;
        Cells headings;
        std::vector<int> widths;
        int kind;
    };
    const Case cases[] = {
        {Variables, {"№", "Имя", "Тип", "Значение", "Размер", "Комментарий"}, {30, 150, 70, 150, 80, 150}, 1},
        {Constants, {"№", "Имя", "Тип", "Значение", "Комментарий"}, {30, 150, 70, 150, 150}, 2},
        {Inputs, {"№", "Имя", "Тип", "Значение", "Комментарий"}, {30, 150, 70, 150, 150}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        Show(c.category);
        Cells headings;
        std::vector<int> widths;
        for (int col = 0; col < model().GetColumnCount(); ++col) {
            headings.emplace_back(model().GetItemText(0, col));
            widths.push_back(model().GetColumnWidth(col));
        }
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(model().GetDictionaryKind(), c.kind);
        // A parameter's number is its place in the list, so a click on a heading must not reorder
        // the parameters.
        EXPECT_EQ(model().Settings().sortOnClick, c.category != Inputs);
    }
}

TEST_F(CDictionaryViewTest, AnArrayHasAGreyReadOnlyValueUntilItsSizeGoesToZero) {
    AddVariable("б", "Цел16", "7");
    // Added second, the array is record index 1 in Table although the sort puts it in grid row 1.
    const std::int32_t array = AddVariable("а", "Цел16", "5", 3);
    Show(Variables);
    // Sorted by name, the array comes first; its value cell shows "0" whatever the record holds.
    EXPECT_EQ(Grid(), (std::vector<Cells>{{"а", "Цел16", "0", "3", ""}, {"б", "Цел16", "7", "0", ""}}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(model().GetItemData(1, 0), array);
    EXPECT_TRUE(model().GetItemState(1, 3) & ui::CellReadOnly);
    EXPECT_EQ(model().GetItemBkColour(1, 3), ui::RGB(0xEB, 0xEB, 0xEB));
    EXPECT_FALSE(model().IsCellEditable(1, 3));
    EXPECT_EQ(model().GetItemBkColour(2, 3), ui::CLR_DEFAULT);
    EXPECT_TRUE(model().IsCellEditable(2, 3));

    // Column 4 is the size; zero turns the array back into a plain variable.
    Type(1, 4, "0");
    EXPECT_EQ(Table(Variables)[1][3], "0");
    ASSERT_TRUE(view.LoadDictionary(true, false, true));
    EXPECT_TRUE(model().IsCellEditable(1, 3));
    EXPECT_EQ(model().GetItemBkColour(1, 3), ui::CLR_DEFAULT);
    // The "0" shown for the array was never written to its record, so the value stored at the
    // start comes back.
    EXPECT_EQ(model().GetItemText(1, 3), "5");
}

TEST_F(CDictionaryViewTest, TypesStoredInLatinAreShownInTheLanguageAndUnknownOnesAsStored) {
    const std::pair<std::string, std::string> cases[] = {
        {"REAL32", "Вещ32"}, {"BOOL", "Лог"}, {"Цел16", "Цел16"}, {"НЕТАКОГО", "НЕТАКОГО"}};
    // The stored type is part of the name, so that a record can be found again after the sort by
    // name.
    for (const auto& [stored, shown] : cases)
        AddVariable("п" + stored, stored, "");
    Show(Variables);
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        // The search goes by name because the sorted grid does not keep the order of adding. If
        // the name is missing, row ends one past the last and the check below fails.
        int row = 1;
        while (row < model().GetRowCount() && model().GetItemText(row, 1) != "п" + stored)
            ++row;
        EXPECT_EQ(model().GetItemText(row, 2), shown);
    }
    // A type chosen in the grid is kept in Latin, as the translator reads the tables.
    model().SetItemText(1, 2, "Вещ64", true, true);
    // The number cell carries the record's id as its data, which leads from a grid row to its
    // table record wherever the sort has put it.
    const std::int32_t id = static_cast<std::int32_t>(model().GetItemData(1, 0));
    DictionaryValue stored;
    ASSERT_TRUE(host.FetchDictionary(Variables)->GetValue(id, 1, stored));
    EXPECT_EQ(stored, DictionaryValue(std::string("REAL64")));
    model().SetDictionary(host.FetchDictionary(Variables));
    ASSERT_TRUE(view.LoadDictionary(true, false, true));
    // The row is looked up by id again, since the forced load builds the grid anew.
    EXPECT_EQ(model().GetItemText(model().FindRowOfRecord(id), 2), "Вещ64");
}

// A letter of the Russian keyboard typed on the selected type cells gives them its type; text is a constant's.
TEST_F(CDictionaryViewTest, ATypeLetterOnTheTypeColumnSetsTheTypeOfTheSelectedRows) {
    AddVariable("а", "Цел16", "1");
    AddVariable("б", "Цел16", "2");
    Show(Variables);
    model().ResetSelectedRange();
    model().SetFocusCell({1, 2});
    // Both type cells are selected, so a single letter must change rows 1 and 2 together.
    model().SetSelectedRange({1, 2, 2, 2});
    // The Cyrillic letter is sent as text with an unknown key code, so the view has to go by the
    // text.
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QStringLiteral("в"), Qt::NoModifier);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Вещ32", "Вещ32"}));
    // Latin keys are accepted as well: K gives the logical type, and W below the 16-bit integer.
    QTest::keyClick(&view, Qt::Key_K);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Лог", "Лог"}));
    // C stands for no type a variable can have. It must leave the cells alone and must not open
    // the editor with the letter in it.
    QTest::keyClick(&view, Qt::Key_C);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Лог", "Лог"}));
    QTest::keyClick(&view, Qt::Key_W);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"Цел16", "Цел16"}));
}

TEST_F(CDictionaryViewTest, LoadingTheShownCategoryAgainChangesNothingUnlessForced) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    // This goes into the table behind the view's back. The plain load keeps 2 rows, the heading
    // and "а"; the forced one finds the new record and makes 3.
    AddVariable("б", "Цел16", "2");
    EXPECT_TRUE(view.LoadDictionary(false, true, true));
    EXPECT_EQ(model().GetRowCount(), 2);
    EXPECT_TRUE(view.LoadDictionary(true, false, true));
    EXPECT_EQ(model().GetRowCount(), 3);
}

TEST_F(CDictionaryViewTest, ParametersAreNumberedByTheirPlace) {
    // The stored numbers 5, 2 and 9 are out of order on purpose: sorting by them would give y, x,
    // z. The rows stay x, y, z and the numbers are rewritten to 1, 2, 3.
    for (auto [number, name] : {std::pair{5, "x"}, {2, "y"}, {9, "z"}})
        AddRecord(Inputs, {number, std::string(name), std::string("Цел16"), std::string(), std::string()});
    Show(Inputs);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"x", "y", "z"}));
    std::vector<std::string> numbers;
    for (const Cells& record : Table(Inputs))
        numbers.push_back(record[0]);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
    // The new numbers went into the table, so merely showing the parameters counts as a change.
    EXPECT_TRUE(host.modified);
    // Numbered already, the parameters are not changed by showing them again.
    host.modified = false;
    ASSERT_TRUE(view.LoadDictionary(true, false, true));
    EXPECT_FALSE(host.modified);
}

// The program's print service as a test scripts it: a PDF printer for a print and for a preview, whose pages
// the preview paints at once.
class PdfPrintService : public ui::GridPrintService {
public:
    explicit PdfPrintService(QString folder) : folder_(std::move(folder)) {}

    std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentName, QWidget*) override {
        chosenFor.push_back(documentName);
        return Printer(QStringLiteral("print.pdf"));
    }
    std::unique_ptr<QPrinter> PreviewPrinter() override { return Printer(QStringLiteral("preview.pdf")); }
    // The painter is called here at once, so the preview's file is complete when the command
    // returns; the callback for printing from the preview is not used.
    void Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>&, QWidget*) override {
        paint(printer);
        ++previews;
    }
    void Printed(int pages) override { printed.push_back(pages); }

    std::vector<QString> chosenFor;
    std::vector<int> printed;
    int previews = 0;

private:
    std::unique_ptr<QPrinter> Printer(const QString& name) const {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Output goes to a PDF file, so the test needs no printer on the machine.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder_ + "/" + name);
        return printer;
    }

    QString folder_;
};

TEST_F(CDictionaryViewTest, ThePrintCommandsPrintTheGridThroughTheProgramsPrintService) {
    AddVariable("Давление", "Вещ", "1.5");
    Show(DictionaryCategory::LocalVariables);
    // This folder hides the fixture's own of the same name and keeps the PDF files apart from the
    // program's.
    testing_peers::TemporaryFolder folder;
    PdfPrintService service(QString::fromStdString(folder.Path().string()));
    // The service is a local object behind a global pointer, so the pointer is set back to null
    // below, before the checks and before the object goes.
    ui::SetGridPrintService(&service);
    // Both commands ask the service for a printer, hence two names in chosenFor and one page
    // printed for each. They write the same print.pdf.
    for (const std::uint32_t command : {CommandId::FilePrint, CommandId::FilePrintDirect}) {
        ui::CommandState state;
        EXPECT_TRUE(view.OnUpdateCommand(command, state));
        EXPECT_TRUE(state.enabled);
        EXPECT_TRUE(view.OnCommand(command));
    }
    EXPECT_TRUE(view.OnCommand(CommandId::FilePrintPreview));
    ui::SetGridPrintService(nullptr);
    EXPECT_EQ(service.chosenFor.size(), 2u);
    EXPECT_EQ(service.printed, (std::vector<int>{1, 1}));
    // The preview takes its printer from PreviewPrinter, so it adds nothing to chosenFor or to
    // printed.
    EXPECT_EQ(service.previews, 1);
    for (const char* file : {"print.pdf", "preview.pdf"}) {
        std::ifstream pdf(folder.Path() / file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
        // Searching backwards from position 0 finds the mark only at the very start of the file. A
        // file that was not written reads as empty and fails here.
        EXPECT_EQ(bytes.rfind("%PDF", 0), 0u) << file;
    }
}

// Each block of wholly selected rows gets as many new rows after it as it has. With rows 2, 3 and
// 5 selected, two follow row 3 and one follows row 5, so 6 rows become 9. A selection with a
// partly selected row, or none, gives one row at the end.
TEST_F(CDictionaryViewTest, AddsRowsAfterEachSelectedBlockInOneStep) {
    struct Case {
        const char* what;
        // Run after the load, so that building the grid cannot disturb the selection.
        std::function<void()> select;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"rows 2, 3 and 5 selected",
         [this] {
             SelectRows({2, 3, 5});
         },
         {"н1", "н2", "н3", "", "", "н4", "н5", "", "н6"}},
        {"row 2 partly selected",
         [this] {
             SelectRows({3});
             model().SetSelectedRange({2, 1, 2, 2}, false);
         },
         {"н1", "н2", "н3", "н4", "н5", "н6", ""}},
        {"nothing selected", [this] { model().ResetSelectedRange(); }, {"н1", "н2", "н3", "н4", "н5", "н6", ""}},
    };
    for (int i = 1; i <= 6; ++i)
        AddVariable("н" + std::to_string(i), "Цел16", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forced, because the case before has changed the table and undone it; Show alone would
        // not rebuild a category already shown.
        ASSERT_TRUE(view.LoadDictionary(true, false, true));
        Show(Variables);
        host.modified = false;
        c.select();
        view.OnCommand(CommandId::AddLine);
        EXPECT_EQ(Column(1), c.names);
        EXPECT_EQ(Column(0).back(), std::to_string(c.names.size()));
        EXPECT_EQ(Table(Variables).size(), c.names.size());
        // Empty rows alone do not mark the program as modified, though the table already holds
        // them.
        EXPECT_FALSE(host.modified);
        // The new rows are one step, whose undo changes the table.
        view.OnCommand(CommandId::EditUndo);
        EXPECT_EQ(Table(Variables).size(), 6u);
        EXPECT_TRUE(host.modified);
        // Six records and the heading row.
        EXPECT_EQ(model().GetRowCount(), 7);
    }
}

TEST_F(CDictionaryViewTest, DeletesOnlyWhollySelectedRowsFromGridAndTable) {
    for (const char* name : {"а", "б", "в", "г"})
        AddVariable(name, "Цел16", "");
    Show(Variables);
    // Row 1 is wholly selected and row 2 only in its first two columns; that one partial row is
    // enough to bar the deletion of both.
    SelectRows({1});
    model().SetSelectedRange({2, 1, 2, 2}, false);
    ui::CommandState state;
    view.OnUpdateCommand(CommandId::DeleteLine, state);
    EXPECT_FALSE(state.enabled);
    // Called directly, since the command is disabled: the handler has to refuse by itself, with a
    // message and with grid and table untouched.
    view.OnDeleteRows();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Удалять можно только полностью выделенные строки");
    EXPECT_EQ(Table(Variables).size(), 4u);
    EXPECT_EQ(model().GetRowCount(), 5);

    // Two separate rows go in one command. The rest are renumbered 1 and 2, and a single undo
    // brings both back to their places.
    SelectRows({2, 4});
    view.OnCommand(CommandId::DeleteLine);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"а", "в"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    std::vector<std::string> names;
    for (const Cells& record : Table(Variables))
        names.push_back(record[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"а", "в"}));
    EXPECT_TRUE(host.modified);
    view.OnEditUndo();
    EXPECT_EQ(Column(1), (std::vector<std::string>{"а", "б", "в", "г"}));
}

TEST_F(CDictionaryViewTest, ATypeChangedTellsTheHostThatTypesChangedAndAValueOrTheSameTypeDoesNot) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    // Column 3 is the value: editing it leaves the types as they were, so the host hears nothing
    // about them.
    Type(1, 3, "5");
    EXPECT_FALSE(host.typesChanged);
    // The end of an edit is reported to the model directly, without an editor, to test a type cell
    // closed on its old text.
    model().OnEndEditCell(1, 2, "Цел16");
    EXPECT_FALSE(host.typesChanged) << "the editor closed on the type the cell held";
    model().OnEndEditCell(1, 2, "Вещ32");
    EXPECT_TRUE(host.typesChanged);
    // The grid's language name is stored under its Latin one.
    EXPECT_EQ(Table(Variables)[0][1], "REAL32");
}

TEST_F(CDictionaryViewTest, AWrongValueIsShownWithItsMessageAndUndoneInOneStep) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    // The 16-bit integer ends at 32767, so 99999 is out of range and the message has to name that
    // limit.
    Type(1, 3, "99999");
    ASSERT_EQ(cellMessages.size(), 1u);
    EXPECT_NE(cellMessages[0].find("32767"), std::string::npos) << cellMessages[0];
    // Whatever the check left in the cell is what the table holds.
    EXPECT_EQ(Table(Variables)[0][2], model().GetItemText(1, 3));
    // The typed value and whatever the check made of it belong to one step, so one undo leads
    // straight back to "1".
    view.OnCommand(CommandId::EditUndo);
    EXPECT_EQ(model().GetItemText(1, 3), "1");
    EXPECT_EQ(Table(Variables), (std::vector<Cells>{{"а", "Цел16", "1", "0", ""}}));
}

TEST_F(CDictionaryViewTest, ATextTheFieldCannotHoldIsRefusedAndTheStoredOneShown) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    // Column 5 is the comment, and 70 characters are more than its field takes. The refusal comes
    // through the message service rather than as a cell message.
    Type(1, 5, QString(70, QChar('x')));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("не записано"), std::string::npos);
    EXPECT_EQ(model().GetItemText(1, 5), "");
    EXPECT_EQ(Table(Variables)[0][4], "");
    // No step was closed for it: undo takes back the record's own making.
    view.OnEditUndo();
    EXPECT_TRUE(Table(Variables).empty());
}

TEST_F(CDictionaryViewTest, PasteAndCutKeepGridAndTableInStepWithOneStepEach) {
    AddVariable("а", "Цел16", "1");
    AddVariable("б", "Цел16", "2");
    Show(Variables);
    // This edit is a step of its own before the cut. An undo that reached too far would turn the
    // "3" back into "2".
    Type(2, 3, "3");
    const std::vector<Cells> edited = Table(Variables);

    // Cut: the cells go from the grid and the table, and one undo brings back these alone.
    model().SetFocusCell({1, 1});
    // The selection ends at column 3, so the size "0" in column 4 survives the cut.
    model().SetSelectedRange({1, 1, 1, 3});
    QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "а\tЦел16\t1");
    EXPECT_EQ(Grid()[0], (Cells{"", "", "", "0", ""}));
    EXPECT_EQ(Table(Variables)[0], (Cells{"", "", "", "0", ""}));
    view.OnEditUndo();
    EXPECT_EQ(Table(Variables), edited);
    EXPECT_EQ(Grid()[1][2], "3");

    // Paste over both rows, undone at once.
    QApplication::clipboard()->setText("в\tЦел32\r\nг\tЛог");
    model().SetFocusCell({1, 1});
    // One selected cell is enough: the text spreads from it over rows 1 and 2, columns 1 and 2.
    model().SetSelectedRange({1, 1, 1, 1});
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"в", "г"}));
    EXPECT_EQ(Table(Variables)[0][0], "в");
    // Pasted types are stored under their Latin names too, as those chosen in the grid are.
    EXPECT_EQ(Table(Variables)[1][1], "BOOL");
    view.OnEditUndo();
    EXPECT_EQ(Table(Variables), edited);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"а", "б"}));
}

TEST_F(CDictionaryViewTest, TheDeleteKeyEmptiesCellsInTheTableAsOneStep) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    model().SetFocusCell({1, 3});
    model().SetSelectedRange({1, 3, 1, 3});
    // The key acts on the selected cell without opening an editor. One Ctrl+Z then restores the
    // value in grid and table alike.
    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(Table(Variables)[0][2], "");
    EXPECT_EQ(model().GetItemText(1, 3), "");
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Table(Variables), (std::vector<Cells>{{"а", "Цел16", "1", "0", ""}}));
    EXPECT_EQ(model().GetItemText(1, 3), "1");
}

TEST_F(CDictionaryViewTest, F2EditsTheTopLeftCellOfTheSelection) {
    AddVariable("а", "Цел16", "1");
    AddVariable("б", "Цел16", "2");
    Show(Variables);
    model().SetSelectedRange({1, 1, 2, 3});
    // The focus is put on the opposite corner, so the editor opening at row 1, column 1 shows that
    // F2 follows the selection and not the focus.
    model().SetFocusCell({2, 3});
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_TRUE(view.IsEditing());
    EXPECT_TRUE(model().IsItemEditing(1, 1));
    // Escape closes the editor, so that the test does not end in the middle of an edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
}

TEST_F(CDictionaryViewTest, AFaultyDictionaryIsKeptOnCancelAndLosesItsFaultyRowsOnOk) {
    AddVariable("а", "Цел16", "1");
    // A name that begins with a digit is faulty. It also sorts before the letters, which makes it
    // grid row 1 in the check below.
    AddVariable("1б", "Цел16", "2");
    AddVariable("в", "Цел16", "3");
    Show(Variables);
    ASSERT_FALSE(view.VerifyDictionary(true, false));
    EXPECT_EQ(view.GetFaultyRows(), (std::vector<int>{1}));

    // The frame state already names the constants when the load asks its question, so Cancel has
    // to put it back to the variables as well as keep the rows.
    view.SetFrameState({0, 0, static_cast<std::int32_t>(Constants)});
    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(view.LoadDictionary(false, true, true));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Словарь   содержит некорректные данные.\r\nПри закрытии словаря они будут удалены.");
    EXPECT_EQ(view.GetFrameState().category, static_cast<std::int32_t>(Variables));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"1б", "а", "в"}));
    EXPECT_EQ(Table(Variables).size(), 3u);

    // Set once more because the cancelled load returned the state to the variables.
    view.SetFrameState({0, 0, static_cast<std::int32_t>(Constants)});
    messages.answers = {ui::MessageAnswer::Ok};
    EXPECT_TRUE(view.LoadDictionary(false, true, true));
    EXPECT_EQ(model().GetCategory(), Constants);
    std::vector<std::string> names;
    // The view shows the constants by now, but Table reads the variables and then hands the view
    // its own dictionary again.
    for (const Cells& record : Table(Variables))
        names.push_back(record[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"а", "в"}));
}

TEST_F(CDictionaryViewTest, TheWholeCheckWritesItsLinesAndTheirRowsCanBeShown) {
    AddVariable("а", "Цел16", "1");
    // The letter "x" is no value for an integer type, so this record gives the one line of output.
    const std::int32_t faulty = AddVariable("б", "Цел16", "x");
    Show(Variables);
    EXPECT_FALSE(view.VerifyDictionary(true, true));
    ASSERT_EQ(host.output.lines.size(), 1u);
    EXPECT_EQ(host.output.lines[0].text.rfind("Словарь программы program.dfb : Ошибка: ", 0), 0u)
        << host.output.lines[0].text;
    EXPECT_EQ(host.output.lines[0].file, "program.dfb");
    // An output line leads back to its row by the record's id: "б" is row 2, which gets the focus
    // in column 1 and is selected to its last column.
    view.SelectRowByRecordId(faulty);
    EXPECT_EQ(model().GetFocusCell(), ui::CCellID(2, 1));
    EXPECT_TRUE(model().IsCellSelected(2, 5));
    EXPECT_FALSE(model().IsCellSelected(1, 1));
}

TEST_F(CDictionaryViewTest, EachHeaderSortReversesAndSendsUnnamedRowsToTheEnd) {
    AddVariable("б", "Цел16", "1");
    AddVariable("", "Цел16", "9");
    AddVariable("а", "Цел16", "2");
    Show(Variables);
    // The first load is a plain sort by name, where the empty name comes before "а".
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", "а", "б"}));
    // The names are already ascending, so the first click on their heading turns them to "б", "а",
    // and the second below turns them back. The unnamed row stays last both times.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(0, 1));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"б", "а", ""}));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, Centre(0, 1));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"а", "б", ""}));
    // The value "9" has moved with its row, so the sort carries whole rows and not just names.
    EXPECT_EQ(Column(3).back(), "9");
    // The unnamed record keeps its cells in the table as well.
    int unnamed = 0;
    for (const Cells& record : Table(Variables))
        unnamed += record[0].empty() && record[2] == "9";
    EXPECT_EQ(unnamed, 1);
    EXPECT_EQ(Table(Variables).size(), 3u);
}

TEST_F(CDictionaryViewTest, SilencedMessagesStayAwayWhileTheChecksGoOn) {
    AddVariable("а", "Цел16", "1");
    Show(Variables);
    CDictionaryMessageDlg dialog("сообщение");
    EXPECT_FALSE(dialog.SilenceBox()->isChecked());
    dialog.show();
    // Ticking the box takes effect at once, without the dialog being closed.
    QTest::mouseClick(dialog.SilenceBox(), Qt::LeftButton);
    EXPECT_TRUE(CDictionaryMessageDlg::IsSilenced());
    Type(1, 3, "99999");
    EXPECT_TRUE(cellMessages.empty());
    EXPECT_EQ(Table(Variables)[0][2], model().GetItemText(1, 3));
    // Silence hides the message alone: the wrong value is still turned away, and the grid and the
    // table hold the same text.
    EXPECT_NE(model().GetItemText(1, 3), "99999");
}

} // namespace
} // namespace studio
