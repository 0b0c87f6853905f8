/*
 * Checks the translation of function block schemes into syntax trees. A test writes a scheme with
 * FbdSchemeWriter, saves it, runs FbdParser over it, and compares dumps of the unit's statements
 * and variables, or the messages in the sink. Execution numbers decide most results: they order
 * the statements, and they settle whether a value is nested in its consumer's call, kept in a link
 * variable or read from the previous cycle. Further tests cover loops, messages, faulty elements,
 * damaged files, random rows, deep nesting and circular schemes.
 */
#include "compiler/frontend/FbdParser.h"

#include "compiler/frontend/NodeFactory.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "compiler/frontend/tests/TreeDump.h"
#include "fbdformat/FbdSchemeFile.h"
#include "testing/FbdSchemeWriter.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <random>

namespace frontend {
namespace {

using fbdformat::FbdRecord;
using testing_peers::FbdSchemeWriter;
using namespace fbdformat;

// Keeps a context active for the parser and owns the factory that collects the parsed project. A
// test that parses several good files clears the factory in between, because Statements and
// Variables look at the first program only.
class FbdParserTest : public ::testing::Test {
protected:
    // The sink is given the folder's path, and the expected messages show $DIR in its place, so
    // they do not depend on where the folder lies.
    FbdParserTest() : sink_(folder_.Path()), context_(&sink_), scope_(context_) {}

    // The default name matters to the expected dumps: Pump is part of the names of the generated
    // link variables.
    std::string Path(const std::string& name = "Pump.dfb") const { return folder_.File(name); }

    // Parses the file; the dump of the unit's statements, or of the whole project when asked.
    bool Parse(const std::string& path) { return FbdParser().ParseFile(path, factory_); }

    std::string Statements() {
        // Only programs are looked at, so this suits schemes of type 1. The text for an empty list
        // makes a failed parse show up as a readable mismatch instead of a bad access.
        const auto& programs = factory_.GetProject().programs;
        if (programs.empty())
            return "no program";
        auto* block = NodeCast<StatementBlock>(static_cast<ProgramUnit*>(programs.front().get())->body.get());
        return testing::DumpTree(block->statements.get());
    }
    std::string Variables() {
        // Unlike Statements this has no check for an empty list, so call it only after a parse
        // that produced a program.
        auto* block = NodeCast<StatementBlock>(
            static_cast<ProgramUnit*>(factory_.GetProject().programs.front().get())->body.get());
        return testing::DumpTree(block->variables.get());
    }

    // Adds a function block whose pins are numbered from 1 and share one value type, and returns
    // its record number for use in lines. The default type code 2 appears as type 306 in the
    // dumps.
    static int32_t Function(FbdSchemeWriter& writer, int32_t runOrder, const std::string& name, int inputs, int outputs,
                            int32_t valueType = 2) {
        const int32_t id =
            writer.AddElement(FbdFunctionKind, runOrder, [&](FbdRecord& r) { r.SetText(FbdField::FBDText, name); });
        for (int pin = 1; pin <= inputs; ++pin)
            writer.AddContact(id, 1, pin, valueType);
        for (int pin = 1; pin <= outputs; ++pin)
            writer.AddContact(id, 0, pin, valueType);
        return id;
    }
    // Writes no contacts: a variable is wired through pin 1 without them.
    static int32_t Variable(FbdSchemeWriter& writer, int32_t runOrder, const std::string& name, int32_t valueType = 2) {
        return writer.AddElement(FbdVariableKind, runOrder, [&](FbdRecord& r) {
            r.SetText(FbdField::FBDVariableName, name);
            r.SetInt(FbdField::FBDValueType, valueType);
        });
    }

    testing::SourceFolder folder_;
    testing::TranscriptSink sink_;
    TranslationContext context_;
    TranslationContext::Scope scope_;
    NodeFactory factory_;
};

TEST_F(FbdParserTest, ElementsRunInTheOrderOfTheirExecutionNumbers) {
    FbdSchemeWriter writer(Path(), 1);
    // The records are numbered 1 to 4 as written, so b is 2 and a is 3. With both at execution
    // number 2, b comes first, which also shows that names play no part in the order.
    for (const auto& [order, name] : std::vector<std::pair<int, std::string>>{{5, "e"}, {2, "b"}, {2, "a"}, {9, "z"}})
        writer.AddElement(FbdProcedureCallKind, order, [&](FbdRecord& r) { r.SetText(FbdField::FBDText, name); });
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // Equal numbers keep the order of the element numbers.
    EXPECT_EQ(Statements(), "(StatementList (ProcedureCall (Identifier \"b\")) (ProcedureCall (Identifier \"a\")) "
                            "(ProcedureCall (Identifier \"e\")) (ProcedureCall (Identifier \"z\")))");
}

TEST_F(FbdParserTest, AnElementInAnExecutionOrderFrameRunsAmongTheFramesNeighbours) {
    FbdSchemeWriter writer(Path(), 1);
    // The frame itself runs at number 1 and yields the empty StatementList between first and
    // outer.
    const int32_t frame = writer.AddElement(FbdBlockOrderKind, 1, [](FbdRecord&) {});
    writer.AddElement(FbdProcedureCallKind, 2, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "outer"); });
    // Inner has number 3, above outer's 2. It follows outer although its frame runs earlier: its
    // own number is compared with the numbers outside the frame, and the frame does not act as a
    // nested body.
    writer.AddElement(
        FbdProcedureCallKind, 3, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "inner"); }, FbdBlockOrderKind, frame);
    writer.AddElement(FbdProcedureCallKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "first"); });
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    EXPECT_EQ(Statements(), "(StatementList (ProcedureCall (Identifier \"first\")) (StatementList) "
                            "(ProcedureCall (Identifier \"outer\")) (ProcedureCall (Identifier \"inner\")))");
}

// The producer runs at 3. A consumer at 4 takes the call directly as its argument; one at 6 gets
// it through a link variable, even though nothing runs in between. The execution numbers have to
// be adjacent for the nesting.
TEST_F(FbdParserTest, AValueGoesIntoTheNextBlockOrThroughItsLinkVariable) {
    struct Case {
        int32_t consumerOrder;
        std::string statements;
        std::string variables;
    };
    const Case cases[] = {
        {4,
         "(StatementList (FunctionCall results=[] arguments=[] (Identifier \"g\") (FunctionInputList (FunctionCall "
         "results=[] arguments=[] (Identifier \"f\") "
         "(FunctionInputList (Empty))))))",
         "(VariableDeclarationList)"},
        {6,
         "(StatementList (StatementList (AssignmentStatement (Identifier "
         "\"_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_\") "
         "(FunctionCall results=[] arguments=[] (Identifier \"f\") (FunctionInputList (Empty))))) (FunctionCall "
         "results=[] arguments=[] (Identifier \"g\") "
         "(FunctionInputList (Identifier \"_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_\"))))",
         "(VariableDeclarationList (VariableInfo type=306 (Identifier "
         "\"_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_\") "
         "(Empty)))"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.consumerOrder);
        // Drops the program of the previous case, or Statements would go on showing that one.
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        // The input of f is left unwired and shows up as Empty in its argument list.
        const int32_t producer = Function(writer, 3, "f", 1, 1);
        const int32_t consumer = Function(writer, entry.consumerOrder, "g", 1, 0);
        writer.AddLine(FbdFunctionKind, producer, 1, FbdFunctionKind, consumer, 1);
        writer.Save();
        ASSERT_TRUE(Parse(Path()));
        EXPECT_EQ(Statements(), entry.statements);
        // Nesting needs no declaration, while the link variable is declared with type 306, after
        // value type 2 of the output.
        EXPECT_EQ(Variables(), entry.variables);
    }
}

