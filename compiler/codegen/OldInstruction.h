#pragma once
// Instruction codes and operand forms of the old code of run-time-system codes 1 and 2; they have nothing to do
// with the instruction set of codes 3 and 4, even where a number is the same.

#include <cstdint>

namespace codegen::OldInstruction {

inline constexpr uint16_t Move = 1;
inline constexpr uint16_t Add = 3;
inline constexpr uint16_t Subtract = 5;
inline constexpr uint16_t Negate = 6;
inline constexpr uint16_t Multiply = 10;
inline constexpr uint16_t Divide = 15;
inline constexpr uint16_t Compare = 35;
inline constexpr uint16_t JumpIfNotEqual = 41;
inline constexpr uint16_t JumpIfLessOrEqual = 42;
inline constexpr uint16_t JumpIfGreaterOrEqual = 43;
inline constexpr uint16_t JumpIfEqual = 45;
inline constexpr uint16_t JumpIfGreater = 46;
inline constexpr uint16_t JumpIfLess = 47;
inline constexpr uint16_t Jump = 49;
inline constexpr uint16_t SwitchOn = 50;
inline constexpr uint16_t SwitchOff = 51;
inline constexpr uint16_t Call = 55;
inline constexpr uint16_t Return = 70;
inline constexpr uint16_t LowerRealBase = 81;
inline constexpr uint16_t LowerIntegerBase = 91;
inline constexpr uint16_t LowerLogicalBase = 92;
inline constexpr uint16_t OpenLibraryCall = 94;
inline constexpr uint16_t CloseLibraryCall = 95;
inline constexpr uint16_t CallLibrary = 155;
inline constexpr uint16_t RaiseRealBase = 181;
inline constexpr uint16_t RaiseIntegerBase = 191;
inline constexpr uint16_t RaiseLogicalBase = 192;

// Immediate operands.
inline constexpr uint16_t Real = 230;
inline constexpr uint16_t Integer = 234;
inline constexpr uint16_t MessageArgumentType = 235;
inline constexpr uint16_t Logical = 237;

// Areas of memory operands.
inline constexpr uint16_t LogicalArea = 0;
inline constexpr uint16_t IntegerArea = 2;
inline constexpr uint16_t RealArea = 3;
inline constexpr uint16_t ForIndexArea = 200;
inline constexpr uint16_t ForIndexRegister = 1;

} // namespace codegen::OldInstruction
