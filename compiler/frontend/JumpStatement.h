#pragma once

#include "compiler/frontend/AbstractStatement.h"

namespace frontend {

// "Выход".
class ReturnStatement : public AbstractStatement {
public:
    Node* Accept(NodeVisitor& visitor) override;
};

// "Прервать".
class BreakStatement : public AbstractStatement {
public:
    Node* Accept(NodeVisitor& visitor) override;
};

} // namespace frontend
