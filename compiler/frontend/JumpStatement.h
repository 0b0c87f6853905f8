#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

// "Выход".
class ReturnStatement final : public AbstractStatement {
public:
    Node* Accept(NodeVisitor& visitor) override;
};

// "Прервать".
class BreakStatement final : public AbstractStatement {
public:
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
