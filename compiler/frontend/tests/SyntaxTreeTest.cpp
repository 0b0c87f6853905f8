/*
 * Checks the syntax tree's nodes: their class tests, default values, type answers, list operations
 * and ownership of children. Small trees are built by hand or taken from MakeSampleProject, and
 * their shape is compared through the text of DumpTree. Ownership is watched with Tracked nodes,
 * which count themselves in an alive counter that must return to zero once their owner is gone.
 * The type answers of single-result operands are run from one table of factories, while
 * FunctionCall, which can have several results, has a test of its own.
 */
#include "compiler/frontend/SyntaxTree.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitorEmptyImpl.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/tests/SampleTree.h"
#include "compiler/frontend/tests/TrackedNode.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace frontend {
namespace {

using testing::DumpTree;

// Returns the base pointer, so the result fits wherever a constructor or list takes any node.
std::unique_ptr<Node> Name(const char* name) {
    return std::make_unique<Identifier>(name);
}

// Without a type the constant is typeless, and its value alone decides which types it answers to.
std::unique_ptr<IntegerConstant> Integer(int32_t value, int type = DataType::None) {
    return std::make_unique<IntegerConstant>(value, type);
}

using testing::Tracked;

// NodeCast tells a node's exact class: an operand, a constant and an operator each cast to their own class only, a
// null node to null, and the const form keeps the node const.
TEST(SyntaxTreeTest, NodeCastFindsExactlyTheNodesOwnClass) {
    // The nodes are held as Node pointers so that each cast starts from the base class and has to
    // find the real class itself.
    const std::unique_ptr<Node> name = Name("x");
    const std::unique_ptr<Node> constant = Integer(1);
    const std::unique_ptr<Node> sum = std::make_unique<BinaryOperator>(OperatorCode::Plus, Name("a"), Integer(2));
    EXPECT_EQ(NodeCast<Identifier>(name.get()), name.get());
    EXPECT_EQ(NodeCast<IntegerConstant>(name.get()), nullptr);
    EXPECT_EQ(NodeCast<IntegerConstant>(constant.get()), constant.get());
    EXPECT_EQ(NodeCast<RealConstant>(constant.get()), nullptr);
    EXPECT_EQ(NodeCast<BinaryOperator>(sum.get()), sum.get());
    EXPECT_EQ(NodeCast<UnaryOperator>(sum.get()), nullptr);
    EXPECT_EQ(NodeCast<BinaryOperator>(nullptr), nullptr);
    const Node* constNode = constant.get();
    const IntegerConstant* integer = NodeCast<const IntegerConstant>(constNode);
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->value, 1);
}

// Each node class answers a class number of its own, the same for every node of it: the sample project, which
// holds every class, maps numbers to classes one to one, so NodeCast tells every class from every other.
TEST(SyntaxTreeTest, EveryNodeClassAnswersAClassNumberOfItsOwn) {
    auto project = testing::MakeSampleProject();
    std::map<NodeClass, std::type_index> classByNumber;
    std::map<std::type_index, NodeClass> numberByClass;
    for (const Node* node : testing::NodesInWalkOrder(*project)) {
        const std::type_index type = typeid(*node);
        // emplace leaves an existing entry alone and returns it. The first node of a class
        // therefore compares with itself and later ones with what the first stored. A mismatch
        // here means that two classes share a number; on the next line it means that one class
        // gives two numbers.
        EXPECT_EQ(classByNumber.emplace(node->Class(), type).first->second, type);
        EXPECT_EQ(numberByClass.emplace(type, node->Class()).first->second, node->Class());
    }
// The class list expands to one +1 for each class, so the sum 0 +1 +1 ... is the number of listed
// classes. A class added to the list but not to the sample project makes this count differ, which
// keeps the sample complete for the other tests that walk it.
#define FRONTEND_COUNT_CLASS(Class) +1
    EXPECT_EQ(classByNumber.size(), 0 FRONTEND_NODE_CLASSES(FRONTEND_COUNT_CLASS));
#undef FRONTEND_COUNT_CLASS
    EXPECT_EQ(numberByClass.size(), classByNumber.size());
    const Node& program = *project->programs.front();
    EXPECT_NE(NodeCast<const Program>(&program), nullptr);
    EXPECT_EQ(NodeCast<const Procedure>(&program), nullptr);
    EXPECT_EQ(NodeCast<const Algoblock>(&program), nullptr);
}

