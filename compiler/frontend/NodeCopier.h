#pragma once

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

// Deep copy of the visited subtree, each new node with the position of the node it copies. Analysis results are
// dropped from the copy, except those that every copy keeps (the types of declarations, variables and constants)
// and, when asked, the types of binary operators and array elements.
class NodeCopier : public NodeVisitor {
public:
#define FRONTEND_DECLARE_VISIT(Class) Node* Visit##Class(Class* node) override;
    FRONTEND_NODE_CLASSES(FRONTEND_DECLARE_VISIT)
#undef FRONTEND_DECLARE_VISIT

protected:
    explicit NodeCopier(bool keepOperatorTypes);

    // Receives the top node of a finished copy; returns what the visit returns.
    virtual Node* Deliver(std::unique_ptr<Node> copy) = 0;

private:
    std::unique_ptr<Node> Copy(Node* original);
    Node* Finish(std::unique_ptr<Node> copy, const Node& original);
    template <class Unit> Node* CopyProgramUnit(Unit* node);
    template <class Unit> Node* CopyFunctionUnit(Unit* node);
    template <class List> Node* CopyList(List* node);

    bool keepOperatorTypes_;
    // How deep below the visited node the copy is: only the top copy is delivered.
    int depth_ = 0;
};

} // namespace frontend
