#pragma once

#include "compiler/frontend/Node.h"

namespace frontend {

// A node that yields values in an expression and answers which data types they have.
class AbstractOperand : public Node {
public:
    AbstractOperand* AsOperand() final { return this; }
    const AbstractOperand* AsOperand() const final { return this; }

    // Number of values the operand yields.
    virtual int ResultCount() const;
    // Whether the value number index (from 1) has the data type.
    virtual bool HasType(int type, int index) const;
    // Whether the operand is of, or can be taken as, the data type.
    virtual bool IsType(int type) const = 0;
};

// The node as an operand; null when it is none or is null itself.
inline AbstractOperand* OperandCast(Node* node) {
    return node != nullptr ? node->AsOperand() : nullptr;
}
inline const AbstractOperand* OperandCast(const Node* node) {
    return node != nullptr ? node->AsOperand() : nullptr;
}

// Operands that can be assigned.
class AbstractVariable : public AbstractOperand {
public:
    const AbstractVariable* AsVariable() const final { return this; }
};

// Computed operands.
class AbstractOperator : public AbstractOperand {};

// Literal operands.
class AbstractConstant : public AbstractOperand {
public:
    const AbstractConstant* AsConstant() const final { return this; }
};

// The node as a variable or as a constant; null when it is none or is null itself.
inline const AbstractVariable* VariableCast(const Node* node) {
    return node != nullptr ? node->AsVariable() : nullptr;
}
inline const AbstractConstant* ConstantCast(const Node* node) {
    return node != nullptr ? node->AsConstant() : nullptr;
}

} // namespace frontend
