/*
 * Runs two tree copiers, NodeVirtualConstructor and NodeDuplicator, over the same trees and
 * compares text dumps of copy and original. Both are visitors started through Accept, and two
 * wrapper functions give them one signature, so the parameterized tests run once for each. They
 * differ in who owns the result: one hands it to the caller, the other to a NodeRegistry. Where
 * they keep different analysis results, a table holds the expected dump for each.
 */
#include "compiler/frontend/NodeDuplicator.h"
#include "compiler/frontend/NodeVirtualConstructor.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/tests/SampleTree.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <unordered_set>

namespace frontend {
namespace {

using testing::DumpTree;
using testing::MakeSampleProject;
using testing::NodesInWalkOrder;
using testing::NumberPositions;

// Stands in for the parse's NodeFactory: keeps what it is handed.
class RecordingRegistry : public NodeRegistry {
public:
    // Takes ownership and returns the plain pointer. It stays valid as the vector grows, because
    // only the owning pointers move and not the nodes.
    Node* Register(std::unique_ptr<Node> node) override {
        nodes.push_back(std::move(node));
        return nodes.back().get();
    }

    std::vector<std::unique_ptr<Node>> nodes;
};

// Copies with either copier; the copy belongs to the caller in both cases.
using Copier = std::function<std::unique_ptr<Node>(Node&)>;

// Accept returns a plain pointer that nobody owns yet; Adopt turns it into an owning one.
std::unique_ptr<Node> CopyWithConstructor(Node& node) {
    NodeVirtualConstructor constructor;
    return Adopt(node.Accept(constructor));
}

// The registry must have received exactly the returned top node.
std::unique_ptr<Node> CopyWithDuplicator(Node& node) {
    RecordingRegistry registry;
    NodeDuplicator duplicator(registry);
    Node* copy = node.Accept(duplicator);
    // One entry for a whole tree means that the inner nodes went to their parents and were not
    // registered on their own.
    EXPECT_EQ(registry.nodes.size(), 1u);
    EXPECT_EQ(registry.nodes.front().get(), copy);
    // The registry dies with this function and would delete the copy, so ownership has to be moved
    // out first.
    return std::move(registry.nodes.front());
}

class NodeCopierTest : public ::testing::TestWithParam<Copier> {};

INSTANTIATE_TEST_SUITE_P(BothCopiers, NodeCopierTest, ::testing::Values(CopyWithConstructor, CopyWithDuplicator));

// Each node gets its own position beforehand, so a copier that forgets or mixes up positions shows
// in the dump.
TEST_P(NodeCopierTest, CopyIsEqualWithPositionsButLeavesOutAlgoblocks) {
    auto project = MakeSampleProject();
    NumberPositions(*project);
    // A copied block keeps the declaration lists it was made with and has the copied declarations spliced into
    // them: those two lists keep the position of a new node.
    for (Node* node : NodesInWalkOrder(*project)) {
        if (auto* block = NodeCast<StatementBlock>(node)) {
            block->constants->pos1 = block->constants->pos2 = 0;
            block->variables->pos1 = block->variables->pos2 = 0;
        }
    }
    std::string expected = DumpTree(project.get(), true);
    // Algoblocks are the last list in a project's dump, and the double parenthesis matches the
    // start of the list, not a later element. Cutting there and adding " ())" puts an empty list
    // in its place and closes the project.
    const size_t algoblocks = expected.rfind(" ((Algoblock");
    expected = expected.substr(0, algoblocks) + " ())";

    auto copy = GetParam()(*project);
    EXPECT_EQ(DumpTree(copy.get(), true), expected);
}

TEST_P(NodeCopierTest, CopySharesNoNodeWithTheOriginal) {
    auto project = MakeSampleProject();
    // Copying a project leaves algoblocks out, so with them the node counts of the two trees could
    // not agree.
    project->algoblocks.clear();
    const std::string original = DumpTree(project.get());
    auto copy = GetParam()(*project);

    const auto originalNodes = NodesInWalkOrder(*project);
    const std::unordered_set<Node*> originals(originalNodes.begin(), originalNodes.end());
    const auto copies = NodesInWalkOrder(*copy);
    EXPECT_EQ(copies.size(), originalNodes.size());
    EXPECT_TRUE(std::none_of(copies.begin(), copies.end(), [&](Node* node) { return originals.contains(node); }));

    // Changing the copy leaves the original as it was.
    auto& program = static_cast<Program&>(*static_cast<Project&>(*copy).programs.front());
    // Two kinds of change are tried: a value inside a node, and the removal of a whole list of
    // statements.
    static_cast<Identifier&>(*program.name).name = "changed";
    static_cast<StatementList&>(*static_cast<StatementBlock&>(*program.body).statements).ClearNodeList();
    EXPECT_EQ(DumpTree(project.get()), original);
    // Deleting the copy would take any shared node along and so spoil the second dump of the
    // original.
    copy.reset();
    EXPECT_EQ(DumpTree(project.get()), original);
}

// A single value gives the same node as both From and To. A copier that follows each of them
// separately would build two nodes and turn the value into a range.
TEST_P(NodeCopierTest, SingleValueCopiesItsOneNodeOnce) {
    ForParameterValue value(std::make_unique<Identifier>("N"));
    auto copy = GetParam()(value);
    auto& copied = static_cast<ForParameterValue&>(*copy);
    EXPECT_TRUE(copied.IsSingleValue());
    EXPECT_EQ(copied.From(), copied.To());
    EXPECT_NE(copied.From(), value.From());
    EXPECT_EQ(DumpTree(copy.get()), R"((ForParameterValue single (Identifier "N")))");
}

// An algoblock is copied like any other unit when asked for directly; it is left out only when the
// whole project is copied. The typeid check looks at the dynamic class, which must not degrade to
// a base class.
TEST_P(NodeCopierTest, UnitsKeepTheirClassAndSourceName) {
    auto project = MakeSampleProject();
    for (auto* units : {&project->programs, &project->procedures, &project->functions, &project->algoblocks}) {
        Node& unit = *units->front();
        auto copy = GetParam()(unit);
        EXPECT_EQ(DumpTree(copy.get()), DumpTree(&unit));
        EXPECT_EQ(typeid(*copy), typeid(unit));
    }
}

// What each copier keeps of the analysis results: the dump of the copy after both.
struct AnalysedCase {
    const char* what;
    // A maker and not a tree, because gtest needs copyable parameters and an owning pointer cannot
    // be copied.
    std::function<std::unique_ptr<Node>()> make;
    const char* byConstructor;
    const char* byDuplicator;
};

class AnalysedCopyTest : public ::testing::TestWithParam<AnalysedCase> {};

TEST_P(AnalysedCopyTest, KeepsOnlyTheCopiersOwnShareOfAnalysis) {
    const auto original = GetParam().make();
    // The temporary copy lives until the end of the full expression, so the plain pointer is valid
    // while the dump is made. The second copier then works on the same original.
    EXPECT_EQ(DumpTree(CopyWithConstructor(*original).get()), GetParam().byConstructor);
    EXPECT_EQ(DumpTree(CopyWithDuplicator(*original).get()), GetParam().byDuplicator);
}

std::unique_ptr<Node> NameNode(const char* name) {
    return std::make_unique<Identifier>(name);
}

// Sets the type while the concrete class is still known, then gives the node up as a plain Node.
template <class T> std::unique_ptr<Node> WithType(std::unique_ptr<T> node, int type) {
    node->dataType = type;
    return node;
}

// The copiers disagree in two rows. For the binary operator the constructor keeps type 313 and the
// duplicator resets it to 0; for the array element it is 306 against -1. The name generator uses
// the index because gtest test names cannot hold the spaces of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Copiers, AnalysedCopyTest,
    ::testing::Values(
        AnalysedCase{"binary operator",
                     [] {
                         return WithType(
                             std::make_unique<BinaryOperator>(OperatorCode::Plus, NameNode("a"), NameNode("b")), 313);
                     },
                     R"((BinaryOperator op=Plus type=313 (Identifier "a") (Identifier "b")))",
                     R"((BinaryOperator op=Plus type=0 (Identifier "a") (Identifier "b")))"},
        AnalysedCase{"unary operator",
                     [] { return WithType(std::make_unique<UnaryOperator>(OperatorCode::Not, NameNode("a")), 303); },
                     R"((UnaryOperator op=Not type=0 (Identifier "a")))",
                     R"((UnaryOperator op=Not type=0 (Identifier "a")))"},
        AnalysedCase{"array element",
                     [] { return WithType(std::make_unique<ArrayElement>(NameNode("arr"), NameNode("i")), 306); },
                     R"((ArrayElement type=306 (Identifier "arr") (Identifier "i")))",
                     R"((ArrayElement type=-1 (Identifier "arr") (Identifier "i")))"},
        AnalysedCase{"function call",
                     [] {
                         auto call =
                             std::make_unique<FunctionCall>(NameNode("F"), std::make_unique<FunctionInputList>());
                         // Filled in so that a copier carrying them over would show; both expected
                         // dumps have empty brackets.
                         call->resultTypes = {306, 313};
                         call->argumentTypes = {303};
                         return std::unique_ptr<Node>(std::move(call));
                     },
                     R"((FunctionCall results=[] arguments=[] (Identifier "F") (FunctionInputList)))",
                     R"((FunctionCall results=[] arguments=[] (Identifier "F") (FunctionInputList)))"},
        AnalysedCase{
            "attribute",
            [] {
                auto attribute = std::make_unique<TamoVariableAttribute>(
                    std::make_unique<TamoIndexedVariable>(SystemVariableKind::PTS, NameNode("i")), 4);
                // The original holds 11 here, while both copies must show vartype=0.
                attribute->attributeValueType = 11;
                return std::unique_ptr<Node>(std::move(attribute));
            },
            R"((TamoVariableAttribute attribute=4 vartype=0 (TamoIndexedVariable kind=PrefixPTS (Identifier "i"))))",
            R"((TamoVariableAttribute attribute=4 vartype=0 (TamoIndexedVariable kind=PrefixPTS (Identifier "i"))))"},
        AnalysedCase{"variable and typed constants",
                     [] {
                         // Types passed when a node is built, 307 and 314 here, survive in both
                         // copies, unlike those that analysis sets afterwards.
                         return std::unique_ptr<Node>(std::make_unique<AssignmentStatement>(
                             std::make_unique<Variable>(307, NameNode("v")),
                             std::make_unique<BinaryOperator>(OperatorCode::Minus,
                                                              std::make_unique<IntegerConstant>(-7, 307),
                                                              std::make_unique<RealConstant>(0.25, 314))));
                     },
                     R"((AssignmentStatement (Variable type=307 (Identifier "v")) (BinaryOperator op=Minus type=0 )"
                     R"((IntegerConstant -7 type=307) (RealConstant 0.25 type=314))))",
                     R"((AssignmentStatement (Variable type=307 (Identifier "v")) (BinaryOperator op=Minus type=0 )"
                     R"((IntegerConstant -7 type=307) (RealConstant 0.25 type=314))))"}),
    [](const ::testing::TestParamInfo<AnalysedCase>& info) { return "case" + std::to_string(info.index); });

TEST(NodeCopierTest, NullChildrenStayNullInTheCopy) {
    // The original lives on the stack and has only a name; the other three children are null and
    // must not be visited or replaced by empty nodes.
    Function function(NameNode("F"), nullptr, nullptr, nullptr);
    auto copy = CopyWithConstructor(function);
    EXPECT_EQ(DumpTree(copy.get()), R"((Function "" (Identifier "F") null null null))");
}

} // namespace
} // namespace frontend