// The consumer runs before the producer, so early reads the variable first and late assigns it
// afterwards. What early sees is therefore the value left by the previous cycle.
TEST_F(FbdParserTest, AFeedbackLineReadsThePreviousCycleThroughAVariableOfTheConsumersType) {
    FbdSchemeWriter writer(Path(), 1);
    // Type code 5 gives the output no definite type, which is why the variable has to take its
    // type from the input, where code 8 becomes 307.
    const int32_t late = Function(writer, 10, "late", 0, 1, 5);
    const int32_t early = Function(writer, 5, "early", 1, 0, 8);
    writer.AddLine(FbdFunctionKind, late, 1, FbdFunctionKind, early, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // A link variable's name is made of the file's stem and the table, record number and pin of
    // the output, so outputs of one scheme cannot share a name.
    const std::string name = "_#FBD_LINE#_Pump_table301_id" + std::to_string(late) + "_out1_#FBD_LINE#_";
    EXPECT_EQ(Statements(),
              "(StatementList (FunctionCall results=[] arguments=[] (Identifier \"early\") (FunctionInputList "
              "(Identifier \"" +
                  name + "\"))) (AssignmentStatement (Identifier \"" + name +
                  "\") (FunctionCall results=[] arguments=[] (Identifier \"late\") (FunctionInputList (Empty)))))");
    EXPECT_EQ(Variables(), "(VariableDeclarationList (VariableInfo type=307 (Identifier \"" + name + "\") (Empty)))");
}

TEST_F(FbdParserTest, FeedbackTypesThatDisagreeAndUntypedLinksAreErrors) {
    {
        FbdSchemeWriter writer(Path(), 1);
        // The output is untyped and its two consumers ask for 2 and 8, so there is no single type
        // for the feedback variable. The error is placed at record 2, the first consumer.
        const int32_t late = Function(writer, 10, "late", 0, 1, 5);
        const int32_t first = Function(writer, 5, "a", 1, 0, 2);
        const int32_t second = Function(writer, 6, "b", 1, 0, 8);
        writer.AddLine(FbdFunctionKind, late, 1, FbdFunctionKind, first, 1);
        writer.AddLine(FbdFunctionKind, late, 1, FbdFunctionKind, second, 1);
        writer.Save();
    }
    EXPECT_FALSE(Parse(Path()));
    {
        FbdSchemeWriter writer(Path("Link.dfb"), 1);
        // Here the producer runs first, so this is no feedback, but two consumers force a link
        // variable, and code 5 on both ends leaves it without a type. The error is placed at the
        // producer.
        const int32_t producer = Function(writer, 1, "p", 0, 1, 5);
        const int32_t first = Function(writer, 2, "a", 1, 0, 5);
        const int32_t second = Function(writer, 3, "b", 1, 0, 5);
        writer.AddLine(FbdFunctionKind, producer, 1, FbdFunctionKind, first, 1);
        writer.AddLine(FbdFunctionKind, producer, 1, FbdFunctionKind, second, 1);
        writer.Save();
    }
    EXPECT_FALSE(Parse(Path("Link.dfb")));
    // Both files report to the same sink, one error for each.
    EXPECT_EQ(sink_.lines,
              (std::vector<std::string>{
                  "error $DIR/Pump.dfb(301,2) 98: Невозможно создать переменную для хранения состояния линии "
                  "обратной связи, т.к. тип данных выходного контакта не может быть однозначно определен.",
                  "error $DIR/Link.dfb(301,1) 99: Невозможно создать переменную для хранения результата вызова "
                  "функции, т.к. тип данных выходного контакта не может быть однозначно определен."}));
}

TEST_F(FbdParserTest, InversionFlagsOfBothEndsCancel) {
    // The four combinations of the flags at the output and the input; only the two with a single
    // flag set may produce a Not.
    const std::pair<bool, bool> flags[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& [outputInverted, inputInverted] : flags) {
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        // Value type 3 is used on both ends.
        const int32_t source = Variable(writer, 1, "x", 3);
        const int32_t consumer = Function(writer, 2, "g", 1, 0, 3);
        writer.AddLine(FbdVariableKind, source, 1, FbdFunctionKind, consumer, 1, outputInverted, inputInverted);
        writer.Save();
        ASSERT_TRUE(Parse(Path()));
        const std::string operand =
            outputInverted != inputInverted ? "(UnaryOperator op=Not type=0 (Identifier \"x\"))" : "(Identifier \"x\")";
        // The empty StatementList at the front is the variable's own step: it assigns nothing, as
        // no line leads into it.
        EXPECT_EQ(Statements(), "(StatementList (StatementList) (FunctionCall results=[] arguments=[] (Identifier "
                                "\"g\") (FunctionInputList " +
                                    operand + ")))");
    }
}

// Two data arrays become parameters of the ForStatement. The feedback inside the loop needs a
// value for each iteration, so its link variable becomes an array, and a generated index running
// over the positions 1 to 3 is added as a third parameter.
TEST_F(FbdParserTest, AForBlockTakesItsDataArraysAndAnIndexPerFeedbackInside) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t loop = writer.AddElement(FbdSequenceOpKind, 1, [](FbdRecord&) {});
    // The last two arguments name the owner by table and record number, which places the element
    // inside the loop.
    const int32_t first = writer.AddElement(
        FbdDataArrayKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "i"); }, FbdSequenceOpKind, loop);
    const int32_t second = writer.AddElement(
        FbdDataArrayKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "j"); }, FbdSequenceOpKind, loop);
    // Positions written out of order: the values follow the positions.
    writer.AddDataArrayValue(first, 3, 30);
    writer.AddDataArrayValue(first, 1, 10);
    writer.AddDataArrayValue(first, 2, 20);
    // The second array gets as many values as the first, three, so both parameters step together.
    for (int position = 1; position <= 3; ++position)
        writer.AddDataArrayValue(second, position, position);
    // The late block, number 10, feeds the early one, number 5, and so makes a feedback within the
    // loop body.
    const int32_t late = writer.AddElement(
        FbdFunctionKind, 10, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "late"); }, FbdSequenceOpKind, loop);
    writer.AddContact(late, 0, 1, 2);
    const int32_t early = writer.AddElement(
        FbdFunctionKind, 5, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "early"); }, FbdSequenceOpKind, loop);
    writer.AddContact(early, 1, 1, 2);
    writer.AddLine(FbdFunctionKind, late, 1, FbdFunctionKind, early, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    const std::string link = "_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_";
    const std::string index = "_#FBD_LINE#_Pump_table301_id1_out1_index_#FBD_LINE#_";
    // Reading and assigning go through the same array element, so an iteration finds what the same
    // iteration left in the previous cycle.
    const std::string element = "(ArrayElement type=-1 (Identifier \"" + link + "\") (Identifier \"" + index + "\"))";
    // Builds the expected dump of a parameter's value list, one single value per number.
    auto values = [](std::initializer_list<int> list) {
        std::string text = "(ForParameterValueList";
        for (const int value : list)
            text += " (ForParameterValue single (IntegerConstant " + std::to_string(value) + " type=0))";
        return text + ")";
    };
    EXPECT_EQ(
        Statements(),
        "(StatementList (ForStatement (ForParameterList (ForParameter " + values({10, 20, 30}) +
            " (Identifier \"i\")) (ForParameter " + values({1, 2, 3}) + " (Identifier \"j\")) (ForParameter " +
            values({1, 2, 3}) + " (Identifier \"" + index +
            "\"))) (StatementList (FunctionCall results=[] arguments=[] (Identifier \"early\") (FunctionInputList " +
            element + ")) (AssignmentStatement " + element +
            " (FunctionCall results=[] arguments=[] (Identifier \"late\") (FunctionInputList (Empty)))))))");
    // The array has 3 elements, as many as there are data array values, and its element type 306
    // comes from value type 2.
    EXPECT_EQ(Variables(), "(VariableDeclarationList (ArrayInfo type=306 (Identifier \"" + link +
                               "\") (IntegerConstant 3 type=0)))");
}

