// The elements of a diagram follow the rows of its dictionaries: a renamed row takes the elements that read it
// along, and a changed declaration, and only that, makes the project's schemes check their types.

#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemVariable.h"

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdConstantKind;
using fbdformat::FbdExpressionKind;

class DocumentDictionaryTest : public EditFixture {
protected:
    void SetUp() override {
        level = Row(320, "Огр", "REAL32");
        Row(320, "Прочее", "INT");
        limit = Row(321, "Предел", "REAL32");
        reader = PutVariable("Огр", {100, 100, 190, 120});
        other = PutVariable("Прочее", {100, 200, 190, 220});
        database = PutVariable("Огр", {100, 300, 190, 320}, 1);
        formula = Put(FbdExpressionKind, {300, 200, 390, 220}, {}, 0, FbdReal32, 0,
                      [](FbdRecord& record) { record.SetText(FbdField::FBDText, "огр * 2 + Огр1 + Огр + 'Огр'"); });
        constant = Put(FbdConstantKind, {300, 100, 390, 120}, {}, 0, FbdReal32, 0,
                       [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Предел"); });
        outsider = PutVariable("Уровень", {100, 400, 190, 420});
        Open();
    }

    int32_t Row(int32_t table, const char* name, const char* type) {
        return writer->Add(table, [&](FbdRecord& record) {
            record.SetText(FbdField::FBDDictName, name);
            record.SetText(FbdField::FBDDictType, type);
        });
    }
    int32_t PutVariable(const char* name, FbdRect place, int32_t pattern = 5) {
        return Put(FbdVariableKind, place, {}, 0, FbdReal32, 0, [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, pattern);
            record.SetText(FbdField::FBDVariableName, name);
        });
    }

    std::string NameOf(int32_t id) const {
        return static_cast<CFBDElemVariable*>(Element(FbdVariableKind, id))->GetParameters().name;
    }
    IDictionaryInt& Variables() { return document->GetDictionaries()->GetVariableDictionary(); }
    std::string RowName(int32_t id) const {
        for (const SchemeDictionaryEntry& entry : document->GetDictionaries()->ReadEntries()) {
            if (entry.table == DictionaryTable::Variables && entry.id == id)
                return entry.name;
        }
        return {};
    }
    std::string FormulaText() const {
        return static_cast<CFBDValueElement*>(Element(FbdExpressionKind, formula))->GetParameters().text;
    }
    // One edit of a cell as the dictionary view makes it: the value, then its step.
    void Edit(IDictionaryInt& dictionary, int32_t id, uint32_t column, const std::string& text) {
        ASSERT_TRUE(dictionary.SetValue(id, column, text));
        dictionary.CommitStep("Редактирование ячейки.");
    }

    int32_t level = 0;
    int32_t limit = 0;
    int32_t reader = 0;
    int32_t other = 0;
    int32_t database = 0;
    int32_t constant = 0;
    int32_t formula = 0;
    // Reads a name no row declares (a project's variable, say).
    int32_t outsider = 0;
};

TEST_F(DocumentDictionaryTest, ARenamedVariableTakesTheElementsThatReadItAlongInOneStep) {
    Edit(Variables(), level, 0, "Огр2");
    EXPECT_EQ(NameOf(reader), "Огр2");
    EXPECT_EQ(NameOf(other), "Прочее");
    EXPECT_EQ(NameOf(database), "Огр") << "a database variable reads no dictionary";
    EXPECT_EQ(static_cast<CFBDValueElement*>(Element(FbdExpressionKind, formula))->GetParameters().text,
              "Огр2 * 2 + Огр1 + Огр2 + 'Огр'")
        << "whole names in any case, quoted texts left";
    EXPECT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::RenameFromDictionary);
    EXPECT_TRUE(document->IsModified());

    // The dictionary's own undo renames the elements back.
    Variables().Undo();
    EXPECT_EQ(NameOf(reader), "Огр");

