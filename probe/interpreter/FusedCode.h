#pragma once
// The linked memory form's own codes: frequent sequences of the instruction set joined into one dispatch (a
// comparison and the conditional jump on its result, a counter step and the jump back, the FOR loop's turn and its
// counter's conversions) and moves from an indexed element located without a virtual call. A fused code word holds the
// fused code in its lower half and the first instruction's own code in its upper half, so a run that must see every
// instruction (one step, a run with a limit, a run watching debug points) executes it as that instruction alone. The
// words of the instructions it covers stay as they were, so a jump into the middle of a sequence finds them intact.

#include "common/InstructionSet.h"

#include <cstdint>
#include <iterator>

namespace interpreter::fused {

// The families share two blocks of 256 codes where their instructions' codes do not meet (a code given twice would
// be a duplicate case of the interpreter's switch), so that its dispatch stays one dense table.
constexpr std::uint32_t CompareJump = 0x100; // + the comparison's code
constexpr std::uint32_t StepJump = 0x100;    // + the addition's code
constexpr std::uint32_t IndexedMove = 0x100; // + the move's code
// A Цел16 counter's value loaded from its value table and widened to Цел32 (+ the move's code).
constexpr std::uint32_t LoadWiden = 0x200;
// A Цел16 value widened to Цел32 and the Цел32 addition or subtraction that follows it (+ that operation's code).
constexpr std::uint32_t WidenThen = 0x200;
// A Цел16 counter step whose jump back lands on a fused comparison of the limit with that counter and its conditional
// jump: the step, the jump, the comparison and the conditional jump of a loop turn (+ the addition's code).
constexpr std::uint32_t StepCompareJump = 0x200;
// A Вещ64 product and the Вещ64 addition of a value to it (+ the multiplication's code).
constexpr std::uint32_t MultiplyAdd = 0x200;
// The same where the product is the addition's second source (`a + x * k`) (+ the multiplication's code).
constexpr std::uint32_t MultiplyAddSecond = 0x300;
// A Цел16 counter's value loaded from its value table, widened to Цел32 and added to or subtracted from a Цел32 value
// by the instruction after (+ that operation's code).
constexpr std::uint32_t LoadWidenThen = 0x300;
// A Цел16 counter's value loaded from its value table and a move from the indexed element that value chooses (+ the
// second move's code).
constexpr std::uint32_t CounterThenElement = 0x300;
// The same where the instruction after the move is the addition of its type (Вещ64 or Цел32) that reads the moved
// element as a source: an array summed over a loop's counter (+ the second move's code).
constexpr std::uint32_t CounterElementThenAdd = 0x200;

// The code of the word after the last instruction, which a run reaches only by going past the end of the code.
constexpr std::uint32_t PastEnd = 0x3FF;

// The conversions into a real, from every number but a Лог value: the conversions a ConvertThen sequence begins with.
constexpr tic::Code ConversionsToReal[] = {tic::CVT_I8_R32,  tic::CVT_I16_R32, tic::CVT_I32_R32,
                                           tic::CVT_I64_R32, tic::CVT_I8_R64,  tic::CVT_I16_R64,
                                           tic::CVT_I32_R64, tic::CVT_I64_R64, tic::CVT_R32_R64};
constexpr int ConversionToRealIndex(std::uint32_t code) {
    for (int i = 0; i < static_cast<int>(std::size(ConversionsToReal)); ++i) {
        if (ConversionsToReal[i] == code) {
            return i;
        }
    }
    return -1;
}
constexpr bool IsConversionToReal(std::uint32_t code) {
    return ConversionToRealIndex(code) >= 0;
}

// A conversion into a Вещ32 or Вещ64 value and the addition, subtraction, multiplication or division of that type
// after it that reads the converted value: the value is handed over unread to its first source or, when only the
// second reads it, to the second (the other source is read after the conversion's store, so it may be the value too).
// A code of its own for each conversion, operation and source, so that the dispatch alone tells them apart.
// Between the round twins of the jumping codes and those of the joined steps.
constexpr std::uint32_t ConvertThen = 0x337;
constexpr std::uint32_t ConvertThenCode(std::uint32_t conversion, std::uint32_t operation, bool second) {
    const std::uint32_t first = operation >= tic::ADD_R64 ? tic::ADD_R64 : tic::ADD_R32;
    const auto index = static_cast<std::uint32_t>(ConversionToRealIndex(conversion));
    return ConvertThen + ((index * 4 + operation - first) << 1) + (second ? 1 : 0);
}

// An integer made Вещ32, multiplied or divided (its first source the converted value), the Вещ32 result widened to
// Вещ64 and added to or subtracted from a value (its second source the widened value): the translator's `a + i * k`
// and `a - i / k` with a real constant k, the scaling of an analogue value. The four run in one dispatch, each value
// handed on as computed (and stored, as the program's). A code of its own for each conversion, operation and sum, in
// the blocks' room beside the conversions' own codes.
constexpr bool IsIntegerToSingle(std::uint32_t code) {
    return code == tic::CVT_I8_R32 || code == tic::CVT_I16_R32 || code == tic::CVT_I32_R32 || code == tic::CVT_I64_R32;
}
constexpr std::uint32_t ScaledSumCode(std::uint32_t conversion, std::uint32_t operation, std::uint32_t sum) {
    return (operation == tic::MUL_R32 ? 0x100 : 0x200) + (sum == tic::SUB_R64 ? 1 : 0) + conversion;
}

// A Вещ64 product and the scaled sum right after it whose sum takes the product as its first source: `x = x * a + i *
// k`, a first-order filter of a scaled value. The five run in one dispatch, the product handed to the sum as computed.
// A code of its own for each conversion, operation and sum of the scaled sum, after the round twins.
constexpr std::uint32_t ProductScaledSum = 0x390;
constexpr std::uint32_t ProductScaledSumCode(std::uint32_t conversion, std::uint32_t operation, std::uint32_t sum) {
    const std::uint32_t index = (conversion - tic::CVT_I8_R32) / (tic::CVT_I16_R32 - tic::CVT_I8_R32);
    return ProductScaledSum + index * 4 + (operation == tic::DIV_R32 ? 2 : 0) + (sum == tic::SUB_R64 ? 1 : 0);
}
static_assert(tic::CVT_I64_R32 - tic::CVT_I8_R32 == 3 * (tic::CVT_I16_R32 - tic::CVT_I8_R32) &&
              tic::CVT_I32_R32 - tic::CVT_I8_R32 == 2 * (tic::CVT_I16_R32 - tic::CVT_I8_R32));

// A Цел16 or Цел32 addition, subtraction or multiplication and the addition or subtraction of its type right after it
// that takes its result as a source: `a + b - c`, `a * 3 - b`, `a - q * b`, the translator's chains of integer
// arithmetic. The result is handed over as computed; the other source is read after the store. A code of its own for
// each type, operation, sum and source that takes the result.
constexpr std::uint32_t IntegerPair = 0x3A0;
constexpr bool IsPairedOperation(std::uint32_t code) {
    return (code >= tic::ADD_I16 && code <= tic::MUL_I16) || (code >= tic::ADD_I32 && code <= tic::MUL_I32);
}
constexpr std::uint32_t IntegerPairCode(std::uint32_t operation, std::uint32_t sum, bool resultSecond) {
    const bool wide = operation >= tic::ADD_I32;
    const std::uint32_t add = wide ? tic::ADD_I32 : tic::ADD_I16;
    return IntegerPair + (wide ? 12 : 0) + (operation - add) * 4 + (sum - add) * 2 + (resultSecond ? 1 : 0);
}
static_assert(tic::SUB_I16 == tic::ADD_I16 + 1 && tic::MUL_I16 == tic::ADD_I16 + 2 &&
              tic::SUB_I32 == tic::ADD_I32 + 1 && tic::MUL_I32 == tic::ADD_I32 + 2);
static_assert(IntegerPair > ProductScaledSumCode(tic::CVT_I64_R32, tic::DIV_R32, tic::SUB_R64) &&
              IntegerPairCode(tic::MUL_I32, tic::SUB_I32, true) < CounterThenElement + tic::MOV_I8_DO);

// Every code the words of the memory form hold, instructions' and fused, is below it; the dispatch masks off what a
// fused code word holds above it.
constexpr std::uint32_t CodeLimit = 0x400;

// Set above the code of a LoadWidenThen or WidenThen word whose operation's result is the first source of the
// WidenThen sequence right after it, whose widened value is that sequence's second source (nothing between writes
// over the result): that sequence runs in the same dispatch with both values as computed instead of read back, and so
// on along a chain of them. Which flag tells the operation the next sequence ends with.
constexpr std::uint32_t HandsOverToAddition = CodeLimit;
constexpr std::uint32_t HandsOverToSubtraction = CodeLimit << 1;
constexpr std::uint32_t HandsOver = HandsOverToAddition | HandsOverToSubtraction;
// An instruction whose jump ends a stretch of the round a settled run of the debugger follows (see SettledStretches)
// holds, while the run follows it, its code's round twin with this flag set above it: the twin executes as the code
// does and jumps as the kernel does, so that a marked jump costs the run no test and no record.
constexpr std::uint32_t RoundJump = CodeLimit << 2;
// The twins: of a comparison joined with its conditional jump (+ the comparison's code), of the jumping instructions
// (+ the instruction's code), and of the counter steps joined with their jump back.
constexpr std::uint32_t RoundCompareJump = 0x200;
constexpr std::uint32_t RoundFlow = 0x300;
constexpr std::uint32_t RoundStepJumpI16 = 0x380;
constexpr std::uint32_t RoundStepJumpI32 = 0x381;
constexpr std::uint32_t RoundStepCompareJump = 0x382;
// A joined loop turn (StepCompareJump) whose loop's body is a Вещ64 array sum alone: a CounterElementThenAdd sequence
// right after the loop's comparison, adding to the sum the sequence's own addition writes, which none of the loop's
// other stores reaches. A run that needs no record of the turn's jumps (a whole cycle, a marked round) runs the loop's
// turns in its dispatch, the sum kept as computed from one turn to the next. Its round twin after it.
constexpr std::uint32_t SumTurn = 0x383;
constexpr std::uint32_t RoundSumTurn = 0x384;
static_assert(ConvertThen > RoundFlow + tic::RETSUB &&
              ConvertThenCode(tic::CVT_R32_R64, tic::DIV_R64, true) < RoundStepJumpI16);

// The round twin of a jumping code: JMP, JMPT_D, JMPT_O, GOSUB, RETSUB or a joined code ending with a jump.
constexpr std::uint32_t RoundTwin(std::uint32_t code) {
    if (code == StepJump + tic::ADD_I16) {
        return RoundStepJumpI16;
    }
    if (code == StepJump + tic::ADD_I32) {
        return RoundStepJumpI32;
    }
    if (code == StepCompareJump + tic::ADD_I16) {
        return RoundStepCompareJump;
    }
    if (code == SumTurn) {
        return RoundSumTurn;
    }
    return code >= CompareJump ? RoundCompareJump + (code - CompareJump) : RoundFlow + code;
}

// The code word with its round twin, and as it was.
constexpr std::uint64_t Rounded(std::uint64_t word) {
    if ((word & RoundJump) != 0) {
        return word;
    }
    const auto code = static_cast<std::uint32_t>(word) & (CodeLimit - 1);
    return (word & ~std::uint64_t{CodeLimit - 1}) | RoundJump | RoundTwin(code);
}
constexpr std::uint64_t Unrounded(std::uint64_t word) {
    if ((word & RoundJump) == 0) {
        return word;
    }
    const auto twin = static_cast<std::uint32_t>(word) & (CodeLimit - 1);
    std::uint32_t code = twin - RoundFlow;
    if (twin == RoundStepJumpI16) {
        code = StepJump + tic::ADD_I16;
    } else if (twin == RoundStepJumpI32) {
        code = StepJump + tic::ADD_I32;
    } else if (twin == RoundStepCompareJump) {
        code = StepCompareJump + tic::ADD_I16;
    } else if (twin == RoundSumTurn) {
        code = SumTurn;
    } else if (twin < RoundFlow) {
        code = CompareJump + (twin - RoundCompareJump);
    }
    return (word & ~std::uint64_t{RoundJump | (CodeLimit - 1)}) | code;
}

// Whether the code moves a number (not a text) from an element to a variable: the moves a CounterThenElement
// sequence may end with.
constexpr bool IsNumberMoveFromElement(std::uint32_t code) {
    return code == tic::MOV_I16_DO || code == tic::MOV_R32_DO || code == tic::MOV_I8_DO || code == tic::MOV_I32_DO ||
           code == tic::MOV_R64_DO;
}

constexpr std::uint64_t Word(std::uint32_t fusedCode, std::uint32_t code) {
    return (std::uint64_t{code} << 32) | fusedCode;
}

// The code to execute: the fused one, or the instruction's own when the run executes instructions one by one.
template <bool Joined> constexpr std::uint32_t CodeOf(std::uint64_t word) {
    if constexpr (Joined) {
        return static_cast<std::uint32_t>(word);
    }
    const auto own = static_cast<std::uint32_t>(word >> 32);
    return own != 0 ? own : static_cast<std::uint32_t>(word);
}

// The instruction's own code in a word of the memory form, whatever the word holds for the runs.
constexpr std::uint32_t OwnCode(std::uint64_t word) {
    return CodeOf<false>(Unrounded(word)) & (CodeLimit - 1);
}

} // namespace interpreter::fused
