// Calls of operator functions after the analysis: which become operators, which stay calls, and what the second
// folding makes of them.

#include "compiler/analysis/FunctionCallOptimizer.h"

#include "compiler/analysis/OperatorFunctionTable.h"
#include "compiler/analysis/tests/CallPassesFixture.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/tests/TokenName.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "testing/RunCommand.h"

#include <fstream>
#include <iterator>

namespace analysis {
namespace {

using testing::ArgumentSpec;
using testing::FunctionSpec;
using Lines = std::vector<std::string>;
namespace Op = frontend::OperatorCode;

ArgumentSpec Argument(VARTYPE type) {
    return {"x", type, std::nullopt};
}

// The sixth value, argsCountIndefinite, lets a call pass another number of arguments than the list
// shows. With it Not(p, q) and Add_i16(a, b, c) get through the analysis without a message and
// reach the pass with an unusual count. Sub_i16 lists a single parameter, which makes Sub_i16(a) a
// valid call although the table has no unary operator of that name.
std::vector<FunctionSpec> OperatorLibrary() {
    return {
        {"Add_i16", "", 10, {Argument(VT_I2), Argument(VT_I2)}, {VT_I2}, true},
        {"EQ_i16", "", 11, {Argument(VT_I2), Argument(VT_I2)}, {VT_BOOL}, true},
        {"Not", "", 12, {Argument(VT_BOOL)}, {VT_BOOL}, true},
        {"Sub_i16", "", 13, {Argument(VT_I2)}, {VT_I2}, true},
        {"знак", "", 14, {Argument(VT_I2)}, {VT_I2}},
        {"Div_r32", "", 15, {Argument(VT_R4), Argument(VT_R4)}, {VT_R4}},
    };
}

// Builds the dump text of a typed variable, which must match Dump character for character. The
// type numbers follow from the declarations below: 303 for Лог, 305 for Цел8, 306 for Цел16 and
// 313 for Вещ.
std::string Var(const char* name, int type) {
    return "(Variable type=" + std::to_string(type) + " (Identifier \"" + name + "\"))";
}

// Operands are passed as finished dump text, so calls nest as the tree does: Binary(Plus, 306,
// Binary(Plus, 306, a, b), c) is the dump of (a + b) + c.
std::string Binary(int operatorCode, int type, const std::string& left, const std::string& right) {
    return "(BinaryOperator op=" + frontend::testing::TokenText(operatorCode) + " type=" + std::to_string(type) + " " +
           left + " " + right + ")";
}

class FunctionCallOptimizerTest : public testing::CallPassesFixture {
protected:
    void SetUp() override { SaveLibrary(OperatorLibrary()); }