TEST_F(FbdParserTest, LoopAndDataArrayFaults) {
    struct Case {
        const char* name;
        // Fills the scheme for one fault; the test itself saves and parses it.
        std::function<void(FbdSchemeWriter&)> build;
        const char* error;
    };
    const Case cases[] = {
        {"NoArray.dfb", [](FbdSchemeWriter& w) { w.AddElement(FbdSequenceOpKind, 1, [](FbdRecord&) {}); },
         "error $DIR/NoArray.dfb(308,1) 51: Синтаксическая ошибка в списке переменных оператора последовательности."},
        {"Outside.dfb",
         [](FbdSchemeWriter& w) {
             // The array has a value, so the missing owner is its only fault.
             const int32_t array =
                 w.AddElement(FbdDataArrayKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "i"); });
             w.AddDataArrayValue(array, 1, 1);
         },
         "error $DIR/Outside.dfb(309,1) 35: Синтаксическая ошибка."},
        {"Empty.dfb",
         [](FbdSchemeWriter& w) {
             // The loop has its data array, but that has no values; the error is placed at the
             // array, table 309, not at the loop.
             const int32_t loop = w.AddElement(FbdSequenceOpKind, 1, [](FbdRecord&) {});
             w.AddElement(
                 FbdDataArrayKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "i"); }, FbdSequenceOpKind, loop);
         },
         "error $DIR/Empty.dfb(309,1) 52: Синтаксическая ошибка при задании списка значений переменной оператора "
         "последовательности."},
    };
    for (const Case& entry : cases) {
        // The lines of the case before are dropped, so the comparison also proves that a fault
        // raises exactly one message.
        sink_.lines.clear();
        FbdSchemeWriter writer(Path(entry.name), 1);
        entry.build(writer);
        writer.Save();
        EXPECT_FALSE(Parse(Path(entry.name)));
        EXPECT_EQ(sink_.lines, std::vector<std::string>{entry.error});
    }
}

TEST_F(FbdParserTest, UnconnectedElementsAreErrors) {
    struct Case {
        int32_t kind;
        const char* error;
    };
    const Case cases[] = {
        {FbdVariableKind, "54: Неподключенный элемент ПЕРЕМЕННАЯ."},
        {FbdConstantKind, "55: Неподключенный элемент КОНСТАНТА."},
        {FbdConditionalOpKind, "56: Неподключенный вход элемента ЕСЛИ."},
        {FbdMessageKind, "83: Неподключенный вход элемента СООБЩЕНИЕ."},
        {FbdExpressionKind, "90: Неподключенный элемент ВЫРАЖЕНИЕ."},
    };
    for (const Case& entry : cases) {
        sink_.lines.clear();
        const std::string name = "K" + std::to_string(entry.kind) + ".dfb";
        FbdSchemeWriter writer(Path(name), 1);
        // The element stands alone in its file, without lines, so its unconnected pin is the one
        // fault to report.
        writer.AddElement(entry.kind, 1, [&](FbdRecord& r) {
            if (entry.kind == FbdMessageKind)
                r.SetInt(FbdField::FBDMessageType, 2);
            // Some of these tables have no value type field; it is looked up first and set only
            // where it exists.
            if (r.Table().FindField(FbdField::FBDValueType) != nullptr)
                r.SetInt(FbdField::FBDValueType, 2);
        });
        writer.Save();
        EXPECT_FALSE(Parse(Path(name)));
        // The position is the table number, which equals the element's kind, and record number 1.
        EXPECT_EQ(sink_.lines, std::vector<std::string>{"error $DIR/" + name + "(" + std::to_string(entry.kind) +
                                                        ",1) " + entry.error});
    }
}

