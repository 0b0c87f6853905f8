#pragma once
// The order of the data types and what follows from it: the common type of two types, the one type an operand
// is taken as, and the language names of the types.

#include <span>
#include <string>

namespace frontend {
class AbstractOperand;
}

namespace analysis {

// The twelve codes from the narrowest to the widest; a string is wider than every number.
std::span<const int> TypeOrder();

// The wider of two types by the order; 0 when either is not one of the twelve.
int PromoteTypes(int a, int b);

// The first type of the order that the operand's value number resultIndex (from 1) has; 0 when it has none.
int GetOperandType(const frontend::AbstractOperand& operand, int resultIndex);

// "Цел", "Вещ", "Лог", "Стр", "Цел8" ... "Вещ64"; empty for a code without a language name.
std::string TypeCodeToName(int code);

} // namespace analysis
