// The type-change check over a small scheme: a variable feeding a project function, whose declarations the test
// changes; what the question lists on older and newer platforms, and what OK and Cancel leave.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/CTypeChangeCheck.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_editor/TypeCheckProject.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/shell/CKeyWordsStore.h"

#include <filesystem>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdConstantKind;
using fbdformat::FbdContactKind;
using fbdformat::FbdExpressionKind;
using fbdformat::FbdFunctionKind;

constexpr int32_t Real = 1;
constexpr int32_t Integer = 2;
constexpr int32_t Any = 5;

class ScriptedTypeProject : public TypeCheckProject {
public:
    ScriptedTypeProject() { keywords.Rebuild(NewNamesPlatform); }

    bool* TypesChangedMark(const std::string& fileName) override {
        return fileName == "scheme.dfb" ? &typesChanged : nullptr;
    }
    void RefreshDeclarations() override { ++refreshes; }
    const std::vector<VariableDeclaration>& ProjectVariables() const override { return variables; }
    const std::vector<DictionaryRow>& ProjectConstants() const override { return constants; }
    const std::vector<ProjectFunctionDescription>& ProjectFunctions() const override { return functions; }
    const std::vector<ProjectAlgoblockDescription>& ProjectAlgoblocks() const override { return algoblocks; }
    const CKeyWordsStore& KeyWords() const override { return keywords; }
    std::uint32_t PlatformVersionId() const override { return NewNamesPlatform; }
    std::optional<float> PlatformVersionNumber() const override { return version; }

    bool typesChanged = true;
    int refreshes = 0;
    std::vector<VariableDeclaration> variables{{"Уровень", "Цел16", "", 0, 0}};
    std::vector<DictionaryRow> constants;
    std::vector<ProjectFunctionDescription> functions{{"Ф", {{"a", Integer, 1}}, {{"r", Real, 1}}, 0}};
    std::vector<ProjectAlgoblockDescription> algoblocks;
    CKeyWordsStore keywords;
    std::optional<float> version = 8.0f;
};

class TypeChangeCheckTest : public EditFixture {
protected:
    void SetUp() override {
        host.follow = [this](CFBDEditorDoc& undone) {
            FbdTypeCheckState state;
            CTypeChangeCheck(undone, project, state).Follow();
        };
        Build();
    }

    // The scheme and the declarations as they were before the case changed them.
    void Reset() {
        document.reset();
        std::filesystem::remove(Path());
        writer = std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1);
        project.typesChanged = true;
        project.variables = {{"Уровень", "Цел16", "", 0, 0}};
        project.functions = {{"Ф", {{"a", Integer, 1}}, {{"r", Real, 1}}, 0}};
        view = {};
        messages.answers.clear();
        Build();
    }

    void Build() {
        for (const auto& [name, type] : schemeVariables) {
            writer->Add(320, [&](FbdRecord& record) {
                record.SetText(FbdField::FBDDictName, name);
                record.SetText(FbdField::FBDDictType, type);
            });
        }
        variable = Put(FbdVariableKind, {100, 100, 190, 120}, {}, 0, Integer, 0, [](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 5);
            record.SetText(FbdField::FBDVariableName, "Уровень");
        });
        function = Put(FbdFunctionKind, {300, 90, 380, 150}, {}, 0, Real, 0,
                       [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Ф"); });
        for (const auto& [side, name, type] : {std::tuple{1, "a", inputType}, std::tuple{0, "r", Real}}) {
            writer->Add(FbdContactKind, [&](FbdRecord& record) {
                record.SetInt(FbdField::FBDOwnerTable, FbdFunctionKind);
                record.SetInt(FbdField::FBDOwnerNumber, function);
                record.SetInt(FbdField::FBDContType, side);
                record.SetInt(FbdField::FBDContNumber, 1);
                record.SetInt(FbdField::FBDValueType, type);
                record.SetText(FbdField::FBDText, name);
            });
        }
        if (expressionFeeds)
            formula = Put(FbdExpressionKind, {100, 200, 190, 220}, {}, 0, Real);
        Open();
        ASSERT_NE(Connect(expressionFeeds ? Element(FbdExpressionKind, formula) : Variable(), Function()), nullptr);
        document->SetModifiedFlag(false);
        messages.shown.clear();
    }

    CFBDElement* Variable() const { return Element(FbdVariableKind, variable); }
    CFBDElement* Function() const { return Element(FbdFunctionKind, function); }
    int32_t VariableType() const { return static_cast<CFBDElemVariable*>(Variable())->GetParameters().valueType; }

    void Check() { CTypeChangeCheck(*document, project, view).Run(); }

    ScriptedTypeProject project;
    // The type of the function's input in the scheme, and whether an expression feeds it in place of the variable.
    int32_t inputType = Integer;
    bool expressionFeeds = false;
    int32_t formula = 0;
    // The rows of the scheme's own variables dictionary: name and stored type.
    std::vector<std::pair<std::string, std::string>> schemeVariables;
    FbdTypeCheckState view;
    int32_t variable = 0;
    int32_t function = 0;
};

