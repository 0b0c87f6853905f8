#pragma once
// Operand codes of the data-area operands. The system-variable kinds 1 to 32 come from the prefix tables of
// the operand generator.

#include <cstdint>

namespace codegen::OperandKind {

inline constexpr std::uint16_t LocalCell = 33;
inline constexpr std::uint16_t LocalArrayElement = 34;
inline constexpr std::uint16_t Global = 35;
inline constexpr std::uint16_t GlobalArrayElement = 36;
inline constexpr std::uint16_t StringCell = 37;

} // namespace codegen::OperandKind
