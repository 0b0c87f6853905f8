#pragma once

#include "compiler/frontend/NodeVisitor.h"

#include <stdexcept>
#include <vector>

namespace frontend {

// Walks the whole subtree: each visit replaces the node's children, in member order, by what their visits
// return, and returns the node itself. Leaves return themselves; an Algoblock is handled as a Function.
class NodeVisitorDefaultImpl : public NodeVisitor {
public:
    // A visit returned a node of another class for one of a StatementBlock's declaration lists, which hold only
    // their own class; the returned node has been deleted.
    class WrongListReplacement : public std::logic_error {
    public:
        WrongListReplacement();
    };

#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT

protected:
    // A chain of binary operators leaning to the left (a + b + c + ...) is walked in a loop, not by recursion per
    // operator, so that no length of an expression can exhaust the stack. The walk does what a recursive visit of
    // each operator would do, in the same order: EnterBinaryOperator on the way down, the innermost left operand,
    // then LeaveBinaryOperator from the innermost operator outward, whose result takes the operator's place. A pass
    // with work at binary operators overrides these two instead of VisitBinaryOperator.
    virtual void EnterBinaryOperator(BinaryOperator* node);
    // Visits the right operand.
    virtual Node* LeaveBinaryOperator(BinaryOperator* node);
    // Whether the walk goes on into an operator that is the left operand of the chain's last; when it does not,
    // that operator is visited as an operand of its own (through its Accept).
    virtual bool ContinuesChainInto(BinaryOperator* inner);

private:
    // The operators of the chains being walked, innermost last; a chain nested in a right operand goes on top of
    // the one it lies in. One stack for the whole walk spares an allocation per operator.
    std::vector<BinaryOperator*> chains_;
};

} // namespace frontend
