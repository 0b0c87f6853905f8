// Linking must choose the joined code each sequence is written for: a sequence that stops being joined runs right, as
// its instructions one by one, and only slower, so nothing but the linked code word tells it.

#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>

namespace interpretertest {
namespace {

using namespace interpreter;

class JoinedFormLinkingTest : public EngineFixture {};

Op L(std::uint32_t offset) {
    return Op::Local(offset);
}

// A FOR loop over a Цел16 counter as the translator lays it out (the comparison at ordinal 1, the step at the end of
// the body, the jump back to the comparison), its body made by `body`.
void ForLoop(TestProgram& p, std::size_t bodyLength, const std::function<void(std::uint32_t counter)>& body) {
    // The variable `one` serves both as the starting value and as the step.
    const std::uint32_t counter = p.AddWord(0), one = p.AddWord(1), limit = p.AddWord(3), flag = p.AddWord(0);
    p.Emit(tic::MOV_I16_DD, {L(counter), L(one)});
    // The flag is limit < counter, the condition for leaving: with a limit of 3 the body runs for
    // counters 1, 2 and 3, and the fourth comparison, 3 < 4, ends the loop.
    p.Emit(tic::LT_I16, {L(flag), L(limit), L(counter)});
    // Three instructions stand before the body and two after it, so the END is at 5 + bodyLength.
    // The length must equal the number of instructions `body` emits, or this jump lands elsewhere.
    p.Jump(tic::JMPT_D, static_cast<std::uint32_t>(5 + bodyLength), {L(flag)});
    body(counter);
    p.Emit(tic::ADD_I16, {L(counter), L(counter), L(one)});
    p.Jump(tic::JMP, 1);
    p.Emit(tic::END);
}

// A Вещ64 product and a scaled sum after it, the conversion writing over the product's upper half when `intoProduct`.
void ProductThenScaledSum(TestProgram& p, bool intoProduct) {
    // With the conversion kept apart the numbers are 1.5 * 0.5 = 0.75, 7 / 4 = 1.75 and a final x
    // of 2.5.
    const std::uint32_t x = p.AddDouble(1.5), a = p.AddDouble(0.5), product = p.AddDouble(0), i = p.AddWord(7);
    const std::uint32_t single = p.AddFloat(0), k = p.AddFloat(4), scaled = p.AddFloat(0), widened = p.AddDouble(0);
    // Offsets count 16-bit words, so a Вещ64 takes four of them and its last two start at product
    // + 2. The addition then reads a product changed after the multiplication stored it, which a
    // value carried over from the multiplication would miss.
    const std::uint32_t into = intoProduct ? product + 2 : single;
    p.Emit(tic::MUL_R64, {L(product), L(x), L(a)});
    p.Emit(tic::CVT_I16_R32, {L(into), L(i)});
    p.Emit(tic::DIV_R32, {L(scaled), L(into), L(k)});
    p.Emit(tic::CVT_R32_R64, {L(widened), L(scaled)});
    p.Emit(tic::ADD_R64, {L(x), L(product), L(widened)});
    p.Emit(tic::END);
}

// Two widened values added and subtracted (`s = s + a - b`), the second widening written over the sum when asked.
void WidenedChain(TestProgram& p, bool secondOverResult) {
    const std::uint32_t a = p.AddWord(7), b = p.AddWord(-5), sum = p.AddDword(100), first = p.AddDword(0);
    // With a variable of its own the chain gives 100 + 7 = 107 and then 107 - (-5) = 112. Written
    // over the sum, the second widening replaces 107 by -5 and the subtraction gives -5 - (-5) =
    // 0, so the sum may not be handed straight from the addition to the subtraction.
    const std::uint32_t second = secondOverResult ? sum : p.AddDword(0);
    p.Emit(tic::CVT_I16_I32, {L(first), L(a)});
    p.Emit(tic::ADD_I32, {L(sum), L(sum), L(first)});
    p.Emit(tic::CVT_I16_I32, {L(second), L(b)});
    p.Emit(tic::SUB_I32, {L(sum), L(sum), L(second)});
    p.Emit(tic::END);
}

// A row of the table below: `build` emits a complete program with its END, and `name` goes into
// the trace of a failure.
struct Form {
    const char* name;
    std::function<void(TestProgram&)> build;
    // Counted from 0 in the order of emission. It need not be the program's first instruction: the
    // step of a loop whose body has three instructions is at 3 + 3 = 6.
    std::uint32_t ordinal;
    // The code the instruction's word must hold for a whole cycle, with the flags above it.
    std::uint32_t code;
};

// An `Если` in a loop, true in its first turn only: the comparison, the conditional jump to the body and the jump over
// it, which lands on the step; `pastTheJump` false, the conditional jump goes past the body instead.
void IfInALoop(TestProgram& p, bool pastTheJump) {
    const std::uint32_t flag = p.AddWord(0), two = p.AddWord(2), sum = p.AddDword(0), one = p.AddDword(1);
    // ForLoop puts this body at ordinals 3 to 6 and its own step at 7. The length passed, 4, has
    // to follow any change to the instructions below, and so do the jump targets, which are
    // absolute.
    ForLoop(p, 4, [&](std::uint32_t counter) {
        p.Emit(tic::LT_I16, {L(flag), L(counter), L(two)});
        // Target 6 is the addition right behind the unconditional jump, target 7 the loop's step.
        // As counter < 2 holds for 1 alone, the sum ends at 1 in the first case; in the second
        // both ways lead to the step and it stays 0.
        p.Jump(tic::JMPT_D, pastTheJump ? 6 : 7, {L(flag)});
        p.Jump(tic::JMP, 7);
        p.Emit(tic::ADD_I32, {L(sum), L(sum), L(one)});
    });
}

// Rows that expect a fused code check that a sequence is joined. Rows that expect a plain tic code
// are near misses: they differ from a joined sequence in one respect, and the instruction at the
// ordinal must keep its own code. The instructions after it may still join among themselves, which
// such a row does not look at.
const Form Forms[] = {
    {"an `Если`'s comparison, its conditional jump into the body and its jump over it",
     [](TestProgram& p) { IfInALoop(p, true); }, 3, fused::CompareSkip_LT_I16},
    {"a comparison whose conditional jump goes past more than the jump after it",
     [](TestProgram& p) { IfInALoop(p, false); }, 3, fused::CompareJump_LT_I16},
    {"a comparison and the conditional jump on its result",
     [](TestProgram& p) {
         // The jump's target, 2, is the END that follows it anyway, so the program ends there
         // whether the jump is taken or not. What the run can show is the flag left behind, 1 for
         // 1 < 2, and the count of instructions.
         const std::uint32_t flag = p.AddWord(0), x = p.AddDouble(1), y = p.AddDouble(2);
         p.Emit(tic::LT_R64, {L(flag), L(x), L(y)});
         p.Jump(tic::JMPT_D, 2, {L(flag)});
         p.Emit(tic::END);
     },
     0, fused::CompareJump_LT_R64},
    {"a logical and and the conditional jump on its result",
     [](TestProgram& p) {
         const std::uint32_t flag = p.AddWord(0), a = p.AddWord(1), b = p.AddWord(1);
         p.Emit(tic::AND_B, {L(flag), L(a), L(b)});
         p.Jump(tic::JMPT_D, 2, {L(flag)});
         p.Emit(tic::END);
     },
     0, fused::LogicJump_AND},
    {"a negation and the conditional jump on its result",
     [](TestProgram& p) {
         const std::uint32_t flag = p.AddWord(0), a = p.AddWord(0);
         p.Emit(tic::NOT_B, {L(flag), L(a)});
         p.Jump(tic::JMPT_D, 2, {L(flag)});
         p.Emit(tic::END);
     },
     0, fused::LogicJump_NOT},
    {"a logical and and a conditional jump on another flag, not joined",
     [](TestProgram& p) {
         // The logical and leaves 1 in `flag`, but the jump tests `other`, which is 0, so the move
         // runs and x becomes 1. Code that jumped on the result of the and would skip the move and
         // leave x at 0.
         const std::uint32_t flag = p.AddWord(0), other = p.AddWord(0), a = p.AddWord(1), x = p.AddWord(0);
         p.Emit(tic::AND_B, {L(flag), L(a), L(a)});
         p.Jump(tic::JMPT_D, 3, {L(other)});
         p.Emit(tic::MOV_I16_DD, {L(x), L(a)});
         p.Emit(tic::END);
     },
     0, tic::AND_B},
    {"a comparison, the logical or taking its result second and the conditional jump on that",
     [](TestProgram& p) {
         // The comparison's result and the result of the or have variables of their own, so the
         // joined code has two flags to store. Here 3 <= 2 is false and a is 0: both end at 0 and
         // the jump is not taken.
         const std::uint32_t compared = p.AddWord(0), flag = p.AddWord(0), a = p.AddWord(0);
         const std::uint32_t x = p.AddDword(3), y = p.AddDword(2);
         p.Emit(tic::LE_I32, {L(compared), L(x), L(y)});
         p.Emit(tic::OR_B, {L(flag), L(a), L(compared)});
         p.Jump(tic::JMPT_D, 3, {L(flag)});
         p.Emit(tic::END);
     },
     0, fused::CompareLogicJump_LE_I32_OR},
    {"a comparison and a logical and of two other flags before a jump, not joined",
     [](TestProgram& p) {
         // The codes are of the same kinds as in the row before, a comparison, a logical operation
         // and a jump, but the and does not read `compared`. Standing next to each other is not
         // enough; the result has to flow from one to the next.
         const std::uint32_t compared = p.AddWord(0), flag = p.AddWord(0), a = p.AddWord(1), b = p.AddWord(1);
         const std::uint32_t x = p.AddDouble(1), y = p.AddDouble(2);
         p.Emit(tic::LT_R64, {L(compared), L(x), L(y)});
         p.Emit(tic::AND_B, {L(flag), L(a), L(b)});
         p.Jump(tic::JMPT_D, 3, {L(flag)});
         p.Emit(tic::END);
     },
     0, tic::LT_R64},
    {"a Цел32 step and a jump",
     [](TestProgram& p) {
         const std::uint32_t x = p.AddDword(0), one = p.AddDword(1);
         p.Emit(tic::ADD_I32, {L(x), L(x), L(one)});
         p.Jump(tic::JMP, 2);
         p.Emit(tic::END);
     },
     0, fused::StepJump_I32},
    {"a Цел16 step and a jump to no loop's head",
     [](TestProgram& p) {
         // Target 2 is the END and not a comparison, so the step has just the jump to join with.
         // In the next row the jump leads back to a comparison and a longer form applies.
         const std::uint32_t x = p.AddWord(0), one = p.AddWord(1);
         p.Emit(tic::ADD_I16, {L(x), L(x), L(one)});
         p.Jump(tic::JMP, 2);
         p.Emit(tic::END);
     },
     0, fused::StepJump_I16},
    {"a loop's turn",
     [](TestProgram& p) {
         // The word checked is the step's, at 3 + 1 = 4. What runs after it is the jump, the
         // comparison back at 1 and the conditional jump at 2, so the sequence follows the flow of
         // control and not the layout.
         const std::uint32_t x = p.AddWord(0), y = p.AddWord(1);
         ForLoop(p, 1, [&](std::uint32_t) { p.Emit(tic::MOV_I16_DD, {L(x), L(y)}); });
     },
     4, fused::StepCompareJump},
    {"a loop's turn summing an array",
     [](TestProgram& p) {
         // The twelve words of `elements` are three Вещ64 values of four words. The loop's end is
         // the same as in the row before, but this body of two indexed moves and an addition has a
         // longer form, which linking must prefer at the step, 3 + 3 = 6.
         const std::uint32_t choices = p.AddWords(3), choice = p.AddWord(0), elements = p.AddWords(12);
         const std::uint32_t element = p.AddDouble(0), sum = p.AddDouble(0);
         ForLoop(p, 3, [&](std::uint32_t counter) {
             p.Emit(tic::MOV_I16_DO, {L(choice), Op::LocalArray(choices, L(counter))});
             p.Emit(tic::MOV_R64_DO, {L(element), Op::LocalArray(elements, L(choice))});
             p.Emit(tic::ADD_R64, {L(sum), L(sum), L(element)});
         });
     },
     6, fused::SumTurn},
    {"a counter's value, the element it chooses and the addition of it",
     [](TestProgram& p) {
         // Six words hold three Цел32 elements. The loaded element is the first source of the
         // addition here, while in the loop above it is the second.
         const std::uint32_t choices = p.AddWords(3), choice = p.AddWord(0), elements = p.AddWords(6);
         const std::uint32_t index = p.AddWord(1), element = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(choice), Op::LocalArray(choices, L(index))});
         p.Emit(tic::MOV_I32_DO, {L(element), Op::LocalArray(elements, L(choice))});
         p.Emit(tic::ADD_I32, {L(sum), L(element), L(sum)});
         p.Emit(tic::END);
     },
     0, fused::CounterElementThenAdd_I32},
    {"a counter's value and the element it chooses",
     [](TestProgram& p) {
         // The two moves of the row before without the addition: the pair must join on its own.
         const std::uint32_t choices = p.AddWords(3), choice = p.AddWord(0), elements = p.AddWords(6);
         const std::uint32_t index = p.AddWord(1), element = p.AddFloat(0);
         p.Emit(tic::MOV_I16_DO, {L(choice), Op::LocalArray(choices, L(index))});
         p.Emit(tic::MOV_R32_DO, {L(element), Op::LocalArray(elements, L(choice))});
         p.Emit(tic::END);
     },
     0, fused::CounterThenElement_R32},
    {"a move from an indexed element",
     [](TestProgram& p) {
         const std::uint32_t elements = p.AddWords(6), index = p.AddWord(1), element = p.AddFloat(0);
         p.Emit(tic::MOV_R32_DO, {L(element), Op::LocalArray(elements, L(index))});
         p.Emit(tic::END);
     },
     0, fused::IndexedMove_R32},
    {"a counter's value loaded and widened",
     [](TestProgram& p) {
         const std::uint32_t values = p.AddWords(3), index = p.AddWord(1), value = p.AddWord(0);
         const std::uint32_t wide = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(value), Op::LocalArray(values, L(index))});
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::END);
     },
     0, fused::LoadWiden},
    {"a counter's value loaded, widened and subtracted",
     [](TestProgram& p) {
         // The first two instructions alone would link as the row before; with the subtraction of
         // the widened value behind them the three-instruction form must be chosen.
         const std::uint32_t values = p.AddWords(3), index = p.AddWord(1), value = p.AddWord(0);
         const std::uint32_t wide = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(value), Op::LocalArray(values, L(index))});
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::SUB_I32, {L(sum), L(sum), L(wide)});
         p.Emit(tic::END);
     },
     0, fused::LoadWidenThen_SUB_I32},
    {"a widened value subtracted",
     [](TestProgram& p) {
         // The same end as in the row before, but the value is already in a variable, so the
         // sequence starts at the widening.
         const std::uint32_t value = p.AddWord(3), wide = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::SUB_I32, {L(sum), L(sum), L(wide)});
         p.Emit(tic::END);
     },
     0, fused::WidenThen_SUB_I32},
    {"a widened value added, handing its sum to a subtraction", [](TestProgram& p) { WidenedChain(p, false); }, 0,
     fused::WidenThen_ADD_I32_SUB_I32},
    {"a widened value added, the next widening written over its sum", [](TestProgram& p) { WidenedChain(p, true); }, 0,
     fused::WidenThen_ADD_I32},
    {"a product added to",
     [](TestProgram& p) {
         // 2 * 3 = 6 is the first source of the addition, and the sum becomes 6 + 2 = 8.
         const std::uint32_t a = p.AddDouble(2), b = p.AddDouble(3), product = p.AddDouble(0), sum = p.AddDouble(0);
         p.Emit(tic::MUL_R64, {L(product), L(a), L(b)});
         p.Emit(tic::ADD_R64, {L(sum), L(product), L(a)});
         p.Emit(tic::END);
     },
     0, fused::MultiplyAdd},
    {"a product added as the second source",
     [](TestProgram& p) {
         // The numbers of the row before with the addition's sources exchanged, 2 + 6. Each
         // position of the product has a code of its own.
         const std::uint32_t a = p.AddDouble(2), b = p.AddDouble(3), product = p.AddDouble(0), sum = p.AddDouble(0);
         p.Emit(tic::MUL_R64, {L(product), L(a), L(b)});
         p.Emit(tic::ADD_R64, {L(sum), L(a), L(product)});
         p.Emit(tic::END);
     },
     0, fused::MultiplyAddSecond},
    {"a conversion and the division by its value",
     [](TestProgram& p) {
         // The converted value is the divisor, 1 / 4 = 0.25. In a division the position matters
         // for the result and not just for the code: the other way round it would be 4.
         const std::uint32_t i = p.AddWord(4), converted = p.AddDouble(0), x = p.AddDouble(1), q = p.AddDouble(0);
         p.Emit(tic::CVT_I16_R64, {L(converted), L(i)});
         p.Emit(tic::DIV_R64, {L(q), L(x), L(converted)});
         p.Emit(tic::END);
     },
     0, fused::ConvertThen_CVT_I16_R64_DIV_R64_Second},
    {"a scaled sum",
     [](TestProgram& p) {
         // 7 * 0.5 = 3.5 is worked out in Вещ32 and widened before the subtraction, which leaves 1
         // - 3.5 = -2.5 in `other`.
         const std::uint32_t i = p.AddDword(7), single = p.AddFloat(0), k = p.AddFloat(0.5f);
         const std::uint32_t scaled = p.AddFloat(0), widened = p.AddDouble(0), other = p.AddDouble(1);
         p.Emit(tic::CVT_I32_R32, {L(single), L(i)});
         p.Emit(tic::MUL_R32, {L(scaled), L(single), L(k)});
         p.Emit(tic::CVT_R32_R64, {L(widened), L(scaled)});
         p.Emit(tic::SUB_R64, {L(other), L(other), L(widened)});
         p.Emit(tic::END);
     },
     0, fused::ScaledSum_CVT_I32_R32_MUL_R32_SUB_R64},
    {"a product and the scaled sum adding to it", [](TestProgram& p) { ProductThenScaledSum(p, false); }, 0,
     fused::ProductScaledSum_CVT_I16_R32_DIV_R32_ADD_R64},
    {"a product half written over by the scaled sum's conversion",
     [](TestProgram& p) { ProductThenScaledSum(p, true); }, 0, tic::MUL_R64},
    {"an integer product and the subtraction of it",
     [](TestProgram& p) {
         // 3 * 4 = 12 is taken from 50, leaving 38; the product is the second source, the part
         // subtracted.
         const std::uint32_t a = p.AddWord(3), b = p.AddWord(4), product = p.AddWord(0), c = p.AddWord(50);
         p.Emit(tic::MUL_I16, {L(product), L(a), L(b)});
         p.Emit(tic::SUB_I16, {L(c), L(c), L(product)});
         p.Emit(tic::END);
     },
     0, fused::IntegerPair_MUL_I16_SUB_I16_Second},
    {"a remainder in one temporary, `j - j / 50 * 50`",
     [](TestProgram& p) {
         // The temporary holds 120 / 50 = 2, then 2 * 50 = 100 and at last 120 - 100 = 20. Writing
         // over it is harmless because j has a variable of its own, which the subtraction reads
         // again.
         const std::uint32_t j = p.AddWord(120), fifty = p.AddWord(50), t = p.AddWord(0);
         p.Emit(tic::DIV_I16, {L(t), L(j), L(fifty)});
         p.Emit(tic::MUL_I16, {L(t), L(t), L(fifty)});
         p.Emit(tic::SUB_I16, {L(t), L(j), L(t)});
         p.Emit(tic::END);
     },
     0, fused::Remainder_I16},
    {"a quotient added to, `j / 7 + i`",
     [](TestProgram& p) {
         // The integer quotient 120 / 7 = 17 goes into t, and the addition writes 17 + 3 = 20 over
         // it.
         const std::uint32_t j = p.AddDword(120), seven = p.AddDword(7), i = p.AddDword(3), t = p.AddDword(0);
         p.Emit(tic::DIV_I32, {L(t), L(j), L(seven)});
         p.Emit(tic::ADD_I32, {L(t), L(t), L(i)});
         p.Emit(tic::END);
     },
     0, fused::IntegerPair_DIV_I32_ADD_I32},
    {"two Лог values compared and the jump on the result",
     [](TestProgram& p) {
         // 1 and 0 differ, so the jump goes to the END at 3 and a keeps its 1; had it not been
         // taken, the move would have set a to 0.
         const std::uint32_t a = p.AddWord(1), b = p.AddWord(0), flag = p.AddWord(0);
         p.Emit(tic::NE_B, {L(flag), L(a), L(b)});
         p.Jump(tic::JMPT_D, 3, {L(flag)});
         p.Emit(tic::MOV_I16_DD, {L(a), L(b)});
         p.Emit(tic::END);
     },
     0, fused::CompareJump_NE_B},
    {"a comparison and the `|` on its result, stored",
     [](TestProgram& p) {
         // x > limit is emitted as limit < x, with the operands exchanged. 95 < 96 sets `above`,
         // and the or with 0 sets `fault`.
         const std::uint32_t x = p.AddDouble(96), limit = p.AddDouble(95), other = p.AddWord(0);
         const std::uint32_t above = p.AddWord(0), fault = p.AddWord(0);
         p.Emit(tic::LT_R64, {L(above), L(limit), L(x)});
         p.Emit(tic::OR_B, {L(fault), L(other), L(above)});
         p.Emit(tic::END);
     },
     0, fused::CompareLogic_LT_R64_OR},
    {"a measurement within its band, `Если x >= a & x <= b`: two comparisons, the `&` of their results and the jump",
     [](TestProgram& p) {
         // -2 <= 1.5 and 1.5 <= 2 both hold, so the jump goes to 5, the END, and the move that
         // would set x to -2 is skipped. The and writes over its own first source: `above` ends as
         // the result for the whole band, not for the lower limit.
         const std::uint32_t x = p.AddDouble(1.5), low = p.AddDouble(-2), high = p.AddDouble(2);
         const std::uint32_t above = p.AddWord(0), below = p.AddWord(0);
         p.Emit(tic::LE_R64, {L(above), L(low), L(x)});
         p.Emit(tic::LE_R64, {L(below), L(x), L(high)});
         p.Emit(tic::AND_B, {L(above), L(above), L(below)});
         p.Jump(tic::JMPT_D, 5, {L(above)});
         p.Emit(tic::MOV_R64_DD, {L(x), L(low)});
         p.Emit(tic::END);
     },
     0, fused::TwoCompareJump_LE_R64_LE_R64_AND_B},
    {"two Цел32 comparisons and the `|` of their results, stored, `a = t > 95 | p > 48`",
     [](TestProgram& p) {
         // 95 < 90 is false and 48 < 50 is true, so the two comparisons give different flags and
         // `fault` becomes 1. The or names them in the reverse of the order in which they were
         // computed, and the form must still be found.
         const std::uint32_t t = p.AddDword(90), tLimit = p.AddDword(95), pressure = p.AddDword(50);
         const std::uint32_t pLimit = p.AddDword(48), hot = p.AddWord(0), high = p.AddWord(0), fault = p.AddWord(0);
         p.Emit(tic::LT_I32, {L(hot), L(tLimit), L(t)});
         p.Emit(tic::LT_I32, {L(high), L(pLimit), L(pressure)});
         p.Emit(tic::OR_B, {L(fault), L(high), L(hot)});
         p.Emit(tic::END);
     },
     0, fused::TwoCompare_LT_I32_LT_I32_OR_B},
    {"comparisons of two types before the `&` of their results: the second joins the `&` alone",
     [](TestProgram& p) {
         // The comparisons differ in type, Вещ64 and Цел32, so the first keeps its plain code and
         // stores its flag, from where the and reads it.
         const std::uint32_t x = p.AddDouble(1), y = p.AddDouble(2), n = p.AddDword(3), m = p.AddDword(4);
         const std::uint32_t first = p.AddWord(0), second = p.AddWord(0), both = p.AddWord(0);
         p.Emit(tic::LT_R64, {L(first), L(x), L(y)});
         p.Emit(tic::LT_I32, {L(second), L(n), L(m)});
         p.Emit(tic::AND_B, {L(both), L(first), L(second)});
         p.Emit(tic::END);
     },
     0, tic::LT_R64},
    {"the remainder of a sum, `(k * 7 + i) - (k * 7 + i) / 97 * 97`",
     [](TestProgram& p) {
         const std::uint32_t k = p.AddWord(40), seven = p.AddWord(7), i = p.AddWord(9), m = p.AddWord(97);
         const std::uint32_t first = p.AddWord(0), again = p.AddWord(0);
         // The sum is worked out twice with the same instructions, once for each place it has in
         // the expression: 40 * 7 + 9 = 289.
         for (const std::uint32_t t : {first, again}) {
             p.Emit(tic::MUL_I16, {L(t), L(k), L(seven)});
             p.Emit(tic::ADD_I16, {L(t), L(t), L(i)});
         }
         // The rest uses up the second copy: 289 / 97 = 2, 2 * 97 = 194, and `first` becomes 289 -
         // 194 = 95.
         p.Emit(tic::DIV_I16, {L(again), L(again), L(m)});
         p.Emit(tic::MUL_I16, {L(again), L(again), L(m)});
         p.Emit(tic::SUB_I16, {L(first), L(first), L(again)});
         p.Emit(tic::END);
     },
     0, fused::PairRemainder_I16},
    {"an integer converted into a Вещ64 element, `показания[k] = n`",
     [](TestProgram& p) {
         // The cast only carries the bits of -7 into the variable; read as a Цел32 they convert to
         // -7.0.
         const std::uint32_t n = p.AddDword(static_cast<std::uint32_t>(-7)), converted = p.AddDouble(0);
         // Sixteen words give four Вещ64 elements, enough for the index 3.
         const std::uint32_t readings = p.AddWords(16);
         const std::uint32_t k = p.AddWord(3);
         p.Emit(tic::CVT_I32_R64, {L(converted), L(n)});
         p.Emit(tic::MOV_R64_OD, {Op::LocalArray(readings, L(k)), L(converted)});
         p.Emit(tic::END);
     },
     0, fused::ConvertStore_I32_R64},
    {"`Если a {} Иначе_Если b {}` with both false: the jump past the conditions lands on the jump ending the last body",
     [](TestProgram& p) {
         // With a and b at 0 neither conditional jump is taken: the jump at 2 goes to 4, which is
         // itself a jump, to 6. The form therefore joins two instructions that do not stand next
         // to each other, and n keeps its 0.
         const std::uint32_t a = p.AddWord(0), b = p.AddWord(0), n = p.AddWord(0);
         p.Jump(tic::JMPT_D, 5, {L(a)});
         p.Jump(tic::JMPT_D, 3, {L(b)});
         p.Jump(tic::JMP, 4);
         p.Emit(tic::MOV_I16_DD, {L(n), L(b)});
         p.Jump(tic::JMP, 6);
         p.Emit(tic::MOV_I16_DD, {L(n), L(a)});
         p.Emit(tic::END);
     },
     2, fused::JumpChain},
};