TEST_F(FbdParserTest, CallsTakeTheirArgumentsByPinAndStatementsTheirEnablingInput) {
    FbdSchemeWriter writer(Path(), 1);
    // Only pin 2 of three is wired below, and the argument list keeps the places of the others as
    // Empty.
    const int32_t block = Function(writer, 2, "f", 3, 0);
    // With numbering switched on and enabled, the algoblock number 7 becomes the first argument in
    // place of the unwired pin 1, while pin 2 stays Empty.
    const int32_t numbered = writer.AddElement(FbdFunctionKind, 3, [](FbdRecord& r) {
        r.SetText(FbdField::FBDText, "ab");
        r.SetBool(FbdField::FBDFunctionIsNumbering, true);
        r.SetBool(FbdField::FBDFunctionIsNumberingEnable, true);
        r.SetText(FbdField::FBDFunctionAlgoblockNum, "7");
    });
    writer.AddContact(numbered, 1, 1, 2);
    writer.AddContact(numbered, 1, 2, 2);
    // The two variables account for the two empty StatementLists at the head of the expected dump.
    const int32_t value = Variable(writer, 1, "v");
    const int32_t flag = Variable(writer, 1, "flag", 3);
    writer.AddLine(FbdVariableKind, value, 1, FbdFunctionKind, block, 2);
    const int32_t call =
        writer.AddElement(FbdProcedureCallKind, 4, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "p"); });
    // A wired enabling input wraps the procedure call in an IfStatement with an empty else part.
    writer.AddLine(FbdVariableKind, flag, 1, FbdProcedureCallKind, call, 1);
    // An exit without a line is no fault: it becomes an unconditional ReturnStatement.
    writer.AddElement(FbdExitKind, 5, [](FbdRecord&) {});
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    EXPECT_EQ(Statements(),
              "(StatementList (StatementList) (StatementList) (FunctionCall results=[] arguments=[] (Identifier \"f\") "
              "(FunctionInputList (Empty) (Identifier \"v\") (Empty))) (FunctionCall results=[] arguments=[] "
              "(Identifier \"ab\") (FunctionInputList (IntegerConstant 7 type=0) (Empty))) (IfStatement (Identifier "
              "\"flag\") (StatementList (ProcedureCall (Identifier \"p\"))) (StatementList)) (ReturnStatement))");
}

// A call with two results cannot be nested as a value. It is assigned to a FunctionReturnList of
// link variables, and the wired result is then copied into its target.
TEST_F(FbdParserTest, SeveralResultsAreAssignedToLinkVariablesWiredOrNot) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t block = Function(writer, 1, "two", 0, 2);
    // Number 0 puts the target before the block, so the assignment to t is made in the block's
    // step.
    const int32_t target = Variable(writer, 0, "t");
    // Output 2 stays unwired but still needs a variable, since the return list has a place for it.
    writer.AddLine(FbdFunctionKind, block, 1, FbdVariableKind, target, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    const std::string out1 = "(Identifier \"_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_\")";
    const std::string out2 = "(Identifier \"_#FBD_LINE#_Pump_table301_id1_out2_#FBD_LINE#_\")";
    // The variable runs first and so is assigned by the block.
    EXPECT_EQ(Statements(), "(StatementList (StatementList) (StatementList (AssignmentStatement (FunctionReturnList " +
                                out1 + " " + out2 +
                                ") (FunctionCall results=[] arguments=[] (Identifier \"two\") (FunctionInputList "
                                "(Empty)))) (AssignmentStatement (Identifier \"t\") " +
                                out1 + ")))");
    // Both link variables are declared, in pin order.
    EXPECT_EQ(Variables(), "(VariableDeclarationList (VariableInfo type=306 " + out1 +
                               " (Empty)) (VariableInfo type=306 " + out2 + " (Empty)))");
}

// A state variable per message turns the input into an edge: while flag stays true the call is
// made once and the state becomes 1; when flag turns false the state returns to 0 and the message
// can fire again.
TEST_F(FbdParserTest, MessagesFireOnceWhenTheirInputTurnsTrue) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t flag = Variable(writer, 1, "flag", 3);
    // Message type 2 takes its arguments from the text, so "1, 2" becomes two constants of a call
    // to message.
    const int32_t text = writer.AddElement(FbdMessageKind, 2, [](FbdRecord& r) {
        r.SetInt(FbdField::FBDMessageType, 2);
        r.SetText(FbdField::FBDText, "1, 2");
    });
    // Message type 1 becomes a call to message2 with the dictionary code, the event code, the
    // parts of the variable name and then the parameters.
    const int32_t coded = writer.AddElement(FbdMessageKind, 3, [](FbdRecord& r) {
        r.SetInt(FbdField::FBDMessageType, 1);
        r.SetInt(FbdField::FBDMessageDictCode, 4);
        r.SetInt(FbdField::FBDMessageEventCode, 5);
        // The name is split into the constants 1 and 12 seen in the expected call.
        r.SetText(FbdField::FBDMessageVarName, "ВА12");
        r.SetInt(FbdField::FBDMessageParamCount, 2);
    });
    writer.AddLine(FbdVariableKind, flag, 1, FbdMessageKind, text, 1);
    writer.AddLine(FbdVariableKind, flag, 1, FbdMessageKind, coded, 1);
    // Input 1 enables the message, so input 3 is the second parameter. The first one has no line
    // and appears as Empty.
    writer.AddLine(FbdVariableKind, flag, 1, FbdMessageKind, coded, 3);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // Builds the expected statement around a message call. Setting the state stands in the same
    // branch as the call, so the two cannot come apart.
    auto frame = [](int32_t id, const std::string& call) {
        // The state is named after the message's input, with in1 where link variables have the
        // output pin, so it cannot clash with them.
        const std::string state =
            "(Identifier \"_#FBD_LINE#_Pump_table306_id" + std::to_string(id) + "_in1_#FBD_LINE#_\")";
        return "(IfStatement (Identifier \"flag\") (StatementList (IfStatement (UnaryOperator op=Not type=0 " + state +
               ") (StatementList " + call + " (AssignmentStatement " + state +
               " (IntegerConstant 1 type=0))) (StatementList))) (StatementList (AssignmentStatement " + state +
               " (IntegerConstant 0 type=0))))";
    };
    EXPECT_EQ(Statements(),
              "(StatementList (StatementList) " +
                  frame(text, "(FunctionCall results=[] arguments=[] (Identifier \"message\") (FunctionInputList "
                              "(IntegerConstant 1 type=0) "
                              "(IntegerConstant 2 type=0)))") +
                  " " +
                  frame(coded, "(FunctionCall results=[] arguments=[] (Identifier \"message2\") (FunctionInputList "
                               "(IntegerConstant 4 type=0) (IntegerConstant 5 type=0) (IntegerConstant 1 type=0) "
                               "(IntegerConstant 12 type=0) (Empty) (Identifier \"flag\")))") +
                  ")");
}

TEST_F(FbdParserTest, ExpressionTextsParseAsTheValueOfAnAssignment) {
    struct Case {
        int32_t valueType;
        std::string text;
        std::string value;
    };
    // Value type 1 multiplies the parsed expression by a real 1, while type 2 leaves the tree as
    // parsed. The product is wrapped around the whole sum, so the result is (a+b)*1 and not a+b*1.
    const Case cases[] = {
        {1, "a+b",
         "(BinaryOperator op=Multiply type=0 (BinaryOperator op=Plus type=0 (Identifier \"a\") (Identifier \"b\")) "
         "(RealConstant 1 type=0))"},
        {2, "a+b", "(BinaryOperator op=Plus type=0 (Identifier \"a\") (Identifier \"b\"))"},
    };
    for (const Case& entry : cases) {
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        const int32_t expression = writer.AddElement(FbdExpressionKind, 1, [&](FbdRecord& r) {
            r.SetText(FbdField::FBDText, entry.text);
            r.SetInt(FbdField::FBDValueType, entry.valueType);
        });
        // The target runs after the expression and takes its value without a link variable.
        const int32_t target = Variable(writer, 2, "t");
        writer.AddLine(FbdExpressionKind, expression, 1, FbdVariableKind, target, 1);
        writer.Save();
        ASSERT_TRUE(Parse(Path()));
        EXPECT_EQ(Statements(),
                  "(StatementList (StatementList (AssignmentStatement (Identifier \"t\") " + entry.value + ")))");
    }
}

