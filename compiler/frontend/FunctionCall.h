#pragma once

#include "compiler/frontend/AbstractOperand.h"

namespace frontend {

// A call of a function; it yields as many values as the function has results, and may stand as a statement.
class FunctionCall final : public AbstractOperator {
public:
    static constexpr NodeClass ExactClass = NodeClass::FunctionCall;
    NodeClass Class() const override { return ExactClass; }
    FunctionCall(std::unique_ptr<Node> name, std::unique_ptr<Node> arguments);
    ~FunctionCall() override;

    Node* Accept(NodeVisitor& visitor) override;
    int ResultCount() const override;
    // Compares type with result type number index; outside the results that type is 0.
    bool HasType(int type, int index) const override;
    bool IsType(int type) const override;
    virtual int ArgumentTypeCount() const;

    // Type number index (from 1) of the vector; 0 outside it.
    int ResultType(int index) const;
    int ArgumentType(int index) const;
    // Stores into an existing entry; false when index is out of range.
    bool SetArgumentType(int index, int type);

    // Both empty until analysis fills them.
    std::vector<int> resultTypes;
    std::vector<int> argumentTypes;
    // A FunctionInputList.
    std::unique_ptr<Node> arguments;
    // An Identifier.
    std::unique_ptr<Node> name;

protected:
    void MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) override;
};

} // namespace frontend
