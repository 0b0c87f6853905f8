// Random programs made of the instructions the joined forms join, with operands that often coincide as a form wants,
// sometimes name another variable and sometimes overlap a value by part of its bytes, and with jumps that land inside
// the sequences: the kernel's whole cycle and the debugger's run with no breakpoint must leave every byte of data, the
// count of instructions and the faults that the instructions executed one by one leave. A failure names its seed;
// `RandomProgram(seed)` rebuilds the program.

#include "probe/interpreter/tests/DebugWorkSpaceFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <tuple>

namespace interpretertest {
namespace {

// One instruction of a program being made: a jump's target is an ordinal, set once the code after it is laid out.
struct Instruction {
    tic::Code code;
    std::vector<Op> operands;
    std::int64_t target = -1;
};

// The local data: a pool of typed slots that the random operands choose from (a slot's neighbour words overlap it),
// the arrays the indexed moves read (also in the pool, so that stores may write over them), and the loops' control
// words after the pool, which only the loops' own instructions write.
class RandomProgram {
public:
    enum Kind { I8, I16, I32, R32, R64, Flag, KindCount };

    // Whether an operand that deviates may overlap a value by part of its bytes, or names a whole variable.
    enum class Overlap { ByPart, Whole };

    // `fragments`: how many stretches of code the program has, at random from 4 to 9 when 0.
    explicit RandomProgram(std::uint32_t seed, std::size_t fragments = 0, Overlap overlap = Overlap::ByPart)
        : random_(seed), overlap_(overlap) {
        for (int kind = 0; kind < KindCount; ++kind) {
            for (int slot = 0; slot < SlotsPerKind; ++slot) {
                slots_[kind][slot] = AddValue(static_cast<Kind>(kind));
            }
        }
        for (int kind = 0; kind < KindCount; ++kind) {
            arrays_[kind] = program_.Data().size();
            for (int element = 0; element < ArrayLength; ++element) {
                AddValue(static_cast<Kind>(kind));
            }
        }
        choices_ = program_.AddWords(ArrayLength);
        for (int element = 0; element < ArrayLength; ++element) {
            // 1-based, 0 and 7 out of the arrays' range.
            program_.Data()[choices_ + element] =
                static_cast<std::uint16_t>(Below(10) < 8 ? 1 + Below(6) : 7 * Below(2));
        }
        poolEnd_ = program_.Data().size();
        one_ = program_.AddWord(1);
        no_ = program_.AddWord(0);
        if (fragments == 0) {
            fragments = 4 + Below(6);
        }
        for (std::size_t k = 0; k < fragments; ++k) {
            Below(3) == 0 ? Loop() : Fragment();
        }
        const std::size_t bodyEnd = code_.size();
        const std::size_t landings = Below(3);
        std::vector<std::uint32_t> onLanding;
        for (std::size_t k = 0; k < landings; ++k) {
            onLanding.push_back(program_.AddWord(1));
            code_.push_back({tic::JMPT_D, {Op::Local(onLanding.back())}, std::int64_t(bodyEnd + landings + 1 + 2 * k)});
        }
        code_.push_back({tic::END, {}});
        for (std::size_t k = 0; k < landings; ++k) {
            code_.push_back({tic::MOV_B_DD, {Op::Local(onLanding[k]), Op::Local(no_)}});
            code_.push_back({tic::JMP, {}, std::int64_t(Below(bodyEnd))});
        }
        for (const Instruction& instruction : code_) {
            Emit(instruction);
        }
    }

    const TestProgram& Program() const { return program_; }
    std::size_t Size() const { return code_.size(); }

private:
    static constexpr int SlotsPerKind = 4;
    static constexpr int ArrayLength = 6;