    static constexpr const char* Declarations = "Программа Главная\nНачало\nПеременные\nНачало\nЦел16 a\nЦел16 "
                                                "b\nЦел16 c\nЛог p\nЛог q\nВещ r\nЦел8 e\nКонец\n";
};

TEST(OperatorFunctionTableTest, NamesAreFoundInAnyLetterCase) {
    const OperatorFunctionTable& table = OperatorFunctionTable::Instance();
    EXPECT_EQ(table.Binary("ADD_I16"), frontend::OperatorCode::Plus);
    EXPECT_EQ(table.Binary("слож_Ц16"), frontend::OperatorCode::Plus);
    EXPECT_EQ(table.Binary("бр"), frontend::OperatorCode::GreaterOrEqual);
    EXPECT_EQ(table.Binary("ИЛИ6"), frontend::OperatorCode::Or);
    EXPECT_EQ(table.Binary("иск"), frontend::OperatorCode::ExclusiveOr);
    EXPECT_EQ(table.Unary("NOT"), frontend::OperatorCode::Not);
    EXPECT_EQ(table.Unary("ЗНАК_В32"), frontend::OperatorCode::Minus);
    // A name answers for its own operand count: Sign_i16 is not found as a binary operator, nor
    // Sub_i16 as a unary one.
    EXPECT_EQ(table.Binary("Sign_i16"), std::nullopt);
    EXPECT_EQ(table.Unary("Sub_i16"), std::nullopt);
    EXPECT_EQ(table.Binary("Add_i8"), std::nullopt);
    // Comparisons have to be told from operators that fold over a longer list: (a = b) = c would
    // compare a logical result with c.
    EXPECT_TRUE(table.IsComparison("мр_в64"));
    EXPECT_TRUE(table.IsComparison("нрц"));
    EXPECT_FALSE(table.IsComparison("и3"));
    EXPECT_FALSE(table.IsComparison("Add_i16"));
}

TEST_F(FunctionCallOptimizerTest, OperatorFunctionCallsBecomeOperators) {
    const std::string a = Var("a", 306), b = Var("b", 306), c = Var("c", 306), p = Var("p", 303), q = Var("q", 303);
    const struct {
        const char* statement;
        std::string expected;
    } cases[] = {
        {"a = Add_i16(a, b)", Binary(Op::Plus, 306, a, b)},
        // A longer list folds from the left.
        {"a = Add_i16(a, b, c)", Binary(Op::Plus, 306, Binary(Op::Plus, 306, a, b), c)},
        {"a = ADD_I16(a, b)", Binary(Op::Plus, 306, a, b)},
        {"p = EQ_i16(a, b)", Binary(Op::Equal, 303, a, b)},
        // A comparison of three values is no chain.
        {"p = EQ_i16(a, b, c)", "(FunctionCall results=[303] arguments=[306,306,306] (Identifier \"EQ_i16\") "
                                "(FunctionInputList " +
                                    a + " " + b + " " + c + "))"},
        {"p = Not(p)", "(UnaryOperator op=Not type=303 " + p + ")"},
        {"p = Not(p, q)", "(FunctionCall results=[303] arguments=[303,303] (Identifier \"Not\") (FunctionInputList " +
                              p + " " + q + "))"},
        {"a = Sub_i16(a)", "(FunctionCall results=[306] arguments=[306] (Identifier \"Sub_i16\") "
                           "(FunctionInputList " +
                               a + "))"},
        {"a = знак(a)", "(UnaryOperator op=Minus type=306 " + a + ")"},
        // Inner calls first.
        {"a = Add_i16(знак(a), Add_i16(b, c))",
         Binary(Op::Plus, 306, "(UnaryOperator op=Minus type=306 " + a + ")", Binary(Op::Plus, 306, b, c))},
        // A statement keeps its call; the calls in its arguments do not.
        {"Add_i16(Add_i16(a, b), c)", "(FunctionCall results=[306] arguments=[306,306] (Identifier \"Add_i16\") "
                                      "(FunctionInputList " +
                                          Binary(Op::Plus, 306, a, b) + " " + c + "))"},
        // The second folding takes the new operators over constants.
        {"a = Add_i16(2, 3)", "(IntegerConstant 5 type=306)"},
        {"r = Div_r32(r, 2)", Binary(Op::Divide, 313, Var("r", 313), "(RealConstant 2 type=313)")},
    };
    // The cases become the statements of a single program in table order, so index i names both
    // the case and its statement below. A new case keeps this pairing as long as it is one
    // statement.
    std::string text = Declarations;
    for (const auto& testCase : cases) {
        text += std::string(testCase.statement) + "\n";
    }
    const auto translation = Translate(text + "Конец\n", true);
    ASSERT_EQ(translation->Messages(), Lines{});
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Add_i16(2, 3) first becomes 2 + 3 and then the constant 5. In Div_r32(r, 2) the 2 is a
        // real constant of type 313, so both operands have the function's result type and the
        // division can replace the call.
        EXPECT_EQ(translation->Dump(i), cases[i].expected) << cases[i].statement;
    }
    // The operator stands where the call stood.
    EXPECT_EQ(translation->Expression(0).pos1, 13);
}

// The operator computes in the type of its operands, the function in the type of its parameters: where the two
// differ the call stays, or an integer division would stand for a real one.
TEST_F(FunctionCallOptimizerTest, ACallWhoseOperatorWouldYieldAnotherTypeStaysACall) {
    // For a = 7 and b = 2 the function divides reals and gives 3.5, while an operator over two
    // Цел16 operands would be typed 306. In the second statement e has type 305, so e + e would
    // not have the 306 that Add_i16 returns.
    const auto translation =
        Translate(std::string(Declarations) + "r = Div_r32(a, b)\na = Add_i16(e, e)\nКонец\n", true);
    ASSERT_EQ(translation->Messages(), Lines{});
    EXPECT_EQ(translation->Dump(0), "(FunctionCall results=[313] arguments=[313,313] (Identifier \"Div_r32\") "
                                    "(FunctionInputList " +
                                        Var("a", 306) + " " + Var("b", 306) + "))");
    EXPECT_EQ(translation->Dump(1), "(FunctionCall results=[306] arguments=[306,306] (Identifier \"Add_i16\") "
                                    "(FunctionInputList " +
                                        Var("e", 305) + " " + Var("e", 305) + "))");
}

// The translator run through velmorc: the regenerated source shows what the passes left of the call.
TEST_F(FunctionCallOptimizerTest, ThePipelineFoldsAnOperatorFunctionOverConstants) {
    const std::string home = library.home.Path().string();
    com::testing::InstallAttributeDatabases(home);
    // velmorreg has to succeed before velmorc is started, since it registers the compiler
    // component for this home. Its output is discarded and the exit status, the first of the pair,
    // is checked.
    ASSERT_EQ(testing_peers::RunCommand("VELMOR_HOME='" + home + "' '" + testing::BinaryPath("velmorreg") + "' '" +
                                        testing::BinaryPath("VLCompiler.so") + "' >/dev/null 2>&1")
                  .first,
              0);
    folder.WriteAnsi("main.lg", "Программа P\nНачало\nПеременные\nНачало\nЦел16 a\nКонец\na = Add_i16(2, 3)\nКонец\n");
    const std::string project =
        folder.WriteAnsi("project.fbp", "[PROJECT]\nversion=7\ntarget_rts=260\ntarget_os=514\ntarget_ver=8\n"
                                        "files=1\n[FILE1]\nname=main.lg\ntype=program\n");
    const auto [status, output] = testing_peers::RunCommand("VELMOR_HOME='" + home + "' '" +
                                                            testing::BinaryPath("velmorc") + "' '" + project + "'");
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Оптимизация...\n"), std::string::npos) << output;
    // The regenerated source is named after the program, P, not after main.lg or project.fbp.
    std::ifstream file(folder.Path() + "P.out.lg", std::ios::binary);
    const std::string source{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // The search text is plain ASCII, so it is found whether the Cyrillic around it is written in
    // an ANSI code page or in UTF-8.
    EXPECT_NE(source.find("a = 5"), std::string::npos) << source;
}

} // namespace
} // namespace analysis