// The accessors that stand for dynamic_cast to a base class answer as it does for every node of every class, a node
// of a class derived from Empty included.
TEST(SyntaxTreeTest, BaseClassAccessorsAnswerAsDynamicCast) {
    auto project = testing::MakeSampleProject();
    int alive = 0;
    // Tracked derives from Empty, so it shows that IsEmpty accepts derived classes, unlike
    // NodeCast, which wants the exact class. It needs a counter, though the count itself is not
    // checked here.
    const Tracked derivedEmpty(alive);
    // The null entry makes sure that each accessor answers null, or false for IsEmpty, as
    // dynamic_cast does.
    std::vector<const Node*> nodes = {&derivedEmpty, nullptr};
    for (const Node* node : testing::NodesInWalkOrder(*project)) {
        nodes.push_back(node);
    }
    for (const Node* node : nodes) {
        // typeid on a null pointer's target throws std::bad_typeid, so the null entry gets its
        // label separately.
        const std::string name = node != nullptr ? typeid(*node).name() : "null";
        EXPECT_EQ(VariableCast(node), dynamic_cast<const AbstractVariable*>(node)) << name;
        EXPECT_EQ(ConstantCast(node), dynamic_cast<const AbstractConstant*>(node)) << name;
        EXPECT_EQ(ProgramUnitCast(node), dynamic_cast<const ProgramUnit*>(node)) << name;
        EXPECT_EQ(FunctionCast(node), dynamic_cast<const Function*>(node)) << name;
        EXPECT_EQ(IsEmpty(node), dynamic_cast<const Empty*>(node) != nullptr) << name;
    }
    // A function has its own accessor and is not a ProgramUnit, so code that handles every unit of
    // a project must ask both. The pointer is not const here, which also covers that form of the
    // accessors.
    Node& unit = *project->functions.front();
    EXPECT_EQ(FunctionCast(&unit), &unit);
    EXPECT_EQ(ProgramUnitCast(&unit), nullptr);
}

// Fixes both the sample's content and the order in which children are written. The raw strings
// join into a single line, so the blank at the end of a piece is part of the text. The project's
// four groups are programs, procedures, functions and algoblocks. Empty fills a place with nothing
// in it, such as the initial value of b. Changing the sample project means changing this text too.
TEST(SyntaxTreeTest, SampleProjectHoldsEveryNodeClassInMemberOrder) {
    auto project = testing::MakeSampleProject();
    EXPECT_EQ(
        DumpTree(project.get()),
        R"((Project ((Program "p.lg" (Identifier "P") (StatementBlock (ConstantDeclarationList (ConstantInfo type=306 )"
        R"((Identifier "C") (UnaryOperator op=Minus type=0 (IntegerConstant 5 type=0)))) (VariableDeclarationList )"
        R"((VariableInfo type=313 (Identifier "x") (RealConstant 1.5 type=0)) (VariableInfo type=303 (Identifier "b") )"
        R"((Empty)) (ArrayInfo type=306 (Identifier "arr") (IntegerConstant 10 type=0))) (StatementList )"
        R"((AssignmentStatement (Identifier "x") (BinaryOperator op=Plus type=0 (Identifier "x") (RealConstant 2 type=0))) )"
        R"((AssignmentStatement (FunctionReturnList (Identifier "a") (Empty)) (FunctionCall results=[] arguments=[] )"
        R"((Identifier "F") (FunctionInputList (Identifier "x") (Empty) (StringConstant "текст")))) (IfStatement )"
        R"((BinaryOperator op=Less type=0 (ArrayElement type=-1 (Identifier "arr") (IntegerConstant 1 type=0)) )"
        R"((TamoVariable kind=PrefixVA 12)) (StatementList (ProcedureCall (Identifier "Q"))) (StatementList )"
        R"((ReturnStatement))) (ForStatement (ForParameterList (ForParameter (ForParameterValueList (ForParameterValue )"
        R"((IntegerConstant 1 type=0) (IntegerConstant 3 type=0)) (ForParameterValue single (Identifier "N"))) )"
        R"((Identifier "i"))) (StatementList (BreakStatement) (AssignmentStatement (TamoVariableAttribute attribute=3 )"
        R"(vartype=0 (TamoIndexedVariable kind=PrefixPTS (Identifier "i"))) (ForParameterVariable (Identifier "i"))))) )"
        R"((TimerStatement switch=TimerOn (TamoVariable kind=PrefixTS 1)) (AssignmentStatement (Variable type=306 )"
        R"((Identifier "v")) (IntegerConstant 1 type=0)))))) ((Procedure "" (Identifier "Q") (StatementBlock )"
        R"((ConstantDeclarationList) (VariableDeclarationList) (StatementList)))) ((Function "" (Identifier "F") )"
        R"((VariableDeclarationList (VariableInfo type=306 (Identifier "x") (Empty))) (VariableDeclarationList )"
        R"((VariableInfo type=306 (Identifier "a") (Empty))) (StatementBlock (ConstantDeclarationList) )"
        R"((VariableDeclarationList) (StatementList)))) ((Algoblock "" (Identifier "A") (VariableDeclarationList )"
        R"((VariableInfo type=306 (Identifier "u") (Empty))) (VariableDeclarationList (VariableInfo type=306 )"
        R"((Identifier "y") (Empty))) (StatementBlock (ConstantDeclarationList) (VariableDeclarationList) )"
        R"((StatementList))))))");
}