TEST_F(FbdParserTest, TextsThatDoNotParseAreErrorsOfTheirElementOnly) {
    struct Case {
        int32_t kind;
        const char* text;
        const char* error;
    };
    // One text leaves a parenthesis open, the other ends after an operator. The only message
    // expected is the element's own; the syntax error inside the text is not reported besides it.
    const Case cases[] = {
        {FbdMessageKind, "1, (2", "80: Синтаксическая ошибка в форматной строке элемента СООБЩЕНИЕ."},
        {FbdExpressionKind, "a +", "91: Синтаксическая ошибка в элементе ВЫРАЖЕНИЕ."},
    };
    for (const Case& entry : cases) {
        sink_.lines.clear();
        FbdSchemeWriter writer(Path(), 1);
        const int32_t flag = Variable(writer, 1, "flag", 3);
        const int32_t element = writer.AddElement(entry.kind, 2, [&](FbdRecord& r) {
            // The message table has a message type to set, the expression table a value type.
            if (entry.kind == FbdMessageKind)
                r.SetInt(FbdField::FBDMessageType, 2);
            else
                r.SetInt(FbdField::FBDValueType, 2);
            r.SetText(FbdField::FBDText, entry.text);
        });
        // The element is wired either way, so that the unconnected-element errors do not come
        // before the error in the text: flag feeds the message, but is fed by the expression.
        if (entry.kind == FbdMessageKind)
            writer.AddLine(FbdVariableKind, flag, 1, FbdMessageKind, element, 1);
        else
            writer.AddLine(FbdExpressionKind, element, 1, FbdVariableKind, flag, 1);
        writer.Save();
        EXPECT_FALSE(Parse(Path()));
        EXPECT_EQ(sink_.lines,
                  std::vector<std::string>{"error $DIR/Pump.dfb(" + std::to_string(entry.kind) + ",1) " + entry.error});
    }
}

// Scheme types 1 to 4 make a program, a procedure, a function and an algoblock, and each file adds
// one unit to one list only.
TEST_F(FbdParserTest, UnitsByTheSchemeType) {
    for (int32_t type = 1; type <= 4; ++type) {
        factory_.Clear();
        FbdSchemeWriter writer(Path(), type);
        // Written first but with contact number 2; the dump below shows that inputs follow the
        // order of the records and not the contact numbers.
        writer.Add(FbdDictionaryArgumentKind, [](FbdRecord& r) {
            r.SetText(FbdField::FBDDictName, "b");
            r.SetText(FbdField::FBDDictType, "int16");
            r.SetInt(FbdField::FBDDictContNumber, 2);
        });
        writer.Add(FbdDictionaryArgumentKind, [](FbdRecord& r) {
            r.SetText(FbdField::FBDDictName, "a");
            r.SetText(FbdField::FBDDictType, "REAL");
            r.SetInt(FbdField::FBDDictContNumber, 1);
        });
        writer.Save();
        ASSERT_TRUE(Parse(Path()));
        const Project& project = factory_.GetProject();
        // The order of the sizes matches the scheme types, so type n is found at index n - 1.
        const std::size_t counts[] = {project.programs.size(), project.procedures.size(), project.functions.size(),
                                      project.algoblocks.size()};
        for (int32_t kind = 1; kind <= 4; ++kind)
            EXPECT_EQ(counts[kind - 1], kind == type ? 1u : 0u) << type;
        if (type == 3) {
            // The qualification is needed, since within the fixture the plain name means its
            // static Function helper.
            auto* function = static_cast<frontend::Function*>(project.functions.front().get());
            EXPECT_EQ(testing::DumpTree(function->inputs.get()),
                      "(VariableDeclarationList (VariableInfo type=306 (Identifier \"b\") (Empty)) (VariableInfo "
                      "type=313 (Identifier \"a\") (Empty)))");
        }
    }
}

TEST_F(FbdParserTest, FilesThatAreNoSchemeOfThisVersionFailTheirUnit) {
    { std::ofstream(Path("Text.dfb")) << "Программа Насос\n"; }
    {
        // A scheme that is sound except for its version, 8 where 9 is expected; its message names
        // both numbers.
        FbdSchemeWriter writer(Path("Old.dfb"), 1);
        FbdRecord properties = NewSchemeProperties();
        properties.SetInt(FbdField::FBDSchemeVersion, 8);
        properties.SetInt(FbdField::FBDSchemeType, 1);
        // Overwrites the properties row that the writer made with its constructor.
        writer.Store().OpenTable(SchemeGroup, FbdProperties)->SetTableRowData(1, properties.Bytes());
        writer.Save();
    }
    {
        FbdSchemeWriter writer(Path("Two.dfb"), 1);
        // A second properties row makes the scheme ambiguous, and the file counts as damaged.
        writer.Store().OpenTable(SchemeGroup, FbdProperties)->InsertRow();
        writer.Save();
    }
    {
        // 5 is the first number above the four known scheme types.
        FbdSchemeWriter writer(Path("Type5.dfb"), 5);
        writer.Save();
    }
    EXPECT_FALSE(Parse(Path("Text.dfb")));
    EXPECT_FALSE(Parse(Path("Old.dfb")));
    EXPECT_FALSE(Parse(Path("Missing.dfb")));
    EXPECT_FALSE(Parse(Path("Two.dfb")));
    EXPECT_FALSE(Parse(Path("Type5.dfb")));
    const std::string damaged = "файл повреждён или не является файлом схемы";
    // A file that fails gives two messages without a position: that it cannot be opened, and the
    // reason.
    EXPECT_EQ(
        sink_.lines,
        (std::vector<std::string>{
            "message: Не удается открыть файл $DIR/Text.dfb", "message: Ошибка файла $DIR/Text.dfb: " + damaged,
            "message: Не удается открыть файл $DIR/Old.dfb",
            "message: Ошибка файла $DIR/Old.dfb: версия формата схемы 8, а не 9",
            "message: Не удается открыть файл $DIR/Missing.dfb",
            "message: Ошибка файла $DIR/Missing.dfb: нет такого файла или папки",
            "message: Не удается открыть файл $DIR/Two.dfb", "message: Ошибка файла $DIR/Two.dfb: " + damaged,
            "message: Не удается открыть файл $DIR/Type5.dfb", "message: Ошибка файла $DIR/Type5.dfb: " + damaged}));
    // None of the failed files may leave a half-built unit in the project.
    EXPECT_EQ(factory_.GetProject().programs.size(), 0u);
}

