// The type-change check over a small scheme: a variable feeding a project function, whose declarations the test
// changes; what the question lists on older and newer platforms, and what OK and Cancel leave.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_editor/tests/EditFixture.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/xref/CTypeChangeCheck.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/xref/TypeCheckProject.h"

#include <filesystem>

namespace studio::testing {
namespace {

using fbdformat::FbdConstantKind;
using fbdformat::FbdContactKind;
using fbdformat::FbdExpressionKind;
using fbdformat::FbdFunctionKind;

// The codes stand in the scheme's records and in the function declarations; variables are declared
// by type name instead, and the cases expect "Цел16" to give Integer and "Вещ32" to give Real.
constexpr int32_t Real = 1;
constexpr int32_t Integer = 2;
constexpr int32_t Any = 5;

class ScriptedTypeProject : public TypeCheckProject {
public:
    // The store is built for the same platform id that PlatformVersionId returns, so type names
    // are looked up in the words of the platform the project claims.
    ScriptedTypeProject() { keywords.Rebuild(NewNamesPlatform); }

    // Hands out the address of the flag, so the check can clear it in place; another file name
    // gets null, meaning no mark.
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
    // `version` can change from case to case while the platform id stays fixed, so only the number
    // tells an older platform from a newer one.
    std::optional<float> PlatformVersionNumber() const override { return version; }

    bool typesChanged = true;
    int refreshes = 0;
    // Agrees with what Build writes to the scheme, so that a check finds a difference only where a
    // case makes one.
    std::vector<VariableDeclaration> variables{{"Уровень", "Цел16", "", 0, 0}};
    std::vector<DictionaryRow> constants;
    std::vector<ProjectFunctionDescription> functions{{"Ф", {{"a", Integer, 1}}, {{"r", Real, 1}}, 0}};
    std::vector<ProjectAlgoblockDescription> algoblocks;
    CKeyWordsStore keywords;
    std::optional<float> version = 8.0f;
};

class TypeChangeCheckTest : public EditFixture {
protected:
    void SetUp() override { Build(); }

    // The scheme and the declarations as they were before the case changed them.
    void Reset() {
        // The old document and file go before the new writer is made for the same path, so Build
        // starts from an empty scheme and no record of the previous round is left in it.
        document.reset();
        std::filesystem::remove(Path());
        writer = std::make_unique<testing_peers::FbdSchemeWriter>(Path(), 1);
        project.typesChanged = true;
        project.variables = {{"Уровень", "Цел16", "", 0, 0}};
        project.functions = {{"Ф", {{"a", Integer, 1}}, {{"r", Real, 1}}, 0}};
        // Connections left pending by an earlier check would bring its question back in the next
        // round.
        view = {};
        messages.answers.clear();
        Build();
    }

    void Build() {
        variable = Put(FbdVariableKind, {100, 100, 190, 120}, {}, 0, Integer, 0, [](FbdRecord& record) {
            record.SetInt("FBDVariablePattern", 5);
            record.SetText("FBDVariableName", "Уровень");
        });
        function = Put(FbdFunctionKind, {300, 90, 380, 150}, {}, 0, Real, 0,
                       [](FbdRecord& record) { record.SetText("FBDText", "Ф"); });
        // Side 1 is the input and side 0 the output. Both contacts carry number 1, because each
        // side is numbered on its own. They refer to the function by its number, so it has to be
        // put first.
        for (const auto& [side, name, type] : {std::tuple{1, "a", Integer}, std::tuple{0, "r", Real}}) {
            writer->Add(FbdContactKind, [&](FbdRecord& record) {
                record.SetInt("FBDOwnerTable", FbdFunctionKind);
                record.SetInt("FBDOwnerNumber", function);
                record.SetInt("FBDContType", side);
                record.SetInt("FBDContNumber", 1);
                record.SetInt("FBDValueType", type);
                record.SetText("FBDText", name);
            });
        }
        Open();
        ASSERT_NE(Connect(Variable(), Function()), nullptr);
        // Making the line is an edit too; the flag and the messages are reset so that a case sees
        // only what the check does.
        document->SetModifiedFlag(false);
        messages.shown.clear();
    }