// The defaults differ by class: operators start with data type 0, an array element with -1, and an
// attribute with value type 0. Both 0 and -1 mean "not analysed", so a check for one of them does
// not cover the other.
TEST(SyntaxTreeTest, ConstructorsStartAtPositionZeroWithTheDocumentedDefaults) {
    BinaryOperator binary(OperatorCode::Plus, Name("a"), Name("b"));
    UnaryOperator unary(OperatorCode::Not, Name("a"));
    ArrayElement element(Name("arr"), Integer(1));
    TamoVariableAttribute attribute(std::make_unique<TamoVariable>(SystemVariableKind::VA, 1), 7);
    FunctionCall call(Name("F"), std::make_unique<FunctionInputList>());
    StatementBlock block;

    // The list is typed as base pointers because the six nodes have different classes and could
    // not share a deduced element type.
    for (const Node* node : std::initializer_list<const Node*>{&binary, &unary, &element, &attribute, &call, &block}) {
        EXPECT_EQ(node->pos1, 0);
        EXPECT_EQ(node->pos2, 0);
    }
    EXPECT_EQ(binary.dataType, DataType::None);
    EXPECT_EQ(unary.dataType, DataType::None);
    EXPECT_EQ(element.dataType, -1);
    EXPECT_EQ(attribute.attributeValueType, 0);
    EXPECT_TRUE(call.resultTypes.empty());
    EXPECT_TRUE(call.argumentTypes.empty());
    // A new block already owns three empty lists rather than null pointers, which lets
    // declarations be added without creating a list first.
    EXPECT_EQ(DumpTree(&block), "(StatementBlock (ConstantDeclarationList) (VariableDeclarationList) (StatementList))");
}

// The recorder overrides two visits only, so a node that called the visit of another class would
// leave the text unchanged. Using one recorder for both nodes shows this: after the algoblock, the
// text must change to Function. The null children do not matter, since Accept only hands over the
// node itself and returns what the visit returned.
TEST(SyntaxTreeTest, AcceptCallsTheVisitOfTheNodesOwnClass) {
    struct Recorder : NodeVisitorEmptyImpl {
        std::string visited;
        Node* VisitFunction(Function* node) override {
            visited = "Function";
            return node;
        }
        Node* VisitAlgoblock(Algoblock* node) override {
            visited = "Algoblock";
            return node;
        }
    } recorder;
    Algoblock algoblock(Name("A"), nullptr, nullptr, nullptr);
    EXPECT_EQ(algoblock.Accept(recorder), &algoblock);
    EXPECT_EQ(recorder.visited, "Algoblock");
    Function function(Name("F"), nullptr, nullptr, nullptr);
    function.Accept(recorder);
    EXPECT_EQ(recorder.visited, "Function");
}

struct TypeCase {
    // Goes into the failure trace. The test names use the index instead, because GoogleTest does
    // not allow the blanks and signs found in these texts.
    const char* what;
    // A factory rather than a node: test parameters have to be copyable, which a unique_ptr is
    // not, and each run gets a fresh operand.
    std::function<std::unique_ptr<AbstractOperand>()> make;
    // The complete list of accepted codes; a code left out must be answered with false.
    std::vector<int> trueFor;
};