TEST_F(FbdParserTest, LinesToOrFromMissingElementsFeedNothing) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t producer = Function(writer, 1, "f", 1, 1);
    // A commented block that still has its pins and lines, so that the lines refer to an element
    // which is not loaded.
    const int32_t hidden = writer.AddElement(FbdFunctionKind, 2, [](FbdRecord& r) {
        r.SetText(FbdField::FBDText, "g");
        r.SetBool(FbdField::FBDComment, true);
    });
    writer.AddContact(hidden, 1, 1, 2);
    writer.AddContact(hidden, 0, 1, 2);
    // Out of the commented block into f, and out of f into the commented block and into nothing at all.
    writer.AddLine(FbdFunctionKind, hidden, 1, FbdFunctionKind, producer, 1);
    writer.AddLine(FbdFunctionKind, producer, 1, FbdFunctionKind, hidden, 1);
    // Record 99 does not exist in the variable table.
    writer.AddLine(FbdFunctionKind, producer, 1, FbdVariableKind, 99, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // The call still runs, and its unwired input is left to the callee's default.
    EXPECT_EQ(Statements(),
              "(StatementList (FunctionCall results=[] arguments=[] (Identifier \"f\") (FunctionInputList (Empty))))");
    // The output of f has two lines but no loaded consumer, so no link variable is declared for
    // it.
    EXPECT_EQ(Variables(), "(VariableDeclarationList)");
}

// The assignment is made in the step of whichever element runs last. With the variable at 1 it
// follows the variable's empty list, and with the variable at 5 it lies inside the variable's own
// list.
TEST_F(FbdParserTest, AVariableIsAssignedByTheBlockOrAssignsItselfByTheOrderOfBoth) {
    struct Case {
        int32_t variableOrder;
        std::string statements;
    };
    const Case cases[] = {
        // The variable runs first: the block assigns it when its call is made.
        {1, "(StatementList (StatementList) (AssignmentStatement (Identifier \"v\") (FunctionCall results=[] "
            "arguments=[] (Identifier \"f\") (FunctionInputList (Empty)))))"},
        // The variable runs later: it takes the parked call.
        {5, "(StatementList (StatementList (AssignmentStatement (Identifier \"v\") (FunctionCall results=[] "
            "arguments=[] (Identifier \"f\") (FunctionInputList (Empty))))))"},
    };
    for (const Case& entry : cases) {
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        const int32_t block = Function(writer, 3, "f", 0, 1);
        // Number 5 is not next to the block's 3, yet the variable takes the call directly, whereas
        // a function block in such a place would read a link variable.
        const int32_t variable = Variable(writer, entry.variableOrder, "v");
        writer.AddLine(FbdFunctionKind, block, 1, FbdVariableKind, variable, 1);
        writer.Save();
        ASSERT_TRUE(Parse(Path()));
        EXPECT_EQ(Statements(), entry.statements) << entry.variableOrder;
    }
}

TEST_F(FbdParserTest, OneOutputToThreeInputsIsAssignedOnceAndReadThrice) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t block = Function(writer, 1, "f", 0, 1);
    // The consumer at 2 is adjacent to the block, but as the output has more than one consumer the
    // call is not nested even there; otherwise f would run again for the others.
    for (int order = 2; order <= 4; ++order) {
        const int32_t consumer = Function(writer, order, "g", 1, 0);
        writer.AddLine(FbdFunctionKind, block, 1, FbdFunctionKind, consumer, 1);
    }
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    const std::string link = "(Identifier \"_#FBD_LINE#_Pump_table301_id1_out1_#FBD_LINE#_\")";
    const std::string read =
        " (FunctionCall results=[] arguments=[] (Identifier \"g\") (FunctionInputList " + link + "))";
    EXPECT_EQ(Statements(),
              "(StatementList (StatementList (AssignmentStatement " + link +
                  " (FunctionCall results=[] arguments=[] (Identifier \"f\") (FunctionInputList (Empty)))))" + read +
                  read + read + ")");
}

// A single state variable would be shared by the iterations, and a message fired in one would
// silence the next. The state is therefore an array with an element per iteration.
TEST_F(FbdParserTest, AMessageInALoopKeepsItsStatePerIteration) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t loop = writer.AddElement(FbdSequenceOpKind, 1, [](FbdRecord&) {});
    const int32_t array = writer.AddElement(
        FbdDataArrayKind, 0, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "i"); }, FbdSequenceOpKind, loop);
    // The values 4 and 9 differ from their positions, so the checks below can tell an index from a
    // value.
    writer.AddDataArrayValue(array, 1, 4);
    writer.AddDataArrayValue(array, 2, 9);
    const int32_t flag = writer.AddElement(
        FbdVariableKind, 1,
        [](FbdRecord& r) {
            r.SetText(FbdField::FBDVariableName, "flag");
            r.SetInt(FbdField::FBDValueType, 3);
        },
        FbdSequenceOpKind, loop);
    const int32_t message = writer.AddElement(
        FbdMessageKind, 2,
        [](FbdRecord& r) {
            // Message type 3 passes the variable name on as a string, and the dictionary and event
            // codes, not set here, are 0.
            r.SetInt(FbdField::FBDMessageType, 3);
            r.SetText(FbdField::FBDMessageVarName, "Насос");
        },
        FbdSequenceOpKind, loop);
    writer.AddLine(FbdVariableKind, flag, 1, FbdMessageKind, message, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    const std::string state = "_#FBD_LINE#_Pump_table306_id1_in1_#FBD_LINE#_";
    const std::string index = "_#FBD_LINE#_Pump_table306_id1_in1_index_#FBD_LINE#_";
    // The generated index runs over the positions 1 and 2, not over the values 4 and 9.
    EXPECT_NE(Statements().find("(ForParameter (ForParameterValueList (ForParameterValue single (IntegerConstant 1 "
                                "type=0)) (ForParameterValue single (IntegerConstant 2 type=0))) (Identifier \"" +
                                index + "\"))"),
              std::string::npos)
        << Statements();
    EXPECT_NE(Statements().find("(FunctionCall results=[] arguments=[] (Identifier \"message3\") (FunctionInputList "
                                "(IntegerConstant 0 type=0) (IntegerConstant 0 type=0) (StringConstant \"Насос\")))"),
              std::string::npos);
    // The search is for an element access, which shows that the state is never addressed here as a
    // plain variable.
    EXPECT_NE(Statements().find("(ArrayElement type=-1 (Identifier \"" + state + "\") (Identifier \"" + index + "\"))"),
              std::string::npos);
    // Two data array values give the state array two elements.
    EXPECT_EQ(Variables(), "(VariableDeclarationList (ArrayInfo type=303 (Identifier \"" + state +
                               "\") (IntegerConstant 2 type=0)))");
}

