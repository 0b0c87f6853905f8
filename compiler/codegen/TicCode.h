#pragma once
// Instruction codes that the generator writes directly; the operations, moves and conversions come from the
// opcode tables.

#include <cstdint>

namespace codegen::TicCode {

inline constexpr std::uint16_t Jump = 0x32;
inline constexpr std::uint16_t JumpIfTrue = 0x33;
inline constexpr std::uint16_t Gosub = 0x35;
inline constexpr std::uint16_t Return = 0x36;
inline constexpr std::uint16_t SystemCall = 0x37;
inline constexpr std::uint16_t NamedCall = 0x38;
inline constexpr std::uint16_t End = 0x39;
inline constexpr std::uint16_t TimerOn = 0x3A;
inline constexpr std::uint16_t TimerOnIndexed = 0x3B;
inline constexpr std::uint16_t TimerOff = 0x3C;
inline constexpr std::uint16_t TimerOffIndexed = 0x3D;
inline constexpr std::uint16_t SaveState = 0xF0;
inline constexpr std::uint16_t RestoreState = 0xF1;

// Flag bit of the two call instructions: a list of arguments beyond the declared ones follows the results.
inline constexpr std::uint16_t CallFlagVariableArguments = 1;

} // namespace codegen::TicCode