class IsTypeTest : public ::testing::TestWithParam<TypeCase> {};

// Every type code, with the two codes that stand for "not analysed".
const std::vector<int> AllTypes = {-1, 0, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 311, 312, 313, 314};

// Result numbers start at 1, and an operand of this table has exactly one result. HasType with 1
// must therefore agree with IsType, and 0 and 2 must fail for every code, even for 0 and -1.
// FunctionCall answers differently outside its results and is not in this table.
TEST_P(IsTypeTest, AnswersTrueExactlyForTheListedTypes) {
    SCOPED_TRACE(GetParam().what);
    const auto operand = GetParam().make();
    for (int type : AllTypes) {
        const bool expected =
            std::find(GetParam().trueFor.begin(), GetParam().trueFor.end(), type) != GetParam().trueFor.end();
        EXPECT_EQ(operand->IsType(type), expected) << "type " << type;
        EXPECT_EQ(operand->HasType(type, 1), expected) << "type " << type;
        EXPECT_FALSE(operand->HasType(type, 0)) << "type " << type;
        EXPECT_FALSE(operand->HasType(type, 2)) << "type " << type;
    }
    EXPECT_EQ(operand->ResultCount(), 1);
}

// dataType is set while the concrete class is still known, since it is reached through T; only
// then is the node handed on as an operand. It stands in for the analysis that would fill in the
// type.
template <class T> std::unique_ptr<AbstractOperand> Typed(std::unique_ptr<T> node, int type) {
    node->dataType = type;
    return node;
}

// The constructor leaves the value type at 0, which matches no type code, so it is set afterwards.
// The values are VARIANT type codes: VT_I2 answers to 306, VT_UI1 to 309 and VT_I4 to 311. VT_R8
// answers to nothing, although VT_R4 answers to 313.
std::unique_ptr<AbstractOperand> Attribute(int vartype) {
    auto attribute =
        std::make_unique<TamoVariableAttribute>(std::make_unique<TamoVariable>(SystemVariableKind::VA, 1), 2);
    attribute->attributeValueType = vartype;
    return attribute;
}

// A typeless real answers to 313 if it is zero or its size lies within the normal 32-bit range,
// and to 314 likewise for 64 bits. So 1.5 fits both, 1e39 and 1e-40 fit only 314, and 1e-310,
// infinity and NaN fit neither.
std::unique_ptr<AbstractOperand> Real(double value, int type = DataType::None) {
    return std::make_unique<RealConstant>(value, type);
}

