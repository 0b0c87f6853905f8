/*
 * Implements the integer literal, whose type test depends on whether the constant was given a
 * type.
 */
#include "compiler/frontend/IntegerConstant.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

IntegerConstant::IntegerConstant(int32_t value, int dataType) : value(value), dataType(dataType) {}

Node* IntegerConstant::Accept(NodeVisitor& visitor) {
    return visitor.VisitIntegerConstant(this);
}

bool IntegerConstant::IsType(int type) const {
    if (dataType != DataType::None) {
        return type == dataType;
    }
    // A typeless constant can match several types: 200 is an Integer16, Integer32 and Integer64
    // but no Integer8, and 1 is also a Logical.
    switch (type) {
    case DataType::Logical:
        return value == 0 || value == 1;
    case DataType::Integer8:
        return value >= -128 && value <= 127;
    case DataType::Integer16:
        return value >= -32768 && value <= 32767;
    // The value is stored in 32 bits, so it fits both without a test.
    case DataType::Integer32:
    case DataType::Integer64:
        return true;
    default:
        return false;
    }
}

} // namespace frontend
