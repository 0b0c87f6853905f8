// Calls of overloaded base names through the semantic analysis: which concrete function each call becomes, and
// error 100 when none takes the arguments.

#include "compiler/analysis/FunctionOverloadingTool.h"

#include "compiler/analysis/tests/CallPassesFixture.h"

#include <optional>

namespace analysis {
namespace {

using testing::FunctionSpec;
using Lines = std::vector<std::string>;

std::vector<FunctionSpec> OverloadLibrary() {
    return {
        {"Add_i16", "", 10, {{"a", VT_I2, std::nullopt}, {"b", VT_I2, std::nullopt}}, {VT_I2}},
        {"Add_r32", "", 11, {{"a", VT_R4, std::nullopt}, {"b", VT_R4, std::nullopt}}, {VT_R4}},
        {"Sum_i16", "", 12, {{"a", VT_I2, std::nullopt}}, {VT_I2}, true},
        {"Sum_r32", "", 13, {{"a", VT_R4, std::nullopt}}, {VT_R4}, true},
        // A base name that is a function of its own.
        {"Max", "", 14, {{"a", VT_R4, std::nullopt}}, {VT_R4}},
        {"Max_i16", "", 15, {{"a", VT_I2, std::nullopt}}, {VT_I2}},
        // "_i16" first occurs inside the name, so the name has no suffix.
        {"Scale_i16x_i16", "", 16, {{"a", VT_I2, std::nullopt}}, {VT_I2}},
        // Both names strip to the same base name.
        {"Plus_ц16", "Plus_i16", 17, {{"a", VT_I2, std::nullopt}, {"b", VT_UI1, std::nullopt}}, {VT_I2}, true},
    };
}

class FunctionOverloadingToolTest : public testing::CallPassesFixture {
protected:
    void SetUp() override { SaveLibrary(OverloadLibrary()); }
};

TEST_F(FunctionOverloadingToolTest, BaseNamesEndInTheFirstOccurrenceOfASuffix) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Add_i16", "Add"},
        {"ADD_I16", "ADD"},
        {"Add_r32", "Add"},
        {"X_b", "X"},
        {"Y_i8", "Y"},
        {"Слож_Ц16", "Слож"},
        {"Знак_в64", "Знак"},
        {"P_с", "P"},
        {"P_s", "P"},
        {"P_Л", "P"},
        // "_b" occurs first in the middle, but "_i32", tried later, ends the name.
        {"_b_i32", "_b"},
        {"F_i16_i16", std::nullopt},
        {"A_bc_b", std::nullopt},
        {"A_i16B", std::nullopt},
        {"Add", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, base] : cases) {
        EXPECT_EQ(FunctionOverloadingTool::BaseNameOf(name), base) << name;
    }
}

TEST_F(FunctionOverloadingToolTest, TheTableTakesTheLibraryInIndexOrderAndTheSecondNameFirst) {
    testing::CallTranslation translation;
    ASSERT_TRUE(translation.settings.Read(folder.WriteAnsi(
        "project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\nfiles=0\n")));
    const LibrarianCache catalogue(translation.settings.Target());
    testing::NoAttributes attributes;
    const SemanticAnalyzer analyzer(translation.settings, catalogue, &attributes);
    FunctionOverloadingTool tool(analyzer);
    tool.BuildOverloadTable();

    const auto names = [&](const std::string& base) {
        Lines found;
        if (const auto* candidates = tool.Candidates(base)) {
            for (const OverloadCandidate& candidate : *candidates) {
                found.push_back(candidate.fullName);
            }
        }
        return found;
    };
    EXPECT_EQ(names("add"), (Lines{"Add_i16", "Add_r32"}));
    EXPECT_EQ(names("Max"), (Lines{"Max_i16"}));
    EXPECT_EQ(names("Scale_i16x"), Lines{});
    EXPECT_EQ(names("Plus"), (Lines{"Plus_i16", "Plus_ц16"}));
    const OverloadCandidate& plus = tool.Candidates("Plus")->front();
    // A library type without a language type counts as 0.
    EXPECT_EQ(plus.paramTypes, (std::vector<int>{306, 0}));
    EXPECT_TRUE(plus.repeatLast);
    EXPECT_FALSE(tool.Candidates("Add")->front().repeatLast);
}

TEST_F(FunctionOverloadingToolTest, CallsBecomeTheFirstCandidateThatTakesTheirArguments) {
    const struct {
        const char* statement;
        const char* calledName;
    } cases[] = {
        {"n = Add(n, n)", "Add_i16"},
        {"r = Add(r, 1.5)", "Add_r32"},
        {"n = add(n, 1)", "Add_i16"},
        // The count decides nothing: the surplus argument is the analysis's concern, which reports it.
        {"n = Add(n, n, d)", "Add_i16"},
        // The last parameter repeats over the surplus arguments.
        {"n = Sum(n, n, n)", "Sum_i16"},
        {"r = Sum(n, n, r)", "Sum_r32"},
        {"r = Max(n)", "Max"},
        {"n = Twice(n)", "Twice_i16"},
        {"d = Add(d, d)", "Add"},
        {"n = Scale_i16x(n)", "Scale_i16x"},
    };
    std::string text = "Программа P\nНачало\nПеременные\nНачало\nЦел16 n\nВещ r\nВещ64 d\nКонец\n";
    for (const auto& testCase : cases) {
        text += std::string(testCase.statement) + "\n";
    }
    text += "Конец\nФункция Twice_i16\nВходные_Переменные\nНачало\nЦел v\nКонец\nВыходные_Переменные\nНачало\n"
            "Цел r\nКонец\nНачало\nr = v + v\nКонец\n";
    const auto translation = Translate(text, false);
    EXPECT_EQ(translation->Messages(),
              (Lines{
                  "(12,0) 26: Несоответствие количества параметров, передаваемых функции.",
                  "(17,0) 100: Не удается выбрать функцию, подходящую для перегрузки функции 'Add'. Нет соответствия "
                  "по количеству и типу данных параметров.",
                  "(18,0) 25: Отсутствует функция с именем 'Scale_i16x'.",
              }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& call = dynamic_cast<const frontend::FunctionCall&>(translation->Expression(i));
        EXPECT_EQ(static_cast<const frontend::Identifier&>(*call.name).name, cases[i].calledName) << cases[i].statement;
    }
    // The resolved call is typed as a call of the concrete function.
    EXPECT_EQ(translation->Dump(1), "(FunctionCall results=[313] arguments=[313,313] (Identifier \"Add_r32\") "
                                    "(FunctionInputList (Variable type=313 (Identifier \"r\")) (RealConstant 1.5 "
                                    "type=313)))");
}

} // namespace
} // namespace analysis
