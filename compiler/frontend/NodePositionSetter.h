#pragma once

#include "compiler/frontend/NodeVisitorDefaultImpl.h"

namespace frontend {

// Gives every node of the walked subtree one position, each node before its children: used for subtrees that a
// pass clones or generates, to carry the position of the place they are put into.
class NodePositionSetter : public NodeVisitorDefaultImpl {
public:
    NodePositionSetter(int32_t pos1, int32_t pos2);

#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT

protected:
    void Stamp(Node& node) const;
    // The operators of a chain that the walk takes in a loop are stamped as they are entered.
    void EnterBinaryOperator(BinaryOperator* node) override;

private:
    int32_t pos1_;
    int32_t pos2_;
};

} // namespace frontend