// A typeless integer answers to each type of 303 and 305 to 308 that can hold it. 303 takes only 0
// and 1, 305 takes -128 to 127, and 306 takes -32768 to 32767. So 127 still fits 305, 128 starts
// at 306, and 40000 leaves 307 and 308. The cases sit on both sides of each limit. A constant with
// a type answers to that type alone, even when its value would fit others. System variables get
// their type from the kind, 290 to 300, and an unknown kind matches nothing.
INSTANTIATE_TEST_SUITE_P(
    SyntaxTreeTest, IsTypeTest,
    ::testing::Values(
        TypeCase{"typeless 0", [] { return Integer(0); }, {303, 305, 306, 307, 308}},
        TypeCase{"typeless 1", [] { return Integer(1); }, {303, 305, 306, 307, 308}},
        TypeCase{"typeless 2", [] { return Integer(2); }, {305, 306, 307, 308}},
        TypeCase{"typeless -1", [] { return Integer(-1); }, {305, 306, 307, 308}},
        TypeCase{"typeless 127", [] { return Integer(127); }, {305, 306, 307, 308}},
        TypeCase{"typeless -128", [] { return Integer(-128); }, {305, 306, 307, 308}},
        TypeCase{"typeless 128", [] { return Integer(128); }, {306, 307, 308}},
        TypeCase{"typeless -129", [] { return Integer(-129); }, {306, 307, 308}},
        TypeCase{"typeless 32767", [] { return Integer(32767); }, {306, 307, 308}},
        TypeCase{"typeless -32768", [] { return Integer(-32768); }, {306, 307, 308}},
        TypeCase{"typeless 40000", [] { return Integer(40000); }, {307, 308}},
        TypeCase{"typeless -32769", [] { return Integer(-32769); }, {307, 308}},
        TypeCase{"typeless int32 minimum", [] { return Integer(INT32_MIN); }, {307, 308}},
        TypeCase{"typed 306 that fits 307", [] { return Integer(1, 306); }, {306}},
        TypeCase{"typed 303", [] { return Integer(1, 303); }, {303}},
        TypeCase{"typeless 0.0", [] { return Real(0.0); }, {313, 314}},
        TypeCase{"typeless -0.0", [] { return Real(-0.0); }, {313, 314}},
        TypeCase{"typeless 1.5", [] { return Real(1.5); }, {313, 314}},
        TypeCase{"typeless -1e38", [] { return Real(-1e38); }, {313, 314}},
        TypeCase{"typeless 1e-40", [] { return Real(1e-40); }, {314}},
        TypeCase{"typeless 1e39", [] { return Real(1e39); }, {314}},
        TypeCase{"typeless 32-bit smallest normal", [] { return Real(1.17549435e-38); }, {313, 314}},
        TypeCase{"typeless 32-bit largest", [] { return Real(3.40282347e38); }, {313, 314}},
        TypeCase{"typeless below 64-bit normals", [] { return Real(1e-310); }, {}},
        TypeCase{"typeless infinity", [] { return Real(HUGE_VAL); }, {}},
        TypeCase{"typeless not a number", [] { return Real(std::nan("")); }, {}},
        TypeCase{"typed 314 real", [] { return Real(1.5, 314); }, {314}},
        TypeCase{"string", [] { return std::make_unique<StringConstant>("s"); }, {304}},
        TypeCase{"loop variable", [] { return std::make_unique<ForParameterVariable>(Name("i")); }, {306}},
        TypeCase{"binary operator before analysis",
                 [] { return std::make_unique<BinaryOperator>(OperatorCode::Plus, Name("a"), Name("b")); },
                 {0}},
        TypeCase{"binary operator of 313",
                 [] { return Typed(std::make_unique<BinaryOperator>(OperatorCode::Plus, Name("a"), Name("b")), 313); },
                 {313}},
        TypeCase{"unary operator of 303",
                 [] { return Typed(std::make_unique<UnaryOperator>(OperatorCode::Not, Name("a")), 303); },
                 {303}},
        TypeCase{"variable of 307", [] { return std::make_unique<Variable>(307, Name("v")); }, {307}},
        TypeCase{"array element before analysis",
                 [] { return std::make_unique<ArrayElement>(Name("arr"), Integer(1)); },
                 {-1}},
        TypeCase{"array element of 304",
                 [] { return Typed(std::make_unique<ArrayElement>(Name("arr"), Integer(1)), 304); },
                 {304}},
        TypeCase{"ВА", [] { return std::make_unique<TamoVariable>(290, 1); }, {313}},
        TypeCase{"АВ", [] { return std::make_unique<TamoVariable>(291, 1); }, {313}},
        TypeCase{"РВ", [] { return std::make_unique<TamoVariable>(292, 1); }, {313}},
        TypeCase{"ВД", [] { return std::make_unique<TamoVariable>(293, 1); }, {303}},
        TypeCase{"ДВ", [] { return std::make_unique<TamoVariable>(294, 1); }, {303}},
        TypeCase{"ПВ", [] { return std::make_unique<TamoVariable>(295, 1); }, {313}},
        TypeCase{"ПЦ", [] { return std::make_unique<TamoVariable>(296, 1); }, {306}},
        TypeCase{"ПЛ", [] { return std::make_unique<TamoVariable>(297, 1); }, {303}},
        TypeCase{"ТС", [] { return std::make_unique<TamoVariable>(298, 1); }, {313}},
        TypeCase{"ТМ", [] { return std::make_unique<TamoVariable>(299, 1); }, {313}},
        TypeCase{"ТЧ", [] { return std::make_unique<TamoVariable>(300, 1); }, {313}},
        TypeCase{"no kind", [] { return std::make_unique<TamoVariable>(301, 1); }, {}},
        TypeCase{"indexed ПЛ", [] { return std::make_unique<TamoIndexedVariable>(297, Name("i")); }, {303}},
        TypeCase{"indexed ПЦ", [] { return std::make_unique<TamoIndexedVariable>(296, Name("i")); }, {306}},
        TypeCase{"attribute before analysis", [] { return Attribute(0); }, {}},
        TypeCase{"attribute VT_BOOL", [] { return Attribute(11); }, {303}},
        TypeCase{"attribute VT_BSTR", [] { return Attribute(8); }, {304}},
        TypeCase{"attribute VT_I2", [] { return Attribute(2); }, {306}},
        TypeCase{"attribute VT_UI1", [] { return Attribute(17); }, {309}},
        TypeCase{"attribute VT_I4", [] { return Attribute(3); }, {311}},
        TypeCase{"attribute VT_R4", [] { return Attribute(4); }, {313}},
        TypeCase{"attribute VT_R8", [] { return Attribute(5); }, {}}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return "case" + std::to_string(info.index); });

