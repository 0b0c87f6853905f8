/*
 * Follows the ownership of nodes through NodeFactory. Its create calls return plain pointers while
 * the factory keeps each node as unattached; handing a node to a parent moves ownership there and
 * takes it off that list. The tests watch this through IsUnattached and UnattachedCount, where the
 * factory's own project is not counted. A parent of the wrong class makes an attaching call return
 * false, while a child that the factory does not hold as unattached makes it throw.
 */
#include "compiler/frontend/NodeFactory.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeDuplicator.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/tests/TreeDump.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

using testing::DumpTree;

TEST(NodeFactoryTest, CreatedNodesStayUnattachedUntilAParentTakesThem) {
    NodeFactory factory;
    Identifier* name = factory.CreateIdentifier("x");
    IntegerConstant* value = factory.CreateIntegerConstant(5, 0);
    EXPECT_EQ(name->pos1, 0);
    EXPECT_EQ(factory.UnattachedCount(), 2u);

    // The assignment takes over both operands, so two unattached nodes become one.
    AssignmentStatement* assignment = factory.CreateAssignmentStatement(name, value);
    EXPECT_FALSE(factory.IsUnattached(name));
    EXPECT_FALSE(factory.IsUnattached(value));
    EXPECT_TRUE(factory.IsUnattached(assignment));

    StatementList* list = factory.CreateStatementList();
    EXPECT_TRUE(factory.AppendToStatementList(list, assignment));
    // Only the list is left, since the assignment now belongs to it.
    EXPECT_EQ(factory.UnattachedCount(), 1u);

    StatementBlock* block = factory.CreateStatementBlock();
    // The count rises by one, to the list and the block. The three empty lists a block is born
    // with belong to it and are not counted.
    EXPECT_EQ(factory.UnattachedCount(), 2u);
    EXPECT_TRUE(factory.SetBlockStatements(block, list));
    Program* program = factory.CreateProgram("a.lg", factory.CreateIdentifier("P"), block);
    EXPECT_EQ(program->sourceName, "a.lg");
    // The last link of the chain: the project owns the program, which owns its name and block, so
    // nothing remains unattached.
    EXPECT_TRUE(factory.AddProgram(&factory.GetProject(), program));
    EXPECT_EQ(factory.UnattachedCount(), 0u);
    EXPECT_EQ(DumpTree(&factory.GetProject()),
              "(Project ((Program \"a.lg\" (Identifier \"P\") (StatementBlock (ConstantDeclarationList) "
              "(VariableDeclarationList) (StatementList (AssignmentStatement (Identifier \"x\") (IntegerConstant 5 "
              "type=0)))))) () () ())");
}

