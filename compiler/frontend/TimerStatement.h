#pragma once

#include "compiler/frontend/AbstractStatement.h"
#include "compiler/frontend/Token.h"

namespace frontend {

// Switches a timer on or off.
class TimerStatement final : public AbstractStatement {
public:
    static constexpr NodeClass ExactClass = NodeClass::TimerStatement;
    NodeClass Class() const override { return ExactClass; }
    // Switch codes: the token codes of "Вкл" and "Выкл".
    static constexpr int SwitchOn = Token::TimerOn;
    static constexpr int SwitchOff = Token::TimerOff;

    TimerStatement(int switchCode, std::unique_ptr<Node> timer);
    ~TimerStatement() override;

    Node* Accept(NodeVisitor& visitor) override;

    int switchCode;
    // A TamoVariable or TamoIndexedVariable of a timer kind.
    std::unique_ptr<Node> timer;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
