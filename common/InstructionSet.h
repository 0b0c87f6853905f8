#pragma once
// The instruction set of InstructionSet.def as its users need it: the codes by name, and for every code its
// entry. The code generator picks and writes codes from it, the disassembler names and reads them by it, and
// the interpreter's loader lays out its memory form by it, so a code means the same thing to all three.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tic {

enum class Operation : std::uint8_t { Neg, Add, Sub, Mul, Div, Eq, Ne, Lt, Le, Not, And, Or, Move, Convert, Flow };

// The operands after the code. Unary: the destination and one source; Binary: the destination and two sources;
// the moves say whether destination and source are direct (D) or resolved at run time (O). Jump: a target
// ordinal; JumpIf: a target and the condition; Gosub: a target and the return slot; Return: the slot; the
// calls: the function and their argument lists; Timer: the timer operand; Block: six dwords.
enum class Shape : std::uint8_t {
    Unary,
    Binary,
    MoveDD,
    MoveDO,
    MoveOD,
    MoveOO,
    Jump,
    JumpIfDirect,
    JumpIfObject,
    Gosub,
    Return,
    SystemCall,
    NamedCall,
    End,
    TimerDirect,
    TimerObject,
    Block,
};

// The value types instructions work on: Лог, Цел8, Цел16, Цел32, Цел64 (which has codes of its own only among
// the conversions), the unsigned byte, the long word, Вещ32, Вещ64 and text.
enum class Type : std::uint8_t { None, B, I8, I16, I32, I64, U8, W32, R32, R64, S };

enum Code : std::uint16_t {
#define VELMOR_INSTRUCTION(name, code, operation, shape, result, source, words) name = code,
#include "common/InstructionSet.def"
};

// One line of InstructionSet.def, which describes the columns.
struct Instruction {
    Code code;
    std::string_view name;
    Operation operation;
    Shape shape;
    Type result;
    Type source;
    std::uint8_t words;
};

inline constexpr Instruction Instructions[] = {
#define VELMOR_INSTRUCTION(name, code, operation, shape, result, source, words)                                        \
    {name, #name, Operation::operation, Shape::shape, Type::result, Type::source, words},
#include "common/InstructionSet.def"
};

// The position of each code's entry in Instructions, -1 where the set has none. Every code is below 256, and
// a code given twice stops the build.
inline constexpr std::array<std::int16_t, 256> EntryOfCode = [] {
    std::array<std::int16_t, 256> entries{};
    entries.fill(-1);
    for (std::size_t i = 0; i < std::size(Instructions); ++i) {
        if (entries.at(Instructions[i].code) != -1) {
            throw "two instructions share a code";
        }
        entries[Instructions[i].code] = static_cast<std::int16_t>(i);
    }
    return entries;
}();

// The entry of a code; nullptr for a code the set lacks.
constexpr const Instruction* Find(std::uint32_t code) {
    return code < EntryOfCode.size() && EntryOfCode[code] >= 0 ? &Instructions[EntryOfCode[code]] : nullptr;
}

// The length of an instruction of fixed length, as a constant for the interpreter's dispatch; a call does not
// compile.
consteval std::size_t WordCount(Code code) {
    const std::uint8_t words = Find(code)->words;
    if (words == 0) {
        throw "the length of a call follows from its argument lists";
    }
    return words;
}

} // namespace tic