TEST(NodeFactoryTest, AttachingChecksTheParentClass) {
    NodeFactory factory;
    // A statement list is the wrong parent for every operation in the table. AppendToStatementList
    // is not among them, since it would accept this parent.
    Node* wrongParent = factory.CreateStatementList();
    struct Attach {
        const char* name;
        // A pointer to member function lets one loop drive all operations, as they share the
        // signature of parent and child.
        bool (NodeFactory::*operation)(Node*, Node*);
        // The lambdas capture nothing and so convert to plain function pointers. They spell out
        // Node* because the create calls return different classes.
        Node* (*makeParent)(NodeFactory&);
    } operations[] = {
        {"input", &NodeFactory::AppendToInputList, [](NodeFactory& f) -> Node* { return f.CreateFunctionInputList(); }},
        {"return", &NodeFactory::AppendToReturnList,
         [](NodeFactory& f) -> Node* { return f.CreateFunctionReturnList(); }},
        {"constant", &NodeFactory::AppendToConstantList,
         [](NodeFactory& f) -> Node* { return f.CreateConstantDeclarationList(); }},
        {"variable", &NodeFactory::AppendToVariableList,
         [](NodeFactory& f) -> Node* { return f.CreateVariableDeclarationList(); }},
        {"for parameter", &NodeFactory::AppendToForParameterList,
         [](NodeFactory& f) -> Node* { return f.CreateForParameterList(); }},
        {"for value", &NodeFactory::AppendToForValueList,
         [](NodeFactory& f) -> Node* { return f.CreateForParameterValueList(); }},
        {"program", &NodeFactory::AddProgram, [](NodeFactory& f) -> Node* { return &f.GetProject(); }},
        {"procedure", &NodeFactory::AddProcedure, [](NodeFactory& f) -> Node* { return &f.GetProject(); }},
        {"function", &NodeFactory::AddFunction, [](NodeFactory& f) -> Node* { return &f.GetProject(); }},
        {"algoblock", &NodeFactory::AddAlgoblock, [](NodeFactory& f) -> Node* { return &f.GetProject(); }},
        {"statements", &NodeFactory::SetBlockStatements,
         [](NodeFactory& f) -> Node* { return f.CreateStatementBlock(); }},
    };
    for (const Attach& attach : operations) {
        // An Empty serves as child throughout: what is checked here is the class of the parent,
        // not that of the child.
        Node* child = factory.CreateEmpty();
        EXPECT_FALSE((factory.*attach.operation)(wrongParent, child)) << attach.name;
        EXPECT_FALSE((factory.*attach.operation)(nullptr, child)) << attach.name;
        // After both refusals the factory must still hold the child, which is why the same node
        // can be given to the right parent below.
        EXPECT_TRUE(factory.IsUnattached(child)) << attach.name;
        Node* parent = attach.makeParent(factory);
        EXPECT_TRUE((factory.*attach.operation)(parent, child)) << attach.name;
        EXPECT_FALSE(factory.IsUnattached(child)) << attach.name;
    }
    // The project is shared by all rounds, so each of its lists gets exactly the one child of its
    // own operation.
    EXPECT_EQ(factory.GetProject().programs.size(), 1u);
    EXPECT_EQ(factory.GetProject().algoblocks.size(), 1u);
    EXPECT_TRUE(static_cast<StatementList*>(wrongParent)->elements.empty());
    // A null child is refused even though the parent is of the right class, and it is refused with
    // false, not with an exception.
    EXPECT_FALSE(factory.AppendToStatementList(wrongParent, nullptr));
}

TEST(NodeFactoryTest, BlocksTakeOnlyTheirOwnListClasses) {
    NodeFactory factory;
    StatementBlock* block = factory.CreateStatementBlock();
    ConstantDeclarationList* constants = factory.CreateConstantDeclarationList();
    factory.AppendToConstantList(constants,
                                 factory.CreateConstantInfo(DataType::Integer16, factory.CreateIdentifier("N"),
                                                            factory.CreateIntegerConstant(1, 0)));
    VariableDeclarationList* variables = factory.CreateVariableDeclarationList();
    EXPECT_TRUE(factory.AddConstantsToBlock(block, constants));
    // A list of the other class is deleted by the block and the block stays as it was.
    EXPECT_FALSE(factory.AddConstantsToBlock(block, variables));
    // The list is already deleted, so the pointer serves only as an address to look up and must
    // not be followed.
    EXPECT_FALSE(factory.IsUnattached(variables));
    // The one left is the block; the name and the number went into the declaration, and that into
    // the constants.
    EXPECT_EQ(factory.UnattachedCount(), 1u);
    EXPECT_EQ(DumpTree(block), "(StatementBlock (ConstantDeclarationList (ConstantInfo type=306 (Identifier \"N\") "
                               "(IntegerConstant 1 type=0))) (VariableDeclarationList) (StatementList))");
}

