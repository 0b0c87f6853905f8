/*
 * Checks the dictionary objects that lie over the four tables of a scheme, or over the tables of a
 * project: their columns, the bytes they store, what they refuse, undo and lifetime. The fixture
 * creates a fresh scheme, SchemeDictionaries hands out an object for each kind, and values written
 * through it land in the builder's tables while the RecordingOwner notes the change. Tests read
 * back through the same object, through a new one, or straight from the table. A getter call
 * builds a new object of its kind, so a reference from an earlier call for that kind is not used
 * afterwards.
 */
#include "fbdformat/FbdSchemeFile.h"
#include "platform/win/CodePage.h"
#include "studio/dictionaries/DictionaryCategory.h"
#include "studio/dictionaries/DictionaryKinds.h"
#include "studio/dictionaries/DictionarySlot.h"
#include "studio/dictionaries/ProjectDictionarySlots.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/dictionaries/tests/CheckFixtures.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/project/ProjectDictionaries.h"
#include "testing/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace studio {
namespace {

// Keeps the reports in call order, so a test can tell a change that was reported once from one
// that was not reported or was reported twice.
struct RecordingOwner : IDictionaryOwner {
    void SetModifiedFlag(bool modified) override { marks.push_back(modified); }
    std::vector<bool> marks;
};

// A new program's scheme, whose four dictionary tables are empty.
class DictionaryTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a scheme that
    // was not created.
    void SetUp() override { ASSERT_TRUE(builder.Create()); }

    // The enum's numeric value is the number under which the builder keeps both the table and its
    // undo, 320 for variables. That is why the literal 320 in a later test reaches the same table.
    DictionaryTableHandles Handles(DictionaryTable table) const {
        const auto instance = static_cast<std::int32_t>(table);
        return {builder.GetDictionaryTable(instance), builder.GetDictionaryUndo(instance)};
    }
    // The raw bytes of a field of the scheme's table, by its name in the scheme's layouts.
    std::vector<std::uint8_t> StoredField(DictionaryTable table, std::int32_t id, std::string_view field) const {
        const auto instance = static_cast<std::int32_t>(table);
        // Both lookups are dereferenced at once, so the id must be a row of the table and the name
        // a field of its layout.
        return *builder.GetDictionaryTable(instance)->GetValue(id,
                                                               fbdformat::SchemeTable(instance).FindField(field)->id);
    }

    // The order of these members matters: they are initialized from top to bottom and destroyed in
    // reverse. The builder's path needs the folder, and the dictionaries need the builder and the
    // owner.
    testing_peers::TemporaryFolder folder;
    CFbdSchemeBuilder builder{(folder.Path() / "program.dfb").string(), false, CFbdTypeConverter(14),
                              [](std::string_view) {}};
    RecordingOwner owner;
    SchemeDictionaries dictionaries{builder, owner};
};

struct ColumnCase {
    const char* kind;
    // Holds a pointer to a member function; calling it with a SchemeDictionaries runs that getter
    // on the object.
    std::function<IDictionaryInt&(SchemeDictionaries&)> get;
    std::vector<std::tuple<std::string, DictionaryValueType, std::int32_t, DictionaryColumnKind>> columns;
};

TEST_F(DictionaryTest, EachKindHasTheColumnsOfItsTable) {
    using enum DictionaryValueType;
    using enum DictionaryColumnKind;
    // Arguments and returns share one layout, with the number in front. Their name is therefore
    // column 1, while for variables and constants it is column 0.
    const std::vector<std::tuple<std::string, DictionaryValueType, std::int32_t, DictionaryColumnKind>> parameters{
        {"Номер", Integer, 4, SizeOrNumber},
        {"Имя", String, 64, Name},
        {"Тип", String, 64, Type},
        {"Значение", String, 64, Value},
        {"Комментарий", String, 64, Comment}};
    const ColumnCase cases[] = {
        {"variables",
         &SchemeDictionaries::GetVariableDictionary,
         {{"Имя", String, 64, Name},
          {"Тип", String, 64, Type},
          {"Значение", String, 64, Value},
          {"Размер", Integer, 4, SizeOrNumber},
          {"Комментарий", String, 64, Comment}}},
        {"constants",
         &SchemeDictionaries::GetConstantDictionary,
         {{"Имя", String, 64, Name},
          {"Тип", String, 64, Type},
          {"Значение", String, 64, Value},
          {"Комментарий", String, 64, Comment}}},
        {"arguments", &SchemeDictionaries::GetArgumentDictionary, parameters},
        {"returns", &SchemeDictionaries::GetReturnDictionary, parameters},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // The list belongs to the object the getter has just built, so it is read only within this
        // pass.
        const std::vector<DictionaryColumn>& columns = c.get(dictionaries).GetColumns();
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the size of the actual one.
        ASSERT_EQ(columns.size(), c.columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const auto& [caption, type, width, kind] = c.columns[i];
            EXPECT_EQ(columns[i].GetCaption(), caption);
            EXPECT_EQ(columns[i].GetValueType(), type);
            EXPECT_EQ(columns[i].GetWidth(), width);
            EXPECT_EQ(columns[i].GetKind(), kind);
        }
    }
}

