/*
 * Checks the parser from source text to syntax tree, and from faulty text to the messages it
 * raises. The fixture makes a translation context current and collects its messages in a recording
 * sink, while the parsed units gather in a NodeFactory. Good input is compared through tree dumps,
 * with line numbers where they matter; bad input must give one error at the expected line. Further
 * tests cover the nesting bound, and files with their encoding, line ends and read failures. Tests
 * that run many cases give each its own factory or sink where leftovers would blur the result.
 */
#include "compiler/frontend/Parser.h"

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/ParserState.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TreeDump.h"
#include "platform/win/CodePage.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frontend {
namespace {

// One error as the sink received it. In these tests id1 holds the line, id2 is 0 and code is the
// message number.
struct Event {
    std::string fileName;
    uint32_t id1;
    uint32_t id2;
    uint32_t code;

    // Lets whole vectors of events be compared, which checks number, order and content of the
    // errors at once.
    bool operator==(const Event&) const = default;
};

// GoogleTest uses this to print events in a failed comparison; without it the output would show
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Event& event) {
    return out << event.fileName << ":" << event.id1 << "," << event.id2 << ": " << event.code;
}

// Collects errors in memory and drops warnings, so a test that finds the sink empty has not shown
// that there were no warnings.
class ParserRecordingSink : public TranslatorEventSink {
public:
    std::vector<Event> errors;
    // The texts of the errors at a place, and of the messages that have none.
    std::vector<std::string> errorTexts;
    std::vector<std::string> texts;

    void TranslatorError(const std::string& fileName, uint32_t id1, uint32_t id2, uint32_t code,
                         const std::string& text) override {
        // The event and its text are added together, so both vectors have the same length and
        // matching indices.
        errors.push_back({fileName, id1, id2, code});
        errorTexts.push_back(text);
    }
    void TranslatorErrorMessage(const std::string& text) override { texts.push_back(text); }
    void TranslatorWarning(const std::string&, uint32_t, uint32_t, uint32_t, const std::string&) override {}
    void TranslatorWarningMessage(const std::string&) override {}
};

class ParserTest : public ::testing::Test {
protected:
    // Parses into the fixture's factory. Units of several calls in one test gather in the same
    // project unless the factory is cleared in between.
    bool Parse(std::string_view text) { return ParseString(text, factory); }
    std::string Dump(bool withPositions = false) { return testing::DumpTree(&factory.GetProject(), withPositions); }

    ParserRecordingSink sink;
    // Declaration order matters here: the context holds a pointer to the sink and the scope refers
    // to the context, so each must be built after, and destroyed before, what it uses.
    TranslationContext context{&sink};
    // ParseString takes no context, so messages reach the sink through the context that this scope
    // makes current.
    TranslationContext::Scope scope{context};
    NodeFactory factory;
};

// The dump of a project holding one unit of the given list, with an empty name list around it.
std::string ProgramDump(const std::string& body) {
    // The four lists of a project are programs, procedures, functions and algoblocks; the last
    // three stay empty here. The body is the dump of one or more statements, separated by single
    // spaces.
    return "(Project ((Program \"\" (Identifier \"P\") (StatementBlock (ConstantDeclarationList) "
           "(VariableDeclarationList) (StatementList " +
           body + ")))) () () ())";
}

TEST_F(ParserTest, SmallestProgramWithPositions) {
    ASSERT_TRUE(Parse("Программа P\nНачало\nКонец\n"));
    EXPECT_EQ(Dump(true),
              "(Project@0,0 ((Program@1,0 \"\" (Identifier@1,0 \"P\") (StatementBlock@2,0 "
              "(ConstantDeclarationList@0,0) (VariableDeclarationList@0,0) (StatementList@2,0)))) () () ())");
    EXPECT_TRUE(sink.errors.empty());
    // No node may be left over with the factory: each one made during a successful parse has found
    // its owner in the tree.
    EXPECT_EQ(factory.UnattachedCount(), 0u);
}