// A run alone could not tell a sequence that is no longer joined, and the linked word alone could
// not tell joined code that computes wrongly, so each row is checked both ways. The expectations
// do not stop the test, so a failing row leaves the later ones to be tried.
TEST_F(JoinedFormLinkingTest, EachSequenceLinksToItsJoinedCode) {
    for (const Form& form : Forms) {
        SCOPED_TRACE(form.name);
        TestProgram program;
        form.build(program);
        const auto ws = Load(program);
        EXPECT_EQ(static_cast<std::uint32_t>(ws->LinkedCodeWord(form.ordinal)), form.code);
        RunJoinedAndOneByOne(program);
    }
}

// A program in which the instructions of a form of the table stand as the form wants: each operand that no tie names
// a variable of its own holding 1 (an index of 1, a loop that ends after its second comparison), the instructions laid
// out in runs, one from the form's first instruction and one from each instruction a jump goes to, a run that comes
// back to an instruction of the form (a loop) laid out before that one's. With `overlap`, the destination of the
// store named by its first operand falls on the value named by its second (which the form must then not join).
class FormProgram {
public:
    // Works in four steps, each needing the one before: split the form's instructions into runs,
    // number them in the order laid out, give each operand its variable, and emit. The form is
    // kept by reference and must outlive this object.
    explicit FormProgram(const fused::JoinedForm& form,
                         std::optional<std::pair<fused::Operand, fused::Operand>> overlap = std::nullopt)
        : form_(form) {
        // A run lists the form's instructions, by their index in the form, that follow one another
        // in the program.
        std::vector<std::vector<std::size_t>> runs{{0}};
        std::size_t backTo = Absent;
        for (std::size_t k = 1; k < form.length; ++k) {
            // An instruction that is the same as an earlier one is not laid out again; the earlier
            // one is remembered as the place the form comes back to.
            if (const std::size_t same = SameAs(k); same != Absent) {
                backTo = same;
            } else if (form.placedAt[k] >= 0) {
                // A placedAt of 0 or more names the instruction whose jump leads to k, so k begins
                // a run of its own instead of following its predecessor.
                runs.push_back({k});
            } else {
                runs.back().push_back(k);
            }
        }
        // The run coming back to the form's first instruction goes before it.
        if (backTo == 0 && runs.size() > 1) {
            // Moves the last run to the front: {0, 1}, {2, 3} becomes {2, 3}, {0, 1}, so that the
            // jump back goes to a lower ordinal, as in a loop.
            std::rotate(runs.begin(), runs.end() - 1, runs.end());
        }
        for (const auto& run : runs) {
            for (const std::size_t k : run) {
                // ordinal_ leads from the form's index to the place in the program, and order_ the
                // other way. For the runs {2, 3}, {0, 1} order_ is 2, 3, 0, 1 and ordinal_[0] is
                // 2, which is why the first instruction has to be asked for through Ordinal().
                ordinal_[k] = order_.size();
                order_.push_back(k);
            }
        }
        // A repeated instruction takes the ordinal of the one it repeats, so a jump placed on it
        // goes to the real instruction. This waits until the runs are numbered, since the original
        // may be in any of them.
        for (std::size_t k = 0; k < form.length; ++k) {
            if (SameAs(k) != Absent) {
                ordinal_[k] = ordinal_[SameAs(k)];
            }
        }
        // In the form's order, so that a tie finds the operand it names laid out.
        for (std::uint8_t k = 0; k < form.length; ++k) {
            // Word 1 is the destination, or the target in a conditional jump, and words 2 and 3
            // are the sources. Repeated instructions are passed over, as they are not emitted.
            for (std::uint8_t word = 1; word <= 3 && SameAs(k) == Absent; ++word) {
                Allocate({k, word}, overlap);
            }
        }
        // Emission follows the layout and not the form's order. It comes last because jumps need
        // the ordinals of instructions that may stand further on.
        for (const std::size_t k : order_) {
            Emit(k);
        }
        // The END gets the ordinal order_.size(), the target TargetOf gives to jumps that lead out
        // of the form.
        program_.Emit(tic::END);
    }

