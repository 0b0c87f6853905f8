/*
 * Checks each visited node against a set of addresses before the position setter may stamp it. A
 * node in the set is returned at once, so the walk never reaches its children. Exclusions have to
 * be added before the walk.
 */
#include "compiler/frontend/NodePositionExclusiveSetter.h"

#include "compiler/frontend/SyntaxTree.h"

namespace frontend {

void NodePositionExclusiveSetter::Exclude(const Node* node) {
    excluded_.insert(node);
}

// The default walk takes inner operators of a chain in a loop, without their Visit call. Stopping
// the chain here sends an excluded one through VisitBinaryOperator, which returns it untouched.
bool NodePositionExclusiveSetter::ContinuesChainInto(BinaryOperator* inner) {
    return !excluded_.contains(inner);
}

#define FRONTEND_DEFINE_VISIT(Class)                                                                                   \
    Node* NodePositionExclusiveSetter::Visit##Class(Class* node) {                                                     \
        if (excluded_.contains(node)) {                                                                                \
            return node;                                                                                               \
        }                                                                                                              \
        return NodePositionSetter::Visit##Class(node);                                                                 \
    }
FRONTEND_NODE_CLASSES(FRONTEND_DEFINE_VISIT)
#undef FRONTEND_DEFINE_VISIT

} // namespace frontend