    // The diagram's undo takes the renames of the elements back as one step.
    Edit(Variables(), level, 0, "Уровень");
    ASSERT_EQ(NameOf(reader), "Уровень");
    document->Undo();
    EXPECT_EQ(NameOf(reader), "Огр");
}

// Taking the rename step back in the diagram renames the row back as well, and redoing it renames the row again:
// the dictionary and its elements never part, and an element that read the new name before keeps reading it.
TEST_F(DocumentDictionaryTest, UndoAndRedoOfARenameInTheDiagramCarryTheRowAlong) {
    Edit(Variables(), level, 0, "Уровень");
    ASSERT_EQ(NameOf(reader), "Уровень");
    ASSERT_EQ(Scheme().GetUndoCaption(), FbdEditTexts::RenameFromDictionary);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        document->Undo();
        EXPECT_EQ(NameOf(reader), "Огр");
        EXPECT_EQ(RowName(level), "Огр");
        EXPECT_EQ(FormulaText(), "огр * 2 + Огр1 + Огр + 'Огр'");
        EXPECT_EQ(NameOf(outsider), "Уровень") << "it never read the row";
        document->Redo();
        EXPECT_EQ(NameOf(reader), "Уровень");
        EXPECT_EQ(RowName(level), "Уровень");
        EXPECT_EQ(NameOf(outsider), "Уровень");
    }
    EXPECT_EQ(windows.dictionaryReloads, 4) << "the open grid shows each name the row takes";

    // The dictionary's own undo of the row's last name brings the elements along once more.
    document->Undo();
    ASSERT_EQ(RowName(level), "Огр");
    Variables().Undo();
    EXPECT_EQ(RowName(level), "Уровень");
    EXPECT_EQ(NameOf(reader), "Уровень");

    // Two renames go back one by one, each with the names of its own step.
    Edit(Variables(), level, 0, "Запас");
    ASSERT_EQ(NameOf(reader), "Запас");
    document->Undo();
    EXPECT_EQ(NameOf(reader), "Уровень");
    EXPECT_EQ(RowName(level), "Уровень");
    document->Undo();
    EXPECT_EQ(NameOf(reader), "Огр");
    EXPECT_EQ(RowName(level), "Огр");
}

TEST_F(DocumentDictionaryTest, ARenamedConstantTakesItsConstantElementsAlong) {
    Edit(document->GetDictionaries()->GetConstantDictionary(), limit, 0, "Граница");
    EXPECT_EQ(static_cast<CFBDElemConstant*>(Element(FbdConstantKind, constant))->GetParameters().text, "Граница");
    EXPECT_EQ(NameOf(reader), "Огр");
}

TEST_F(DocumentDictionaryTest, ANameStillDeclaredByAnotherRowKeepsItsElements) {
    IDictionaryInt& variables = Variables();
    Edit(variables, variables.InsertRow(), 0, "Огр");
    ASSERT_FALSE(Scheme().CanUndo());
    Edit(variables, level, 0, "Огр2");
    EXPECT_EQ(NameOf(reader), "Огр");
    EXPECT_FALSE(Scheme().CanUndo());
}

TEST_F(DocumentDictionaryTest, OnlyAChangedDeclarationMakesTheSchemesCheckTheirTypes) {
    IDictionaryInt& variables = Variables();
    const int32_t added = variables.InsertRow();
    variables.CommitStep("Вставка строки в таблицу словаря.");
    EXPECT_EQ(host.typesMarked, 0) << "a row without a name declares nothing";
    Edit(variables, level, 2, "5");
    EXPECT_EQ(host.typesMarked, 0) << "a value is no declaration";
    Edit(variables, level, 1, "REAL32");
    EXPECT_EQ(host.typesMarked, 0) << "the type it had";
    Edit(variables, level, 1, "INT");
    EXPECT_EQ(host.typesMarked, 1);
    Variables().Undo();
    EXPECT_EQ(host.typesMarked, 2) << "the undo changes the type back";
    Edit(Variables(), added, 0, "Новая");
    EXPECT_EQ(host.typesMarked, 3) << "a new declaration may hide a global one";
}

} // namespace
} // namespace studio::testing