TEST_F(FbdParserTest, TextsParseWhateverErrorsCameBeforeAndTheirOwnSyntaxErrorsAreNotCounted) {
    // An error counted before the parse must not make a sound expression text look faulty, so
    // success cannot be judged by the context's total alone.
    context_.CountError();
    FbdSchemeWriter writer(Path(), 1);
    const int32_t expression = writer.AddElement(FbdExpressionKind, 1, [](FbdRecord& r) {
        r.SetText(FbdField::FBDText, "a");
        r.SetInt(FbdField::FBDValueType, 2);
    });
    const int32_t target = Variable(writer, 2, "t");
    writer.AddLine(FbdExpressionKind, expression, 1, FbdVariableKind, target, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    EXPECT_EQ(Statements(),
              "(StatementList (StatementList (AssignmentStatement (Identifier \"t\") (Identifier \"a\"))))");
    // Still the one error counted by hand above.
    EXPECT_EQ(context_.ErrorCount(), 1u);
    // A text that does not parse is told by null alone: neither the count nor the sink changes,
    // and the caller decides which error to report.
    EXPECT_EQ(FbdParser::ParseExpressionText("a +", false, factory_), nullptr);
    EXPECT_EQ(context_.ErrorCount(), 1u);
    EXPECT_TRUE(sink_.lines.empty());
}

// Rows of random bytes in every table the translator reads, with owners, pins and lines among a few numbers so
// that they meet: the file either translates or fails, and nothing else happens.
TEST_F(FbdParserTest, RandomRowsNeverBreakTheTranslation) {
    // A fixed seed gives the same rows on every run, so a failing round can be repeated by its
    // number.
    std::mt19937 random(11);
    const int32_t tables[] = {FbdFunctionKind,
                              FbdVariableKind,
                              FbdConstantKind,
                              FbdExitKind,
                              FbdMessageKind,
                              FbdProcedureCallKind,
                              FbdSequenceOpKind,
                              FbdDataArrayKind,
                              FbdVariableDAKind,
                              FbdConditionalOpKind,
                              FbdBlockOrderKind,
                              FbdConnectionKind,
                              FbdContactKind,
                              FbdDataArrayNumberKind,
                              FbdBreakKind,
                              FbdExpressionKind,
                              FbdDictionaryVariableKind,
                              FbdDictionaryConstantKind};
    // Returns 0 to limit - 1; limit must be above 0. Taking the remainder keeps the values the
    // same across standard libraries, which a distribution class does not promise.
    auto small = [&](int32_t limit) { return static_cast<int32_t>(random() % static_cast<uint32_t>(limit)); };
    int translated = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        factory_.Clear();
        // Only the valid scheme types 1 to 4, or the round would end before its rows are looked
        // at.
        FbdSchemeWriter writer(Path(), 1 + small(4));
        for (int row = 0; row < 30; ++row) {
            const int32_t kind = tables[small(std::size(tables))];
            writer.Add(kind, [&](FbdRecord& record) {
                // About three quarters of the bytes stay 0, so that texts tend to be short or
                // empty.
                std::vector<uint8_t> bytes(record.Bytes().size());
                for (uint8_t& byte : bytes)
                    byte = static_cast<uint8_t>(small(4) == 0 ? random() : 0);
                record = FbdRecord(record.Table(), bytes);
                for (const FbdFieldDefinition& field : record.Table().fields) {
                    // Text fields keep their random bytes, and the record number is not
                    // overwritten here.
                    if (field.type == FbdFieldType::Text || field.name == FbdField::RecordID)
                        continue;
                    // Fields naming a table get 0 half of the time and otherwise 301 to 325. The
                    // remaining fields that are not real numbers get -1 to 3, few enough for
                    // owners, pins and lines to hit existing records.
                    if (field.name.Text().ends_with("Table"))
                        record.SetInt(field.name, small(2) == 0 ? 0 : 301 + small(25));
                    else if (field.type != FbdFieldType::Float32)
                        record.SetInt(field.name, small(5) - 1);
                }
                // About one row in eight is commented out; more would leave too little to
                // translate.
                if (record.Table().FindField(FbdField::FBDComment) != nullptr)
                    record.SetBool(FbdField::FBDComment, small(8) == 0);
                // Half of the expression texts parse and half do not, so both ways through the
                // text parser are taken.
                if (record.Table().FindField(FbdField::FBDText) != nullptr && kind == FbdExpressionKind)
                    record.SetText(FbdField::FBDText, small(2) == 0 ? "a + 1" : "a +");
            });
        }
        writer.Save();
        sink_.lines.clear();
        translated += Parse(Path()) ? 1 : 0;
        // A translation reports one message at most, because it ends with its first fault.
        EXPECT_LE(sink_.lines.size(), 1u);
    }
    // Both outcomes occur, so the rows reach the translation of the elements.
    EXPECT_GT(translated, 0);
    // If this or the check above fails after a change to the tables or the generator, adjust the
    // odds used above rather than drop the check.
    EXPECT_LT(translated, 60);
}

} // namespace
} // namespace frontend

