/*
 * A statement that owns a single child, the callee, and reports its class through a constant tag,
 * available both at compile time and from a node at run time.
 */
#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

class ProcedureCall final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::ProcedureCall;
    NodeClass Class() const override { return ExactClass; }
    explicit ProcedureCall(std::unique_ptr<Node> callee);
    ~ProcedureCall() override;

    Node* Accept(NodeVisitor& visitor) override;

    // An Identifier.
    std::unique_ptr<Node> callee;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