// The expected trees fix how operators group. Multiplication binds tighter than plus and minus,
// then come comparisons, &, ^ and | in that order, so a ^ b & c # d is read as a ^ (b & (c # d)).
// Operators of equal rank lean left: a - b - c / d / e becomes (a - b) - ((c / d) / e).
TEST_F(ParserTest, BuildsEveryStatementAndOperand) {
    // An else-if has no node of its own: it becomes an else branch whose list holds another IF. A
    // name alone is a ProcedureCall, while F() is a FunctionCall with one Empty argument.
    struct Case {
        std::string_view statements;
        std::string expected;
    } cases[] = {
        {"Если a { x = 1 } Иначе_Если b { y = 2 } Иначе { z = 3 }",
         "(IfStatement (Identifier \"a\") (StatementList (AssignmentStatement (Identifier \"x\") (IntegerConstant 1 "
         "type=0))) (StatementList (IfStatement (Identifier \"b\") (StatementList (AssignmentStatement (Identifier "
         "\"y\") (IntegerConstant 2 type=0))) (StatementList (AssignmentStatement (Identifier \"z\") (IntegerConstant "
         "3 type=0))))))"},
        {"Если a {\n}", "(IfStatement (Identifier \"a\") (StatementList) (StatementList))"},
        {"Для i[1...3, 5], j[N] { Прервать }",
         "(ForStatement (ForParameterList (ForParameter (ForParameterValueList (ForParameterValue (IntegerConstant 1 "
         "type=0) (IntegerConstant 3 type=0)) (ForParameterValue single (IntegerConstant 5 type=0))) (Identifier "
         "\"i\")) (ForParameter (ForParameterValueList (ForParameterValue single (Identifier \"N\"))) (Identifier "
         "\"j\"))) (StatementList (BreakStatement)))"},
        {"(a, , b) = F(x, , \"s\")",
         "(AssignmentStatement (FunctionReturnList (Identifier \"a\") (Empty) (Identifier \"b\")) (FunctionCall "
         "results=[] arguments=[] (Identifier \"F\") (FunctionInputList (Identifier \"x\") (Empty) (StringConstant "
         "\"s\"))))"},
        {"F()", "(FunctionCall results=[] arguments=[] (Identifier \"F\") (FunctionInputList (Empty)))"},
        {"Вкл ТС1\nвыкл тм[k]", "(TimerStatement switch=TimerOn (TamoVariable kind=PrefixTS 1)) (TimerStatement "
                                "switch=TimerOff (TamoIndexedVariable "
                                "kind=PrefixTM (Identifier \"k\")))"},
        {"Выход\nQ\nПрервать", "(ReturnStatement) (ProcedureCall (Identifier \"Q\")) (BreakStatement)"},
        {"x = ВА3.A2 + ПЦ[i] * 2 - !ДВ7 | a ^ b & c # d",
         "(AssignmentStatement (Identifier \"x\") (BinaryOperator op=Or type=0 (BinaryOperator op=Minus type=0 "
         "(BinaryOperator op=Plus type=0 (TamoVariableAttribute attribute=2 vartype=0 (TamoVariable kind=PrefixVA 3)) "
         "(BinaryOperator op=Multiply type=0 (TamoIndexedVariable kind=PrefixPTS (Identifier \"i\")) (IntegerConstant "
         "2 "
         "type=0))) (UnaryOperator op=Not type=0 (TamoVariable kind=PrefixDV 7))) (BinaryOperator op=ExclusiveOr "
         "type=0 "
         "(Identifier \"a\") (BinaryOperator op=And type=0 (Identifier \"b\") (BinaryOperator op=NotEqual type=0 "
         "(Identifier \"c\") (Identifier \"d\"))))))"},
        {"x = a - b - c / d / e",
         "(AssignmentStatement (Identifier \"x\") (BinaryOperator op=Minus type=0 (BinaryOperator op=Minus type=0 "
         "(Identifier \"a\") (Identifier \"b\")) (BinaryOperator op=Divide type=0 (BinaryOperator op=Divide type=0 "
         "(Identifier \"c\") (Identifier \"d\")) (Identifier \"e\"))))"},
        {"x = a < b = c > d # e <= f >= g",
         "(AssignmentStatement (Identifier \"x\") (BinaryOperator op=GreaterOrEqual type=0 (BinaryOperator "
         "op=LessOrEqual type=0 "
         "(BinaryOperator op=NotEqual type=0 (BinaryOperator op=Greater type=0 (BinaryOperator op=Equal type=0 "
         "(BinaryOperator "
         "op=Less type=0 (Identifier \"a\") (Identifier \"b\")) (Identifier \"c\")) (Identifier \"d\")) (Identifier "
         "\"e\")) (Identifier \"f\")) (Identifier \"g\")))"},
        {"m[i + 1] = -(2.5) * F(a[0], ПВ[j])",
         "(AssignmentStatement (ArrayElement type=-1 (Identifier \"m\") (BinaryOperator op=Plus type=0 (Identifier "
         "\"i\") (IntegerConstant 1 type=0))) (BinaryOperator op=Multiply type=0 (UnaryOperator op=Minus type=0 "
         "(RealConstant 2.5 type=0)) (FunctionCall results=[] arguments=[] (Identifier \"F\") (FunctionInputList "
         "(ArrayElement type=-1 (Identifier \"a\") (IntegerConstant 0 type=0)) (TamoIndexedVariable kind=PrefixPV "
         "(Identifier \"j\"))))))"},
        {"ВА1.А5 = АВ2 + РВ3 + ВД4 + ПЛ5 + ТЧ6",
         "(AssignmentStatement (TamoVariableAttribute attribute=5 vartype=0 (TamoVariable kind=PrefixVA 1)) "
         "(BinaryOperator op=Plus type=0 (BinaryOperator op=Plus type=0 (BinaryOperator op=Plus type=0 (BinaryOperator "
         "op=Plus type=0 (TamoVariable kind=PrefixAV 2) (TamoVariable kind=PrefixRV 3)) (TamoVariable kind=PrefixVD "
         "4)) (TamoVariable "
         "kind=PrefixPL 5)) (TamoVariable kind=PrefixTCH 6)))"},
    };
    for (const auto& c : cases) {
        // A new factory for each case keeps the programs of earlier cases out of the dump.
        NodeFactory caseFactory;
        const std::string text = "Программа P\nНачало\n" + std::string(c.statements) + "\nКонец\n";
        EXPECT_TRUE(ParseString(text, caseFactory)) << c.statements;
        EXPECT_EQ(testing::DumpTree(&caseFactory.GetProject()), ProgramDump(c.expected)) << c.statements;
    }
    // The sink is shared by all cases, so one check at the end covers them together.
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(ParserTest, DeclarationsAndUnits) {
    // Two constant sections stand around the variables, and both feed the same list: M follows N,
    // L and R in the dump.
    ASSERT_TRUE(Parse("алгоблок A\n"
                      "Начало\n"
                      "Константы\nНачало\nЦел N = 5\nЛог L = -1\nВещ64 R = 2e3\nКонец\n"
                      "Переменные\nНачало\nЦел8 m[N]\nСтр s\nЦел16 i = 7\nЦел32 j\nВещ32 r = -0.5\nВещ v\nКонец\n"
                      "Константы\nНачало\nЦел M = 1\nКонец\n"
                      "Конец\n"));
    // A variable without an initial value gets an Empty node. Цел and Цел16 share one type number,
    // as do Вещ and Вещ32. The algoblock has no input or output section, so both of those lists
    // are empty.
    EXPECT_EQ(Dump(), "(Project () () () ((Algoblock \"\" (Identifier \"A\") (VariableDeclarationList) "
                      "(VariableDeclarationList) (StatementBlock (ConstantDeclarationList (ConstantInfo type=306 "
                      "(Identifier \"N\") (IntegerConstant 5 type=0)) (ConstantInfo type=303 (Identifier \"L\") "
                      "(UnaryOperator op=Minus type=0 (IntegerConstant 1 type=0))) (ConstantInfo type=314 (Identifier "
                      "\"R\") (RealConstant 2000 type=0)) (ConstantInfo type=306 (Identifier \"M\") (IntegerConstant 1 "
                      "type=0))) (VariableDeclarationList (ArrayInfo type=305 (Identifier \"m\") (Identifier \"N\")) "
                      "(VariableInfo type=304 (Identifier \"s\") (Empty)) (VariableInfo type=306 (Identifier \"i\") "
                      "(IntegerConstant 7 type=0)) (VariableInfo type=307 (Identifier \"j\") (Empty)) (VariableInfo "
                      "type=313 (Identifier \"r\") (UnaryOperator op=Minus type=0 (RealConstant 0.5 type=0))) "
                      "(VariableInfo type=313 (Identifier \"v\") (Empty))) (StatementList)))))");
}

TEST_F(ParserTest, FunctionSectionsInEitherOrder) {
    const std::string inputs = "Входные_Переменные\nНачало\nЦел a\nКонец\n";
    const std::string outputs = "Выходные_Переменные\nНачало\nВещ r = -1.5\nКонец\n";
    const std::string body = "Начало\nКонец\n";
    NodeFactory other;
    ASSERT_TRUE(Parse("Функция F\n" + inputs + outputs + body));
    ASSERT_TRUE(ParseString("Функция F\n" + outputs + inputs + body, other));
    // The dumps leave positions out; the same sections lie on different lines in the two texts, so
    // dumps with positions would differ.
    EXPECT_EQ(Dump(), testing::DumpTree(&other.GetProject()));
    EXPECT_EQ(Dump(), "(Project () () ((Function \"\" (Identifier \"F\") (VariableDeclarationList (VariableInfo "
                      "type=306 (Identifier \"a\") (Empty))) (VariableDeclarationList (VariableInfo type=313 "
                      "(Identifier \"r\") (UnaryOperator op=Minus type=0 (RealConstant 1.5 type=0)))) (StatementBlock "
                      "(ConstantDeclarationList) (VariableDeclarationList) (StatementList)))) ())");

    // A missing section is an empty list on the line of the symbol before it.
    NodeFactory onlyOutputs;
    ASSERT_TRUE(ParseString("Функция G\n\n" + outputs + body, onlyOutputs));
    const auto& function = static_cast<Function&>(*onlyOutputs.GetProject().functions.at(0));
    EXPECT_EQ(function.inputs->pos1, 6);
    EXPECT_TRUE(static_cast<VariableDeclarationList&>(*function.inputs).elements.empty());
}

TEST_F(ParserTest, OneSourceHoldsManyUnitsWithCommentsAndBlankLines) {
    // Keywords are accepted in upper, lower and mixed case. A colon starts a comment up to the end
    // of the line, so the brace in the first one closes nothing. The last unit ends without a line
    // feed.
    ASSERT_TRUE(Parse("(* заголовок *)\n"
                      "ПРОГРАММА Главная : комментарий }\n"
                      "начало\n\n"
                      "  x = 1 : присваивание\n"
                      "\n"
                      "  Если x { y = 2 }\n"
                      "КОНЕЦ\n"
                      "Процедура Q\nНачало\nКонец\n"
                      "Функция F\nНачало\nКонец\n"
                      "Программа Вторая\nНачало\nКонец"));
    const Project& project = factory.GetProject();
    ASSERT_EQ(project.programs.size(), 2u);
    EXPECT_EQ(project.procedures.size(), 1u);
    EXPECT_EQ(project.functions.size(), 1u);
    EXPECT_EQ(project.programs[0]->pos1, 2);
    EXPECT_EQ(project.programs[1]->pos1, 15);
    EXPECT_EQ(project.procedures[0]->pos1, 9);
    const auto& first = static_cast<Program&>(*project.programs[0]);
    const auto& statements = static_cast<StatementList&>(*static_cast<StatementBlock&>(*first.body).statements);
    ASSERT_EQ(statements.elements.size(), 2u);
    EXPECT_EQ(statements.elements[0]->pos1, 5);
    EXPECT_EQ(statements.elements[1]->pos1, 7);
}

TEST_F(ParserTest, EmptyTextAddsNothing) {
    EXPECT_TRUE(Parse(""));
    EXPECT_TRUE(Parse("\n  (* только комментарий *)\n"));
    // Both texts are accepted, yet neither adds a unit, so all four lists are still empty.
    EXPECT_EQ(Dump(), "(Project () () () ())");
}

// Every error rule of the grammar, and the syntax errors that the general rules take over.
TEST_F(ParserTest, EachSyntaxErrorRaisesOneMessageAtItsLine) {
    struct Case {
        std::string_view text;
        uint32_t id;
        uint32_t line;
    } cases[] = {
        {"x\n", 35, 1},
        {"Программа P\nНачало\nКонец\n\nлишнее\n", 35, 5},
        {"Программа\nНачало\nКонец\n", 36, 2},
        {"Процедура 5\n", 37, 1},
        {"Функция\n(\n", 38, 2},
        {"Алгоблок ;", 87, 1},
        {"Функция F\nВходные_Переменные\nЦел x\n", 39, 3},
        {"Функция F\nВыходные_Переменные Конец\n", 40, 2},
        {"Программа P\nНачало\nx y\nКонец\n", 35, 3},
        {"Программа P\nНачало\nПеременные\nЦел x\nКонец\nКонец\n", 42, 4},
        {"Программа P\nНачало\nКонстанты Конец\nКонец\n", 41, 3},
        {"Программа P\nНачало\nКонстанты\nНачало\nx Цел = 1\nКонец\nКонец\n", 43, 5},
        {"Программа P\nНачало\nКонстанты\nНачало\nЦел 5 = 1\nКонец\nКонец\n", 44, 5},
        {"Программа P\nНачало\nКонстанты\nНачало\nЦел a = b\nКонец\nКонец\n", 45, 5},
        {"Программа P\nНачало\nПеременные\nНачало\nx Цел\nКонец\nКонец\n", 46, 5},
        {"Программа P\nНачало\nПеременные\nНачало\nЦел 5\nКонец\nКонец\n", 47, 5},
        {"Программа P\nНачало\nПеременные\nНачало\nЦел a = b\nКонец\nКонец\n", 48, 5},
        {"Программа P\nНачало\nПеременные\nНачало\nЦел a[1 +\nКонец\nКонец\n", 77, 5},
        {"Программа P\nНачало\nПеременные\nНачало\nЦел a[+]\nКонец\nКонец\n", 14, 5},
        {"Функция F\nВходные_Переменные\nНачало\nЦел a[3]\nКонец\nНачало\nКонец\n", 48, 4},
        {"Функция F\nВыходные_Переменные\nНачало\n\n5\nКонец\nНачало\nКонец\n", 46, 5},
        {"Программа P\nНачало\nF(a b)\nКонец\n", 49, 3},
        {"Программа P\nНачало\nx = F(\nКонец\n", 49, 3},
        {"Программа P\nНачало\n(a b) = F(x)\nКонец\n", 50, 3},
        {"Программа P\nНачало\nЕсли a b {\n}\nКонец\n", 35, 3},
        {"Программа P\nНачало\nЕсли { }\nКонец\n", 53, 3},
        {"Программа P\nНачало\nЕсли a {\nx y\n}\nКонец\n", 35, 4},
        {"Программа P\nНачало\nЕсли a {\nx = 1\n}\nИначе\nКонец\n", 35, 7},
        {"Программа P\nНачало\nДля i[1] {\nx y\n}\nКонец\n", 35, 4},
        {"Программа P\nНачало\nДля 5 {\n}\nКонец\n", 51, 3},
        {"Программа P\nНачало\nДля i[\"s\"] {\n}\nКонец\n", 52, 3},
        {"Программа P\nНачало\nx = a[1 +\nКонец\n", 78, 3},
        {"Программа P\nНачало\nx = a[+]\nКонец\n", 17, 3},
        {"Программа P\nНачало\nx = ТС[5\nКонец\n", 79, 3},
        {"Программа P\nНачало\nx = ТС[5]\nКонец\n", 19, 3},
        {"Программа P\nНачало\nx = \"s\"\nКонец\n", 35, 3},
        {"Программа P\nНачало\nx = - - 1\nКонец\n", 35, 3},
        {"Программа P\nНачало\nx = 1 +\n2\nКонец\n", 35, 3},
        {"Программа P\nНачало\nx = 1\n\n", 35, 4},
        {"Программа P\nНачало\nВкл ВА1\nКонец\n", 35, 3},
        {"Программа P\nНачало\nx = @\nКонец\n", 35, 3},
        // Skipping after the error reaches the end of the input before any error rule completes.
        {"Программа P\nНачало\nЕсли a[1 {\n}\nКонец\n", 35, 3},
    };
    for (const auto& c : cases) {
        // Each case gets its own sink and context, so its error count starts at zero. The inner
        // scope takes the place of the fixture's until the end of the turn.
        ParserRecordingSink caseSink;
        TranslationContext caseContext(&caseSink);
        TranslationContext::Scope caseScope(caseContext);
        NodeFactory caseFactory;
        EXPECT_FALSE(ParseString(c.text, caseFactory)) << c.text;
        // Comparing with a vector of one event rules out follow-up errors. The file name is empty
        // because the text comes from a string.
        EXPECT_EQ(caseSink.errors, (std::vector<Event>{{"", c.line, 0, c.id}})) << c.text;
        EXPECT_EQ(caseContext.ErrorCount(), 1u) << c.text;
    }
}

TEST_F(ParserTest, UnitsBeforeAnErrorStayInTheProject) {
    // The procedure is complete before the fault and stays; the program is broken off in its
    // assignment and must not reach the project.
    EXPECT_FALSE(Parse("Процедура Q\nНачало\nКонец\nПрограмма P\nНачало\nx = (\nКонец\n"));
    EXPECT_EQ(factory.GetProject().procedures.size(), 1u);
    EXPECT_TRUE(factory.GetProject().programs.empty());
    // Nodes already built for the broken program have no parent and remain with the factory.
    EXPECT_GT(factory.UnattachedCount(), 0u);
    // The next parse starts afresh: line 1, line mode off.
    EXPECT_TRUE(Parse("Программа P\nНачало\n\nx = 1\nКонец\n"));
    EXPECT_EQ(factory.GetProject().programs.at(0)->pos1, 1);
}

// Parentheses, index brackets and blocks count together towards the nesting bound.
std::string NestedProgram(int blocks, int parentheses) {
    // NestedProgram(1, 2) puts x = ((m[1])) inside one IF block. The index bracket adds a level of
    // its own, so the depth is blocks + parentheses + 1.
    std::string text = "Программа P\nНачало\n";
    for (int i = 0; i < blocks; ++i) {
        text += "Если a {\n";
    }
    text += "x = " + std::string(static_cast<std::size_t>(parentheses), '(') + "m[1]" +
            std::string(static_cast<std::size_t>(parentheses), ')') + "\n";
    for (int i = 0; i < blocks; ++i) {
        text += "}\n";
    }
    return text + "Конец\n";
}

TEST_F(ParserTest, NestingWithinTheBoundIsParsed) {
    // Each pair adds up to MaxNesting - 1, and the index bracket brings the depth to exactly
    // MaxNesting, the deepest that is still allowed.
    for (const auto& [blocks, parentheses] :
         {std::pair{0, MaxNesting - 1}, std::pair{MaxNesting - 1, 0}, std::pair{100, MaxNesting - 101}}) {
        EXPECT_TRUE(Parse(NestedProgram(blocks, parentheses))) << blocks << " blocks, " << parentheses;
    }
    // Brackets closed do not count on.
    std::string text = "Программа P\nНачало\nx = 0";
    // Many brackets side by side, each closed before the next opens, so the depth stays at 1. A
    // counter that was not lowered on closing would pass the bound here.
    for (int i = 0; i < 5 * MaxNesting; ++i) {
        text += " + (1)";
    }
    EXPECT_TRUE(Parse(text + "\nКонец\n"));
    EXPECT_TRUE(sink.errors.empty());
}

TEST_F(ParserTest, NestingBeyondTheBoundIsAbandonedWithAMessageAtItsLine) {
    const struct {
        std::string text;
        uint32_t line;
    } cases[] = {
        {NestedProgram(0, MaxNesting), 3},
        {NestedProgram(MaxNesting, 0), 2 + MaxNesting + 1},
        {NestedProgram(5000, 0), 2 + MaxNesting + 1},
        {"Программа P\nНачало\nx = " + std::string(20000, '(') + "1", 3},
    };
    for (const auto& nesting : cases) {
        NodeFactory caseFactory;
        // The fixture's sink serves all cases and is emptied for each, so the size check below
        // sees only the current case.
        sink.errors.clear();
        sink.errorTexts.clear();
        EXPECT_FALSE(ParseString(nesting.text, caseFactory));
        ASSERT_EQ(sink.errors.size(), 1u);
        EXPECT_EQ(sink.errors[0].id1, nesting.line);
        EXPECT_EQ(sink.errorTexts, std::vector<std::string>{"Слишком глубокая вложенность выражений или операторов."});
    }
    // Clearing the sink does not touch the context's count, which adds up one error for each of
    // the four cases.
    EXPECT_EQ(context.ErrorCount(), 4u);
}

// Adds a temporary folder for tests that read source files from disk.
class ParseFileTest : public ParserTest {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the caller opens the path. Binary mode keeps carriage returns and other bytes exactly as
    // given.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder.File(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    testing_peers::TemporaryFolder folder;
};

TEST_F(ParseFileTest, ReadsWindowsTextAndNamesTheUnits) {
    const std::string path =
        Write("Модуль.lg", win::Utf8ToAnsi("Программа Главная\r\nНачало\r\nс = \"Привет\"\r\nКонец\r\n"));
    EXPECT_FALSE(ParseFile(path, factory));
    // The carriage returns are gone: the error is reported on the line of the string, in this file.
    EXPECT_EQ(sink.errors, (std::vector<Event>{{path, 3, 0, 35}}));
    // The context still names the file after the parse has failed.
    EXPECT_EQ(context.CurrentFileName(), path);

    const std::string good =
        Write("Хорошо.lg", win::Utf8ToAnsi("Программа Главная\r\nНачало\r\nF(\"Привет\")\r\nКонец"));
    ASSERT_TRUE(ParseFile(good, factory));
    // Index 0 is the good program, because the one that failed was not added to the project.
    const auto& program = static_cast<Program&>(*factory.GetProject().programs.at(0));
    EXPECT_EQ(program.sourceName, good);
    // The file holds the name in the Windows code page; the tree must hold it in UTF-8.
    EXPECT_EQ(static_cast<Identifier&>(*program.name).name, "Главная");
    EXPECT_EQ(testing::DumpTree(program.body.get()),
              "(StatementBlock (ConstantDeclarationList) (VariableDeclarationList) (StatementList (FunctionCall "
              "results=[] arguments=[] (Identifier \"F\") (FunctionInputList (StringConstant \"Привет\")))))");

    // Only a carriage return before a line feed goes: others stay, here in a string that runs over a line end.
    const std::string returns =
        Write("Возвраты.lg", win::Utf8ToAnsi("Программа Г\r\nНачало\r\nF(\"a\r\r\nb\rc\r\")\r\nКонец\r\n"));
    // Removes the earlier program, so that index 0 below is the one from this file.
    factory.Clear();
    ASSERT_TRUE(ParseFile(returns, factory));
    // Of the two carriage returns after a, only the one right before the line feed is dropped;
    // those after b and c stay.
    EXPECT_EQ(testing::DumpTree(static_cast<Program&>(*factory.GetProject().programs.at(0)).body.get()),
              "(StatementBlock (ConstantDeclarationList) (VariableDeclarationList) (StatementList (FunctionCall "
              "results=[] arguments=[] (Identifier \"F\") (FunctionInputList (StringConstant \"a\r\nb\rc\r\")))))");

    // ParseString names nothing.
    ASSERT_TRUE(Parse("Процедура Q\nНачало\nКонец\n"));
    EXPECT_EQ(static_cast<Procedure&>(*factory.GetProject().procedures.at(0)).sourceName, "");
    // Parsing from a string also resets the file name left in the context by the file parsed
    // before it.
    EXPECT_EQ(context.CurrentFileName(), "");
}

TEST_F(ParseFileTest, AFileThatCannotBeReadRaisesMessage85) {
    // Opening something like a pipe with no writer can block, so the guard has to exist before the
    // first such path is tried.
    const testing_peers::HangGuard guard;
    // Pairs a path with the reason expected in the message: a missing file is told apart from a
    // path that exists but is not a regular file.
    std::vector<std::pair<std::string, std::string>> paths = {
        {(folder / "нет.lg").string(), "нет такого файла или папки"}, {folder.Path().string(), "не обычный файл"}};
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "Программа", ".lg")) {
        paths.emplace_back(file.path, "не обычный файл");
    }
    for (const auto& [path, reason] : paths) {
        ParserRecordingSink caseSink;
        TranslationContext caseContext(&caseSink);
        TranslationContext::Scope caseScope(caseContext);
        EXPECT_FALSE(ParseFile(path, factory));
        // These messages have no place in a source, so they arrive as plain texts: first that the
        // file cannot be opened, then why.
        EXPECT_EQ(caseSink.texts, (std::vector<std::string>{"Не удается открыть файл " + path,
                                                            "Ошибка файла " + path + ": " + reason}));
        // The two texts together count as one error.
        EXPECT_EQ(caseContext.ErrorCount(), 1u);
    }
    // The factory is shared by all the paths, so this shows that none of the failed reads added a
    // unit.
    EXPECT_EQ(Dump(), "(Project () () () ())");
}

TEST_F(ParseFileTest, BinaryGarbageFailsCleanly) {
    std::string garbage;
    for (int i = 0; i < 4096; ++i) {
        // The remainder plus 1 lies between 1 and 251, so no byte is NUL and the text does not end
        // early: i = 0 gives 1 and i = 1 gives 139.
        garbage += static_cast<char>((i * 7919) % 251 + 1);
    }
    EXPECT_FALSE(ParseFile(Write("мусор.lg", garbage), factory));
    // However many bytes make no sense, parsing gives up with a single error.
    EXPECT_EQ(sink.errors.size(), 1u);
    // A NUL byte ends the text.
    const std::string program = win::Utf8ToAnsi("Программа P\nНачало\nКонец\n");
    // The same garbage follows the NUL here, and the parse succeeds only if nothing behind that
    // byte is read as source.
    EXPECT_TRUE(ParseFile(Write("nul.lg", program + '\0' + garbage), factory));
}

} // namespace
} // namespace frontend