    std::uint32_t Below(std::size_t n) { return static_cast<std::uint32_t>(random_() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

    std::uint32_t AddValue(Kind kind) {
        switch (kind) {
        case I8:
        case Flag:
            return program_.AddWord(static_cast<std::int16_t>(Below(2) == 0 ? Below(3) : Below(256) - 128));
        case I16:
            return program_.AddWord(static_cast<std::int16_t>(OneIn(4) ? Below(65536) : Below(41) - 20));
        case I32:
            return program_.AddDword(OneIn(4) ? static_cast<std::uint32_t>(random_()) : Below(2001) - 1000);
        case R32:
            return program_.AddFloat(static_cast<float>(Below(2001)) / 8.0f - 125.0f);
        case R64:
            return program_.AddDouble(static_cast<double>(Below(20001)) / 7.0 - 1400.0);
        default:
            return 0;
        }
    }
    std::uint32_t Slot(Kind kind) { return slots_[kind][Below(SlotsPerKind)]; }
    // The intended variable, unless the sequence deviates here: then a neighbour word of it, any slot of the kind, or
    // a word of a value that an instruction before it in the sequence named, of whatever type (overlapping it by part
    // of its bytes).
    std::uint32_t Choose(Kind kind, std::uint32_t intended) {
        if (Below(100) >= deviation_) {
            return intended;
        }
        std::uint32_t chosen = intended;
        const std::uint32_t r = overlap_ == Overlap::ByPart ? Below(4) : 1;
        if (r == 0) {
            chosen = intended + (OneIn(2) ? 1 : std::uint32_t(-1));
        } else if (r == 1) {
            chosen = Slot(kind);
        } else if (!named_.empty()) {
            chosen = named_[Below(named_.size())] + Below(4);
        }
        return chosen < poolEnd_ ? chosen : intended;
    }
    Op Pick(Kind kind, std::uint32_t intended) { return Op::Local(Choose(kind, intended)); }
    // The variables a sequence means to use, which its other operands may overlap.
    void Declare(std::initializer_list<std::uint32_t> variables) {
        named_.insert(named_.end(), variables.begin(), variables.end());
    }
    Op Any(Kind kind) { return Pick(kind, Slot(kind)); }
    Op Element(Kind kind, const Op& index) { return Op::LocalArray(arrays_[kind], index); }

    void Push(tic::Code code, std::vector<Op> operands, std::int64_t target = -1) {
        for (const Op& op : operands) {
            if (op.bytes.size() == 6 && op.bytes[0] == Op::Local(0).bytes[0] && op.bytes[1] == Op::Local(0).bytes[1]) {
                named_.push_back(op.bytes[2] | op.bytes[3] << 8);
            }
        }
        code_.push_back({code, std::move(operands), target});
    }
    std::int64_t Here() const { return static_cast<std::int64_t>(code_.size()); }

    // A store of no joined form: a jump over it lands on what follows, and it may divide by zero.
    void Filler() {
        if (OneIn(3)) {
            Push(tic::DIV_I16, {Any(I16), Any(I16), Any(I16)});
        } else {
            Push(tic::MOV_I16_DD, {Any(I16), Any(I16)});
        }
    }

    // A comparison of two values of one kind into the flag at `flag`; of the type given (0 to 4), if one is.
    void Comparison(std::uint32_t flag, std::size_t type = SIZE_MAX) {
        static constexpr tic::Code comparisons[] = {tic::EQ_I8,  tic::NE_I8,  tic::LT_I8,  tic::LE_I8,  tic::EQ_I16,
                                                    tic::NE_I16, tic::LT_I16, tic::LE_I16, tic::EQ_I32, tic::NE_I32,
                                                    tic::LT_I32, tic::LE_I32, tic::EQ_R32, tic::NE_R32, tic::LT_R32,
                                                    tic::LE_R32, tic::EQ_R64, tic::NE_R64, tic::LT_R64, tic::LE_R64};
        const std::size_t which = type < 5 ? type * 4 + Below(4) : Below(std::size(comparisons) + 4);
        if (which >= std::size(comparisons)) {
            Push(which % 2 ? tic::EQ_B : tic::NE_B, {Op::Local(flag), Any(Flag), Any(Flag)});
            return;
        }
        const Kind kind = static_cast<Kind>(which / 4);
        Push(comparisons[which], {Op::Local(flag), Any(kind), Any(kind)});
    }
    // The conditional jump on a flag over a body; half the time laid out as an `Если`'s, into the body past a jump
    // over it right after (or, deviating, past the body too).
    void JumpOver(const Op& condition) {
        if (OneIn(2)) {
            Push(tic::JMPT_D, {condition}, Here() + 2);
        } else {
            Push(tic::JMPT_D, {condition}, Here() + (Below(100) < deviation_ ? 3 : 2));
            Push(tic::JMP, {}, Here() + 2);
        }
        Filler();
    }
    void CompareJump() {
        const std::uint32_t flag = Slot(Flag);
        Comparison(flag);
        JumpOver(Pick(Flag, flag));
    }
    // `Если a & x > c`, `Если x > c | a`: the comparison's result either source of the `&` or `|`, or both.
    void CompareLogicJump() {
        const std::uint32_t compared = Slot(Flag), flag = Slot(Flag);
        Comparison(compared);
        // The operation reads two other flags more often than an operand deviates: the form must not join it.
        const Op taken = OneIn(4) ? Any(Flag) : Pick(Flag, compared);
        const Op other = OneIn(8) ? Pick(Flag, compared) : Any(Flag);
        const bool second = OneIn(2);
        Push(OneIn(2) ? tic::AND_B : tic::OR_B, {Op::Local(flag), second ? other : taken, second ? taken : other});
        OneIn(3) ? Filler() : JumpOver(Pick(Flag, flag));
    }
    // `Если x >= a & x <= b`, `a = x < b | y < c`: two comparisons, most often of one type (half the time Цел32 or
    // Вещ64), and the `&` or `|` of their results; at times the second's result falls on the first's.
    void TwoComparisons() {
        const std::uint32_t first = Slot(Flag), second = OneIn(8) ? first : Slot(Flag), flag = Slot(Flag);
        const std::size_t type = OneIn(2) ? Below(5) : OneIn(2) ? 2 : 4;
        Comparison(first, type);
        Comparison(second, OneIn(8) ? Below(5) : type);
        const bool swapped = OneIn(2);
        Push(OneIn(2) ? tic::AND_B : tic::OR_B,
             {Op::Local(flag), Pick(Flag, swapped ? second : first), Pick(Flag, swapped ? first : second)});
        OneIn(3) ? Filler() : JumpOver(Pick(Flag, flag));
    }
    // `Если !a`, `Если a & b`, `Если a | b`.
    void LogicJump() {
        static constexpr tic::Code operations[] = {tic::NOT_B, tic::AND_B, tic::OR_B};
        const tic::Code operation = operations[Below(std::size(operations))];
        const std::uint32_t flag = Slot(Flag);
        if (operation == tic::NOT_B) {
            Push(operation, {Op::Local(flag), Any(Flag)});
        } else {
            Push(operation, {Op::Local(flag), Any(Flag), Any(Flag)});
        }
        // The jump reads another flag more often than an operand deviates: the form must not join it.
        JumpOver(OneIn(4) ? Any(Flag) : Pick(Flag, flag));
    }
    // `Если a {..} Иначе_Если b {..}` as the translator lays it out: the conditions first, the bodies after them from
    // the last, so that the jump past the conditions lands on the jump that ends the last body (right after it where
    // that body is empty); at times that one lands on a third jump (the chain the last statement of an outer body), or,
    // deviating, the jump past lands on the first body instead.
    void ElseIfChain() {
        const std::uint32_t first = Slot(Flag), second = Slot(Flag);
        Comparison(first);
        const std::size_t toFirst = code_.size();
        Push(tic::JMPT_D, {Pick(Flag, first)});
        Comparison(second);
        const std::size_t toSecond = code_.size();
        Push(tic::JMPT_D, {Pick(Flag, second)});
        const std::size_t past = code_.size();
        Push(tic::JMP, {});
        code_[toSecond].target = Here();
        if (!OneIn(3)) {
            Filler();
        }
        const std::size_t ending = code_.size();
        Push(tic::JMP, {});
        code_[toFirst].target = Here();
        Filler();
        code_[ending].target = Here();
        code_[past].target = Below(100) < deviation_ ? code_[toFirst].target : std::int64_t(ending);
        if (OneIn(2)) {
            Push(tic::JMP, {}, Here() + 2);
            Filler();
        }
    }
    void StepJump() {
        const Kind kind = OneIn(2) ? I16 : I32;
        const std::uint32_t x = Slot(kind);
        Push(kind == I16 ? tic::ADD_I16 : tic::ADD_I32, {Op::Local(x), Pick(kind, x), Any(kind)});
        Push(tic::JMP, {}, Here() + 2);
        Filler();
    }
    void IntegerPair() {
        const bool wide = OneIn(2);
        const Kind kind = wide ? I32 : I16;
        const auto add = wide ? tic::ADD_I32 : tic::ADD_I16;
        const std::uint32_t result = Slot(kind);
        Declare({result});
        Push(static_cast<tic::Code>(add + Below(4)), {Op::Local(result), Any(kind), Any(kind)});
        const Op other = Any(kind), taken = Pick(kind, result);
        const bool second = OneIn(2);
        Push(static_cast<tic::Code>(add + Below(2)), {Any(kind), second ? other : taken, second ? taken : other});
    }
    // `(a * b + c) - (a * b + c) / d * d` as the translator lays it out: the pair into one variable, the pair again
    // into another, its quotient, the product and the product subtracted from the first. Divisors may be zero. Half the
    // sequences keep to it but for one operand, which may then be any of them.
    void PairRemainder() {
        const Kind kind = OneIn(2) ? I32 : I16;
        const auto add = kind == I32 ? tic::ADD_I32 : tic::ADD_I16;
        // Most often a product's sum, the one joined.
        const auto operation = static_cast<tic::Code>(add + (OneIn(4) ? Below(4) : 2));
        const auto sum = static_cast<tic::Code>(add + (OneIn(4) ? Below(2) : 0));
        const std::uint32_t first = Slot(kind), again = Slot(kind), a = Slot(kind), b = Slot(kind), c = Slot(kind);
        const std::uint32_t divisor = Slot(kind);
        Declare({first, again, a, b, c});
        const std::uint32_t deviation = deviation_;
        const std::uint32_t deviating = OneIn(2) ? Below(21) : 21;
        std::uint32_t operand = 0;
        const auto take = [&](std::uint32_t intended) {
            deviation_ = deviating == 21 ? deviation : operand == deviating ? 100 : 0;
            ++operand;
            return Pick(kind, intended);
        };
        for (const std::uint32_t result : {first, again}) {
            Push(operation, {take(result), take(a), take(b)});
            Push(sum, {take(result), take(result), take(c)});
        }
        Push(kind == I32 ? tic::DIV_I32 : tic::DIV_I16, {take(again), take(again), take(divisor)});
        Push(kind == I32 ? tic::MUL_I32 : tic::MUL_I16, {take(again), take(again), take(divisor)});
        Push(kind == I32 ? tic::SUB_I32 : tic::SUB_I16, {take(first), take(first), take(again)});
        deviation_ = deviation;
    }
    // An integer converted to Вещ64 and moved into an element chosen by a counter's value (at times out of range).
    void ConvertStore() {
        const Kind from = OneIn(2) ? I16 : I32;
        const std::uint32_t converted = Slot(R64);
        Declare({converted});
        Push(from == I16 ? tic::CVT_I16_R64 : tic::CVT_I32_R64, {Op::Local(converted), Any(from)});
        Push(tic::MOV_R64_OD, {Element(R64, Pick(I16, choices_ + Below(ArrayLength))), Pick(R64, converted)});
    }
    // `a - b / c * d`: a quotient, its product and the product subtracted; the divisor may be zero.
    void Remainder() {
        const Kind kind = OneIn(2) ? I32 : I16;
        const std::uint32_t quotient = Slot(kind), product = Slot(kind);
        Declare({quotient, product});
        Push(kind == I32 ? tic::DIV_I32 : tic::DIV_I16, {Op::Local(quotient), Any(kind), Any(kind)});
        Push(kind == I32 ? tic::MUL_I32 : tic::MUL_I16, {Op::Local(product), Pick(kind, quotient), Any(kind)});
        Push(kind == I32 ? tic::SUB_I32 : tic::SUB_I16, {Any(kind), Any(kind), Pick(kind, product)});
    }
    // A value loaded by a counter's value, widened and added to or subtracted from a sum; a chain of widened values
    // added or subtracted after it.
    void LoadWidenChain() {
        const std::uint32_t loaded = Slot(I16), sum = Slot(I32);
        Declare({loaded, sum});
        if (!OneIn(3)) {
            Push(tic::MOV_I16_DO, {Op::Local(loaded), Element(I16, Pick(I16, choices_ + Below(ArrayLength)))});
        }
        for (std::size_t link = 1 + Below(3); link > 0; --link) {
            const std::uint32_t widened = Slot(I32);
            Push(tic::CVT_I16_I32, {Op::Local(widened), Pick(I16, loaded)});
            const bool second = OneIn(4);
            const Op own = Pick(I32, widened), total = Pick(I32, sum);
            Push(OneIn(2) ? tic::ADD_I32 : tic::SUB_I32, {Pick(I32, sum), second ? own : total, second ? total : own});
        }
    }
    // A counter's value choosing an element, its move, and the addition reading the moved value.
    void CounterElement() {
        static constexpr std::pair<tic::Code, Kind> moves[] = {{tic::MOV_I16_DO, I16},
                                                               {tic::MOV_R32_DO, R32},
                                                               {tic::MOV_I8_DO, I8},
                                                               {tic::MOV_I32_DO, I32},
                                                               {tic::MOV_R64_DO, R64}};
        const auto [move, kind] = moves[Below(std::size(moves))];
        const std::uint32_t choice = Slot(I16), moved = Slot(kind);
        Declare({choice, moved});
        if (!OneIn(4)) {
            Push(tic::MOV_I16_DO, {Op::Local(choice), Element(I16, Op::Local(choices_ + Below(ArrayLength)))});
        }
        Push(move, {Op::Local(moved), Element(kind, Pick(I16, choice))});
        if ((kind == R64 || kind == I32) && !OneIn(4)) {
            const std::uint32_t sum = Slot(kind);
            const bool second = OneIn(2);
            const Op value = Pick(kind, moved), total = Pick(kind, sum);
            Push(kind == R64 ? tic::ADD_R64 : tic::ADD_I32,
                 {Pick(kind, sum), second ? total : value, second ? value : total});
        }
    }
    void MultiplyAdd() {
        const std::uint32_t product = Slot(R64);
        Declare({product});
        Push(tic::MUL_R64, {Op::Local(product), Any(R64), Any(R64)});
        const Op taken = Pick(R64, product), other = Any(R64);
        const bool second = OneIn(2);
        Push(tic::ADD_R64, {Any(R64), second ? other : taken, second ? taken : other});
    }
    void ConvertThen() {
        static constexpr std::pair<tic::Code, Kind> conversions[] = {
            {tic::CVT_I8_R32, I8},   {tic::CVT_I16_R32, I16}, {tic::CVT_I32_R32, I32},
            {tic::CVT_I64_R32, I32}, {tic::CVT_I8_R64, I8},   {tic::CVT_I16_R64, I16},
            {tic::CVT_I32_R64, I32}, {tic::CVT_I64_R64, I32}, {tic::CVT_R32_R64, R32}};
        const auto [conversion, from] = conversions[Below(std::size(conversions))];
        const Kind kind = tic::Find(conversion)->result == tic::Type::R32 ? R32 : R64;
        const std::uint32_t converted = Slot(kind), result = Slot(kind);
        Declare({converted, result});
        Push(conversion, {Op::Local(converted), Any(from)});
        const auto add = kind == R32 ? tic::ADD_R32 : tic::ADD_R64;
        const Op taken = Pick(kind, converted), other = Any(kind);
        const bool second = OneIn(2);
        Push(static_cast<tic::Code>(add + Below(4)),
             {Pick(kind, result), second ? other : taken, second ? taken : other});
        if (kind == R32 && OneIn(2)) {
            Push(tic::CVT_R32_R64, {Any(R64), Pick(R32, result)});
        }
    }
    // A Вещ32 operation and the widening of its result.
    void Widened() {
        const std::uint32_t result = Slot(R32);
        Declare({result});
        Push(static_cast<tic::Code>(tic::ADD_R32 + Below(4)), {Op::Local(result), Any(R32), Any(R32)});
        Push(tic::CVT_R32_R64, {Any(R64), Pick(R32, result)});
    }
    // An integer made Вещ32, scaled, widened and summed; after a Вещ64 product the sum may take the product.
    void ScaledSum(bool afterProduct) {
        std::uint32_t product = 0;
        if (afterProduct) {
            product = Slot(R64);
            Declare({product});
            Push(tic::MUL_R64, {Op::Local(product), Any(R64), Any(R64)});
        }
        static constexpr std::pair<tic::Code, Kind> conversions[] = {
            {tic::CVT_I8_R32, I8}, {tic::CVT_I16_R32, I16}, {tic::CVT_I32_R32, I32}, {tic::CVT_I64_R32, I32}};
        const auto [conversion, from] = conversions[Below(std::size(conversions))];
        const std::uint32_t single = Slot(R32), scaled = Slot(R32), widened = Slot(R64);
        Declare({single, scaled, widened});
        // A store that deviates is read where the form reads the value (most often), so that the sequence stays joined
        // with the store overlapping what it must not.
        const std::uint32_t singleAt = Choose(R32, single);
        Push(conversion, {Op::Local(singleAt), Any(from)});
        const std::uint32_t scaledAt = Choose(R32, scaled);
        Push(OneIn(2) ? tic::MUL_R32 : tic::DIV_R32, {Op::Local(scaledAt), Pick(R32, singleAt), Any(R32)});
        const std::uint32_t widenedAt = Choose(R64, widened);
        Push(tic::CVT_R32_R64, {Op::Local(widenedAt), Pick(R32, scaledAt)});
        const Op summand = afterProduct ? Pick(R64, product) : Any(R64);
        Push(OneIn(2) ? tic::ADD_R64 : tic::SUB_R64, {Any(R64), summand, Pick(R64, widenedAt)});
    }
    // Moves between variables in a row, as a call's results reach the variables they are assigned to: a move most
    // often reads the variable the one before it stored (a temporary it filled), which may also be of another type.
    void Moves() {
        static constexpr std::pair<tic::Code, Kind> moves[] = {{tic::MOV_I8_DD, I8},   {tic::MOV_I16_DD, I16},
                                                               {tic::MOV_I32_DD, I32}, {tic::MOV_R32_DD, R32},
                                                               {tic::MOV_R64_DD, R64}, {tic::MOV_B_DD, Flag}};
        std::optional<std::uint32_t> stored;
        for (std::size_t k = 2 + Below(3); k > 0; --k) {
            const auto [move, kind] = moves[Below(std::size(moves))];
            const std::uint32_t to = Slot(kind);
            const Op from = stored && !OneIn(3) ? Pick(kind, *stored) : Any(kind);
            Declare({to});
            Push(move, {Pick(kind, to), from});
            stored = to;
        }
    }
    // Most sequences keep to their joined form or deviate from it in an operand or two; some in many.
    void Fragment() {
        named_.clear();
        static constexpr std::uint32_t deviations[] = {0, 10, 25, 50};
        deviation_ = deviations[Below(std::size(deviations))];
        switch (Below(19)) {
        case 18:
            TwoComparisons();
            break;
        case 17:
            Moves();
            break;
        case 0:
            CompareJump();
            break;
        case 16:
            ElseIfChain();
            break;
        case 14:
            PairRemainder();
            break;
        case 15:
            ConvertStore();
            break;
        case 10:
            LogicJump();
            break;
        case 11:
            CompareLogicJump();
            break;
        case 12:
            Remainder();
            break;
        case 13:
            Widened();
            break;
        case 1:
            StepJump();
            break;
        case 2:
            IntegerPair();
            break;
        case 3:
            LoadWidenChain();
            break;
        case 4:
            CounterElement();
            break;
        case 5:
            MultiplyAdd();
            break;
        case 6:
            ConvertThen();
            break;
        case 7:
        case 8:
            ScaledSum(Below(2) == 0);
            break;
        default:
            Filler();
            break;
        }
    }
    // A FOR loop over a Цел16 counter as the translator lays it out: the comparison with the limit at its head, its
    // body, the step and the jump back; its body most often an array summed over the counter. Deviating (and still
    // ending), the head compares the limit with a second counter that the body steps, or the jump out reads a flag
    // that the body sets a turn late.
    void Loop() {
        const std::uint32_t counter = program_.AddWord(1),
                            limit = program_.AddWord(static_cast<std::int16_t>(Below(6)));
        const std::uint32_t flag = program_.AddWord(0), sum = Slot(R64), element = Slot(R64);
        const std::uint32_t counted = OneIn(16) ? program_.AddWord(0) : counter;
        const std::uint32_t exitFlag = OneIn(16) ? program_.AddWord(0) : flag;
        named_.clear();
        Declare({sum, element});
        Push(tic::MOV_I16_DD, {Op::Local(counter), Op::Local(one_)});
        const std::int64_t head = Here();
        Push(tic::LT_I16, {Op::Local(flag), Op::Local(limit), Op::Local(counted)});
        const std::size_t exit = code_.size();
        Push(tic::JMPT_D, {Op::Local(exitFlag)});
        if (counted != counter) {
            Push(tic::ADD_I16, {Op::Local(counted), Op::Local(counted), Op::Local(one_)});
        }
        if (exitFlag != flag) {
            Push(tic::LT_I16, {Op::Local(exitFlag), Op::Local(limit), Op::Local(counter)});
        }
        if (OneIn(2)) {
            const std::uint32_t choice = Slot(I16);
            const std::uint32_t choiceAt = Choose(I16, choice), elementAt = Choose(R64, element);
            Push(tic::MOV_I16_DO, {Op::Local(choiceAt), Element(I16, Op::Local(counter))});
            Push(tic::MOV_R64_DO, {Op::Local(elementAt), Element(R64, Pick(I16, choiceAt))});
            const bool second = OneIn(2);
            const Op value = Pick(R64, elementAt), total = Pick(R64, sum);
            Push(tic::ADD_R64, {Pick(R64, sum), second ? total : value, second ? value : total});
        } else {
            for (std::size_t k = 1 + Below(2); k > 0; --k) {
                Fragment();
            }
            // An `Если` at the end of the body: its jump over the body lands on the step.
            if (OneIn(2)) {
                CompareJump();
            }
        }
        Push(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one_)});
        Push(tic::JMP, {}, head);
        code_[exit].target = Here();
    }