constexpr const char* LostLevel =
    "Были изменены типы, следующие элементы потеряют связи:  \"Уровень-Ф\".\n\nПродолжить?";

TEST_F(TypeChangeCheckTest, AVariableRetypedToRealLosesItsIntegerInputOnEveryPlatformAndOkDeletesTheLine) {
    for (const float version : {7.1f, 8.0f}) {
        SCOPED_TRACE(version);
        Reset();
        project.version = version;
        project.variables[0].typeName = "Вещ32";
        messages.answers = {ui::MessageAnswer::Ok};
        Check();
        EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel}));
        EXPECT_EQ(messages.shown[0].caption, "Предупреждение");
        EXPECT_EQ(VariableType(), Real);
        EXPECT_EQ(Variable()->GetContactType(1, false), Real);
        EXPECT_TRUE(Scheme().GetConnectionMap().empty());
        EXPECT_FALSE(project.typesChanged);
        EXPECT_FALSE(view.checkTypes) << "the box's activation checks nothing";
        EXPECT_TRUE(document->IsModified());

        // The change follows the declaration and is no step of the diagram's: the undo takes back the engineer's
        // last edit here, the line's drawing, and brings back no line the declared type no longer allows, asking
        // nothing.
        EXPECT_EQ(Scheme().GetUndoCaption(), "Вставка соединительной линии.");
        document->Undo();
        EXPECT_FALSE(Scheme().CanUndo());
        EXPECT_EQ(VariableType(), Real);
        EXPECT_EQ(Variable()->GetContactType(1, false), Real);
        EXPECT_TRUE(Scheme().GetConnectionMap().empty());
        EXPECT_EQ(messages.shown.size(), 1u);
    }
}

TEST_F(TypeChangeCheckTest, AnInputDeclaredAnyKeepsItsLineOnlyOnNewerPlatforms) {
    project.functions[0].Arguments[0].Type = Any;
    project.variables[0].typeName = "Вещ32";
    project.version = 8.0f;
    Check();
    EXPECT_TRUE(messages.shown.empty()) << "on a newer platform any input takes a real";
    EXPECT_EQ(Function()->GetContactType(1, true), Any);
    EXPECT_EQ(Scheme().GetConnectionMap().size(), 1u);
    EXPECT_TRUE(project.typesChanged) << "a check that asks nothing leaves the mark";

    Reset();
    project.functions[0].Arguments[0].Type = Any;
    project.variables[0].typeName = "Вещ32";
    project.version = 7.1f;
    messages.answers = {ui::MessageAnswer::Cancel};
    Check();
    EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel})) << "compatible, but the types differ";
}

// A cancelled question leaves no line joining contacts of types the line cannot join: the scheme stays as it was,
// with nothing to undo and nothing modified, and the next check asks again.
TEST_F(TypeChangeCheckTest, CancelLeavesTheSchemeAsItWasAndTheNextCheckAsksAgain) {
    project.variables[0].typeName = "Вещ32";
    messages.answers = {ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok};
    const std::string before = Picture();
    const std::string lastStep = Scheme().GetUndoCaption();
    Check();
    EXPECT_EQ(VariableType(), Integer);
    EXPECT_EQ(Variable()->GetContactType(1, false), Integer);
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(Scheme().GetUndoCaption(), lastStep);
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(project.typesChanged);
    EXPECT_EQ(view.pendingConnections.size(), 1u);

    Check();
    EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel, LostLevel}));
    EXPECT_EQ(VariableType(), Real);
    EXPECT_TRUE(Scheme().GetConnectionMap().empty());
    EXPECT_TRUE(view.pendingConnections.empty());
}

