// Linking must choose the joined code each sequence is written for: a sequence that stops being joined runs right, as
// its instructions one by one, and only slower, so nothing but the linked code word tells it.

#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"

#include <functional>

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
    const std::uint32_t counter = p.AddWord(0), one = p.AddWord(1), limit = p.AddWord(3), flag = p.AddWord(0);
    p.Emit(tic::MOV_I16_DD, {L(counter), L(one)});
    p.Emit(tic::LT_I16, {L(flag), L(limit), L(counter)});
    p.Jump(tic::JMPT_D, static_cast<std::uint32_t>(5 + bodyLength), {L(flag)});
    body(counter);
    p.Emit(tic::ADD_I16, {L(counter), L(counter), L(one)});
    p.Jump(tic::JMP, 1);
    p.Emit(tic::END);
}

// A Вещ64 product and a scaled sum after it, the conversion writing over the product's upper half when `intoProduct`.
void ProductThenScaledSum(TestProgram& p, bool intoProduct) {
    const std::uint32_t x = p.AddDouble(1.5), a = p.AddDouble(0.5), product = p.AddDouble(0), i = p.AddWord(7);
    const std::uint32_t single = p.AddFloat(0), k = p.AddFloat(4), scaled = p.AddFloat(0), widened = p.AddDouble(0);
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
    const std::uint32_t second = secondOverResult ? sum : p.AddDword(0);
    p.Emit(tic::CVT_I16_I32, {L(first), L(a)});
    p.Emit(tic::ADD_I32, {L(sum), L(sum), L(first)});
    p.Emit(tic::CVT_I16_I32, {L(second), L(b)});
    p.Emit(tic::SUB_I32, {L(sum), L(sum), L(second)});
    p.Emit(tic::END);
}

struct Form {
    const char* name;
    std::function<void(TestProgram&)> build;
    std::uint32_t ordinal;
    // The code the instruction's word must hold for a whole cycle, with the flags above it.
    std::uint32_t code;
};