    const TestProgram& Program() const { return program_; }
    // The ordinal of the form's first instruction.
    std::uint32_t Ordinal() const { return static_cast<std::uint32_t>(ordinal_[0]); }

private:
    // Cannot be mistaken for an index, as a form has at most MaxLength instructions.
    static constexpr std::size_t Absent = SIZE_MAX;

    // The instruction of the form that instruction k is (h=a), if any.
    std::size_t SameAs(std::size_t k) const {
        for (std::size_t t = 0; t < form_.tieCount; ++t) {
            const fused::Tie& tie = form_.ties[t];
            if (tie.kind == fused::Tie::SameInstruction && tie.operand.instruction == k) {
                return tie.other.instruction;
            }
        }
        return Absent;
    }
    // Gives the first tie that says what the operand must be, or null for an operand free to have
    // its own variable. SameInstruction ties are left out because they concern whole instructions.
    const fused::Tie* TieOf(fused::Operand operand) const {
        for (std::size_t t = 0; t < form_.tieCount; ++t) {
            const fused::Tie& tie = form_.ties[t];
            // Either source of a pair names its operand at the first source, the other at the second.
            const bool second = tie.kind == fused::Tie::EitherSource && tie.also.word != 0 && operand.word == 3;
            if (tie.kind != fused::Tie::SameInstruction && tie.operand.instruction == operand.instruction &&
                (tie.operand.word == operand.word || second)) {
                return &tie;
            }
        }
        return nullptr;
    }
    // Words go up to 3, so a factor of 4 keeps the keys apart: instruction 2 word 3 gives 11,
    // instruction 3 word 1 gives 13.
    static std::size_t Key(fused::Operand operand) { return operand.instruction * 4 + operand.word; }