    // Looked up anew on each call, since Reset replaces the document and a kept pointer would
    // dangle.
    CFBDElement* Variable() const { return Element(FbdVariableKind, variable); }
    CFBDElement* Function() const { return Element(FbdFunctionKind, function); }
    int32_t VariableType() const { return static_cast<CFBDElemVariable*>(Variable())->GetParameters().valueType; }

    // Each call makes a new check, so what has to last from one to the next lives in `project` and
    // `view`.
    void Check() { CTypeChangeCheck(*document, project, view).Run(); }

    ScriptedTypeProject project;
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
        // Set after Reset, which restores the declarations but leaves the version alone.
        project.version = version;
        project.variables[0].typeName = "Вещ32";
        messages.answers = {ui::MessageAnswer::Ok};
        Check();
        EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel}));
        EXPECT_EQ(messages.shown[0].caption, "Предупреждение");
        EXPECT_EQ(VariableType(), Real);
        // The variable's output follows its new type; Real going into the Integer input `a` is
        // what costs the line.
        EXPECT_EQ(Variable()->GetContactType(1, false), Real);
        EXPECT_TRUE(Scheme().GetConnectionMap().empty());
        EXPECT_FALSE(project.typesChanged);
        EXPECT_FALSE(view.checkTypes) << "the box's activation checks nothing";
        EXPECT_TRUE(document->IsModified());

        // One step gives back the old type and the line.
        document->Undo();
        EXPECT_EQ(VariableType(), Integer);
        EXPECT_EQ(Scheme().GetConnectionMap().size(), 1u);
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

    // The first half retyped the input to Any in the open document, so the second half needs a
    // fresh scheme.
    Reset();
    project.functions[0].Arguments[0].Type = Any;
    project.variables[0].typeName = "Вещ32";
    project.version = 7.1f;
    messages.answers = {ui::MessageAnswer::Cancel};
    Check();
    EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel})) << "compatible, but the types differ";
}

TEST_F(TypeChangeCheckTest, CancelKeepsTheNewTypesAndTheLineAndTheNextCheckAsksAgain) {
    project.variables[0].typeName = "Вещ32";
    // Answers are queued in the order of the two checks: the first question is cancelled, the
    // second accepted.
    messages.answers = {ui::MessageAnswer::Cancel, ui::MessageAnswer::Ok};
    Check();
    EXPECT_EQ(VariableType(), Real);
    EXPECT_EQ(Scheme().GetConnectionMap().size(), 1u);
    EXPECT_TRUE(project.typesChanged);
    EXPECT_EQ(view.pendingConnections.size(), 1u);

    // The element already has the declared type: only the cancelled line brings the question back.
    Check();
    EXPECT_EQ(Shown(), (std::vector<std::string>{LostLevel, LostLevel}));
    EXPECT_TRUE(Scheme().GetConnectionMap().empty());
    EXPECT_TRUE(view.pendingConnections.empty());
}

TEST_F(TypeChangeCheckTest, ALineDeletedSinceACancelledCheckIsNeverTouched) {
    project.variables[0].typeName = "Вещ32";
    messages.answers = {ui::MessageAnswer::Cancel};
    Check();
    ASSERT_EQ(view.pendingConnections.size(), 1u);
    document->DeleteConnection(Scheme().GetConnectionMap().begin()->second.get());
    // Drops the first question, so the empty list below speaks for the second check alone. No
    // answer is queued for it either.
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
    // Both name and type differ from the contact `a`. Were inputs matched by number alone, the
    // contact would turn Real.
    project.functions[0].Arguments[0] = {"b", Real, 1};
    Check();
    EXPECT_EQ(Function()->GetContactType(1, true), Integer);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace studio::testing
