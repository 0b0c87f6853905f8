#pragma once
// Which source types a target type takes without an explicit conversion: a numeric type takes itself and every
// narrower numeric type, a string only a string.

namespace frontend {
class AbstractOperand;
}

namespace analysis {

// Whether the operand's value number resultIndex has one of the types that targetType takes; false for a target
// type that takes nothing.
bool AcceptsAnyOf(const frontend::AbstractOperand& operand, int targetType, int resultIndex);

// Whether the value's number resultIndex can be stored in the target: the widest type the target is of decides.
bool CanAssign(const frontend::AbstractOperand& value, const frontend::AbstractOperand& target, int resultIndex);

} // namespace analysis
