/*
 * Pins down the contract between syntax tree nodes and their visitors: the order of the default
 * walk, and what happens to the node a visit method returns. The walk stores that result in the
 * parent's slot, so a visit can keep its node, swap it for another or empty the slot with null. A
 * visit that gives up its node first takes ownership through Adopt, then releases the replacement
 * to the walk. Most checks compare text dumps of the same sample tree, while WalkRecorder lists
 * the nodes reached. The null and empty visitor bases are checked for answering without
 * descending.
 */
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/NodeVisitorEmptyImpl.h"
#include "compiler/frontend/NodeVisitorNullImpl.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/tests/SampleTree.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <functional>
#include <gtest/gtest.h>
#include <string_view>

namespace frontend {
namespace {

using testing::DumpTree;
using testing::MakeSampleProject;

// Records every node the default walk reaches, in order, as its class (and an identifier's name).
class WalkRecorder : public NodeVisitorDefaultImpl {
public:
// Expands to one override for each class in the node list. Recording comes before the base call,
// so a parent is listed ahead of its children.
#define FRONTEND_RECORD_VISIT(Class)                                                                                   \
    Node* Visit##Class(Class* node) override {                                                                         \
        Record(#Class, node);                                                                                          \
        return NodeVisitorDefaultImpl::Visit##Class(node);                                                             \
    }
    FRONTEND_NODE_CLASSES(FRONTEND_RECORD_VISIT)
#undef FRONTEND_RECORD_VISIT

    std::vector<std::string> visits;
    // Borrowed pointers, parallel to visits. They stay usable only while the recorded tree is
    // alive and its nodes are not replaced.
    std::vector<Node*> nodes;

private:
    // An identifier is listed with its name, as in "Identifier:x"; for other classes NodeCast
    // gives null and the bare class name is used.
    void Record(const std::string& name, Node* node) {
        const auto* identifier = NodeCast<Identifier>(node);
        visits.push_back(identifier ? name + ":" + identifier->name : name);
        nodes.push_back(node);
    }
};

TEST(NodeVisitorTest, DefaultWalkVisitsChildrenInTheDocumentedOrder) {
    auto project = MakeSampleProject();
    WalkRecorder recorder;
    EXPECT_EQ(project->Accept(recorder), project.get());
    // The whole list is compared, so an extra, missing or swapped visit fails. The single FOR
    // value N is listed once although it serves as both ends. The algoblock appears as "Algoblock"
    // and then "Function", because its default visit goes on to VisitFunction and the recorder
    // overrides both.
    const std::vector<std::string> expected = {
        "Project", "Program", "Identifier:P", "StatementBlock",
        // constants, variables, statements
        "ConstantDeclarationList", "ConstantInfo", "Identifier:C", "UnaryOperator", "IntegerConstant",
        "VariableDeclarationList", "VariableInfo", "Identifier:x", "RealConstant", "VariableInfo", "Identifier:b",
        "Empty", "ArrayInfo", "Identifier:arr", "IntegerConstant", "StatementList",
        // x = x + 2.0
        "AssignmentStatement", "Identifier:x", "BinaryOperator", "Identifier:x", "RealConstant",
        // (a, ) = F(x, , "текст")
        "AssignmentStatement", "FunctionReturnList", "Identifier:a", "Empty", "FunctionCall", "Identifier:F",
        "FunctionInputList", "Identifier:x", "Empty", "StringConstant",
        // if: condition, then, else
        "IfStatement", "BinaryOperator", "ArrayElement", "Identifier:arr", "IntegerConstant", "TamoVariable",
        "StatementList", "ProcedureCall", "Identifier:Q", "StatementList", "ReturnStatement",
        // for: parameters (loop variable before values), then body
        "ForStatement", "ForParameterList", "ForParameter", "Identifier:i", "ForParameterValueList",
        "ForParameterValue", "IntegerConstant", "IntegerConstant", "ForParameterValue", "Identifier:N", "StatementList",
        "BreakStatement", "AssignmentStatement", "TamoVariableAttribute", "TamoIndexedVariable", "Identifier:i",
        "ForParameterVariable", "Identifier:i",
        // timer, then v = 1
        "TimerStatement", "TamoVariable", "AssignmentStatement", "Variable", "Identifier:v", "IntegerConstant",
        // procedures, functions, algoblocks
        "Procedure", "Identifier:Q", "StatementBlock", "ConstantDeclarationList", "VariableDeclarationList",
        "StatementList", "Function", "Identifier:F", "VariableDeclarationList", "VariableInfo", "Identifier:x", "Empty",
        "VariableDeclarationList", "VariableInfo", "Identifier:a", "Empty", "StatementBlock", "ConstantDeclarationList",
        "VariableDeclarationList", "StatementList", "Algoblock", "Function", "Identifier:A", "VariableDeclarationList",
        "VariableInfo", "Identifier:u", "Empty", "VariableDeclarationList", "VariableInfo", "Identifier:y", "Empty",
        "StatementBlock", "ConstantDeclarationList", "VariableDeclarationList", "StatementList"};
    EXPECT_EQ(recorder.visits, expected);
}

TEST(NodeVisitorTest, AlgoblockFallsBackToVisitFunctionUnlessVisitAlgoblockIsOverridden) {
    struct FunctionsOnly : NodeVisitorDefaultImpl {
        std::vector<std::string> names;
        Node* VisitFunction(Function* node) override {
            // Noted before the base call walks into the function. The cast relies on the name slot
            // holding an Identifier.
            names.push_back(static_cast<Identifier*>(node->name.get())->name);
            return NodeVisitorDefaultImpl::VisitFunction(node);
        }
    };
    struct AlgoblocksApart : FunctionsOnly {
        // Returns without calling the base, which cuts the way to VisitFunction; that is why "A"
        // is missing from the second list of names.
        Node* VisitAlgoblock(Algoblock* node) override {
            names.push_back("algoblock");
            return node;
        }
    };
    auto project = MakeSampleProject();
    FunctionsOnly functions;
    project->Accept(functions);
    EXPECT_EQ(functions.names, (std::vector<std::string>{"F", "A"}));
    AlgoblocksApart algoblocks;
    project->Accept(algoblocks);
    EXPECT_EQ(algoblocks.names, (std::vector<std::string>{"F", "algoblock"}));
}

// Replaces the leaves of every kind by new nodes and deletes the old ones.
class LeafReplacer : public NodeVisitorDefaultImpl {
public:
    // Counts visits to identifiers named N only: the comparison adds 1 for that name and 0 for
    // others.
    int nVisits = 0;