const Form Forms[] = {
    {"a comparison and the conditional jump on its result",
     [](TestProgram& p) {
         const std::uint32_t flag = p.AddWord(0), x = p.AddDouble(1), y = p.AddDouble(2);
         p.Emit(tic::LT_R64, {L(flag), L(x), L(y)});
         p.Jump(tic::JMPT_D, 2, {L(flag)});
         p.Emit(tic::END);
     },
     0, fused::CompareJump + tic::LT_R64},
    {"a Цел32 step and a jump",
     [](TestProgram& p) {
         const std::uint32_t x = p.AddDword(0), one = p.AddDword(1);
         p.Emit(tic::ADD_I32, {L(x), L(x), L(one)});
         p.Jump(tic::JMP, 2);
         p.Emit(tic::END);
     },
     0, fused::StepJump + tic::ADD_I32},
    {"a Цел16 step and a jump to no loop's head",
     [](TestProgram& p) {
         const std::uint32_t x = p.AddWord(0), one = p.AddWord(1);
         p.Emit(tic::ADD_I16, {L(x), L(x), L(one)});
         p.Jump(tic::JMP, 2);
         p.Emit(tic::END);
     },
     0, fused::StepJump + tic::ADD_I16},
    {"a loop's turn",
     [](TestProgram& p) {
         const std::uint32_t x = p.AddWord(0), y = p.AddWord(1);
         ForLoop(p, 1, [&](std::uint32_t) { p.Emit(tic::MOV_I16_DD, {L(x), L(y)}); });
     },
     4, fused::StepCompareJump + tic::ADD_I16},
    {"a loop's turn summing an array",
     [](TestProgram& p) {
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
         const std::uint32_t choices = p.AddWords(3), choice = p.AddWord(0), elements = p.AddWords(6);
         const std::uint32_t index = p.AddWord(1), element = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(choice), Op::LocalArray(choices, L(index))});
         p.Emit(tic::MOV_I32_DO, {L(element), Op::LocalArray(elements, L(choice))});
         p.Emit(tic::ADD_I32, {L(sum), L(element), L(sum)});
         p.Emit(tic::END);
     },
     0, fused::CounterElementThenAdd + tic::MOV_I32_DO},
    {"a counter's value and the element it chooses",
     [](TestProgram& p) {
         const std::uint32_t choices = p.AddWords(3), choice = p.AddWord(0), elements = p.AddWords(6);
         const std::uint32_t index = p.AddWord(1), element = p.AddFloat(0);
         p.Emit(tic::MOV_I16_DO, {L(choice), Op::LocalArray(choices, L(index))});
         p.Emit(tic::MOV_R32_DO, {L(element), Op::LocalArray(elements, L(choice))});
         p.Emit(tic::END);
     },
     0, fused::CounterThenElement + tic::MOV_R32_DO},
    {"a move from an indexed element",
     [](TestProgram& p) {
         const std::uint32_t elements = p.AddWords(6), index = p.AddWord(1), element = p.AddFloat(0);
         p.Emit(tic::MOV_R32_DO, {L(element), Op::LocalArray(elements, L(index))});
         p.Emit(tic::END);
     },
     0, fused::IndexedMove + tic::MOV_R32_DO},
    {"a counter's value loaded and widened",
     [](TestProgram& p) {
         const std::uint32_t values = p.AddWords(3), index = p.AddWord(1), value = p.AddWord(0);
         const std::uint32_t wide = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(value), Op::LocalArray(values, L(index))});
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::END);
     },
     0, fused::LoadWiden + tic::MOV_I16_DO},
    {"a counter's value loaded, widened and subtracted",
     [](TestProgram& p) {
         const std::uint32_t values = p.AddWords(3), index = p.AddWord(1), value = p.AddWord(0);
         const std::uint32_t wide = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::MOV_I16_DO, {L(value), Op::LocalArray(values, L(index))});
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::SUB_I32, {L(sum), L(sum), L(wide)});
         p.Emit(tic::END);
     },
     0, fused::LoadWidenThen + tic::SUB_I32},
    {"a widened value subtracted",
     [](TestProgram& p) {
         const std::uint32_t value = p.AddWord(3), wide = p.AddDword(0), sum = p.AddDword(0);
         p.Emit(tic::CVT_I16_I32, {L(wide), L(value)});
         p.Emit(tic::SUB_I32, {L(sum), L(sum), L(wide)});
         p.Emit(tic::END);
     },
     0, fused::WidenThen + tic::SUB_I32},
    {"a widened value added, handing its sum to a subtraction", [](TestProgram& p) { WidenedChain(p, false); }, 0,
     fused::WidenThen + tic::ADD_I32 + fused::HandsOverToSubtraction},
    {"a widened value added, the next widening written over its sum", [](TestProgram& p) { WidenedChain(p, true); }, 0,
     fused::WidenThen + tic::ADD_I32},
    {"a product added to",
     [](TestProgram& p) {
         const std::uint32_t a = p.AddDouble(2), b = p.AddDouble(3), product = p.AddDouble(0), sum = p.AddDouble(0);
         p.Emit(tic::MUL_R64, {L(product), L(a), L(b)});
         p.Emit(tic::ADD_R64, {L(sum), L(product), L(a)});
         p.Emit(tic::END);
     },
     0, fused::MultiplyAdd + tic::MUL_R64},
    {"a product added as the second source",
     [](TestProgram& p) {
         const std::uint32_t a = p.AddDouble(2), b = p.AddDouble(3), product = p.AddDouble(0), sum = p.AddDouble(0);
         p.Emit(tic::MUL_R64, {L(product), L(a), L(b)});
         p.Emit(tic::ADD_R64, {L(sum), L(a), L(product)});
         p.Emit(tic::END);
     },
     0, fused::MultiplyAddSecond + tic::MUL_R64},
    {"a conversion and the division by its value",
     [](TestProgram& p) {
         const std::uint32_t i = p.AddWord(4), converted = p.AddDouble(0), x = p.AddDouble(1), q = p.AddDouble(0);
         p.Emit(tic::CVT_I16_R64, {L(converted), L(i)});
         p.Emit(tic::DIV_R64, {L(q), L(x), L(converted)});
         p.Emit(tic::END);
     },
     0, fused::ConvertThenCode(tic::CVT_I16_R64, tic::DIV_R64, true)},
    {"a scaled sum",
     [](TestProgram& p) {
         const std::uint32_t i = p.AddDword(7), single = p.AddFloat(0), k = p.AddFloat(0.5f);
         const std::uint32_t scaled = p.AddFloat(0), widened = p.AddDouble(0), other = p.AddDouble(1);
         p.Emit(tic::CVT_I32_R32, {L(single), L(i)});
         p.Emit(tic::MUL_R32, {L(scaled), L(single), L(k)});
         p.Emit(tic::CVT_R32_R64, {L(widened), L(scaled)});
         p.Emit(tic::SUB_R64, {L(other), L(other), L(widened)});
         p.Emit(tic::END);
     },
     0, fused::ScaledSumCode(tic::CVT_I32_R32, tic::MUL_R32, tic::SUB_R64)},
    {"a product and the scaled sum adding to it", [](TestProgram& p) { ProductThenScaledSum(p, false); }, 0,
     fused::ProductScaledSumCode(tic::CVT_I16_R32, tic::DIV_R32, tic::ADD_R64)},
    {"a product half written over by the scaled sum's conversion",
     [](TestProgram& p) { ProductThenScaledSum(p, true); }, 0, tic::MUL_R64},
    {"an integer product and the subtraction of it",
     [](TestProgram& p) {
         const std::uint32_t a = p.AddWord(3), b = p.AddWord(4), product = p.AddWord(0), c = p.AddWord(50);
         p.Emit(tic::MUL_I16, {L(product), L(a), L(b)});
         p.Emit(tic::SUB_I16, {L(c), L(c), L(product)});
         p.Emit(tic::END);
     },
     0, fused::IntegerPairCode(tic::MUL_I16, tic::SUB_I16, true)},
};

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

} // namespace
} // namespace interpretertest