    // The type of a value operand of the instruction, None for a jump's target or a word it lacks.
    static tic::Type TypeOf(const tic::Instruction& instruction, std::uint8_t word) {
        // None makes Allocate lay out nothing for the word, so Emit must not ask for it. Both
        // sources of a binary instruction have the same type, while its result may differ, as a
        // comparison's does.
        switch (instruction.shape) {
        case tic::Shape::Unary:
        case tic::Shape::MoveDD:
        case tic::Shape::MoveDO:
        case tic::Shape::MoveOD:
            return word == 1 ? instruction.result : word == 2 ? instruction.source : tic::Type::None;
        case tic::Shape::Binary:
            return word == 1 ? instruction.result : instruction.source;
        case tic::Shape::JumpIfDirect:
            return word == 2 ? tic::Type::B : tic::Type::None;
        default:
            return tic::Type::None;
        }
    }
    // A one of the given type. It keeps divisors away from zero; flags fall under the default, so
    // one that no instruction computes starts out true.
    std::uint32_t AddOne(tic::Type type) {
        switch (type) {
        case tic::Type::R32:
            return program_.AddFloat(1);
        case tic::Type::R64:
            return program_.AddDouble(1);
        case tic::Type::S:
            return program_.AddString("1", 8);
        case tic::Type::I32:
        case tic::Type::I64:
        case tic::Type::W32:
            return program_.AddDword(1);
        default:
            return program_.AddWord(1);
        }
    }
    // Decides where an operand lies, by its tie first and by `overlap` only if it has none.
    // Operands named by a tie must be laid out already, since `at` throws on a missing key.
    void Allocate(fused::Operand operand, const std::optional<std::pair<fused::Operand, fused::Operand>>& overlap) {
        const tic::Instruction& instruction = *tic::Find(form_.codes[operand.instruction]);
        const tic::Type type = TypeOf(instruction, operand.word);
        if (type == tic::Type::None) {
            return;
        }
        const fused::Tie* tie = TieOf(operand);
        if (tie != nullptr && tie->kind == fused::Tie::Same) {
            ops_.emplace(Key(operand), ops_.at(Key(tie->other)));
        } else if (tie != nullptr && tie->kind == fused::Tie::EitherSource) {
            // The first source takes the operand the tie calls `other`, the second the one it
            // calls `also`.
            ops_.emplace(Key(operand), ops_.at(Key(operand.word == 2 ? tie->other : tie->also)));
        } else if (tie != nullptr) {
            // Any other tie wants an array element. Six ones are added in a row before an index
            // variable is, so that nothing comes between the elements, and whichever element the
            // index chooses holds 1.
            const std::uint32_t array = AddOne(type);
            for (int element = 1; element < 6; ++element) {
                AddOne(type);
            }
            const Op index =
                tie->kind == fused::Tie::IndexedBy ? ops_.at(Key(tie->other)) : Op::Local(AddOne(tic::Type::I16));
            ops_.emplace(Key(operand), Op::LocalArray(array, index));
        } else if (overlap && (Key(operand) == Key(overlap->first) || Key(operand) == Key(overlap->second))) {
            // The second of the two to be laid out takes the variable of the first.
            const fused::Operand partner = Key(operand) == Key(overlap->first) ? overlap->second : overlap->first;
            // The first of the two finds no partner and gets a variable as usual; the second then
            // finds it. This way it does not matter whether the store or the value comes first in
            // the form.
            const auto laid = ops_.find(Key(partner));
            ops_.emplace(Key(operand), laid != ops_.end() ? laid->second : Op::Local(AddOne(type)));
        } else {
            ops_.emplace(Key(operand), Op::Local(AddOne(type)));
        }
    }
    // The ordinal a jump of instruction k goes to: the form's instruction placed there, or the end.
    std::uint32_t TargetOf(std::size_t k) const {
        for (std::size_t other = 0; other < form_.length; ++other) {
            // placedAt is read backwards here: it tells for an instruction which jump leads to it,
            // and the search wants the instruction for a given jump.
            if (form_.placedAt[other] == static_cast<int>(k)) {
                return static_cast<std::uint32_t>(ordinal_[other]);
            }
        }
        return static_cast<std::uint32_t>(order_.size());
    }
    void Emit(std::size_t k) {
        const tic::Code code = form_.codes[k];
        // Throws if the operand was not laid out, so a shape that TypeOf and the switch below
        // treat differently shows up at once.
        const auto op = [&](std::uint8_t word) { return ops_.at(Key({static_cast<std::uint8_t>(k), word})); };
        switch (tic::Find(code)->shape) {
        case tic::Shape::Jump:
            program_.Jump(code, TargetOf(k));
            break;
        case tic::Shape::JumpIfDirect:
            program_.Jump(code, TargetOf(k), {op(2)});
            break;
        case tic::Shape::Binary:
            program_.Emit(code, {op(1), op(2), op(3)});
            break;
        // Unary instructions and the moves, which have a destination and one source.
        default:
            program_.Emit(code, {op(1), op(2)});
            break;
        }
    }