// The change the engineer agreed to holds over the whole history: undoing an edit made before it, and redoing
// it, never bring back the line, nor give the variable its old type; the steps stay to be redone.
TEST_F(TypeChangeCheckTest, UndoAndRedoOverAnAgreedChangeKeepTheDeclaredTypesAndNoLineTheyRefuse) {
    const std::string drawn = Scheme().GetUndoCaption();
    CFBDConnection* line = Scheme().GetConnectionMap().begin()->second.get();
    document->InvertConnectionAt(line);
    const std::string inverted = Scheme().GetUndoCaption();
    project.variables[0].typeName = "Вещ32";
    messages.answers = {ui::MessageAnswer::Ok};
    Check();
    ASSERT_TRUE(Scheme().GetConnectionMap().empty());

    ASSERT_EQ(Scheme().GetUndoCaption(), inverted) << "the check closes no step of its own";

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        document->Undo();
        EXPECT_EQ(Scheme().GetUndoCaption(), drawn);
        EXPECT_EQ(VariableType(), Real);
        EXPECT_TRUE(Scheme().GetConnectionMap().empty()) << "the Integer input refuses a real";
        ASSERT_TRUE(Scheme().CanRedo());
        document->Redo();
        EXPECT_EQ(Scheme().GetUndoCaption(), inverted);
        EXPECT_TRUE(Scheme().GetConnectionMap().empty());
        EXPECT_EQ(VariableType(), Real);
        EXPECT_FALSE(Scheme().CanRedo());
    }
    EXPECT_EQ(messages.shown.size(), 1u) << "nothing is asked again";
}

// Undo takes back what a file still due a check holds, for that check to ask about.
TEST_F(TypeChangeCheckTest, AnUndoLeavesAFileDueACheckToTheCheck) {
    CFBDConnection* line = Scheme().GetConnectionMap().begin()->second.get();
    document->InvertConnectionAt(line);
    project.variables[0].typeName = "Вещ32";
    project.typesChanged = true;
    document->Undo();
    EXPECT_EQ(VariableType(), Integer);
    EXPECT_EQ(Scheme().GetConnectionMap().size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

// A variable reads its scheme's declaration before the project's of the same name, and no user function's
// interface it does not read gives it a type.
TEST_F(TypeChangeCheckTest, AVariableTakesTheTypeOfTheDeclarationItReads) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> scheme;
        std::vector<VariableDeclaration> project;
        std::vector<ProjectFunctionDescription> functions;
        int32_t type;
    };
    const ProjectFunctionDescription realInput{"Ф", {{"Уровень", Real, 1}}, {{"r", Real, 1}}, 0};
    const std::vector<Case> cases{
        {"the scheme's own before the project's",
         {{"Уровень", "INT16"}},
         {{"Уровень", "Вещ32", "", 0, 0}},
         {},
         Integer},
        {"the project's before a later one of another type",
         {},
         {{"Уровень", "Цел16", "", 0, 0}, {"Уровень", "Вещ32", "", 0, 0}},
         {},
         Integer},
        {"the project's before a function's input", {}, {{"Уровень", "Цел16", "", 0, 0}}, {realInput}, Integer},
        {"a function's input when nothing else declares it", {}, {}, {realInput}, Real},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        schemeVariables = entry.scheme;
        Reset();
        project.variables = entry.project;
        project.functions = entry.functions;
        messages.answers = {ui::MessageAnswer::Ok};
        Check();
        EXPECT_EQ(VariableType(), entry.type);
    }
}

// An expression's line that the editor drew to an input of another type it converts to loses nothing while no type
// at its ends changed: a check started for another reason asks nothing about it.
TEST_F(TypeChangeCheckTest, AnExpressionsLineTheEditorAllowsIsNoLostLink) {
    inputType = Any;
    expressionFeeds = true;
    Reset();
    project.functions[0].Arguments[0].Type = Any;
    project.version = 7.1f;
    Check();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Scheme().GetConnectionMap().size(), 1u);
}

TEST_F(TypeChangeCheckTest, ALineDeletedSinceACancelledCheckIsNeverTouched) {
    project.variables[0].typeName = "Вещ32";
    messages.answers = {ui::MessageAnswer::Cancel};
    Check();
    ASSERT_EQ(view.pendingConnections.size(), 1u);
    document->DeleteConnection(Scheme().GetConnectionMap().begin()->second.get());
    messages.shown.clear();
    Check();
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TypeChangeCheckTest, NothingIsCheckedWhileTheFilesMarkIsClear) {
    project.typesChanged = false;
    project.variables[0].typeName = "Вещ32";
    Check();
    EXPECT_EQ(VariableType(), Integer);
    EXPECT_EQ(project.refreshes, 0);
}