    void Emit(const Instruction& instruction) {
        const std::vector<Op>& ops = instruction.operands;
        if (instruction.target >= 0) {
            const auto target = static_cast<std::uint32_t>(instruction.target);
            ops.empty() ? program_.Jump(instruction.code, target) : program_.Jump(instruction.code, target, {ops[0]});
        } else if (ops.empty()) {
            program_.Emit(instruction.code);
        } else if (ops.size() == 2) {
            program_.Emit(instruction.code, {ops[0], ops[1]});
        } else {
            program_.Emit(instruction.code, {ops[0], ops[1], ops[2]});
        }
    }

    std::mt19937 random_;
    Overlap overlap_;
    TestProgram program_;
    std::vector<Instruction> code_;
    std::uint32_t slots_[KindCount][SlotsPerKind] = {};
    std::uint32_t arrays_[KindCount] = {};
    std::uint32_t choices_ = 0, poolEnd_ = 0, one_ = 0, no_ = 0;
    // The words of the variables the instructions of the sequence being made name.
    std::vector<std::uint32_t> named_;
    // The chance in a hundred that an operand deviates from the form's.
    std::uint32_t deviation_ = 0;
};

// A fault with the ordinal of the instruction that met it.
std::string Described(const interpreter::VLWorkSpace& ws, const interpreter::RuntimeFaults::Fault& fault) {
    return "fault " + std::to_string(static_cast<int>(fault.kind)) + " at instruction " +
           std::to_string(ws.OrdinalAt(fault.word));
}

// Whether the reals of the type at `at` in the two areas are both NaN.
template <class Real>
bool BothNaN(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, std::size_t at) {
    if (at + sizeof(Real) > a.size()) {
        return false;
    }
    Real x, y;
    std::memcpy(&x, a.data() + at, sizeof x);
    std::memcpy(&y, b.data() + at, sizeof y);
    return std::isnan(x) && std::isnan(y);
}

// The data of a joined run is that of the instructions one by one, byte for byte, but for the payload of a NaN that
// both hold in the same real: which NaN source an operation passes on is the processor's choice, and so is the order
// of an addition's sources that the compiler gives it.
testing::AssertionResult SameData(const std::vector<std::uint8_t>& joined, const std::vector<std::uint8_t>& single) {
    if (joined.size() != single.size()) {
        return testing::AssertionFailure() << "data areas of " << joined.size() << " and " << single.size() << " bytes";
    }
    for (std::size_t byte = 0; byte < joined.size(); ++byte) {
        if (joined[byte] == single[byte]) {
            continue;
        }
        bool nan = false;
        for (std::size_t at = byte & ~std::size_t{1}; !nan && at + 8 > byte; at -= 2) {
            nan = (at + sizeof(float) > byte && BothNaN<float>(joined, single, at)) ||
                  BothNaN<double>(joined, single, at);
            if (at == 0) {
                break;
            }
        }
        if (!nan) {
            return testing::AssertionFailure()
                   << "byte " << byte << " (word " << byte / 2 << ") is " << int{joined[byte]} << " joined, "
                   << int{single[byte]} << " one by one";
        }
    }
    return testing::AssertionSuccess();
}

// Whether the items of `part` are items of `whole` in the same order, others between them allowed.
bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto at = whole.begin();
    for (const std::string& item : part) {
        at = std::find(at, whole.end(), item);
        if (at == whole.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

class JoinedFormsDifferentialTest : public EngineFixture {
protected:
    // What a run left: the data, the instructions it counted (where it counts them) and the faults it met.
    struct Outcome {
        std::vector<std::uint8_t> data;
        std::uint64_t executed = 0;
        std::uint64_t faultCount = 0;
        std::vector<std::string> faults;
    };
    static std::vector<std::uint8_t> Data(interpreter::VLWorkSpace& ws) {
        return {ws.LocalData(), ws.LocalData() + ws.LocalDataBytes()};
    }

    // The instructions one by one, each fault taken as it is met; nothing when the cycle does not end soon.
    std::optional<Outcome> OneByOne(const TestProgram& program) {
        auto ws = Load(program, "single");
        ws->Restart();
        Outcome outcome;
        while (!ws->IsEnded()) {
            if (outcome.executed == stepBound_) {
                return std::nullopt;
            }
            ws->ExecuteInstruction();
            ++outcome.executed;
            if (const auto fault = ws->Faults().Take()) {
                outcome.faults.push_back(Described(*ws, *fault));
            }
        }
        outcome.faultCount = ws->Faults().Count();
        outcome.data = Data(*ws);
        return outcome;
    }
    Outcome WholeCycle(const TestProgram& program) {
        auto ws = Load(program, "whole");
        ws->Restart();
        Outcome outcome;
        outcome.executed = ws->RunCycle();
        if (const auto fault = ws->Faults().Take()) {
            outcome.faults.push_back(Described(*ws, *fault));
        }
        outcome.faultCount = ws->Faults().Count();
        outcome.data = Data(*ws);
        return outcome;
    }
    // The debugger's runs with no breakpoint to the end of the cycle, each stopping after a fault (or, `stepping`,
    // its steps from point to point); points at some instructions, so that the run applies stretches of them.
    Outcome DebuggerRun(const TestProgram& program, std::size_t instructions, std::uint32_t seed,
                        bool stepping = false) {
        auto ws = std::make_unique<interpreter::VLDebugWorkSpace>(false, &serverDB_, &internal_, &globals_, &library_,
                                                                  &notify_);
        const std::string base = program.Save(Path("debugged"));
        DebFile deb;
        deb.Point(0, 1, 10, {{SourceFile, 0, "Main.lg"}});
        for (std::uint32_t ordinal = 1 + seed % 3; ordinal < instructions; ordinal += 1 + (ordinal * seed) % 5) {
            deb.Point(ordinal, 1, 10 + ordinal, {});
        }
        std::vector<std::uint8_t> units;
        for (const std::uint32_t word : {1u, 0u}) {
            Append32(units, word);
        }
        AppendString(units, "Main");
        for (int k = 0; k < 4; ++k) {
            Append32(units, 0);
        }
        deb.Section(2, units);
        deb.Write(base + ".deb");
        ws->LoadProgram(base, 4);
        ws->LoadDebugInfo(base);
        ws->LinkProgram();
        ws->RestartAtFirstPosition();
        Outcome outcome;
        for (std::uint64_t run = 0; run < stepBound_ && !ws->IsEnded(); ++run) {
            if (stepping) {
                ws->ExecuteToNextDebugPoint();
            } else {
                ws->ExecuteToNextStop();
            }
            if (const auto fault = ws->Faults().Take()) {
                outcome.faults.push_back(Described(*ws, *fault));
            }
        }
        outcome.faultCount = ws->Faults().Count();
        outcome.data = Data(*ws);
        return outcome;
    }

    // The program run every way; false when its cycle does not end soon one by one, or meets more faults than a
    // debugger's run hands over at in one cycle before it ends the cycle (not compared). `pointSpacing` chooses the
    // instructions the debugger's run has points at.
    bool ExpectEveryRunLeavesWhatOneByOneLeaves(const TestProgram& program, std::size_t instructions,
                                                std::uint32_t pointSpacing) {
        const std::optional<Outcome> single = OneByOne(program);
        if (!single || single->faults.size() >= interpreter::VLWorkSpace::FaultHandOverLimit) {
            return false;
        }
        const Outcome whole = WholeCycle(program);
        EXPECT_TRUE(SameData(whole.data, single->data)) << "whole cycle";
        EXPECT_EQ(whole.executed, single->executed) << "whole cycle";
        EXPECT_EQ(whole.faultCount, single->faultCount) << "whole cycle";
        EXPECT_EQ(whole.faults.empty(), single->faults.empty()) << "whole cycle";
        if (!whole.faults.empty() && !single->faults.empty()) {
            EXPECT_EQ(whole.faults.front(), single->faults.front()) << "whole cycle's first fault";
        }
        const Outcome debugged = DebuggerRun(program, instructions, pointSpacing);
        EXPECT_TRUE(SameData(debugged.data, single->data)) << "debugger's run";
        // Each stop's fault is one the instructions met, in their order; a run stops at points only, so a stop may
        // come after two faults where the instructions one by one stop at each.
        EXPECT_TRUE(IsSubsequence(debugged.faults, single->faults))
            << ::testing::PrintToString(debugged.faults) << " of " << ::testing::PrintToString(single->faults)
            << " debugger's run";
        EXPECT_EQ(debugged.faultCount, single->faultCount) << "debugger's run";
        return true;
    }

    // Instructions one by one, and debugger's runs, after which a cycle counts as one that does not end soon.
    std::uint64_t stepBound_ = 20000;
    RecordingNotify notify_;
};

TEST_F(JoinedFormsDifferentialTest, RandomProgramsRunJoinedAsTheirInstructionsOneByOne) {
    constexpr std::uint32_t Seeds = 500;
    std::uint32_t compared = 0;
    for (std::uint32_t seed = 1; seed <= Seeds && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const RandomProgram random(seed);
        compared += ExpectEveryRunLeavesWhatOneByOneLeaves(random.Program(), random.Size(), seed) ? 1 : 0;
    }
    EXPECT_GT(compared, Seeds * 3 / 4) << "programs whose cycle ended";
}

// Programs whose code is longer than a first-level cache holds run through the dispatch that asks for the code words
// ahead: the same as the others. Their operands overlap values only whole: which NaN an addition of two gives is the
// compiler's choice of operand order, and through a value overlapping it by part, a long program carries that payload
// into other values and the way it takes.
TEST_F(JoinedFormsDifferentialTest, LongRandomProgramsRunJoinedAsTheirInstructionsOneByOne) {
    constexpr std::uint32_t Seeds = 12;
    stepBound_ = 2000000;
    std::uint32_t compared = 0;
    for (std::uint32_t seed = 1; seed <= Seeds && !HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const RandomProgram random(seed, 700, RandomProgram::Overlap::Whole);
        ASSERT_TRUE(Load(random.Program(), "long")->StreamsCode());
        compared += ExpectEveryRunLeavesWhatOneByOneLeaves(random.Program(), random.Size(), seed) ? 1 : 0;
    }
    EXPECT_GT(compared, Seeds / 2) << "programs whose cycle ended";
}

// A counter's load and the move from the element it chooses, joined: a fault of the move is the move's, also where
// the addition after it is joined too and where the loop's turns run in one dispatch.
class CounterAndElementFaultTest : public JoinedFormsDifferentialTest {
protected:
    enum class After { Nothing, Addition, LoopTurn };
    // The load's index 0 (a fault) when `loadFaults`, else 1, which chooses an element beyond the two in the array.
    TestProgram Program(After after, bool loadFaults) {
        TestProgram p;
        const std::uint32_t index = p.AddWord(loadFaults ? 0 : 1), choices = p.AddWords(2);
        p.Data()[choices] = 5;
        p.Data()[choices + 1] = 1;
        const std::uint32_t choice = p.AddWord(9), elements = p.AddWords(8), element = p.AddDouble(0);
        const std::uint32_t sum = p.AddDouble(1.5), one = p.AddWord(1), limit = p.AddWord(2), flag = p.AddWord(0);
        if (after == After::LoopTurn) {
            p.Emit(tic::LT_I16, {Op::Local(flag), Op::Local(limit), Op::Local(index)});
            p.Jump(tic::JMPT_D, 7, {Op::Local(flag)});
        }
        p.Emit(tic::MOV_I16_DO, {Op::Local(choice), Op::LocalArray(choices, Op::Local(index))});
        p.Emit(tic::MOV_R64_DO, {Op::Local(element), Op::LocalArray(elements, Op::Local(choice))});
        if (after != After::Nothing) {
            p.Emit(tic::ADD_R64, {Op::Local(sum), Op::Local(sum), Op::Local(element)});
        }
        if (after == After::LoopTurn) {
            p.Emit(tic::ADD_I16, {Op::Local(index), Op::Local(index), Op::Local(one)});
            p.Jump(tic::JMP, 0);
        }
        p.Emit(tic::END);
        return p;
    }
};

TEST_F(CounterAndElementFaultTest, AFaultOfTheMoveIsTheMovesInEveryRun) {
    for (const auto& [name, after, move] : {std::tuple{"the move alone", After::Nothing, 1u},
                                            std::tuple{"the move and the addition", After::Addition, 1u},
                                            std::tuple{"a loop's turn", After::LoopTurn, 3u}}) {
        SCOPED_TRACE(name);
        const TestProgram program = Program(after, false);
        ASSERT_TRUE(ExpectEveryRunLeavesWhatOneByOneLeaves(program, 8, 1));
        const Outcome whole = WholeCycle(program);
        ASSERT_FALSE(whole.faults.empty());
        EXPECT_EQ(whole.faults.front(), "fault 2 at instruction " + std::to_string(move));
    }
}

// The counter's load and the move after it both meet a fault, with no point between them: stepping from point to
// point stops once after both, telling the load's fault and counting both, and so does a run with no breakpoint,
// which joins the two and hands over to a watched run after the load's fault.
TEST_F(CounterAndElementFaultTest, ADebuggerRunStopsWhereSteppingStopsAfterACounterLoadAndItsMoveMeetFaults) {
    const TestProgram program = Program(After::Nothing, true);
    const std::optional<Outcome> single = OneByOne(program);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->faults.size(), 2u);
    const Outcome stepped = DebuggerRun(program, 3, 1, true);
    EXPECT_EQ(stepped.faults, std::vector<std::string>{single->faults.front()});
    EXPECT_EQ(stepped.faultCount, 2u);
    const Outcome run = DebuggerRun(program, 3, 1);
    EXPECT_EQ(run.faults, stepped.faults);
    EXPECT_EQ(run.faultCount, stepped.faultCount);
    EXPECT_TRUE(SameData(run.data, stepped.data));
}

} // namespace
} // namespace interpretertest