    const fused::JoinedForm& form_;
    TestProgram program_;
    std::array<std::size_t, fused::MaxLength> ordinal_{};
    std::vector<std::size_t> order_;
    // Operands by their Key, filled by Allocate and read by later ties and by Emit.
    std::map<std::size_t, Op> ops_;
};

// Every form of the table is linked where its instructions stand as it wants, and runs as they do one by one; where a
// store of the form falls on a value its overlap rule keeps apart, the form is not linked.
TEST_F(JoinedFormLinkingTest, EveryFormOfTheTableLinksWhereItsInstructionsStand) {
    // The codes of the forms run without a gap from FirstForm up to, but not including, PastEnd,
    // so a form added to the table is tested without a change here.
    for (std::uint32_t code = fused::FirstForm; code < fused::PastEnd; ++code) {
        const fused::JoinedForm& form = fused::FormOf(code);
        SCOPED_TRACE(testing::Message() << "form " << code - fused::FirstForm << " of the table");
        const FormProgram built(form);
        EXPECT_EQ(static_cast<std::uint32_t>(Load(built.Program())->LinkedCodeWord(built.Ordinal())), code);
        RunJoinedAndOneByOne(built.Program());
        for (std::size_t r = 0; r < form.apartCount; ++r) {
            for (std::uint8_t k = 0; k < form.length; ++k) {
                // Bit k of `stores` tells whether the rule covers the store of instruction k:
                // binary 101 covers instructions 0 and 2. A program is built for each of them,
                // with one overlap at a time.
                if ((form.apart[r].stores >> k & 1) != 0) {
                    SCOPED_TRACE(testing::Message() << "instruction " << int{k} << " storing over the value kept");
                    // Word 1 is the destination, so the store of instruction k is made to fall on
                    // the value the rule protects.
                    const FormProgram overlapping(form, std::pair{fused::Operand{k, 1}, form.apart[r].value});
                    // Only this form is ruled out: the word may hold the plain instruction or the
                    // code of another form that the overlap does not disturb.
                    EXPECT_NE(
                        static_cast<std::uint32_t>(Load(overlapping.Program())->LinkedCodeWord(overlapping.Ordinal())),
                        code);
                }
            }
        }
    }
}

} // namespace
} // namespace interpretertest