// Before analysis a call has no results, and a result that does not exist has type 0. That is why
// IsType(0) is true here, while an ordinary operand answers false for any result number it lacks.
TEST(SyntaxTreeTest, FunctionCallComparesWithItsResultTypesAndZeroOutsideThem) {
    FunctionCall call(Name("F"), std::make_unique<FunctionInputList>());
    EXPECT_EQ(call.ResultCount(), 0);
    EXPECT_TRUE(call.IsType(0));
    EXPECT_FALSE(call.IsType(306));

    call.resultTypes = {306, 313};
    call.argumentTypes = {303};
    EXPECT_EQ(call.ResultCount(), 2);
    EXPECT_EQ(call.ArgumentTypeCount(), 1);
    // IsType looks at the first result only; 313 is the second one and is found through HasType
    // with number 2.
    EXPECT_TRUE(call.IsType(306));
    EXPECT_FALSE(call.IsType(313));
    EXPECT_TRUE(call.HasType(313, 2));
    // Numbers below 1 and above the count, up to the largest int, must give type 0 instead of
    // reading outside the lists.
    for (int index : {0, -1, 3, INT32_MAX}) {
        EXPECT_TRUE(call.HasType(0, index)) << index;
        EXPECT_FALSE(call.HasType(306, index)) << index;
        EXPECT_EQ(call.ResultType(index), 0) << index;
        EXPECT_EQ(call.ArgumentType(index), 0) << index;
    }
    EXPECT_EQ(call.ResultType(2), 313);
    EXPECT_EQ(call.ArgumentType(1), 303);

    // SetArgumentType replaces an existing entry and never adds one, so with a single argument
    // only number 1 succeeds and a refused call leaves the list as it was.
    EXPECT_TRUE(call.SetArgumentType(1, 307));
    EXPECT_EQ(call.argumentTypes, std::vector<int>{307});
    EXPECT_FALSE(call.SetArgumentType(0, 307));
    EXPECT_FALSE(call.SetArgumentType(2, 307));
    EXPECT_EQ(call.argumentTypes, std::vector<int>{307});
}

// An entry counts its two ends and all between them, whichever end is larger: 1 to 10 gives 10,
// the single 15 gives 1, and 20 down to 18 gives 3, together 14.
TEST(SyntaxTreeTest, ValueCountAddsEveryIntegerEntryInEitherDirection) {
    auto values = std::make_unique<ForParameterValueList>();
    values->AppendToNodeList(std::make_unique<ForParameterValue>(Integer(1), Integer(10)));
    values->AppendToNodeList(std::make_unique<ForParameterValue>(Integer(15)));
    values->AppendToNodeList(std::make_unique<ForParameterValue>(Integer(20), Integer(18)));
    // Entries with a name in either end count nothing.
    values->AppendToNodeList(std::make_unique<ForParameterValue>(Name("N")));
    // One integer end is not enough, because the length of the range is unknown until N has a
    // value.
    values->AppendToNodeList(std::make_unique<ForParameterValue>(Integer(1), Name("N")));
    ForParameter parameter(Name("i"), std::move(values));
    EXPECT_EQ(parameter.ValueCount(), 14);

    auto wide = std::make_unique<ForParameterValueList>();
    // The full 32-bit range holds 2 to the power of 32 values, so both the subtraction and the
    // total need 64 bits.
    wide->AppendToNodeList(std::make_unique<ForParameterValue>(Integer(INT32_MIN), Integer(INT32_MAX)));
    EXPECT_EQ(ForParameter(Name("i"), std::move(wide)).ValueCount(), int64_t{1} << 32);

    // The values child may be any node or null; unless it is a ForParameterValueList there is
    // nothing to count.
    EXPECT_EQ(ForParameter(Name("i"), std::make_unique<StatementList>()).ValueCount(), 0);
    EXPECT_EQ(ForParameter(Name("i"), nullptr).ValueCount(), 0);
}