TEST_F(DictionaryTest, ColumnsWriteTheFieldsOfTheirTable) {
    IDictionaryInt& arguments = dictionaries.GetArgumentDictionary();
    const std::int32_t id = arguments.InsertRow();
    ASSERT_TRUE(arguments.SetValue(id, 0, std::int32_t{7}));
    ASSERT_TRUE(arguments.SetValue(id, 1, std::string("Вход")));
    // The number 7 fills a four-byte field with the low byte first.
    EXPECT_EQ(StoredField(DictionaryTable::Arguments, id, "FBDDictContNumber"),
              (std::vector<std::uint8_t>{7, 0, 0, 0}));
    // The table holds code page 1251 text, ended by a zero.
    std::vector<std::uint8_t> name(64, 0);
    // The four letters take one byte each in this code page, so 4 bytes of text are followed by 60
    // zeros. Comparing all 64 bytes also shows that nothing is left behind the text.
    const std::string ansi = win::Utf8ToAnsi("Вход");
    std::copy(ansi.begin(), ansi.end(), name.begin());
    EXPECT_EQ(StoredField(DictionaryTable::Arguments, id, "FBDDictName"), name);

    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    const std::int32_t variable = variables.InsertRow();
    // For variables column 3 is the array size, which moves the comment to column 4.
    ASSERT_TRUE(variables.SetValue(variable, 4, std::string("заметка")));
    DictionaryValue comment;
    ASSERT_TRUE(variables.GetValue(variable, 4, comment));
    EXPECT_EQ(comment, DictionaryValue(std::string("заметка")));
    // The string constructor copies up to the first zero while the temporary vector with the
    // field's bytes still exists.
    EXPECT_EQ(win::AnsiToUtf8(std::string(reinterpret_cast<const char*>(
                  StoredField(DictionaryTable::Variables, variable, "FBDDictComment").data()))),
              "заметка");
}

