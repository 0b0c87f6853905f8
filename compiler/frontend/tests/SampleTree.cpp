/*
 * Builds a small project tree by hand, without a parser, and offers two helpers that walk any
 * tree. The tree is put together bottom-up from owning pointers: short builders make names,
 * numbers and lists, the program body combines them into declarations and statements, and the
 * project takes over the finished parts. The walk runs a collecting visitor over a root and gives
 * back plain pointers in visiting order. Position numbering relies on that order, so changing the
 * sample's shape also shifts the numbers of the nodes behind the change.
 */
#include "compiler/frontend/tests/SampleTree.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"

namespace frontend::testing {

namespace {

std::unique_ptr<Node> Name(const char* name) {
    return std::make_unique<Identifier>(name);
}

std::unique_ptr<Node> Integer(int32_t value) {
    return std::make_unique<IntegerConstant>(value, DataType::None);
}

// Takes over the elements in the order given; an empty vector gives an empty list. The result
// keeps its concrete list type, so it can be passed where that type or a plain Node is wanted.
template <class List> std::unique_ptr<List> ListOf(std::vector<std::unique_ptr<Node>> elements) {
    auto list = std::make_unique<List>();
    for (auto& element : elements) {
        list->AppendToNodeList(std::move(element));
    }
    return list;
}

// A braced vector initializer would have to copy its elements, which unique_ptr forbids, so the
// nodes are taken by value and moved in one at a time. Each pointer converts to the Node base on
// the way, and the comma fold runs left to right, which keeps the argument order.
template <class... Nodes> std::vector<std::unique_ptr<Node>> NodeVector(Nodes... nodes) {
    std::vector<std::unique_ptr<Node>> result;
    (result.push_back(std::move(nodes)), ...);
    return result;
}

std::unique_ptr<Node> ProgramBody() {
    auto block = std::make_unique<StatementBlock>();
    // The value -5 is a minus operator over the constant 5, not a negative constant.
    block->AddConstants(ListOf<ConstantDeclarationList>(NodeVector(std::make_unique<ConstantInfo>(
        DataType::Integer16, Name("C"), std::make_unique<UnaryOperator>(OperatorCode::Minus, Integer(5))))));
    // Empty fills the place of a missing initial value, as for b; the array has its size of 10
    // there instead.
    block->AddVariables(ListOf<VariableDeclarationList>(
        NodeVector(std::make_unique<VariableInfo>(DataType::Real32, Name("x"),
                                                  std::make_unique<RealConstant>(1.5, DataType::None)),
                   std::make_unique<VariableInfo>(DataType::Logical, Name("b"), std::make_unique<Empty>()),
                   std::make_unique<ArrayInfo>(DataType::Integer16, Name("arr"), Integer(10)))));

    auto assignment = std::make_unique<AssignmentStatement>(
        Name("x"), std::make_unique<BinaryOperator>(OperatorCode::Plus, Name("x"),
                                                    std::make_unique<RealConstant>(2.0, DataType::None)));
    // Empty also marks omitted places in the lists of outputs and inputs. The string therefore
    // stays the third input although the second is left out.
    auto multipleAssignment = std::make_unique<AssignmentStatement>(
        ListOf<FunctionReturnList>(NodeVector(Name("a"), std::make_unique<Empty>())),
        std::make_unique<FunctionCall>(
            Name("F"), ListOf<FunctionInputList>(NodeVector(Name("x"), std::make_unique<Empty>(),
                                                            std::make_unique<StringConstant>("текст")))));
    auto ifStatement = std::make_unique<IfStatement>(
        std::make_unique<BinaryOperator>(OperatorCode::Less, std::make_unique<ArrayElement>(Name("arr"), Integer(1)),
                                         std::make_unique<TamoVariable>(SystemVariableKind::VA, 12)),
        ListOf<StatementList>(NodeVector(std::make_unique<ProcedureCall>(Name("Q")))),
        ListOf<StatementList>(NodeVector(std::make_unique<ReturnStatement>())));
    // Covers both forms of a loop value: the pair 1 and 3, and the single value N.
    auto values = ListOf<ForParameterValueList>(NodeVector(std::make_unique<ForParameterValue>(Integer(1), Integer(3)),
                                                           std::make_unique<ForParameterValue>(Name("N"))));
    auto forStatement = std::make_unique<ForStatement>(
        ListOf<ForParameterList>(NodeVector(std::make_unique<ForParameter>(Name("i"), std::move(values)))),
        ListOf<StatementList>(
            NodeVector(std::make_unique<BreakStatement>(),
                       std::make_unique<AssignmentStatement>(
                           std::make_unique<TamoVariableAttribute>(
                               std::make_unique<TamoIndexedVariable>(SystemVariableKind::PTS, Name("i")), 3),
                           std::make_unique<ForParameterVariable>(Name("i"))))));
    auto timer = std::make_unique<TimerStatement>(TimerStatement::SwitchOn,
                                                  std::make_unique<TamoVariable>(SystemVariableKind::TS, 1));
    // The target is a typed Variable node here, where the first assignment has a bare Identifier.
    auto variableAssignment =
        std::make_unique<AssignmentStatement>(std::make_unique<Variable>(DataType::Integer16, Name("v")), Integer(1));
    // The block takes ownership, so the locals are null afterwards. The order of the statements is
    // settled here, not by the order in which they were built.
    block->SetStatements(
        ListOf<StatementList>(NodeVector(std::move(assignment), std::move(multipleAssignment), std::move(ifStatement),
                                         std::move(forStatement), std::move(timer), std::move(variableAssignment))));
    return block;
}

std::unique_ptr<Node> Parameters(const char* name) {
    return ListOf<VariableDeclarationList>(
        NodeVector(std::make_unique<VariableInfo>(DataType::Integer16, Name(name), std::make_unique<Empty>())));
}

// Records a node before handing it to the default visit, so a parent stands ahead of the children
// reached through it.
class NodeCollector : public NodeVisitorDefaultImpl {
public:
// Expanded once for each class in FRONTEND_NODE_CLASSES, so a class added to that list is
// collected without a change here.
#define FRONTEND_COLLECT_VISIT(Class)                                                                                  \
    Node* Visit##Class(Class* node) override {                                                                         \
        Collect(node);                                                                                                 \
        return NodeVisitorDefaultImpl::Visit##Class(node);                                                             \
    }
    FRONTEND_NODE_CLASSES(FRONTEND_COLLECT_VISIT)
#undef FRONTEND_COLLECT_VISIT