// Both ends point to the same node, so the destructor must recognise this and delete it once. The
// inner block ends the value's life before the counter is read for the last time.
TEST(SyntaxTreeTest, SingleValueHoldsOneNodeInBothEndsAndDeletesItOnce) {
    int alive = 0;
    {
        ForParameterValue value(std::make_unique<Tracked>(alive));
        EXPECT_TRUE(value.IsSingleValue());
        EXPECT_EQ(value.From(), value.To());
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0);
}

// Setting one end splits the shared node: the old node stays at the other end and is not deleted.
// A single 5 thus becomes 5 to 9 through SetTo, or 1 to 5 through SetFrom.
TEST(SyntaxTreeTest, ReplacingOneEndOfASingleValueMakesARangeThatKeepsTheOldNode) {
    ForParameterValue value(Integer(5));
    Node* old = value.From();
    value.SetTo(Integer(9));
    EXPECT_FALSE(value.IsSingleValue());
    // Compares addresses, so a copy of the old constant in its place would fail.
    EXPECT_EQ(value.From(), old);
    EXPECT_EQ(DumpTree(&value), "(ForParameterValue (IntegerConstant 5 type=0) (IntegerConstant 9 type=0))");

    ForParameterValue other(Integer(5));
    other.SetFrom(Integer(1));
    EXPECT_EQ(DumpTree(&other), "(ForParameterValue (IntegerConstant 1 type=0) (IntegerConstant 5 type=0))");
    // Goes the other way: both ends of the range 1 to 5 give way to the one new node.
    other.SetSingleValue(Integer(7));
    EXPECT_EQ(DumpTree(&other), "(ForParameterValue single (IntegerConstant 7 type=0))");
}

// Null is refused with false and leaves the list unchanged, so a caller can pass on a missing node
// without a check. Splicing moves the elements to the end in their order; the list they came from
// does not appear as an element.
TEST(SyntaxTreeTest, ListsAppendInOrderIgnoreNullAndSplice) {
    int alive = 0;
    auto constants = std::make_unique<ConstantDeclarationList>();
    EXPECT_TRUE(constants->AppendToNodeList(Name("a")));
    EXPECT_FALSE(constants->AppendToNodeList(nullptr));
    auto more = std::make_unique<ConstantDeclarationList>();
    more->AppendToNodeList(Name("b"));
    more->AppendToNodeList(std::make_unique<Tracked>(alive));
    EXPECT_TRUE(constants->SpliceNodeList(std::move(more)));
    EXPECT_FALSE(constants->SpliceNodeList(nullptr));
    EXPECT_EQ(DumpTree(constants.get()), R"((ConstantDeclarationList (Identifier "a") (Identifier "b") (Empty)))");
    // Still one after the splice: the node was moved, neither deleted along with its old list nor
    // copied.
    EXPECT_EQ(alive, 1);

    constants->ClearNodeList();
    EXPECT_TRUE(constants->elements.empty());
    EXPECT_EQ(alive, 0);

    VariableDeclarationList variables;
    auto other = std::make_unique<VariableDeclarationList>();
    other->AppendToNodeList(Name("v"));
    EXPECT_TRUE(variables.SpliceNodeList(std::move(other)));
    EXPECT_EQ(DumpTree(&variables), R"((VariableDeclarationList (Identifier "v")))");
}

// The block takes ownership even when it refuses a list. The wrong list is deleted with its
// elements, so alive is zero right after the failed call and the caller has nothing left to
// release.
TEST(SyntaxTreeTest, BlockTakesOnlyDeclarationListsOfTheRightClass) {
    int alive = 0;
    StatementBlock block;
    auto variables = std::make_unique<VariableDeclarationList>();
    variables->AppendToNodeList(std::make_unique<Tracked>(alive));
    EXPECT_FALSE(block.AddConstants(std::move(variables)));
    EXPECT_EQ(alive, 0);
    EXPECT_FALSE(block.AddConstants(nullptr));
    EXPECT_FALSE(block.AddVariables(std::make_unique<ConstantDeclarationList>()));
    EXPECT_EQ(DumpTree(&block), "(StatementBlock (ConstantDeclarationList) (VariableDeclarationList) (StatementList))");

    // Repeated declaration sections are merged into the block's one list in the order they were
    // added, giving a and then b.
    for (const char* name : {"a", "b"}) {
        auto constants = std::make_unique<ConstantDeclarationList>();
        constants->AppendToNodeList(Name(name));
        EXPECT_TRUE(block.AddConstants(std::move(constants)));
    }
    auto declared = std::make_unique<VariableDeclarationList>();
    declared->AppendToNodeList(Name("v"));
    EXPECT_TRUE(block.AddVariables(std::move(declared)));
    // Unlike the declarations, the statements may be a node of any class, and it replaces the
    // empty list the block began with.
    block.SetStatements(Name("any node"));
    EXPECT_EQ(DumpTree(&block), R"((StatementBlock (ConstantDeclarationList (Identifier "a") (Identifier "b")) )"
                                R"((VariableDeclarationList (Identifier "v")) (Identifier "any node")))");
}

