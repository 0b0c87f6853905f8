#pragma once
// The value types of the engine by their VARTYPE numbers, and the room each takes in the data area, as the shared
// value-type table gives them.

#include "common/ValueTypes.h"

#include <array>
#include <cstdint>

namespace interpreter {

namespace detail {

// The sizes indexed by VARTYPE, made once from the table: the decoder asks for them at every operand.
struct SizesByVarType {
    static constexpr std::uint32_t Count = 32;
    std::array<std::uint8_t, Count> value{};
    std::array<std::uint8_t, Count> element{};
};

constexpr SizesByVarType MakeSizesByVarType() {
    SizesByVarType sizes;
    for (const common::ValueType& type : common::ValueTypes) {
        if (type.varType == VT_EMPTY)
            continue;
        sizes.value[type.varType] = static_cast<std::uint8_t>(type.valueSize);
        sizes.element[type.varType] = static_cast<std::uint8_t>(type.elementSize);
    }
    return sizes;
}

inline constexpr SizesByVarType Sizes = MakeSizesByVarType();

} // namespace detail

// Bytes of one element of a local or global array of the type; 0 for a type that has no element form.
// Logical and byte values occupy 16-bit units.
constexpr std::uint32_t ArrayElementSize(std::uint32_t vartype) {
    return vartype < detail::SizesByVarType::Count ? detail::Sizes.element[vartype] : 0;
}

// Bytes an instruction reads or writes at a value operand of the type; text has its own storage rules.
constexpr std::uint32_t ValueAccessSize(std::uint32_t vartype) {
    return vartype < detail::SizesByVarType::Count ? detail::Sizes.value[vartype] : 0;
}

} // namespace interpreter