    std::vector<Node*> nodes;

private:
    // An algoblock is visited as itself and then as a function.
    void Collect(Node* node) {
        // Comparing with the last entry is enough, because the second visit to an algoblock
        // follows the first before any child is recorded. The test for an empty vector must come
        // first, since back() needs an element.
        if (nodes.empty() || nodes.back() != node) {
            nodes.push_back(node);
        }
    }
};

} // namespace

std::unique_ptr<Project> MakeSampleProject() {
    auto project = std::make_unique<Project>();
    auto program = std::make_unique<Program>(Name("P"), ProgramBody());
    // Has to be set before the move below, which leaves the local pointer null.
    program->sourceName = "p.lg";
    project->AddProgram(std::move(program));
    // Q and F are the names that the program body calls.
    project->AddProcedure(std::make_unique<Procedure>(Name("Q"), std::make_unique<StatementBlock>()));
    project->AddFunction(
        std::make_unique<Function>(Name("F"), Parameters("x"), Parameters("a"), std::make_unique<StatementBlock>()));
    project->AddAlgoblock(
        std::make_unique<Algoblock>(Name("A"), Parameters("u"), Parameters("y"), std::make_unique<StatementBlock>()));
    return project;
}

// The pointers do not own their nodes: they hold only while the tree under root lives and the
// nodes stay in it.
std::vector<Node*> NodesInWalkOrder(Node& root) {
    NodeCollector collector;
    root.Accept(collector);
    // A member is not moved implicitly on return, so without std::move the vector would be copied.
    return std::move(collector.nodes);
}

// The root gets 1 and -1, the third node visited 3 and -3. No two nodes share a position, and the
// opposite signs reveal a mix-up of pos1 and pos2. Existing positions are overwritten.
void NumberPositions(Node& root) {
    int32_t next = 0;
    for (Node* node : NodesInWalkOrder(root)) {
        node->pos1 = ++next;
        node->pos2 = -next;
    }
}

} // namespace frontend::testing
