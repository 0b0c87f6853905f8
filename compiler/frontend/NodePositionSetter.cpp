/*
 * Stamps one fixed pair of positions on a node, then lets the default walk descend to its
 * children. Nodes are changed in place and none is replaced.
 */
#include "compiler/frontend/NodePositionSetter.h"

#include "compiler/frontend/SyntaxTree.h"

namespace frontend {

NodePositionSetter::NodePositionSetter(int32_t pos1, int32_t pos2) : pos1_(pos1), pos2_(pos2) {}

void NodePositionSetter::Stamp(Node& node) const {
    node.pos1 = pos1_;
    node.pos2 = pos2_;
}

void NodePositionSetter::EnterBinaryOperator(BinaryOperator* node) {
    Stamp(*node);
}

// The outermost operator of a chain is stamped here and again on entry, with the same values; the
// inner ones get their position only on entry.
#define FRONTEND_DEFINE_VISIT(Class)                                                                                   \
    Node* NodePositionSetter::Visit##Class(Class* node) {                                                              \
        Stamp(*node);                                                                                                  \
        return NodeVisitorDefaultImpl::Visit##Class(node);                                                             \
    }
FRONTEND_NODE_CLASSES(FRONTEND_DEFINE_VISIT)
#undef FRONTEND_DEFINE_VISIT

} // namespace frontend