    Node* VisitIdentifier(Identifier* node) override {
        nVisits += node->name == "N";
        return Replace(node, std::make_unique<Identifier>(node->name + "'"));
    }
    Node* VisitIntegerConstant(IntegerConstant* node) override {
        return Replace(node, std::make_unique<IntegerConstant>(node->value + 100, node->dataType));
    }
    Node* VisitTamoVariable(TamoVariable* node) override {
        return Replace(node, std::make_unique<TamoVariable>(node->kind, node->number + 1000));
    }
    // The replacement is of another class than the visited node, so the slots concerned must
    // accept more than the class they held.
    Node* VisitEmpty(Empty* node) override { return Replace(node, std::make_unique<Identifier>("empty")); }

private:
    // The owner returned by Adopt is dropped at once, which deletes the old node. The replacement
    // must therefore be complete before the call, since callers build it from the old node's
    // fields. Releasing it passes ownership to the walk.
    static Node* Replace(Node* old, std::unique_ptr<Node> replacement) {
        Adopt(old);
        return replacement.release();
    }
};

// Rewrites the text between each occurrence of open and the next close.
std::string RewriteBetween(const std::string& text, std::string_view open, char close,
                           const std::function<std::string(const std::string&)>& rewrite) {
    // With open as (Identifier " and close as a quote, the text (Identifier "x") is copied up to
    // x, x is handed to rewrite, and copying resumes at the closing quote. A close is expected
    // after each open.
    std::string result;
    size_t done = 0;
    // The search runs over the original text and resumes at the last close, so rewritten pieces
    // are not scanned again.
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, done)) {
        const size_t from = at + open.size();
        const size_t to = text.find(close, from);
        result += text.substr(done, from - done) + rewrite(text.substr(from, to - from));
        done = to;
    }
    return result + text.substr(done);
}