namespace frontend {
namespace {

// What the one case of the two that nests too deep is refused with.
std::vector<std::string> NestingRefusal() {
    // The complete contents of the sink for two cases: the one that passes adds no line, and the
    // refused one adds these two.
    return {"message: Не удается открыть файл $DIR/Pump.dfb",
            "message: Ошибка файла $DIR/Pump.dfb: блоки или вызовы вложены глубже " +
                std::to_string(FbdParser::MaxNesting) + " уровней"};
}

// A chain of blocks, each feeding the next executed after it, nests every call in the next one's arguments.
TEST_F(FbdParserTest, CallsChainedDeeperThanAUnitMayNestAreRefusedWithTheReason) {
    struct Case {
        int32_t blocks;
        bool parsed;
    };
    // A chain of n blocks has n - 1 lines, so MaxNesting + 1 blocks put MaxNesting calls inside
    // the outermost one. The second chain is far over the limit and must be refused without
    // running out of stack.
    const Case cases[] = {{FbdParser::MaxNesting + 1, true}, {100000, false}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.blocks);
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        int32_t previous = 0;
        for (int32_t order = 1; order <= entry.blocks; ++order) {
            // Consecutive numbers and a single consumer make the parser nest the calls instead of
            // using link variables. The first block has no input, as nothing feeds it.
            const int32_t block = Function(writer, order, "f", order == 1 ? 0 : 1, 1);
            // Record numbers start at 1, so 0 stands for no block yet.
            if (previous != 0)
                writer.AddLine(FbdFunctionKind, previous, 1, FbdFunctionKind, block, 1);
            previous = block;
        }
        writer.Save();
        EXPECT_EQ(Parse(Path()), entry.parsed);
    }
    EXPECT_EQ(sink_.lines, NestingRefusal());
}

// Each IF block lies in the THEN part of the one before; a variable beside it gives its condition.
TEST_F(FbdParserTest, BlocksNestedDeeperThanAUnitMayNestAreRefusedWithTheReason) {
    struct Case {
        int32_t blocks;
        bool parsed;
    };
    // MaxNesting - 1 nested IF blocks must still parse; 20000 are far beyond the limit.
    const Case cases[] = {{FbdParser::MaxNesting - 1, true}, {20000, false}};
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.blocks);
        factory_.Clear();
        FbdSchemeWriter writer(Path(), 1);
        int32_t owner = 0;
        for (int32_t level = 1; level <= entry.blocks; ++level) {
            // The outermost pair belongs to no element and gets owner table 0 and number 0.
            const int32_t ownerKind = owner == 0 ? 0 : FbdConditionalOpKind;
            // The condition shares the owner of its block and runs before it, at 1 against 2, so
            // its value is ready within the same body.
            const int32_t condition = writer.AddElement(
                FbdVariableKind, 1,
                [](FbdRecord& r) {
                    r.SetText(FbdField::FBDVariableName, "c");
                    r.SetInt(FbdField::FBDValueType, 3);
                },
                ownerKind, owner);
            const int32_t block = writer.AddElement(
                FbdConditionalOpKind, 2, [](FbdRecord&) {}, ownerKind, owner);
            // Without this line the block would fail with the error for an unconnected input
            // before the nesting is tested.
            writer.AddLine(FbdVariableKind, condition, 1, FbdConditionalOpKind, block, 1);
            // The next pair is placed inside this block.
            owner = block;
        }
        writer.Save();
        EXPECT_EQ(Parse(Path()), entry.parsed);
    }
    EXPECT_EQ(sink_.lines, NestingRefusal());
}

// Lines running in a circle read the previous cycle's values; blocks that contain each other belong to no unit
// body and are left out.
TEST_F(FbdParserTest, CirclesOfLinesAndOfOwnersEndTheTranslation) {
    FbdSchemeWriter writer(Path(), 1);
    const int32_t a = Function(writer, 1, "a", 1, 1);
    const int32_t b = Function(writer, 2, "b", 1, 1);
    // The line from a to b runs forward between adjacent numbers and nests the call of a in that
    // of b.
    writer.AddLine(FbdFunctionKind, a, 1, FbdFunctionKind, b, 1);
    // The line back from b to a is the feedback that breaks the circle: a reads the link variable
    // that b assigns at the end.
    writer.AddLine(FbdFunctionKind, b, 1, FbdFunctionKind, a, 1);
    const int32_t self = Function(writer, 3, "self", 1, 1);
    // A block feeding itself is a feedback too, as its input is read before its output exists.
    writer.AddLine(FbdFunctionKind, self, 1, FbdFunctionKind, self, 1);
    // Record 1 names record 2 as its owner before that exists; the next element becomes record 2
    // and names record 1.
    const int32_t first = writer.AddElement(
        FbdConditionalOpKind, 1, [](FbdRecord&) {}, FbdConditionalOpKind, 2);
    writer.AddElement(
        FbdConditionalOpKind, 1, [](FbdRecord&) {}, FbdConditionalOpKind, first);
    // This becomes record 3 and so is its own owner.
    writer.AddElement(
        FbdConditionalOpKind, 1, [](FbdRecord&) {}, FbdConditionalOpKind, 3);
    // A frame that owns itself; a search for the body outside it must not go round for ever.
    writer.AddElement(
        FbdBlockOrderKind, 1, [](FbdRecord&) {}, FbdBlockOrderKind, 1);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    const std::string fromB = "_#FBD_LINE#_Pump_table301_id" + std::to_string(b) + "_out1_#FBD_LINE#_";
    const std::string fromSelf = "_#FBD_LINE#_Pump_table301_id" + std::to_string(self) + "_out1_#FBD_LINE#_";
    // None of the elements in circles of owners appears, and their unwired inputs raise no error
    // either, as they are never translated.
    EXPECT_EQ(Statements(),
              "(StatementList (AssignmentStatement (Identifier \"" + fromB +
                  "\") (FunctionCall results=[] arguments=[] (Identifier \"b\") (FunctionInputList (FunctionCall "
                  "results=[] arguments=[] (Identifier \"a\") (FunctionInputList (Identifier \"" +
                  fromB + "\")))))) (AssignmentStatement (Identifier \"" + fromSelf +
                  "\") (FunctionCall results=[] arguments=[] (Identifier \"self\") (FunctionInputList (Identifier \"" +
                  fromSelf + "\")))))");
}

// Frames inside frames, each holding the one before: the element in the innermost reaches the unit body.
TEST_F(FbdParserTest, AnElementInFramesWithinFramesRunsInTheUnitBody) {
    constexpr int32_t Frames = 2000;
    FbdSchemeWriter writer(Path(), 1);
    std::vector<int32_t> frames;
    // The frames are first added without an owner, because the frame around each one is written
    // later and has no record number yet.
    for (int32_t i = 0; i < Frames; ++i)
        frames.push_back(writer.AddElement(FbdBlockOrderKind, 1, [](FbdRecord&) {}));
    // Rewrites the rows so that frame i lies in frame i + 1. The last frame is left out and stays
    // directly in the unit body.
    for (int32_t i = 0; i + 1 < Frames; ++i) {
        tablestore::TableStoreTable* table = writer.Store().OpenTable(SchemeGroup, FbdBlockOrderKind);
        // The whole row is read, changed in its two owner fields and written back, so the other
        // fields keep their values.
        std::vector<uint8_t> bytes(static_cast<std::size_t>(table->RecordSize()));
        table->ReadRow(frames[i], bytes);
        FbdRecord record(SchemeTable(FbdBlockOrderKind), bytes);
        record.SetInt(FbdField::FBDOwnerTable, FbdBlockOrderKind);
        record.SetInt(FbdField::FBDOwnerNumber, frames[i + 1]);
        table->SetTableRowData(frames[i], record.Bytes());
    }
    // The call lies in the first frame, the innermost, so its way to the unit body leads through
    // the whole chain of owners.
    writer.AddElement(
        FbdProcedureCallKind, 2, [](FbdRecord& r) { r.SetText(FbdField::FBDText, "inner"); }, FbdBlockOrderKind,
        frames[0]);
    writer.Save();
    ASSERT_TRUE(Parse(Path()));
    // The frames run at 1 and the call at 2, so it comes last, after their empty lists; checking
    // the end is enough to show that it reached the body.
    EXPECT_TRUE(Statements().ends_with("(StatementList) (ProcedureCall (Identifier \"inner\")))"));
}

} // namespace
} // namespace frontend
