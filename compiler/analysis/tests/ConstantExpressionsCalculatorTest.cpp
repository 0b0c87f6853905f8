/*
 * Parses small programs, runs one tool over the tree and compares the dump of what is left in
 * place of each expression. The folding of constants is tested first, then the tool that gives
 * typeless constants a type, then the one that takes out conversion calls. In the dumps, type=0
 * marks a constant without a type, while other numbers are those of the data types. The fixture's
 * factory collects every parsed text in one project, which matters to tests that parse more than
 * once.
 */
#include "compiler/analysis/ConstantExpressionsCalculator.h"

#include "compiler/analysis/DataTypeConversionFunctionRemoveTool.h"
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"
#include "compiler/analysis/tests/AnalysisFixture.h"

namespace analysis {
namespace {

using frontend::testing::DumpTree;

// Adds a project file with two named constants to the shared fixture, and a helper that folds a
// single expression.
class ConstantExpressionsCalculatorTest : public testing::AnalysisFixture {
protected:
    void SetUp() override {
        ReadProject("[CONSTANTS]\ntable_id=321\ncount=2\n"
                    "const1_id=1\nconst1_name=Предел\nconst1_type=INT16\nconst1_value=100\n"
                    "const2_id=2\nconst2_name=Шаг\nconst2_type=REAL64\nconst2_value=0.5\n");
    }

