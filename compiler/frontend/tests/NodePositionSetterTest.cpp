/*
 * Runs position-stamping visitors over small syntax trees and compares the positions of the nodes
 * afterwards. The plain setter has to reach the whole subtree and stamp a parent ahead of its
 * children. The exclusive setter has to pass by the subtrees registered with Exclude, which is
 * called before the walk starts. NodesInWalkOrder supplies the nodes to compare.
 */
#include "compiler/frontend/NodePositionExclusiveSetter.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/tests/SampleTree.h"

#include <gtest/gtest.h>
#include <unordered_set>

namespace frontend {
namespace {

using testing::MakeSampleProject;
using testing::NodesInWalkOrder;
using testing::NumberPositions;

TEST(NodePositionSetterTest, StampsEveryNodeOfTheSubtree) {
    auto project = MakeSampleProject();
    NumberPositions(*project);
    NodePositionSetter setter(42, 7);
    // Accept returns the node that now belongs in the visited one's place, so the same pointer
    // shows that the root was stamped where it stands and not replaced.
    EXPECT_EQ(project->Accept(setter), project.get());
    for (Node* node : NodesInWalkOrder(*project)) {
        EXPECT_EQ(node->pos1, 42);
        EXPECT_EQ(node->pos2, 7);
    }
}

TEST(NodePositionSetterTest, StampsANodeBeforeVisitingItsChildren) {
    // Looks back at the program from inside the walk: each identifier reached notes the position
    // the program has at that moment. Were children visited first, the first note would hold the
    // old position instead of 9.
    struct Observer : NodePositionSetter {
        using NodePositionSetter::NodePositionSetter;
        const Node* program = nullptr;
        std::vector<int32_t> programPositionSeenByName;
        Node* VisitIdentifier(Identifier* node) override {
            if (program) {
                programPositionSeenByName.push_back(program->pos1);
            }
            return NodePositionSetter::VisitIdentifier(node);
        }
    };
    auto project = MakeSampleProject();
    Observer observer(9, 0);
    observer.program = project->programs.front().get();
    project->Accept(observer);
    ASSERT_FALSE(observer.programPositionSeenByName.empty());
    EXPECT_EQ(observer.programPositionSeenByName.front(), 9);
}

TEST(NodePositionSetterTest, ExclusiveSetterLeavesExcludedSubtreesAsTheyWere) {
    auto project = MakeSampleProject();
    NumberPositions(*project);
    // The casts and the indices 2 and 3 below rely on the sample's shape: its third statement is
    // the IF and its fourth is the FOR.
    auto& block = static_cast<StatementBlock&>(*static_cast<Program&>(*project->programs.front()).body);
    auto& statements = static_cast<StatementList&>(*block.statements);
    auto& ifStatement = static_cast<IfStatement&>(*statements.elements[2]);
    // The then branch and the loop variable's name.
    const auto thenNodes = NodesInWalkOrder(*ifStatement.thenBranch);
    auto& forStatement = static_cast<ForStatement&>(*statements.elements[3]);
    auto& parameter =
        static_cast<ForParameter&>(*static_cast<ForParameterList&>(*forStatement.parameters).elements.front());
    std::unordered_set<const Node*> kept(thenNodes.begin(), thenNodes.end());
    kept.insert(parameter.loopVariable.get());
    // Keyed by node address, which works because the setter changes nodes in place and the tree
    // keeps the same objects.
    std::unordered_map<const Node*, std::pair<int32_t, int32_t>> before;
    for (Node* node : NodesInWalkOrder(*project)) {
        before[node] = {node->pos1, node->pos2};
    }

    NodePositionExclusiveSetter setter(-5, 3);
    setter.Exclude(ifStatement.thenBranch.get());
    setter.Exclude(parameter.loopVariable.get());
    // An excluded node must also be left alone when the walk starts at it, not only when it is
    // reached from its parent.
    EXPECT_EQ(ifStatement.thenBranch->Accept(setter), ifStatement.thenBranch.get());
    EXPECT_EQ(project->Accept(setter), project.get());

    for (Node* node : NodesInWalkOrder(*project)) {
        if (kept.contains(node)) {
            EXPECT_EQ(std::make_pair(node->pos1, node->pos2), before[node]);
        } else {
            EXPECT_EQ(std::make_pair(node->pos1, node->pos2), std::make_pair(-5, 3));
        }
    }
    // The else branch is a sibling of the excluded then branch, so excluding one child must not
    // end the walk of the others.
    EXPECT_EQ(ifStatement.elseBranch->pos1, -5);
}

// a + b + c + d leans to the left: the walk takes its operators in a loop, and every one of them is stamped, except
// an excluded one with what lies below it.
TEST(NodePositionSetterTest, EveryOperatorOfALongChainIsStampedUnlessExcluded) {
    // Each turn makes the tree so far the left operand of a new operator, which gives ((a + b) +
    // c) + d.
    const auto chain = [] {
        std::unique_ptr<Node> expression = std::make_unique<Identifier>("a");
        for (const char* name : {"b", "c", "d"})
            expression = std::make_unique<BinaryOperator>(OperatorCode::Plus, std::move(expression),
                                                          std::make_unique<Identifier>(name));
        return expression;
    };
    auto stamped = chain();
    NodePositionSetter setter(325, 2);
    stamped->Accept(setter);
    for (Node* node : NodesInWalkOrder(*stamped))
        EXPECT_EQ(std::make_pair(node->pos1, node->pos2), std::make_pair(325, 2));

    auto partly = chain();
    // From the outermost operator (+ d), one step left is + c and the second step left is a + b,
    // so three nodes are excluded.
    Node* inner = static_cast<BinaryOperator&>(*static_cast<BinaryOperator&>(*partly).left).left.get();
    NodePositionExclusiveSetter exclusive(325, 2);
    exclusive.Exclude(inner);
    partly->Accept(exclusive);
    const auto innerNodes = NodesInWalkOrder(*inner);
    const std::unordered_set<const Node*> kept(innerNodes.begin(), innerNodes.end());
    // The excluded nodes keep the 0 they were built with; the two outer operators, c and d get
    // 325.
    for (Node* node : NodesInWalkOrder(*partly))
        EXPECT_EQ(node->pos1, kept.contains(node) ? 0 : 325);
}

} // namespace
} // namespace frontend