TEST_F(TypeChangeCheckTest, AContactWhoseNameDiffersFromTheDeclaredInputKeepsItsType) {
    project.functions[0].Arguments[0] = {"b", Real, 1};
    Check();
    EXPECT_EQ(Function()->GetContactType(1, true), Integer);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace studio::testing

namespace studio::testing {
namespace {

// The diagram of the issue: Ф.r → Огр, and the expression "Огр < Уставка" → Насос, with the three names in the
// scheme's own dictionary.
class TypeSequenceTest : public EditFixture {
protected:
    void SetUp() override {
        host.follow = [this](CFBDEditorDoc& undone) {
            FbdTypeCheckState state;
            CTypeChangeCheck(undone, project, state).Follow();
        };
        project.variables.clear();
        project.functions = {{"Ф", {{"a", Real, 1}}, {{"r", Real, 1}}, 0}};
        level = Row("Огр", "REAL32");
        Row("Уставка", "REAL32");
        Row("Насос", "BOOL");
        function = Put(FbdFunctionKind, {100, 90, 180, 150}, {}, 0, Real, 0,
                       [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Ф"); });
        for (const auto& [side, name] : {std::tuple{1, "a"}, std::tuple{0, "r"}}) {
            writer->Add(FbdContactKind, [&](FbdRecord& record) {
                record.SetInt(FbdField::FBDOwnerTable, FbdFunctionKind);
                record.SetInt(FbdField::FBDOwnerNumber, function);
                record.SetInt(FbdField::FBDContType, side);
                record.SetInt(FbdField::FBDContNumber, 1);
                record.SetInt(FbdField::FBDValueType, Real);
                record.SetText(FbdField::FBDText, name);
            });
        }
        limit = Variable("Огр", Real, {300, 100, 390, 120});
        formula = Put(FbdExpressionKind, {100, 300, 220, 320}, {}, 0, 3, 0,
                      [](FbdRecord& record) { record.SetText(FbdField::FBDText, "Огр < Уставка"); });
        pump = Variable("Насос", 3, {300, 300, 390, 320});
        Open();
        ASSERT_NE(Connect(Element(FbdFunctionKind, function), Element(FbdVariableKind, limit)), nullptr);
        ASSERT_NE(Connect(Element(FbdExpressionKind, formula), Element(FbdVariableKind, pump)), nullptr);
    }

    int32_t Row(const char* name, const char* type) {
        return writer->Add(320, [&](FbdRecord& record) {
            record.SetText(FbdField::FBDDictName, name);
            record.SetText(FbdField::FBDDictType, type);
        });
    }
    int32_t Variable(const char* name, int32_t type, FbdRect place) {
        return Put(FbdVariableKind, place, {}, 0, type, 0, [&](FbdRecord& record) {
            record.SetInt(FbdField::FBDVariablePattern, 3);
            record.SetText(FbdField::FBDVariableName, name);
        });
    }
    void Check() {
        FbdTypeCheckState state;
        CTypeChangeCheck(*document, project, state).Run();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& [id, line] : Scheme().GetConnectionMap())
            lines.push_back(CTypeChangeCheck::DescribeConnection(*line));
        return lines;
    }
    int32_t LimitType() const {
        return static_cast<CFBDElemVariable*>(Element(FbdVariableKind, limit))->GetParameters().valueType;
    }

    ScriptedTypeProject project;
    int32_t level = 0, function = 0, limit = 0, formula = 0, pump = 0;
};

// The engineer's sequence: Огр, fed by Ф.r, becomes Цел16 in the dictionary and the check deletes that line with
// his consent. The first undo takes back his last edit of the diagram, the expression's line, where it used to take
// back nothing he could see; no undo or redo brings back the line the declaration refuses, and the redos end in the
// wired diagram he had.
TEST_F(TypeSequenceTest, UndoAndRedoAfterATypeChangeTakeBackTheDiagramsOwnEdits) {
    IDictionaryInt& variables = document->GetDictionaries()->GetVariableDictionary();
    ASSERT_TRUE(variables.SetValue(level, 1, std::string("INT16")));
    variables.CommitStep("Вставка текста в ячейку таблицы словаря.");
    project.typesChanged = true;
    messages.answers = {ui::MessageAnswer::Ok};
    Check();
    ASSERT_EQ(Shown().size(), 1u);
    const std::string changed = Picture();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Огр < Уставка-Насос"}));
    EXPECT_EQ(LimitType(), Integer);

    document->Undo();
    EXPECT_EQ(Lines(), std::vector<std::string>{}) << "the expression's drawing is taken back";
    EXPECT_EQ(LimitType(), Integer);
    document->Undo();
    EXPECT_EQ(Lines(), std::vector<std::string>{}) << "Ф-Огр's drawing is taken back; it never comes back";
    EXPECT_EQ(LimitType(), Integer);
    EXPECT_FALSE(Scheme().CanUndo());
    document->Redo();
    EXPECT_EQ(Lines(), std::vector<std::string>{}) << "Ф-Огр is drawn again, and the declaration refuses it";
    document->Redo();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Огр < Уставка-Насос"}));
    EXPECT_EQ(Picture(), changed);
    EXPECT_EQ(messages.shown.size(), 1u) << "nothing is asked again";
}

} // namespace
} // namespace studio::testing