// What a call with a wrong row or column throws, and what it carries.
TEST_F(DictionaryTest, WrongRowsAndColumnsAreRefusedWithWhatWasWrong) {
    IDictionaryInt& constants = dictionaries.GetConstantDictionary();
    const std::int32_t id = constants.InsertRow();
    DictionaryValue value;
    struct Case {
        const char* call;
        std::function<void()> run;
        // An empty optional equals no value. A case that expects a wrong column thus fails if the
        // row is reported instead, and the other way round.
        std::optional<std::int32_t> row;
        std::optional<std::uint32_t> column;
    };
    // Constants have four columns, 0 to 3, so 4 is the first wrong one. With row 99 and column 9
    // both wrong, the row has to be the one reported. The table holds a single row, which makes id
    // + 1 a missing one.
    const Case cases[] = {
        {"get of a missing row", [&] { constants.GetValue(id + 1, 0, value); }, id + 1, {}},
        {"set of a missing row", [&] { constants.SetValue(-3, 0, std::string("a")); }, -3, {}},
        {"delete of a missing row", [&] { constants.DeleteRow(0); }, 0, {}},
        {"the row is checked first", [&] { constants.GetValue(99, 9, value); }, 99, {}},
        {"get past the last column", [&] { constants.GetValue(id, 5, value); }, {}, 5u},
        {"get of the column after the last", [&] { constants.GetValue(id, 4, value); }, {}, 4u},
        {"set past the last column", [&] { constants.SetValue(id, 4, std::string("a")); }, {}, 4u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        try {
            c.run();
            ADD_FAILURE() << "nothing thrown";
        } catch (const IDictionaryInt::InvalidRowID& error) {
            EXPECT_EQ(c.row, error.id);
        } catch (const IDictionaryInt::InvalidColumnID& error) {
            EXPECT_EQ(c.column, error.column);
        }
    }
    // The row inserted above went through the same owner, so this also shows that InsertRow by
    // itself reports no change, just like the refused calls.
    EXPECT_TRUE(owner.marks.empty());
    // The variable table is still empty, so row 1 is missing. The exception has to be catchable as
    // the general Error too.
    EXPECT_THROW(dictionaries.GetVariableDictionary().GetValue(1, 0, value), IDictionaryInt::Error);
}

TEST_F(DictionaryTest, DeletingTheOnlyRowLeavesNoneAndASecondDeleteThrows) {
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    const std::int32_t id = variables.InsertRow();
    EXPECT_EQ(variables.GetRowIds(), std::vector<std::int32_t>{id});
    EXPECT_TRUE(variables.DeleteRow(id));
    EXPECT_TRUE(variables.GetRowIds().empty());
    // The object has dropped the id from its own list, so the second call meets an unknown row and
    // throws instead of returning false.
    EXPECT_THROW(variables.DeleteRow(id), IDictionaryInt::InvalidRowID);
}

TEST_F(DictionaryTest, AnInsertCommittedAndUndoneLeavesTheRowsAsTheyWere) {
    // The second pass works on the table the first one left. The undo has removed the first pass's
    // row, so two inserts again give exactly two rows.
    for (const int before : {0, 2}) {
        SCOPED_TRACE(before);
        IDictionaryInt& constants = dictionaries.GetConstantDictionary();
        for (int i = 0; i < before; ++i)
            constants.InsertRow();
        // Closes the preparing inserts into a step of their own, so that the undo below takes back
        // only the later row. In the pass with 0 rows nothing has changed, and the commit must
        // still succeed.
        ASSERT_TRUE(constants.CommitStep("Добавление строк"));
        // Has to be a copy: GetRowIds returns a reference to the object's own list, which changes
        // with the next insert.
        const std::vector<std::int32_t> rows = constants.GetRowIds();
        constants.InsertRow();
        ASSERT_TRUE(constants.CommitStep("Добавление строки"));
        EXPECT_EQ(constants.GetRowIds().size(), rows.size() + 1);
        EXPECT_TRUE(constants.Undo());
        EXPECT_EQ(constants.GetRowIds(), rows);
        // The line above checks the list the object keeps, this one a list read anew from the
        // table. The call replaces the object behind the earlier reference, so it comes last in
        // the pass.
        EXPECT_EQ(dictionaries.GetConstantDictionary().GetRowIds(), rows);
    }
}

TEST_F(DictionaryTest, OneCommittedChangeCanBeUndoneOnce) {
    // The row goes straight into the table and the undo is reset before the getter is called. The
    // dictionary then lists the row, while its creation is no step that could be undone.
    const std::int32_t id = builder.GetDictionaryTable(320)->InsertRow();
    builder.GetDictionaryUndo(320)->Reset();
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    EXPECT_FALSE(variables.CanUndo());
    ASSERT_TRUE(variables.SetValue(id, 0, std::string("Счёт")));
    ASSERT_TRUE(variables.CommitStep("Вставка текста в ячейку таблицы словаря."));
    EXPECT_TRUE(variables.CanUndo());
    EXPECT_TRUE(variables.Undo());
    EXPECT_FALSE(variables.CanUndo());
    DictionaryValue name;
    ASSERT_TRUE(variables.GetValue(id, 0, name));
    // The inserted record had an empty name, and undoing the only step brings that back.
    EXPECT_EQ(name, DictionaryValue(std::string()));
}

TEST_F(DictionaryTest, EachTableUndoesAlone) {
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    IDictionaryInt& constants = dictionaries.GetConstantDictionary();
    variables.InsertRow();
    variables.CommitStep("Добавление строки");
    constants.InsertRow();
    constants.CommitStep("Добавление строки");
    EXPECT_TRUE(variables.Undo());
    EXPECT_TRUE(variables.GetRowIds().empty());
    EXPECT_EQ(constants.GetRowIds().size(), 1u);
    // The constants still hold a committed step, yet the builder reports nothing to undo: the
    // scheme's own undo is separate from those of the dictionary tables.
    EXPECT_FALSE(builder.CanUndo());
}

TEST_F(DictionaryTest, AnObjectSeesRowsAddedElsewhereOnlyWhenBuiltAnew) {
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    // A second object over the same table and undo. Each object reads the row ids when it is
    // built, so the insert below reaches the table and this object's list but not the list of the
    // first.
    VariableDictionary other(Handles(DictionaryTable::Variables), owner);
    const std::int32_t id = other.InsertRow();
    EXPECT_TRUE(variables.GetRowIds().empty());
    DictionaryValue value;
    EXPECT_THROW(variables.GetValue(id, 0, value), IDictionaryInt::InvalidRowID);
    EXPECT_EQ(dictionaries.GetVariableDictionary().GetRowIds(), std::vector<std::int32_t>{id});
}

// A value the table cannot take is refused: the record keeps its value and the owner is not told of a change,
// so that what is shown can be read back from the table.
TEST_F(DictionaryTest, AValueTheTableCannotHoldIsRefused) {
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    const std::int32_t id = variables.InsertRow();
    ASSERT_TRUE(variables.SetValue(id, 0, std::string("было")));
    ASSERT_TRUE(variables.SetValue(id, 3, std::int32_t{5}));
    // The two successful writes above have each reported a change; they are dropped so that only
    // the refused ones can leave a mark.
    owner.marks.clear();
    VariableDictionary other(Handles(DictionaryTable::Variables), owner);
    const std::int32_t gone = other.InsertRow();
    // Built while the row to be deleted still exists, so it goes on listing that id. A write to it
    // passes the row check and is refused by the table with false, where an unlisted id would
    // throw InvalidRowID.
    IDictionaryInt& stale = dictionaries.GetVariableDictionary();
    ASSERT_TRUE(other.DeleteRow(gone));
    struct Case {
        const char* value;
        std::int32_t row;
        std::uint32_t column;
        DictionaryValue refused;
    };
    // A text field has 64 bytes and needs one for the closing zero, so 63 characters are the most
    // it takes. The length counts in the code page: 64 letters ж are 128 bytes in UTF-8 but 64
    // bytes when stored, one too many.
    const Case cases[] = {
        {"64 characters", id, 0, std::string(64, 'x')},
        {"64 Cyrillic characters", id, 0, Repeat("ж", 64)},
        {"a character code page 1251 lacks", id, 0, std::string("名")},
        {"a zero inside", id, 0, std::string("a\0b", 3)},
        {"a number in a text column", id, 0, std::int32_t{1}},
        {"a text in a number column", id, 3, std::string("7")},
        {"a record deleted through another object", gone, 0, std::string("новое")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(stale.SetValue(c.row, c.column, c.refused));
    }
    EXPECT_TRUE(owner.marks.empty());
    DictionaryValue name, size;
    ASSERT_TRUE(stale.GetValue(id, 0, name));
    ASSERT_TRUE(stale.GetValue(id, 3, size));
    EXPECT_EQ(name, DictionaryValue(std::string("было")));
    EXPECT_EQ(size, DictionaryValue(std::int32_t{5}));
    // 63 characters and the zero fill the field exactly, and this one accepted write gives the
    // single mark expected below.
    ASSERT_TRUE(stale.SetValue(id, 0, std::string(63, 'x')));
    EXPECT_EQ(owner.marks, std::vector<bool>{true});
}

TEST_F(DictionaryTest, ADictionaryOverAnotherKindsTableIsRefused) {
    EXPECT_THROW(VariableDictionary(Handles(DictionaryTable::Constants), owner), IDictionaryInt::TableMismatch);
    EXPECT_THROW(ConstantDictionary(Handles(DictionaryTable::Arguments), owner), IDictionaryInt::TableMismatch);
    EXPECT_THROW(ArgumentDictionary(DictionaryTableHandles{}, owner), IDictionaryInt::TableMismatch);
    // Accepted because arguments and returns have the same layout: the table is judged by its
    // fields, not by the kind it belongs to.
    EXPECT_NO_THROW(ReturnDictionary(Handles(DictionaryTable::Arguments), owner));
}

TEST_F(DictionaryTest, AReadOnlySchemeHasNothingToCommitOrUndo) {
    // The reader opens the file from disk, so the scheme has to be written there first.
    ASSERT_TRUE(builder.Save());
    CFbdSchemeBuilder reader((folder.Path() / "program.dfb").string(), true, CFbdTypeConverter(14),
                             [](std::string_view) {});
    ASSERT_TRUE(reader.Open());
    SchemeDictionaries readOnly(reader, owner);
    IDictionaryInt& variables = readOnly.GetVariableDictionary();
    EXPECT_FALSE(variables.CommitStep("Добавление строки"));
    EXPECT_FALSE(variables.CanUndo());
}

TEST(DictionarySlotTest, ANewObjectDestroysTheOneHeldBefore) {
    // Stubs for the whole interface; only the destructor matters. The flag lives outside the
    // object, so it can still be read once the object is gone.
    struct Watched : IDictionaryInt {
        explicit Watched(bool& destroyed) : destroyed(destroyed) {}
        ~Watched() override { destroyed = true; }
        const std::vector<std::int32_t>& GetRowIds() const override { return rows; }
        const std::vector<DictionaryColumn>& GetColumns() const override { return columns; }
        std::int32_t InsertRow() override { return 0; }
        bool DeleteRow(std::int32_t) override { return false; }
        bool GetValue(std::int32_t, std::uint32_t, DictionaryValue&) const override { return false; }
        bool SetValue(std::int32_t, std::uint32_t, const DictionaryValue&) override { return false; }
        bool CommitStep(const std::string&) override { return false; }
        bool Undo() override { return false; }
        bool CanUndo() const override { return false; }
        bool& destroyed;
        std::vector<std::int32_t> rows;
        std::vector<DictionaryColumn> columns;
    };
    bool first = false, second = false;
    DictionarySlot slot;
    // The slot takes ownership and returns a reference to the object it now holds, the same one
    // Get points to.
    IDictionaryInt& held = slot.Replace(std::make_unique<Watched>(first));
    EXPECT_EQ(slot.Get(), &held);
    slot.Replace(std::make_unique<Watched>(second));
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    slot.Reset();
    EXPECT_TRUE(second);
}

TEST_F(DictionaryTest, EveryGetterCallBuildsANewObject) {
    const std::function<IDictionaryInt&(SchemeDictionaries&)> getters[] = {
        &SchemeDictionaries::GetVariableDictionary, &SchemeDictionaries::GetConstantDictionary,
        &SchemeDictionaries::GetArgumentDictionary, &SchemeDictionaries::GetReturnDictionary};
    for (const auto& get : getters) {
        IDictionaryInt* first = &get(dictionaries);
        first->InsertRow();
        IDictionaryInt& second = get(dictionaries);
        // After the second call the first pointer serves only as an address and is not followed,
        // since the object it points to may be gone.
        EXPECT_NE(first, &second);
        // The row was inserted through the first object and not committed, and the new object sees
        // it all the same: rows live in the table, not in the object.
        EXPECT_EQ(second.GetRowIds().size(), 1u);
    }
}

TEST(ProjectDictionarySlotsTest, TheProjectsDictionariesSitOnItsTables) {
    ProjectDictionaries tables;
    RecordingOwner project;
    ProjectDictionarySlots slots(tables, project);
    // Before Create there are no tables to sit on, which is refused in the same way as empty
    // handles.
    EXPECT_THROW(slots.CreateVariableDictionary(), IDictionaryInt::TableMismatch);
    tables.Create();
    const std::int32_t id = tables.AddConstant({0, "Предел", "Цел16", "10", ""});
    IDictionaryInt& constants = slots.CreateConstantDictionary();
    ASSERT_EQ(constants.GetRowIds(), std::vector<std::int32_t>{id});
    // Column 2 of the constants is the value. The row read back from the project's table below
    // shows that the write went through to it.
    ASSERT_TRUE(constants.SetValue(id, 2, std::string("20")));
    EXPECT_EQ(project.marks, std::vector<bool>{true});
    EXPECT_EQ(tables.ReadConstantRow(id)->value, "20");
    ASSERT_TRUE(constants.CommitStep("Вставка текста в ячейку таблицы словаря."));
    // The step is recorded only in the undo of the table that was changed.
    EXPECT_TRUE(tables.GetConstantUndo()->CanUndo());
    EXPECT_FALSE(tables.GetVariableUndo()->CanUndo());
    IDictionaryInt& variables = slots.CreateVariableDictionary();
    EXPECT_EQ(variables.GetColumns().size(), 5u);
    EXPECT_TRUE(variables.GetRowIds().empty());
}

} // namespace
} // namespace studio
