#pragma once
// The value types of the engine by their VARTYPE numbers, and the room each takes in the data area.

#include "platform/com/VarType.h"

#include <cstdint>

namespace interpreter {

// Bytes of one element of a local or global array of the type; 0 for a type that has no element form.
// Logical and byte values occupy 16-bit units.
constexpr std::uint32_t ArrayElementSize(std::uint32_t vartype) {
    switch (vartype) {
    case VT_I2:
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
        return 2;
    case VT_I4:
    case VT_R4:
        return 4;
    case VT_R8:
        return 8;
    default:
        return 0;
    }
}

// Bytes an instruction reads or writes at a value operand of the type; text has its own storage rules.
constexpr std::uint32_t ValueAccessSize(std::uint32_t vartype) {
    switch (vartype) {
    case VT_BOOL:
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
        return 2;
    case VT_I4:
    case VT_R4:
        return 4;
    case VT_R8:
        return 8;
    default:
        return 0;
    }
}

} // namespace interpreter
