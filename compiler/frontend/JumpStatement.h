/*
 * Declares two statement nodes that add no data of their own. They differ only in their class tag
 * and in the visitor method that Accept calls.
 */
#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

// "Выход".
class ReturnStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::ReturnStatement;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

// "Прервать".
class BreakStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::BreakStatement;
    NodeClass Class() const override { return ExactClass; }
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
