#pragma once
// What the interpreter's loader takes from a code file of run-time-system code 3 or 4, so that the translator
// refuses a program the loader would refuse. The head and the operands give data sizes and offsets as 32-bit words,
// but no program needs more than these.

#include <cstdint>

namespace common {

// The local data area of one program, in 16-bit words (32 MiB): constants, variables, arrays and work cells
// together.
inline constexpr std::uint32_t MaxLocalDataWords = 0x1000000;
// The elements of one global array: their indexes are 16-bit.
inline constexpr std::uint32_t MaxGlobalArrayCount = 0xFFFF;

} // namespace common