TEST(NodeVisitorTest, ReplacementsTakeTheVisitedNodesPlaceInEverySlot) {
    auto project = MakeSampleProject();
    // Taken before the walk, because the walk changes this same tree. The edits below turn it into
    // the dump that the replaced tree should give.
    std::string expected = DumpTree(project.get());
    // Identifiers are rewritten before the empty nodes become identifiers. The name "empty" thus
    // gets no apostrophe, just as the walk must not visit a node it has only now put in place.
    expected = RewriteBetween(expected, "(Identifier \"", '"', [](const std::string& name) { return name + "'"; });
    expected = RewriteBetween(expected, "(IntegerConstant ", ' ',
                              [](const std::string& value) { return std::to_string(std::stoi(value) + 100); });
    // The captured piece is a kind and a number: "PrefixTS 1" is split after the space and becomes
    // "PrefixTS 1001".
    expected = RewriteBetween(expected, "(TamoVariable kind=", ')', [](const std::string& kindAndNumber) {
        const size_t space = kindAndNumber.find(' ');
        return kindAndNumber.substr(0, space + 1) + std::to_string(std::stoi(kindAndNumber.substr(space + 1)) + 1000);
    });
    for (size_t at = expected.find("(Empty)"); at != std::string::npos; at = expected.find("(Empty)", at)) {
        expected.replace(at, 7, "(Identifier \"empty\")");
    }

    LeafReplacer replacer;
    EXPECT_EQ(project->Accept(replacer), project.get());
    EXPECT_EQ(DumpTree(project.get()), expected);
    // The one node of a single FOR value was visited once and its replacement stands in both ends.
    EXPECT_EQ(replacer.nVisits, 1);
    // Looks at the expected text, not the result: it makes sure that the sample does hold a single
    // FOR value, without which the comparison would say nothing about that case.
    EXPECT_NE(expected.find(R"((ForParameterValue single (Identifier "N'")))"), std::string::npos);
}

TEST(NodeVisitorTest, AVisitMayReuseTheVisitedNodeInsideItsReplacement) {
    struct Negator : NodeVisitorDefaultImpl {
        Node* VisitRealConstant(RealConstant* node) override {
            // Adopt makes the visited node an owned operand, so it survives inside the new
            // operator. The walk must not visit that operator in turn, or the constant would be
            // wrapped again without end.
            return std::make_unique<UnaryOperator>(OperatorCode::Minus, Adopt<Node>(node)).release();
        }
    } negator;
    auto project = MakeSampleProject();
    project->Accept(negator);
    const std::string dump = DumpTree(project.get());
    EXPECT_NE(
        dump.find(
            "(VariableInfo type=313 (Identifier \"x\") (UnaryOperator op=Minus type=0 (RealConstant 1.5 type=0)))"),
        std::string::npos);
    // The first check covers a variable's initial value, this one the right operand of a binary
    // operator.
    EXPECT_NE(
        dump.find("(BinaryOperator op=Plus type=0 (Identifier \"x\") (UnaryOperator op=Minus type=0 (RealConstant 2 "
                  "type=0)))"),
        std::string::npos);
}

// Adds a break statement to each statement list through a new list that takes over the old one's statements.
struct ListRebuilder : NodeVisitorDefaultImpl {
    Node* VisitStatementList(StatementList* node) override {
        // The base walk runs while the node still owns its statements, so lists nested in them are
        // rebuilt first.
        NodeVisitorDefaultImpl::VisitStatementList(node);
        // Keeps the old list alive while its elements are moved out; it is deleted, emptied, on
        // return.
        auto old = Adopt(node);
        auto replacement = std::make_unique<StatementList>();
        for (auto& element : old->elements) {
            replacement->AppendToNodeList(std::move(element));
        }
        replacement->AppendToNodeList(std::make_unique<BreakStatement>());
        return replacement.release();
    }
    // Takes the other route: the old list is handed over whole by SpliceNodeList, and its
    // constants are not walked since the base is not called.
    Node* VisitConstantDeclarationList(ConstantDeclarationList* node) override {
        auto replacement = std::make_unique<ConstantDeclarationList>();
        replacement->SpliceNodeList(Adopt(node));
        replacement->AppendToNodeList(std::make_unique<Identifier>("added"));
        return replacement.release();
    }
};

TEST(NodeVisitorTest, ReplacedListsTakeTheirPlaceInBlocksBranchesAndLoops) {
    auto project = MakeSampleProject();
    ListRebuilder rebuilder;
    project->Accept(rebuilder);
    const std::string dump = DumpTree(project.get());
    // The pieces cover the then branch, the else branch, the start of the loop body, the end of
    // the program's own list, its constants and an empty block. The break at the start of the loop
    // body belongs to the sample; the added ones stand at the end of a list.
    for (const char* part :
         {R"((StatementList (ProcedureCall (Identifier "Q")) (BreakStatement)))",
          "(StatementList (ReturnStatement) (BreakStatement))",
          "(StatementList (BreakStatement) (AssignmentStatement (TamoVariableAttribute",
          "(IntegerConstant 1 type=0)) (BreakStatement))))) ((Procedure",
          R"((ConstantDeclarationList (ConstantInfo type=306 (Identifier "C") (UnaryOperator op=Minus )"
          R"(type=0 (IntegerConstant 5 type=0))) (Identifier "added")))",
          R"((ConstantDeclarationList (Identifier "added")) (VariableDeclarationList) )"
          "(StatementList (BreakStatement))"}) {
        EXPECT_NE(dump.find(part), std::string::npos) << part;
    }
}

TEST(NodeVisitorTest, ADeclarationListReplacedByAnotherClassIsRefusedWithoutLeaking) {
    struct WrongClass : NodeVisitorDefaultImpl {
        Node* VisitVariableDeclarationList(VariableDeclarationList* node) override {
            // Drops the returned owner and so deletes the list, leaving the block with nothing to
            // go back to when the new one is refused.
            Adopt(node);
            return std::make_unique<StatementList>().release();
        }
    } wrongClass;
    // A new block already has a variable declaration list; without one the visit would not take
    // place and nothing would be thrown.
    StatementBlock block;
    EXPECT_THROW(block.Accept(wrongClass), NodeVisitorDefaultImpl::WrongListReplacement);
    // The old list is gone and the refused one was not stored, so the slot must be null and not
    // point at either.
    EXPECT_EQ(block.variables, nullptr);
}

TEST(NodeVisitorTest, NullReplacementsEmptyTheSlotAndLaterWalksSkipIt) {
    struct Remover : NodeVisitorDefaultImpl {
        Node* VisitEmpty(Empty* node) override {
            Adopt(node);
            return nullptr;
        }
    } remover;
    auto project = MakeSampleProject();
    project->Accept(remover);
    const std::string dump = DumpTree(project.get());
    // The null stays as an element of the list instead of being removed, so the other results keep
    // their places.
    EXPECT_NE(dump.find(R"((FunctionReturnList (Identifier "a") null))"), std::string::npos);
    EXPECT_NE(dump.find(R"((VariableInfo type=303 (Identifier "b") null))"), std::string::npos);
    // A second walk over the tree with holes must neither call Accept through a null slot nor find
    // an Empty node left over.
    WalkRecorder recorder;
    project->Accept(recorder);
    EXPECT_EQ(std::count(recorder.visits.begin(), recorder.visits.end(), "Empty"), 0);
}

TEST(NodeVisitorTest, NullAndEmptyBasesAnswerForTheVisitedNodeAlone) {
    // Counts calls to its only override; visits to other classes are answered by the base.
    struct CountingNull : NodeVisitorNullImpl {
        int identifiers = 0;
        Node* VisitIdentifier(Identifier*) override {
            ++identifiers;
            return nullptr;
        }
    } nullVisitor;
    struct CountingEmpty : NodeVisitorEmptyImpl {
        int identifiers = 0;
        Node* VisitIdentifier(Identifier* node) override {
            ++identifiers;
            return node;
        }
    } emptyVisitor;

    auto project = MakeSampleProject();
    WalkRecorder recorder;
    project->Accept(recorder);
    const std::string before = DumpTree(project.get());
    int identifiers = 0;
    // Visits each recorded node directly, so no parent is there to store the answer. A null result
    // here leaves the tree as it was, which the final dump confirms.
    for (Node* node : recorder.nodes) {
        const bool isIdentifier = NodeCast<Identifier>(node) != nullptr;
        identifiers += isIdentifier;
        EXPECT_EQ(node->Accept(nullVisitor), nullptr);
        EXPECT_EQ(node->Accept(emptyVisitor), node);
    }
    // Neither base descends: only the identifiers visited directly were seen.
    EXPECT_EQ(nullVisitor.identifiers, identifiers);
    EXPECT_EQ(emptyVisitor.identifiers, identifiers);
    EXPECT_EQ(DumpTree(project.get()), before);
}

} // namespace
} // namespace frontend