// Null units leave no gap in the lists, so code that walks a project's units need not expect null
// there.
TEST(SyntaxTreeTest, ProjectIgnoresNullUnitsAndClearDeletesEveryUnit) {
    int alive = 0;
    Project project;
    project.AddProgram(nullptr);
    project.AddProcedure(nullptr);
    project.AddFunction(nullptr);
    project.AddAlgoblock(nullptr);
    EXPECT_EQ(DumpTree(&project), "(Project () () () ())");

    project.AddProgram(std::make_unique<Tracked>(alive));
    project.AddProcedure(std::make_unique<Tracked>(alive));
    project.AddFunction(std::make_unique<Tracked>(alive));
    project.AddAlgoblock(std::make_unique<Tracked>(alive));
    // A second algoblock shows that adding appends rather than replaces, which makes five living
    // nodes from four kinds of unit.
    project.AddAlgoblock(std::make_unique<Tracked>(alive));
    EXPECT_EQ(DumpTree(&project), "(Project ((Empty)) ((Empty)) ((Empty)) ((Empty) (Empty)))");
    EXPECT_EQ(alive, 5);
    project.Clear();
    EXPECT_EQ(alive, 0);
    // Clear leaves the project itself usable, with its four lists empty as in a new one.
    EXPECT_EQ(DumpTree(&project), "(Project () () () ())");
}

// Children may be null, as in trees that are only partly built, so destructors must skip them. The
// if statement is deleted by reset, the other two nodes at the end of the test. DumpTree writes
// null for such a child, which sets it apart from an Empty node.
TEST(SyntaxTreeTest, NodesSkipNullChildrenWhenDeleted) {
    auto tree = std::make_unique<IfStatement>(nullptr, nullptr, std::make_unique<StatementList>());
    tree.reset();
    Function function(nullptr, nullptr, nullptr, nullptr);
    ForParameterValue value(nullptr, nullptr);
    EXPECT_EQ(DumpTree(&function), R"((Function "" null null null null))");
}

TEST(SyntaxTreeTest, DeletingAHugeTreeDoesNotExhaustTheStack) {
    // Far deeper than the stack could follow by recursion: one operator chain and one long list.
    constexpr int Depth = 1'000'000;
    std::unique_ptr<Node> chain = Name("x");
    // Each turn makes the old chain the left child of a new operator, so the tree grows one level
    // deeper per turn, to a million levels.
    for (int i = 0; i < Depth; ++i) {
        chain = std::make_unique<BinaryOperator>(OperatorCode::Plus, std::move(chain), Integer(i));
    }
    auto statements = std::make_unique<StatementList>();
    // This list is the opposite shape, a million short subtrees side by side, so deletion is also
    // tried on width.
    for (int i = 0; i < Depth; ++i) {
        statements->AppendToNodeList(std::make_unique<AssignmentStatement>(Name("x"), Integer(i)));
    }
    // Hanging the chain under the last statement lets one deletion of the project pass through
    // both shapes.
    statements->AppendToNodeList(std::make_unique<AssignmentStatement>(Name("x"), std::move(chain)));
    auto project = std::make_unique<Project>();
    auto block = std::make_unique<StatementBlock>();
    block->SetStatements(std::move(statements));
    project->AddProgram(std::make_unique<Program>(Name("P"), std::move(block)));
    // The deletion is the real test: one that recursed a level per node would overflow the stack
    // and end the process, so reaching the next line is the result.
    project.reset();
    SUCCEED();
}

} // namespace
} // namespace frontend
