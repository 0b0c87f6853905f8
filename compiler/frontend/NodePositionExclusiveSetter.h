#pragma once

#include "compiler/frontend/NodePositionSetter.h"

#include <unordered_set>

namespace frontend {

// A NodePositionSetter that leaves the excluded nodes, and everything below them, as they are.
class NodePositionExclusiveSetter : public NodePositionSetter {
public:
    using NodePositionSetter::NodePositionSetter;

    void Exclude(const Node* node);

#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT

protected:
    // An excluded operator inside a chain is left with everything below it.
    bool ContinuesChainInto(BinaryOperator* inner) override;

private:
    std::unordered_set<const Node*> excluded_;
};

} // namespace frontend