TEST(NodeFactoryTest, ASingleForValueHoldsOneNode) {
    NodeFactory factory;
    Node* bound = factory.CreateIdentifier("N");
    // Passing the same node twice marks a single value. Ownership must be taken only once, or the
    // node would be deleted twice.
    ForParameterValue* single = factory.CreateForParameterValue(bound, bound);
    EXPECT_TRUE(single->IsSingleValue());
    EXPECT_EQ(single->From(), bound);
    EXPECT_EQ(single->To(), bound);
    ForParameterValue* range =
        factory.CreateForParameterValue(factory.CreateIntegerConstant(1, 0), factory.CreateIntegerConstant(3, 0));
    EXPECT_FALSE(range->IsSingleValue());
    // These are the two values themselves; their three bounds have been taken over.
    EXPECT_EQ(factory.UnattachedCount(), 2u);
}

TEST(NodeFactoryTest, ForeignChildrenAreRefusedBeforeAnythingChanges) {
    NodeFactory factory;
    NodeFactory other;
    Node* foreign = other.CreateIdentifier("x");
    Node* own = factory.CreateIdentifier("y");
    Node* attached = factory.CreateIdentifier("z");
    // The call takes the node, so it counts as foreign from here on, though this very factory made
    // it. This keeps a node from getting two parents.
    factory.CreateProcedureCall(attached);
    // The valid operand comes first on purpose: had it been taken before the second was checked,
    // it would no longer be unattached below.
    EXPECT_THROW(factory.CreateBinaryOperator(OperatorCode::Plus, own, foreign), NodeFactory::ForeignNode);
    EXPECT_THROW(factory.CreateUnaryOperator(OperatorCode::Minus, attached), NodeFactory::ForeignNode);
    EXPECT_THROW(factory.AppendToStatementList(factory.CreateStatementList(), foreign), NodeFactory::ForeignNode);
    EXPECT_TRUE(factory.IsUnattached(own));
    EXPECT_TRUE(other.IsUnattached(foreign));
}

TEST(NodeFactoryTest, RegisterReleaseDeleteAndClear) {
    NodeFactory factory;
    // Null is passed through and adds nothing to the count.
    EXPECT_EQ(factory.Register(nullptr), nullptr);
    Node* node = factory.Register(std::make_unique<Empty>());
    EXPECT_TRUE(factory.IsUnattached(node));
    std::unique_ptr<Node> released = factory.Release(node);
    EXPECT_EQ(released.get(), node);
    // The factory has given the node up, so a second release finds nothing and returns null while
    // the first owner keeps it.
    EXPECT_EQ(factory.Release(node), nullptr);
    // Only ownership moves back, not the node, so the old pointer is still good for DeleteNode.
    factory.Register(std::move(released));
    factory.DeleteNode(node);
    factory.DeleteNode(nullptr);
    EXPECT_EQ(factory.UnattachedCount(), 0u);

    factory.AddProgram(&factory.GetProject(),
                       factory.CreateProgram("", factory.CreateIdentifier("P"), factory.CreateStatementBlock()));
    // Leaves an unattached tree beside the attached program, so that Clear has to empty both the
    // factory's own list and the project.
    factory.CreateBinaryOperator(OperatorCode::Plus, factory.CreateIdentifier("a"), factory.CreateIdentifier("b"));
    factory.Clear();
    EXPECT_EQ(factory.UnattachedCount(), 0u);
    EXPECT_TRUE(factory.GetProject().programs.empty());
}

TEST(NodeFactoryTest, TheDuplicatorLeavesItsCopiesWithTheFactory) {
    NodeFactory factory;
    Node* original = factory.CreateIfStatement(factory.CreateIdentifier("a"), factory.CreateStatementList(),
                                               factory.CreateStatementList());
    // The factory itself acts as the registry that receives the finished copy.
    NodeDuplicator duplicator(factory);
    Node* copy = original->Accept(duplicator);
    EXPECT_NE(copy, original);
    EXPECT_TRUE(factory.IsUnattached(copy));
    EXPECT_EQ(DumpTree(copy), DumpTree(original));
    // The copy can be attached like any node the factory created, which is the point of
    // registering it there.
    EXPECT_TRUE(factory.AppendToStatementList(factory.CreateStatementList(), copy));
}

} // namespace
} // namespace frontend