    // Folds "x = expression" in a program and gives the dump of what stands for the expression.
    std::string Fold(const std::string& expression, const std::string& declarations = "") {
        // Each call adds one more program P to the same project, so the earlier ones are still
        // there and are visited again by the calculator.
        Parse("Программа P\nНачало\n" + declarations + "x = " + expression + "\nКонец\n");
        ConstantExpressionsCalculator calculator(settings);
        Project().Accept(calculator);
        // The program just parsed is the last one; index 0 would give the expression of the first
        // call.
        const std::size_t last = Project().programs.size() - 1;
        auto& block =
            static_cast<frontend::StatementBlock&>(*static_cast<frontend::Program&>(*Project().programs.at(last)).body);
        // Constant declarations are not among the statements, so the assignment has index 0 with
        // or without them. The checked cast throws if something else stands there.
        auto& statement = dynamic_cast<frontend::AssignmentStatement&>(
            *static_cast<frontend::StatementList&>(*block.statements).elements.at(0));
        return DumpTree(statement.value.get());
    }
};

struct FoldCase {
    const char* expression;
    const char* expected;
};

TEST_F(ConstantExpressionsCalculatorTest, FoldsLiteralOperators) {
    // 100000 * 100000 is 10000000000, beyond the 32-bit limit of 2147483647, and so turns into a
    // real, while 2147483647 + 0 just fits. In -7 / 2 the quotient -3.5 is cut to -3, not lowered
    // to -4. 2 & 0.5 gives 1 because both values are nonzero; cutting 0.5 to an integer first
    // would give 0.
    const FoldCase cases[] = {
        // Integers count in double precision; a result beyond 32 bits becomes a real.
        {"100000 * 100000", "(RealConstant 1e+10 type=0)"},
        {"2147483647 + 1", "(RealConstant 2147483648 type=0)"},
        {"-2147483647 - 2", "(RealConstant -2147483649 type=0)"},
        {"2147483647 + 0", "(IntegerConstant 2147483647 type=0)"},
        // Division cuts toward zero between integers and stays real otherwise.
        {"7 / 2", "(IntegerConstant 3 type=0)"},
        {"-7 / 2", "(IntegerConstant -3 type=0)"},
        {"7 / -2", "(IntegerConstant -3 type=0)"},
        {"7 / 2.0", "(RealConstant 3.5 type=0)"},
        {"1.5 * 2", "(RealConstant 3 type=0)"},
        // Comparisons and logic give 1 or 0; "^" compares the values, not their bits.
        {"2 ^ 1", "(IntegerConstant 1 type=0)"},
        {"2 ^ 2", "(IntegerConstant 0 type=0)"},
        {"3 < 4", "(IntegerConstant 1 type=0)"},
        {"3 >= 4", "(IntegerConstant 0 type=0)"},
        {"3 # 3.5", "(IntegerConstant 1 type=0)"},
        {"2 & 0.5", "(IntegerConstant 1 type=0)"},
        {"0 | 0", "(IntegerConstant 0 type=0)"},
        // Unary operators.
        {"-1", "(IntegerConstant -1 type=305)"},
        {"-5", "(IntegerConstant -5 type=0)"},
        {"-2.5", "(RealConstant -2.5 type=0)"},
        {"!0", "(IntegerConstant 1 type=0)"},
        {"!5", "(UnaryOperator op=Not type=0 (IntegerConstant 5 type=0))"},
        {"!1.0", "(UnaryOperator op=Not type=0 (RealConstant 1 type=0))"},
        // Operands that are not literals stay.
        {"y + 1", "(BinaryOperator op=Plus type=0 (Identifier \"y\") (IntegerConstant 1 type=0))"},
        {"(1 + 2) * y", "(BinaryOperator op=Multiply type=0 (IntegerConstant 3 type=0) (Identifier \"y\"))"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(Fold(expression), expected) << expression;
    }
    // The sink is not cleared between the cases, so this covers them all: results beyond 32 bits
    // become reals without a message.
    EXPECT_EQ(sink.lines, std::vector<std::string>{});
}

TEST_F(ConstantExpressionsCalculatorTest, TypedOperandsGiveTheOperatorResultType) {
    // Typed operands come from declared constants, since a literal in an expression has no type of
    // its own.
    const std::string declarations = "Константы\nНачало\nЦел8 a = 100\nЦел32 b = 7\nВещ64 c = 2.0\nЛог t = 1\n"
                                     "Конец\n";
    // With b = 7 and c = 2.0, b * c is 14 and takes the type 314 of Вещ64, and b < c is 0 with the
    // logical type 303. A typeless operand leaves the result typeless, as b / 2 shows. Arithmetic
    // on the logical t gives type 305, while !t stays logical.
    const FoldCase cases[] = {
        {"b / 2", "(IntegerConstant 3 type=0)"},
        {"b * c", "(RealConstant 14 type=314)"},
        {"b < c", "(IntegerConstant 0 type=303)"},
        {"t + t", "(IntegerConstant 2 type=305)"},
        // Left as the fold gives it: the sum of two Цел8 constants is not checked against Цел8.
        {"a + a", "(IntegerConstant 200 type=305)"},
        {"-t", "(IntegerConstant -1 type=305)"},
        {"!t", "(IntegerConstant 0 type=303)"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(Fold(expression, declarations), expected) << expression;
    }
}

TEST_F(ConstantExpressionsCalculatorTest, DivisionByZeroIsReportedAndLeftInPlace) {
    // The first assignment has the division inside a sum. Since 1 / 0 is not replaced by a value,
    // the sum has an operand that is no literal and stays as well.
    Parse("Программа P\nНачало\nx = 5 + 1 / 0\nx = 1.5 / 0.0\nКонец\n");
    ConstantExpressionsCalculator calculator(settings);
    Project().Accept(calculator);
    EXPECT_EQ(ValueOf(0), "(BinaryOperator op=Plus type=0 (IntegerConstant 5 type=0) (BinaryOperator op=Divide type=0 "
                          "(IntegerConstant 1 type=0) (IntegerConstant 0 type=0)))");
    // A real zero as divisor is treated like an integer one.
    EXPECT_EQ(ValueOf(1), "(BinaryOperator op=Divide type=0 (RealConstant 1.5 type=0) (RealConstant 0 type=0))");
    EXPECT_EQ(sink.lines, (std::vector<std::string>{
                              "error (3,0) 20: Деление на ноль в арифметическом выражении.",
                              "error (4,0) 20: Деление на ноль в арифметическом выражении.",
                          }));
    // There is one error for each division; the sum around the first one adds none.
    EXPECT_EQ(context.ErrorCount(), 2u);
}

TEST_F(ConstantExpressionsCalculatorTest, NamedConstantsGiveTheirValues) {
    Parse("Программа P\nНачало\nКонстанты\nНачало\nЦел K = 3\nКонец\n"
          "x = K + 1\ny = k\nz = предел * 2\nw = шаг\n"
          "v = F(K)\nПЦ[K] = 1\nM[K] = ПВ1\nЗ\nКонец\n");
    ConstantExpressionsCalculator calculator(settings);
    Project().Accept(calculator);
    // The unit's own constants match only in their own spelling; the project's in any.
    EXPECT_EQ(ValueOf(0), "(IntegerConstant 4 type=0)");
    EXPECT_EQ(ValueOf(1), "(Identifier \"k\")");
    // The project's constant Предел is found under another spelling and gives 100 * 2 = 200. The
    // result is typeless because the literal 2 is.
    EXPECT_EQ(ValueOf(2), "(IntegerConstant 200 type=0)");
    // A constant standing alone keeps its declared type, here 314 for REAL64.
    EXPECT_EQ(ValueOf(3), "(RealConstant 0.5 type=314)");
    EXPECT_EQ(
        ValueOf(4),
        "(FunctionCall results=[] arguments=[] (Identifier \"F\") (FunctionInputList (IntegerConstant 3 type=306)))");
    // The target of an assignment is visited too: its index is folded, while the indexed variable
    // itself stays.
    auto& indexed = dynamic_cast<frontend::AssignmentStatement&>(*Statements().elements.at(5));
    EXPECT_EQ(DumpTree(indexed.target.get()), "(TamoIndexedVariable kind=PrefixPTS (IntegerConstant 3 type=306))");
    auto& element = dynamic_cast<frontend::AssignmentStatement&>(*Statements().elements.at(6));
    EXPECT_EQ(DumpTree(element.target.get(), true),
              "(ArrayElement@13,0 type=-1 (Identifier@13,0 \"M\") (IntegerConstant@13,0 3 type=306))");
}

TEST_F(ConstantExpressionsCalculatorTest, BlockConstantsEndWithTheirBlock) {
    // Q follows P in the same project, so a K left over from P's block would show up here as a 3.
    Parse("Программа P\nНачало\nКонстанты\nНачало\nЦел K = 3\nКонец\nx = K\nКонец\n"
          "Процедура Q\nНачало\nx = K\nКонец\n");
    ConstantExpressionsCalculator calculator(settings);
    Project().Accept(calculator);
    auto& block =
        static_cast<frontend::StatementBlock&>(*static_cast<frontend::Procedure&>(*Project().procedures[0]).body);
    // The name stays an identifier, and no value is put in its place.
    EXPECT_EQ(DumpTree(static_cast<frontend::StatementList&>(*block.statements).elements[0].get()),
              "(AssignmentStatement (Identifier \"x\") (Identifier \"K\"))");
}

// Checks the tool on single nodes without a project. A constant takes the wanted type only if it
// has none yet and its value fits; otherwise it is left unchanged.
TEST(TypelessConstantTypeSettingToolTest, TypesOnlyTypelessConstantsThatFit) {
    namespace T = frontend::DataType;
    struct Case {
        std::unique_ptr<frontend::Node> node;
        int type;
        const char* expected;
    };
    // The cases are added one by one because each owns its node through a unique_ptr, and the
    // elements of a braced list could only be copied into the vector.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<frontend::IntegerConstant>(1, 0), T::Logical, "(IntegerConstant 1 type=303)"});
    // A logical constant can be 0 or 1, so 2 stays typeless.
    cases.push_back({std::make_unique<frontend::IntegerConstant>(2, 0), T::Logical, "(IntegerConstant 2 type=0)"});
    // 200 exceeds 127, the largest signed 8-bit value, but fits the 16-bit type of the next case.
    cases.push_back({std::make_unique<frontend::IntegerConstant>(200, 0), T::Integer8, "(IntegerConstant 200 type=0)"});
    cases.push_back(
        {std::make_unique<frontend::IntegerConstant>(200, 0), T::Integer16, "(IntegerConstant 200 type=306)"});
    // An integer constant does not take a real type, even though 5 could be written as a real.
    cases.push_back({std::make_unique<frontend::IntegerConstant>(5, 0), T::Real32, "(IntegerConstant 5 type=0)"});
    // The constant already has type 305 and keeps it, although 5 would fit the wanted type as
    // well.
    cases.push_back(
        {std::make_unique<frontend::IntegerConstant>(5, 305), T::Integer16, "(IntegerConstant 5 type=305)"});
    cases.push_back({std::make_unique<frontend::IntegerConstant>(5, 0), T::String, "(IntegerConstant 5 type=0)"});
    cases.push_back({std::make_unique<frontend::RealConstant>(1.5, 0), T::Real64, "(RealConstant 1.5 type=314)"});
    // 1e300 is far above the largest 32-bit real, about 3.4e38.
    cases.push_back({std::make_unique<frontend::RealConstant>(1e300, 0), T::Real32, "(RealConstant 1e+300 type=0)"});
    cases.push_back({std::make_unique<frontend::RealConstant>(1.5, 0), T::Integer16, "(RealConstant 1.5 type=0)"});
    // The tool changes the node in place, so the dump after the call shows its effect.
    for (auto& [node, type, expected] : cases) {
        TypelessConstantTypeSettingTool::Apply(node.get(), type);
        EXPECT_EQ(DumpTree(node.get()), expected);
    }
}

// No project file is read for these tests, since the tool is built without settings.
class DataTypeConversionFunctionRemoveToolTest : public testing::AnalysisFixture {};

TEST_F(DataTypeConversionFunctionRemoveToolTest, TakesOutSingleArgumentConversionCalls) {
    // The second statement nests one conversion in the argument of another, so the tool must also
    // go on into what it keeps. The names appear in upper and lower case, and the third statement
    // has a second argument, which keeps the call in place.
    Parse("Программа P\nНачало\nx = R64R32(y)\nx = в64в32(ц16ц8(y) + 1)\nx = r64r32(y, z)\nx = Другая(y)\n"
          "r64r32(y)\nКонец\n");
    DataTypeConversionFunctionRemoveTool tool;
    Project().Accept(tool);
    EXPECT_EQ(ValueOf(0), "(Identifier \"y\")");
    EXPECT_EQ(ValueOf(1), "(BinaryOperator op=Plus type=0 (Identifier \"y\") (IntegerConstant 1 type=0))");
    // With two arguments there is no single operand that could stand for the call.
    EXPECT_EQ(ValueOf(2), "(FunctionCall results=[] arguments=[] (Identifier \"r64r32\") (FunctionInputList "
                          "(Identifier \"y\") (Identifier \"z\")))");
    EXPECT_EQ(ValueOf(3),
              "(FunctionCall results=[] arguments=[] (Identifier \"Другая\") (FunctionInputList (Identifier \"y\")))");
    // A call standing as a statement stays, since an operand cannot stand there.
    EXPECT_EQ(DumpTree(Statements().elements.at(4).get()),
              "(FunctionCall results=[] arguments=[] (Identifier \"r64r32\") (FunctionInputList (Identifier \"y\")))");
}

// A target whose library has no function of a conversion's name lets the project declare one: its calls stay.
TEST_F(DataTypeConversionFunctionRemoveToolTest, CallsOfTheProjectsOwnFunctionsOfThoseNamesStay) {
    // The project declares ЦЛ as a function and вц as an algoblock, both called in another case
    // than declared. For лц there is no declaration, so that call is still taken out.
    Parse("Функция ЦЛ\nВходные_Переменные\nНачало\nЦел16 a\nКонец\nВыходные_Переменные\nНачало\nЛог r\nКонец\n"
          "Начало\nr = a > 0\nКонец\n"
          "Алгоблок вц\nВыходные_Переменные\nНачало\nЦел16 q\nКонец\nНачало\nq = 1\nКонец\n"
          "Программа P\nНачало\nx = цл(y)\nx = ВЦ(1)\nx = лц(y)\nКонец\n");
    DataTypeConversionFunctionRemoveTool tool;
    Project().Accept(tool);
    EXPECT_EQ(ValueOf(0),
              "(FunctionCall results=[] arguments=[] (Identifier \"цл\") (FunctionInputList (Identifier \"y\")))");
    // An algoblock protects its name just as a function does.
    EXPECT_EQ(ValueOf(1), "(FunctionCall results=[] arguments=[] (Identifier \"ВЦ\") (FunctionInputList "
                          "(IntegerConstant 1 type=0)))");
    // The declarations keep only calls of their own names; other conversions in the same program
    // are removed as usual.
    EXPECT_EQ(ValueOf(2), "(Identifier \"y\")");
}

} // namespace
} // namespace analysis
