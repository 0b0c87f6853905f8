// The interpreter: one switch over the instruction codes of the memory form, with the operands already
// resolved into addresses, objects and call sites, so that no instruction allocates or searches. The file compiles
// alone, outside the unity build, so the macros of its cases end with it.

#include "common/InstructionSet.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/DirectText.h"
#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "probe/interpreter/VLWorkSpaceLinkedCode.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <type_traits>

namespace interpreter {

namespace {

// The dispatch loop is one large function: its small steps are inlined into it, or every instruction would pay
// a call.
#define VELMOR_STEP [[gnu::always_inline]] inline

template <class T> VELMOR_STEP T Load(const void* address) {
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <class T> VELMOR_STEP void Store(void* address, T value) {
    std::memcpy(address, &value, sizeof value);
}

VELMOR_STEP void* Object(const CodeWord& word) {
    return word.operand->GetAddress();
}

VELMOR_STEP void StoreBool(void* address, bool value) {
    Store<std::uint8_t>(address, value ? 1 : 0);
}

// A comparison's result stored at its destination, and kept for a conditional jump joined with it.
VELMOR_STEP bool Compared(const CodeWord* w, bool result) {
    StoreBool(w[1].address, result);
    return result;
}

// Integers are widened to 32 bits, computed in two's complement and cut to the destination's width.
template <class T> struct Integer {
    using Value = T;
    VELMOR_STEP static std::int32_t Get(const void* address) { return Load<T>(address); }
    VELMOR_STEP static void Put(void* address, std::uint32_t value) { Store<T>(address, static_cast<T>(value)); }
    VELMOR_STEP static std::uint32_t Bits(const void* address) { return static_cast<std::uint32_t>(Get(address)); }

    VELMOR_STEP static void Neg(const CodeWord* w) { Put(w[1].address, 0u - Bits(w[2].address)); }
    // The sum and the difference also return the result as computed, before it is cut to the destination's width.
    VELMOR_STEP static std::uint32_t Add(const CodeWord* w) {
        const std::uint32_t sum = Bits(w[2].address) + Bits(w[3].address);
        Put(w[1].address, sum);
        return sum;
    }
    VELMOR_STEP static std::uint32_t Sub(const CodeWord* w) {
        const std::uint32_t difference = Bits(w[2].address) - Bits(w[3].address);
        Put(w[1].address, difference);
        return difference;
    }
    VELMOR_STEP static void Mul(const CodeWord* w) { Put(w[1].address, Bits(w[2].address) * Bits(w[3].address)); }
    // A zero divisor leaves the destination as it was, as a trapped division would; Цел32 -2147483648 / -1 gives
    // -2147483648 (the wrapped quotient). Both are faults. Returns the quotient as computed, or the destination's value
    // where it stays.
    VELMOR_STEP static std::uint32_t Div(const CodeWord* w, RuntimeFaults& faults) {
        const std::int32_t a = Get(w[2].address), b = Get(w[3].address);
        if (b == 0) [[unlikely]] {
            faults.Report(RuntimeFaults::Kind::DivisionByZero);
            return Bits(w[1].address);
        }
        std::int32_t quotient = INT32_MIN;
        if (a == INT32_MIN && b == -1) {
            faults.Report(RuntimeFaults::Kind::DivisionOverflow);
        } else {
            quotient = a / b;
        }
        Put(w[1].address, static_cast<std::uint32_t>(quotient));
        return static_cast<std::uint32_t>(quotient);
    }
};

// Вещ32 is computed in double precision and stored rounded; real division follows IEEE.
template <class T> struct Real {
    using Value = T;
    VELMOR_STEP static double Get(const void* address) { return Load<T>(address); }
    VELMOR_STEP static void Put(void* address, double value) { Store<T>(address, static_cast<T>(value)); }

    VELMOR_STEP static void Neg(const CodeWord* w) { Put(w[1].address, -Get(w[2].address)); }
    VELMOR_STEP static void Add(const CodeWord* w) { Put(w[1].address, Get(w[2].address) + Get(w[3].address)); }
    VELMOR_STEP static void Sub(const CodeWord* w) { Put(w[1].address, Get(w[2].address) - Get(w[3].address)); }
    VELMOR_STEP static void Mul(const CodeWord* w) { Put(w[1].address, Get(w[2].address) * Get(w[3].address)); }
    VELMOR_STEP static void Div(const CodeWord* w, RuntimeFaults&) {
        Put(w[1].address, Get(w[2].address) / Get(w[3].address));
    }
};

// The value an instruction's operand of the type holds (Цел64 values are held in 32 bits), the value of an
// instruction's result and of its sources, and the operations on such a value.
template <tic::Type type>
using ValueOf = std::conditional_t<
    type == tic::Type::R64, double,
    std::conditional_t<
        type == tic::Type::R32, float,
        std::conditional_t<type == tic::Type::I16, std::int16_t,
                           std::conditional_t<type == tic::Type::I8, std::int8_t,
                                              std::conditional_t<type == tic::Type::B || type == tic::Type::U8,
                                                                 std::uint8_t, std::int32_t>>>>>;
template <tic::Code code> using ResultOf = ValueOf<tic::Find(code)->result>;
template <tic::Code code> using SourceOf = ValueOf<tic::Find(code)->source>;
template <class V> using OpsOf = std::conditional_t<std::is_floating_point_v<V>, Real<V>, Integer<V>>;

// What the addition, subtraction, multiplication or division of that code makes of two values (an Integer's bits,
// a Real's doubles).
template <tic::Code code, class V> VELMOR_STEP V Apply(V a, V b) {
    constexpr tic::Operation operation = tic::Find(code)->operation;
    if constexpr (operation == tic::Operation::Add) {
        return a + b;
    } else if constexpr (operation == tic::Operation::Sub) {
        return a - b;
    } else if constexpr (operation == tic::Operation::Mul) {
        return a * b;
    } else {
        return a / b;
    }
}
// The integer operation of that code (no division), which also returns the result as computed.
template <tic::Code code> VELMOR_STEP std::uint32_t Operate(const CodeWord* w) {
    using Ops = Integer<ResultOf<code>>;
    const std::uint32_t result = Apply<code>(Ops::Bits(w[2].address), Ops::Bits(w[3].address));
    Ops::Put(w[1].address, result);
    return result;
}
// The comparison of that code, its result stored and kept.
template <tic::Code code> VELMOR_STEP bool Compare(const CodeWord* w) {
    using Ops = OpsOf<SourceOf<code>>;
    constexpr tic::Operation operation = tic::Find(code)->operation;
    const auto a = Ops::Get(w[2].address), b = Ops::Get(w[3].address);
    if constexpr (operation == tic::Operation::Eq) {
        return Compared(w, a == b);
    } else if constexpr (operation == tic::Operation::Ne) {
        return Compared(w, a != b);
    } else if constexpr (operation == tic::Operation::Lt) {
        return Compared(w, a < b);
    } else {
        return Compared(w, a <= b);
    }
}

// The logical operation of that code (NOT_B, AND_B, OR_B), its result stored and kept. Both sources are read, so that
// the result is computed without a branch on the first.
template <tic::Code code> VELMOR_STEP bool Logic(const CodeWord* w) {
    const bool first = Load<std::uint8_t>(w[2].address) != 0;
    bool result = !first;
    if constexpr (code != tic::NOT_B) {
        const bool second = Load<std::uint8_t>(w[3].address) != 0;
        result = code == tic::AND_B ? (first & second) : (first | second);
    }
    StoreBool(w[1].address, result);
    return result;
}
// The condition of a conditional jump: a comparison's or a logical operation's result, stored and kept.
template <tic::Code code> VELMOR_STEP bool Condition(const CodeWord* w) {
    if constexpr (code == tic::NOT_B || code == tic::AND_B || code == tic::OR_B) {
        return Logic<code>(w);
    } else {
        return Compare<code>(w);
    }
}

// A comparison and the `&` or `|` after it taking its result as a source (as linking made sure, telling not which):
// the operation's result, each stored and kept. The other source is read after the comparison's store, so that in
// the forms of two comparisons (`first` before them) it is the first's result, or the second's where they share it.
template <tic::Code first, tic::Code second, tic::Code third> VELMOR_STEP bool CompareLogic(const CodeWord* w) {
    constexpr bool two = second != tic::AND_B && second != tic::OR_B;
    constexpr tic::Code comparison = two ? second : first, logic = two ? third : second;
    if constexpr (two) {
        Compare<first>(w);
        w += std::integral_constant<std::size_t, tic::WordCount(first)>::value;
    }
    const bool compared = Compare<comparison>(w);
    // A template argument: clang 14 evaluates an immediate call on a template's parameters before instantiating it.
    const CodeWord* const operation = w + std::integral_constant<std::size_t, tic::WordCount(comparison)>::value;
    const void* const other = operation[2].address == w[1].address ? operation[3].address : operation[2].address;
    const bool read = Load<std::uint8_t>(other) != 0;
    const bool result = logic == tic::AND_B ? (compared & read) : (compared | read);
    StoreBool(operation[1].address, result);
    return result;
}

// A move of the instruction's type in its shape; in the object forms the source is reached first. A Лог value is
// written into an object as its bit, a text as text.
template <tic::Code code> VELMOR_STEP void Move(const CodeWord* w) {
    constexpr tic::Shape shape = tic::Find(code)->shape;
    constexpr tic::Type type = tic::Find(code)->result;
    constexpr std::size_t size = sizeof(ResultOf<code>);
    if constexpr (type == tic::Type::S && shape == tic::Shape::MoveDD) {
        AssignDirect(*w[1].string, DirectText(*w[2].string));
    } else if constexpr (type == tic::Type::S && shape == tic::Shape::MoveDO) {
        AssignDirect(*w[1].string, w[2].text->View());
    } else if constexpr (type == tic::Type::S && shape == tic::Shape::MoveOD) {
        w[1].text->Assign(DirectText(*w[2].string));
    } else if constexpr (type == tic::Type::S) {
        w[1].text->Assign(w[2].text->View());
    } else if constexpr (type == tic::Type::B && shape == tic::Shape::MoveOD) {
        w[1].operand->WriteByte(Load<std::uint8_t>(w[2].address));
    } else if constexpr (type == tic::Type::B && shape == tic::Shape::MoveOO) {
        const std::uint8_t value = Load<std::uint8_t>(Object(w[2]));
        w[1].operand->WriteByte(value);
    } else if constexpr (shape == tic::Shape::MoveDD) {
        std::memmove(w[1].address, w[2].address, size);
    } else if constexpr (shape == tic::Shape::MoveDO) {
        std::memmove(w[1].address, Object(w[2]), size);
    } else if constexpr (shape == tic::Shape::MoveOD) {
        std::memmove(Object(w[1]), w[2].address, size);
    } else {
        const void* source = Object(w[2]);
        std::memmove(Object(w[1]), source, size);
    }
}

// An algoblock's state saved or loaded.
template <tic::Code code> VELMOR_STEP void Block(const CodeWord* w) {
    AlgoblockStateStore& store = BuiltinFunctionRegistry::Instance().Store();
    const auto key1 = static_cast<std::uint16_t>(w[1].number);
    const auto key2 = static_cast<std::uint16_t>(w[2].number);
    const auto instance = Load<std::uint16_t>(w[3].address);
    const auto length = static_cast<std::uint32_t>(w[6].number);
    if constexpr (code == tic::SAVE_BLOCK) {
        store.SaveBlock(key1, instance, key2, w[5].address, length);
    } else {
        store.LoadBlock(key1, instance, key2, w[5].address, length);
    }
}

// An indexed element located without the virtual call (the operand is known to be an IndexedOperand).
VELMOR_STEP const IndexedElement& ElementOf(const CodeWord& word) {
    return static_cast<const IndexedOperand*>(word.operand)->Element();
}
// `met` is told when the access meets a fault (see IndexedElement::Locate).
template <std::size_t size, class Met> VELMOR_STEP void MoveFromElement(const CodeWord* w, const Met& met) {
    std::memmove(w[1].address, ElementOf(w[2]).Locate(met), size);
}

// A Цел16 counter's value moved from its value table: the first instruction of the joined sequences below, the one
// that can meet a fault.
template <class Met> VELMOR_STEP std::int16_t LoadCounter(const CodeWord* w, const Met& met) {
    const auto value = Load<std::int16_t>(ElementOf(w[2]).Locate(met));
    Store<std::int16_t>(w[1].address, value);
    return value;
}

// The counter's value widened to Цел32 by the conversion after its load, whose source is the load's destination (as
// linking made sure), so the value is not read back.
VELMOR_STEP void WidenCounter(const CodeWord* w, std::int16_t value) {
    Store<std::int32_t>(w[tic::WordCount(tic::MOV_I16_DO) + 1].address, value);
}

// The move from the element that the counter's value chooses (the element's index is the load's destination, as
// linking made sure), so the value is not read back. The value moved, for an addition joined after it
// (a CounterElementThenAdd form).
template <class Ops, class Met>
VELMOR_STEP typename Ops::Value MoveElementOfCounter(const CodeWord* w, std::int16_t counter, const Met& met) {
    const CodeWord* move = w + tic::WordCount(tic::MOV_I16_DO);
    const auto value = Load<typename Ops::Value>(ElementOf(move[2]).LocateIndex(counter, met));
    Store(move[1].address, value);
    return value;
}

// The addition after that move, `moveWords` long, one of whose sources is the move's destination (as linking made
// sure): the element's value is handed over, the other source read after the move stored it (it may be the
// destination too). The sources keep their order.
template <class Ops, std::size_t moveWords>
VELMOR_STEP void AddMovedElement(const CodeWord* w, typename Ops::Value element) {
    const CodeWord* move = w + tic::WordCount(tic::MOV_I16_DO);
    const CodeWord* add = move + moveWords;
    const bool first = add[2].address == move[1].address;
    const void* other = first ? add[3].address : add[2].address;
    if constexpr (std::is_floating_point_v<typename Ops::Value>) {
        const double value = element;
        Ops::Put(add[1].address, first ? value + Ops::Get(other) : Ops::Get(other) + value);
    } else {
        // In two's complement, as Integer::Add; the order of the sources does not matter.
        Ops::Put(add[1].address, static_cast<std::uint32_t>(element) + Ops::Bits(other));
    }
}

// The first word of the instruction a return (its words at `w`) goes back to: the one whose ordinal its cell holds, of
// the `ordinals` that `wordOf` maps (the end included). NoReturn when the cell holds none.
constexpr std::size_t NoReturn = SIZE_MAX;
VELMOR_STEP std::size_t ReturnWord(const CodeWord* w, const std::size_t* wordOf, std::size_t ordinals) {
    const auto ordinal = Load<std::uint32_t>(w[1].address);
    return ordinal < ordinals ? wordOf[ordinal] : NoReturn;
}

// The conditional jump after a comparison, on the result the comparison stored (its destination is the jump's
// condition, as linking made sure). The next program counter; `land` is told of the jump when it is taken.
template <std::size_t compareWords, class Land>
VELMOR_STEP std::size_t CompareAndJump(const CodeWord* w, std::size_t pc, bool result, const Land& land) {
    const CodeWord* jump = w + compareWords;
    if (result) {
        land(pc + compareWords);
        return jump[1].number;
    }
    return pc + compareWords + tic::WordCount(tic::JMPT_D);
}

// Truncation toward zero; outside the 32-bit range (NaN included) the processor's integer-indefinite value.
std::int32_t RealToInteger(double value) {
    return value > -2147483649.0 && value < 2147483648.0 ? static_cast<std::int32_t>(value) : INT32_MIN;
}

// A conversion: into a Лог value, whether the source is not zero; from a real into an integer, RealToInteger; from a
// Лог value, its byte as a signed one; between integers, the source's value cut to the destination's width. Returns
// the value stored.
template <tic::Code code> VELMOR_STEP ResultOf<code> Convert(const CodeWord* w) {
    constexpr tic::Type from = tic::Find(code)->source, to = tic::Find(code)->result;
    constexpr auto real = [](tic::Type type) { return type == tic::Type::R32 || type == tic::Type::R64; };
    using D = ResultOf<code>;
    const auto source = Load<SourceOf<code>>(w[2].address);
    D result;
    if constexpr (to == tic::Type::B) {
        result = source != 0 ? 1 : 0;
    } else if constexpr (real(from)) {
        if constexpr (real(to)) {
            result = static_cast<D>(source);
        } else {
            result = static_cast<D>(RealToInteger(source));
        }
    } else {
        const std::int32_t value =
            from == tic::Type::B ? static_cast<std::int8_t>(source) : static_cast<std::int32_t>(source);
        result = static_cast<D>(value);
    }
    Store<D>(w[1].address, result);
    return result;
}

// A form of two instructions whose first computes a value (`Ops`' `Value`) that the second takes as computed as its
// first source or, when the form ties its second source to it, as its second; it reads its other source after the
// first's store. An integer is handed over before it is cut to its type's width: the second cuts its result to it
// too, and the bits it keeps are the same either way. ConvertThen: a conversion into a real and the arithmetic of
// that real on it; IntegerPair: a Цел16 or Цел32 operation and the addition or subtraction of its result. The form's
// instruction `at` takes `computed` from the one before it, whose words `w` points to; returns what it computes.
template <std::uint32_t code, class Ops, std::size_t at = 1, class Value>
VELMOR_STEP Value HandOverPair(const CodeWord* w, Value computed) {
    constexpr const fused::JoinedForm& form = fused::FormOf(code);
    // A template argument: clang 14 evaluates an immediate call on a template's parameters before instantiating it.
    const CodeWord* next = w + std::integral_constant<std::size_t, tic::WordCount(form.codes[at - 1])>::value;
    Value result;
    if constexpr (form.Reads(at, 3, at - 1, 1)) {
        result = Apply<form.codes[at]>(static_cast<Value>(Ops::Get(next[2].address)), computed);
    } else {
        result = Apply<form.codes[at]>(computed, static_cast<Value>(Ops::Get(next[3].address)));
    }
    Ops::Put(next[1].address, result);
    return result;
}
// The widening of a Вещ32 operation's result as computed (the widening's source, as linking made sure) to Вещ64; the
// widened value.
VELMOR_STEP double Widen(const CodeWord* widening, double computed) {
    const double widened = static_cast<float>(computed);
    Store<double>(widening[1].address, widened);
    return widened;
}
template <std::uint32_t code> VELMOR_STEP void ConvertThen(const CodeWord* w) {
    constexpr const fused::JoinedForm& form = fused::FormOf(code);
    const auto converted = Convert<form.codes[0]>(w);
    const double result = HandOverPair<code, Real<ResultOf<form.codes[0]>>>(w, double{converted});
    if constexpr (form.length == 3) {
        Widen(w + tic::WordCount(form.codes[0]) + tic::WordCount(form.codes[1]), result);
    }
}
// The rest of an IntegerPair from the form's instruction `from`, past its first result: the second's, and past a
// remainder's quotient the subtraction of its product.
template <std::uint32_t code, std::size_t from = 0>
VELMOR_STEP void IntegerPair(const CodeWord* w, std::uint32_t first) {
    using Ops = Integer<ResultOf<fused::FormOf(code).codes[0]>>;
    const std::uint32_t second = HandOverPair<code, Ops, from + 1>(w, first);
    if constexpr (fused::FormOf(code).length == from + 3) {
        HandOverPair<code, Ops, from + 2>(w + tic::WordCount(fused::FormOf(code).codes[from]), second);
    }
}

// A joined loop turn (fused::StepCompareJump) at `at`: the counter's step, its jump back, the loop's comparison of the
// counter as computed and its conditional jump, `jumpTo` told of the jump back and `land` of the jump out of the loop.
// True when the loop ends.
template <class Jump, class Land>
VELMOR_STEP bool StepCompareTurn(const CodeWord* words, const CodeWord* at, std::size_t& pc, const Jump& jumpTo,
                                 const Land& land) {
    // The comparison's second source is the counter the step wrote, as linking made sure.
    const auto counter = static_cast<std::int16_t>(Integer<std::int16_t>::Bits(at[2].address) +
                                                   Integer<std::int16_t>::Bits(at[3].address));
    Store<std::int16_t>(at[1].address, counter);
    const std::size_t head = at[tic::WordCount(tic::ADD_I16) + 1].number;
    jumpTo(pc + tic::WordCount(tic::ADD_I16));
    const CodeWord* compare = words + head;
    // The flag stored as a value, not on a branch of its own, so that the turn that goes on runs straight.
    const bool ends = Load<std::int16_t>(compare[2].address) < counter;
    Store<std::uint8_t>(compare[1].address, static_cast<std::uint8_t>(ends));
    pc = CompareAndJump<tic::WordCount(tic::LT_I16)>(compare, head, __builtin_expect(ends, false), land);
    return ends;
}

// A scaled sum: the conversion of an integer into a Вещ32, the operation taking it as its first source, the widening
// of that result to Вещ64 and the sum taking the widened value as its second source, each value stored and handed on
// as computed. The operation's second source and the sum's first are read after the stores before them, so they may
// be any of these values. After a Вещ64 product, the sum's first source is the product, handed over (as linking made
// sure, none of the sequence's stores writes over it).
template <std::uint32_t code> VELMOR_STEP void ScaledSum(const CodeWord* w) {
    constexpr const fused::JoinedForm& form = fused::FormOf(code);
    constexpr bool withProduct = form.codes[0] == tic::MUL_R64;
    double product = 0;
    if constexpr (withProduct) {
        product = Real<double>::Get(w[2].address) * Real<double>::Get(w[3].address);
        Real<double>::Put(w[1].address, product);
        w += tic::WordCount(tic::MUL_R64);
    }
    constexpr std::size_t first = withProduct ? 1 : 0;
    const float converted = Convert<form.codes[first]>(w);
    const CodeWord* operation = w + tic::WordCount(tic::CVT_I16_R32);
    const auto scaled =
        static_cast<float>(Apply<form.codes[first + 1]>(double{converted}, Real<float>::Get(operation[3].address)));
    Store<float>(operation[1].address, scaled);
    const CodeWord* widening = operation + tic::WordCount(tic::MUL_R32);
    const double widened = Widen(widening, scaled);
    const CodeWord* total = widening + tic::WordCount(tic::CVT_R32_R64);
    Real<double>::Put(total[1].address, Apply<form.codes[first + 3]>(
                                            withProduct ? product : Real<double>::Get(total[2].address), widened));
}

// The widening and the Цел32 operation after a joined sequence's result, which that operation takes as its first
// source and its own widened value as its second (as linking made sure), so neither is read back.
template <tic::Code operation> VELMOR_STEP void WidenThenOn(const CodeWord* w, std::uint32_t result) {
    const auto widened = static_cast<std::uint32_t>(std::int32_t{Load<std::int16_t>(w[2].address)});
    Integer<std::int32_t>::Put(w[1].address, widened);
    Integer<std::int32_t>::Put(w[tic::WordCount(tic::CVT_I16_I32) + 1].address, Apply<operation>(result, widened));
}

#undef VELMOR_STEP

} // namespace

void VLWorkSpace::PassPoint(std::size_t, PointStops&) {}

void VLWorkSpace::TakeUnwatchedState(PointStops&) {}

std::vector<CodeFlow> VLWorkSpace::Flows() {
    std::vector<CodeFlow> flows;
    if (!code_) {
        return flows;
    }
    const auto cell = [this](const CodeWord& word) {
        const auto* const address = static_cast<const std::uint8_t*>(word.address);
        return address >= LocalData() && address + 4 <= LocalData() + LocalDataBytes()
                   ? static_cast<std::size_t>(address - LocalData())
                   : CodeFlow::NoCell;
    };
    for (std::size_t ordinal = 0; ordinal + 1 < code_->wordOf.size(); ++ordinal) {
        const std::size_t word = code_->wordOf[ordinal];
        const CodeWord* const at = &code_->words[word];
        const tic::Instruction& instruction = *tic::Find(fused::OwnCode(at[0].number));
        using Kind = CodeFlow::Kind;
        CodeFlow flow{word, Kind::Straight, static_cast<std::size_t>(at[1].number), CodeFlow::NoCell, true};
        switch (instruction.shape) {
        case tic::Shape::Jump:
        case tic::Shape::JumpIfDirect:
            flow.kind = instruction.shape == tic::Shape::Jump ? Kind::Jump : Kind::Branch;
            flow.mayStop = false;
            break;
        case tic::Shape::JumpIfObject:
            flow.kind = Kind::Branch;
            break;
        case tic::Shape::Gosub:
            flow = {word, Kind::Call, flow.target, cell(at[2]), false};
            break;
        case tic::Shape::Return:
            flow = {word, Kind::Return, 0, cell(at[1]), true};
            break;
        case tic::Shape::End:
            flow.kind = Kind::End;
            break;
        case tic::Shape::MoveDO:
        case tic::Shape::MoveOD:
        case tic::Shape::MoveOO:
        case tic::Shape::TimerObject:
        case tic::Shape::SystemCall:
        case tic::Shape::NamedCall:
            break;
        default:
            flow.mayStop = instruction.operation == tic::Operation::Div;
            break;
        }
        flows.push_back(flow);
    }
    return flows;
}

bool VLWorkSpace::StopEndlessCycle(std::size_t word) {
    faults_.SetInstructionWord(word);
    faults_.Report(RuntimeFaults::Kind::EndlessCycle);
    return true;
}

void VLWorkSpace::CountFaultHandOver() {
    constexpr std::uint64_t share = CycleJumpLimit / FaultHandOverLimit;
    if (jumpsLeft_ > share) {
        jumpsLeft_ -= share;
        return;
    }
    jumpsLeft_ = 1;
    const std::optional<RuntimeFaults::Fault> pending = faults_.Take();
    ended_ = StopEndlessCycle(pending ? pending->word : pc_);
}

void VLWorkSpace::ExecuteInstruction() {
    Execute<Run::Single>(1, nullptr);
}

std::uint64_t VLWorkSpace::RunCycle(std::uint64_t limit) {
    return limit != UINT64_MAX ? Execute<Run::Single>(limit, nullptr)
           : StreamsCode()     ? Execute<Run::Whole, Reach::Streamed>(limit, nullptr)
                               : Execute<Run::Whole>(limit, nullptr);
}

// An unwatched run hands over to a watched one where it cannot go on (at a fault, where the watched run stops at the
// first point after it, or a requested stop: at the program counter after the instruction that met it, which the
// watched run looks at first) or where its jumps run low.
bool VLWorkSpace::RunToPoint(std::uint64_t limit, PointStops& stops) {
    stops.passedWord = PointStops::NoWord;
    stops.atPoint = false;
    stops.scopesLeft = 0;
    stops.scopesEntered = 0;
    stops.lookFirst = false;
    if (stops.unwatched && stops.passing && !stops.stopRequested && !faults_.HasFault() &&
        jumpsLeft_ > stops.jumpsKept) {
        StreamsCode() ? Execute<Run::Unwatched, Reach::Streamed>(limit, &stops)
                      : Execute<Run::Unwatched>(limit, &stops);
        TakeUnwatchedState(stops);
        if (ended_) {
            return true;
        }
        stops.lookFirst = faults_.HasFault() || stops.stopRequested;
    }
    Execute<Run::Watched>(limit, &stops);
    return ended_ || stops.atPoint;
}

// What an indexed access that the interpreter locates itself tells its fault to (see IndexedElement::Locate): it
// records the instruction's word and sets the dispatch's flag `met`, so that the access stores nothing more when it
// meets none.
#define AT_FAULT                                                                                                       \
    [&] {                                                                                                              \
        met = true;                                                                                                    \
        mayFault();                                                                                                    \
    }
// The same for the move after a counter's load or a conversion in a joined sequence (each of three words): the fault
// is the move's, at the word after the first instruction's.
#define AT_ELEMENT_FAULT                                                                                               \
    [&] {                                                                                                              \
        met = true;                                                                                                    \
        faults_.SetInstructionWord(pc + tic::WordCount(tic::MOV_I16_DO));                                              \
    }
// The first instruction of a joined sequence, the load of a counter's value into `counter`; where it meets a fault, an
// unwatched run hands over at the program counter after it.
#define LOAD_COUNTER(counter)                                                                                          \
    bool met = false;                                                                                                  \
    const std::int16_t counter = LoadCounter(w, AT_FAULT);                                                             \
    if (metFault(met)) {                                                                                               \
        pc += tic::WordCount(tic::MOV_I16_DO);                                                                         \
        NEXT;                                                                                                          \
    }
// Each code jumps to the next one's through the dispatch table itself, so that every code ends in a jump of its own,
// which the processor predicts from the code it ends. The table holds the address of each code's handler; the first
// run of each kind fills it, going once through the switch below with each code in turn: each case records where it
// is and goes on to the next code.
#define REGISTERED_AT(label)                                                                                           \
    dispatch[filling] = &&label;                                                                                       \
    goto filled;                                                                                                       \
    label:
#define VELMOR_HANDLER_LABEL(n) VELMOR_HANDLER_LABEL_OF(n)
#define VELMOR_HANDLER_LABEL_OF(n) handler##n
// After each code's case label: the table's entry for that code.
#define DISPATCHED_HERE REGISTERED_AT(VELMOR_HANDLER_LABEL(__COUNTER__))
// The jump to the code at the program counter. No code reaches the limit: masked, the table needs no range check. A run
// through code longer than the first-level cache asks for the words six cache lines ahead, a few dispatches early.
#define DISPATCH                                                                                                       \
    ++executed;                                                                                                        \
    w = words + pc;                                                                                                    \
    if constexpr (reach == Reach::Streamed) {                                                                          \
        __builtin_prefetch(w + 48);                                                                                    \
    }                                                                                                                  \
    goto* dispatch[fused::CodeOf<Joined>(w[0].number) & (fused::CodeLimit - 1)]
// The end of a code: a run one by one goes back to look at the points and its limit; the others dispatch the next
// code here.
#define NEXT                                                                                                           \
    if constexpr (!Joined) {                                                                                           \
        continue;                                                                                                      \
    } else {                                                                                                           \
        if (ended) {                                                                                                   \
            goto finished;                                                                                             \
        }                                                                                                              \
        DISPATCH;                                                                                                      \
    }
// A jumping instruction's case, with `jumpTo` the jump the run is told of.
#define JUMPING(Code, ...)                                                                                             \
    case Code: {                                                                                                       \
        DISPATCHED_HERE;                                                                                               \
        const auto& jumpTo = jump;                                                                                     \
        __VA_ARGS__                                                                                                    \
        NEXT;                                                                                                          \
    }
// The joined forms of JoinedForms.def: each form's case, with `form` its line of the table and `jumpTo` the jump the
// run is told of. Only the joined runs dispatch them; the others execute a fused word's own code.
#define JOINED_CASE(Code, Handler)                                                                                     \
    case Code: {                                                                                                       \
        DISPATCHED_HERE;                                                                                               \
        if constexpr (Joined) {                                                                                        \
            constexpr std::uint32_t code = Code;                                                                       \
            [[maybe_unused]] constexpr const fused::JoinedForm& form = fused::FormOf(code);                            \
            [[maybe_unused]] const auto& jumpTo = jump;                                                                \
            HANDLE_##Handler;                                                                                          \
            NEXT;                                                                                                      \
        } else {                                                                                                       \
            __builtin_unreachable();                                                                                   \
        }                                                                                                              \
    }
// The program counter and the count past a form that ran to its end.
#define PAST_FORM                                                                                                      \
    pc += form.words;                                                                                                  \
    executed += form.length - 1
#define HANDLE_ConditionJump                                                                                           \
    pc = CompareAndJump<tic::WordCount(form.codes[0])>(w, pc, Condition<form.codes[0]>(w), jumpTo);                    \
    ++executed
// Into the body past the jump after the conditional one, or by that jump over it.
#define HANDLE_ConditionSkip                                                                                           \
    constexpr std::size_t condition = tic::WordCount(form.codes[0]);                                                   \
    if (Condition<form.codes[0]>(w)) {                                                                                 \
        jumpTo(pc + condition);                                                                                        \
        pc += form.words;                                                                                              \
        ++executed;                                                                                                    \
    } else {                                                                                                           \
        jumpTo(pc + condition + tic::WordCount(tic::JMPT_D));                                                          \
        pc = w[condition + tic::WordCount(tic::JMPT_D) + 1].number;                                                    \
        executed += 2;                                                                                                 \
    }
#define HANDLE_CompareLogicJump                                                                                        \
    pc = CompareAndJump<form.words - tic::WordCount(tic::JMPT_D)>(                                                     \
        w, pc, CompareLogic<form.codes[0], form.codes[1], form.codes[2]>(w), jumpTo);                                  \
    executed += form.length - 1
#define HANDLE_CompareLogic                                                                                            \
    CompareLogic<form.codes[0], form.codes[1], form.codes[2]>(w);                                                      \
    PAST_FORM
#define HANDLE_StepJump                                                                                                \
    OpsOf<ResultOf<form.codes[0]>>::Add(w);                                                                            \
    jumpTo(pc + tic::WordCount(form.codes[0]));                                                                        \
    pc = w[tic::WordCount(form.codes[0]) + 1].number;                                                                  \
    ++executed
// The second jump is taken unless the first ended the run.
#define HANDLE_JumpChain                                                                                               \
    jumpTo(pc);                                                                                                        \
    pc = w[1].number;                                                                                                  \
    if (!ended) {                                                                                                      \
        jumpTo(pc);                                                                                                    \
        pc = words[pc + 1].number;                                                                                     \
        ++executed;                                                                                                    \
    }
#define HANDLE_StepCompareJump                                                                                         \
    StepCompareTurn(words, w, pc, jumpTo, land);                                                                       \
    executed += 3
// A run that keeps no record of the jumps runs the loop's turns here, each instruction counted as its dispatch would
// count it.
#define HANDLE_SumTurn                                                                                                 \
    const bool ends = StepCompareTurn(words, w, pc, jumpTo, land);                                                     \
    executed += 3;                                                                                                     \
    if (!ends && !ended) {                                                                                             \
        const CodeWord* const step = w;                                                                                \
        const CodeWord* const body = words + pc;                                                                       \
        const CodeWord* const add = body + tic::WordCount(tic::MOV_I16_DO) + tic::WordCount(tic::MOV_R64_DO);          \
        const bool elementFirst = add[2].address == body[tic::WordCount(tic::MOV_I16_DO) + 1].address;                 \
        double sum = Real<double>::Get(add[1].address);                                                                \
        for (;;) {                                                                                                     \
            ++executed;                                                                                                \
            bool met = false;                                                                                          \
            const std::int16_t counter = LoadCounter(body, AT_FAULT);                                                  \
            if (metFault(met)) {                                                                                       \
                pc += tic::WordCount(tic::MOV_I16_DO);                                                                 \
                break;                                                                                                 \
            }                                                                                                          \
            const double element = MoveElementOfCounter<Real<double>>(body, counter, AT_ELEMENT_FAULT);                \
            ++executed;                                                                                                \
            if (metFault(met)) {                                                                                       \
                pc += tic::WordCount(tic::MOV_I16_DO) + tic::WordCount(tic::MOV_R64_DO);                               \
                break;                                                                                                 \
            }                                                                                                          \
            sum = elementFirst ? element + sum : sum + element;                                                        \
            Real<double>::Put(add[1].address, sum);                                                                    \
            ++executed;                                                                                                \
            pc = static_cast<std::size_t>(step - words);                                                               \
            ++executed;                                                                                                \
            const bool last = StepCompareTurn(words, step, pc, jumpTo, land);                                          \
            executed += 3;                                                                                             \
            if (last || ended) {                                                                                       \
                break;                                                                                                 \
            }                                                                                                          \
        }                                                                                                              \
    }
// The remainder of a product's sum runs the pair and the pair again before its remainder. An unwatched run hands over
// after a division that met a fault, as a watched run looks there.
#define HANDLE_IntegerPair                                                                                             \
    using Ops = Integer<ResultOf<form.codes[0]>>;                                                                      \
    constexpr std::size_t from = form.length == 7 ? 4 : 0;                                                             \
    constexpr std::size_t pair = tic::WordCount(form.codes[0]) + tic::WordCount(form.codes[1]);                        \
    constexpr std::size_t skipped = from == 0 ? 0 : 2 * pair;                                                          \
    if constexpr (from != 0) {                                                                                         \
        IntegerPair<code>(w, Operate<form.codes[0]>(w));                                                               \
        IntegerPair<code, 2>(w + pair, Operate<form.codes[2]>(w + pair));                                              \
    }                                                                                                                  \
    std::uint32_t first;                                                                                               \
    if constexpr (tic::Find(form.codes[from])->operation == tic::Operation::Div) {                                     \
        faults_.SetInstructionWord(pc + skipped);                                                                      \
        first = Ops::Div(w + skipped, faults_);                                                                        \
        if (faulted()) {                                                                                               \
            pc += skipped + tic::WordCount(form.codes[from]);                                                          \
            executed += from;                                                                                          \
            NEXT;                                                                                                      \
        }                                                                                                              \
    } else {                                                                                                           \
        first = Operate<form.codes[from]>(w + skipped);                                                                \
    }                                                                                                                  \
    IntegerPair<code, from>(w + skipped, first);                                                                       \
    PAST_FORM
#define HANDLE_ConvertThen                                                                                             \
    ConvertThen<code>(w);                                                                                              \
    PAST_FORM
#define HANDLE_Widened                                                                                                 \
    const double result = Apply<form.codes[0]>(Real<float>::Get(w[2].address), Real<float>::Get(w[3].address));        \
    Real<float>::Put(w[1].address, result);                                                                            \
    Widen(w + tic::WordCount(form.codes[0]), result);                                                                  \
    PAST_FORM
#define HANDLE_ScaledSum                                                                                               \
    ScaledSum<code>(w);                                                                                                \
    PAST_FORM
// An unwatched run hands over after the counter's load when it met a fault, before a point that may lie on the next
// instruction, as a watched run stops there.
#define HANDLE_LoadWiden                                                                                               \
    LOAD_COUNTER(counter)                                                                                              \
    WidenCounter(w, counter);                                                                                          \
    PAST_FORM;                                                                                                         \
    if constexpr (form.length > 2) {                                                                                   \
        constexpr std::size_t widened = tic::WordCount(tic::MOV_I16_DO) + tic::WordCount(tic::CVT_I16_I32);            \
        const std::uint32_t result = Operate<form.codes[2]>(w + widened);                                              \
        if constexpr (form.length == 5) {                                                                              \
            WidenThenOn<form.codes[4]>(w + widened + tic::WordCount(form.codes[2]), result);                           \
        }                                                                                                              \
    }
#define HANDLE_WidenThen                                                                                               \
    Convert<tic::CVT_I16_I32>(w);                                                                                      \
    const std::uint32_t result = Operate<form.codes[1]>(w + tic::WordCount(tic::CVT_I16_I32));                         \
    if constexpr (form.length == 4) {                                                                                  \
        WidenThenOn<form.codes[3]>(w + tic::WordCount(tic::CVT_I16_I32) + tic::WordCount(form.codes[1]), result);      \
    }                                                                                                                  \
    PAST_FORM
// A counter's load, the move from the element it chooses and, in the longer form, the addition of the element.
#define HANDLE_CounterElement                                                                                          \
    using Ops = OpsOf<ResultOf<form.codes[1]>>;                                                                        \
    LOAD_COUNTER(counter)                                                                                              \
    [[maybe_unused]] const auto element = MoveElementOfCounter<Ops>(w, counter, AT_ELEMENT_FAULT);                     \
    ++executed;                                                                                                        \
    if constexpr (form.length == 3) {                                                                                  \
        if (metFault(met)) {                                                                                           \
            pc += tic::WordCount(tic::MOV_I16_DO) + tic::WordCount(form.codes[1]);                                     \
            NEXT;                                                                                                      \
        }                                                                                                              \
        AddMovedElement<Ops, tic::WordCount(form.codes[1])>(w, element);                                               \
        pc += form.words;                                                                                              \
        ++executed;                                                                                                    \
    } else {                                                                                                           \
        pc += form.words;                                                                                              \
        metFault(met);                                                                                                 \
    }
// The conversion's value stored into the element as converted.
#define HANDLE_ConvertStore                                                                                            \
    static_assert(tic::WordCount(form.codes[0]) == tic::WordCount(tic::MOV_I16_DO));                                   \
    bool met = false;                                                                                                  \
    const auto converted = Convert<form.codes[0]>(w);                                                                  \
    Store(ElementOf(w[tic::WordCount(form.codes[0]) + 1]).Locate(AT_ELEMENT_FAULT), converted);                        \
    PAST_FORM;                                                                                                         \
    metFault(met)
#define HANDLE_IndexedMove                                                                                             \
    bool met = false;                                                                                                  \
    MoveFromElement<sizeof(ResultOf<form.codes[0]>)>(w, AT_FAULT);                                                     \
    pc += form.words;                                                                                                  \
    metFault(met)
// The addition takes the product as its first source, or as its second (its first read after the product's store).
#define HANDLE_MultiplyAdd                                                                                             \
    const double product = Real<double>::Get(w[2].address) * Real<double>::Get(w[3].address);                          \
    Real<double>::Put(w[1].address, product);                                                                          \
    HandOverPair<code, Real<double>>(w, product);                                                                      \
    PAST_FORM
#define HANDLE_MovePair                                                                                                \
    Move<form.codes[0]>(w);                                                                                            \
    Move<form.codes[1]>(w + tic::WordCount(form.codes[0]));                                                            \
    PAST_FORM
// The instruction set's cases (InstructionSet.def), each made by the instruction's operation and shape; `Code` is its
// code. One that can meet a fault records its word before and is looked at after (FAULTING).
#define PLAIN(Code, ...)                                                                                               \
    case Code:                                                                                                         \
        DISPATCHED_HERE;                                                                                               \
        __VA_ARGS__;                                                                                                   \
        pc += tic::WordCount(Code);                                                                                    \
        NEXT;
#define FAULTING(Code, ...) PLAIN(Code, mayFault(); __VA_ARGS__; faulted())
#define INSTRUCTION_Neg_Unary(Code) PLAIN(Code, OpsOf<ResultOf<Code>>::Neg(w))
#define INSTRUCTION_Add_Binary(Code) PLAIN(Code, OpsOf<ResultOf<Code>>::Add(w))
#define INSTRUCTION_Sub_Binary(Code) PLAIN(Code, OpsOf<ResultOf<Code>>::Sub(w))
#define INSTRUCTION_Mul_Binary(Code) PLAIN(Code, OpsOf<ResultOf<Code>>::Mul(w))
#define INSTRUCTION_Div_Binary(Code) FAULTING(Code, OpsOf<ResultOf<Code>>::Div(w, faults_))
#define INSTRUCTION_Eq_Binary(Code) PLAIN(Code, Compare<Code>(w))
#define INSTRUCTION_Ne_Binary(Code) PLAIN(Code, Compare<Code>(w))
#define INSTRUCTION_Lt_Binary(Code) PLAIN(Code, Compare<Code>(w))
#define INSTRUCTION_Le_Binary(Code) PLAIN(Code, Compare<Code>(w))
#define INSTRUCTION_Not_Unary(Code) PLAIN(Code, StoreBool(w[1].address, Load<std::uint8_t>(w[2].address) == 0))
#define INSTRUCTION_And_Binary(Code)                                                                                   \
    PLAIN(Code, StoreBool(w[1].address, Load<std::uint8_t>(w[2].address) != 0 && Load<std::uint8_t>(w[3].address) != 0))
#define INSTRUCTION_Or_Binary(Code)                                                                                    \
    PLAIN(Code, StoreBool(w[1].address, Load<std::uint8_t>(w[2].address) != 0 || Load<std::uint8_t>(w[3].address) != 0))
#define INSTRUCTION_Convert_Unary(Code) PLAIN(Code, Convert<Code>(w))
#define INSTRUCTION_Move_MoveDD(Code) PLAIN(Code, Move<Code>(w))
#define INSTRUCTION_Move_MoveDO(Code) FAULTING(Code, Move<Code>(w))
#define INSTRUCTION_Move_MoveOD(Code) FAULTING(Code, Move<Code>(w))
#define INSTRUCTION_Move_MoveOO(Code) FAULTING(Code, Move<Code>(w))
#define INSTRUCTION_Flow_End(Code) PLAIN(Code, ended = true)
#define INSTRUCTION_Flow_TimerDirect(Code)                                                                             \
    PLAIN(Code, Store<std::uint32_t>(w[1].address, Code == tic::TSTART_D ? 1 : 0))
#define INSTRUCTION_Flow_TimerObject(Code)                                                                             \
    FAULTING(Code, Store<std::uint32_t>(Object(w[1]), Code == tic::TSTART_O ? 1 : 0))
#define INSTRUCTION_Flow_Block(Code) PLAIN(Code, Block<Code>(w))
// A call's length follows from its argument lists; an unwatched run hands over where a stop was requested in it.
#define INSTRUCTION_Flow_SystemCall(Code)                                                                              \
    case Code:                                                                                                         \
        DISPATCHED_HERE;                                                                                               \
        mayFault();                                                                                                    \
        w[1].call->Call();                                                                                             \
        pc += w[1].call->WordCount();                                                                                  \
        if constexpr (Unwatched) {                                                                                     \
            if (stops->stopRequested) {                                                                                \
                ended = leave = true;                                                                                  \
            }                                                                                                          \
        }                                                                                                              \
        faulted();                                                                                                     \
        NEXT;
#define INSTRUCTION_Flow_NamedCall(Code) INSTRUCTION_Flow_SystemCall(Code)
#define INSTRUCTION_Flow_Jump(Code)                                                                                    \
    JUMPING(Code, {                                                                                                    \
        jumpTo(pc);                                                                                                    \
        pc = w[1].number;                                                                                              \
    })
// A conditional jump on the Лог value at `Condition`.
#define JUMP_IF(Code, Condition)                                                                                       \
    if (Load<std::uint8_t>(Condition) != 0) {                                                                          \
        jumpTo(pc);                                                                                                    \
        pc = w[1].number;                                                                                              \
    } else {                                                                                                           \
        pc += tic::WordCount(Code);                                                                                    \
    }
#define INSTRUCTION_Flow_JumpIfDirect(Code) JUMPING(Code, {JUMP_IF(Code, w[2].address)})
#define INSTRUCTION_Flow_JumpIfObject(Code)                                                                            \
    JUMPING(Code, {                                                                                                    \
        mayFault();                                                                                                    \
        JUMP_IF(Code, Object(w[2]))                                                                                    \
        faulted();                                                                                                     \
    })
#define INSTRUCTION_Flow_Gosub(Code)                                                                                   \
    JUMPING(Code, {                                                                                                    \
        calledFrom = static_cast<std::uint32_t>(ordinalOf[pc] + 1);                                                    \
        returnTo = pc + tic::WordCount(Code);                                                                          \
        Store<std::uint32_t>(w[2].address, static_cast<std::uint32_t>(calledFrom));                                    \
        jumpTo(pc);                                                                                                    \
        pc = w[1].number;                                                                                              \
    })
#define INSTRUCTION_Flow_Return(Code)                                                                                  \
    JUMPING(Code, {                                                                                                    \
        std::size_t back = returnTo;                                                                                   \
        if (Load<std::uint32_t>(w[1].address) != calledFrom) [[unlikely]] {                                            \
            back = ReturnWord(w, wordOf, ordinalCount);                                                                \
        }                                                                                                              \
        if (back == NoReturn) {                                                                                        \
            mayFault();                                                                                                \
            faults_.Report(RuntimeFaults::Kind::BadReturnAddress);                                                     \
            ended = true;                                                                                              \
            pc += tic::WordCount(Code);                                                                                \
        } else {                                                                                                       \
            jumpTo(pc);                                                                                                \
            pc = back;                                                                                                 \
        }                                                                                                              \
    })

// A watched run looks at the point marks after each instruction; the limit counts from the last point passed. A
// joined run executes the fused sequences of the memory form in one dispatch; an unwatched one records its last jump
// and looks for a fault only after the instructions that can meet one, so that the rest pay no more per dispatch than
// in a whole cycle.
template <VLWorkSpace::Run run, VLWorkSpace::Reach reach>
std::uint64_t VLWorkSpace::Execute(std::uint64_t limit, PointStops* stops) {
    constexpr bool Watched = run == Run::Watched, Unwatched = run == Run::Unwatched;
    constexpr bool Joined = Unwatched || run == Run::Whole;
    static const LinkedCode emptyCode = [] {
        LinkedCode closed;
        closed.Close();
        return closed;
    }();
    const LinkedCode& code = code_ ? *code_ : emptyCode;
    const CodeWord* const words = code.words.data();
    const std::size_t size = code.Size();
    std::size_t pc = pc_;
    const std::size_t start = pc;
    // Kept out of memory that a store of a value could reach, so that it is not read again after every one.
    bool ended = ended_;
    std::uint64_t executed = 0, segmentStart = 0;
    // What of `stops` the run reads at every point and only it writes, out of memory a store of a value could reach.
    const std::uint8_t* marks = Watched ? stops->marks : nullptr;
    const bool passing = Watched && stops->passing;
    std::size_t passedWord = Watched ? stops->passedWord : PointStops::NoWord;
    std::size_t scopesEntered = Watched ? stops->scopesEntered : 0, scopesLeft = Watched ? stops->scopesLeft : 0;
    bool look = Watched && stops->lookFirst;
    const std::int32_t* const ordinalOf = code.ordinalOf.data();
    // A return's word by its ordinal, read with no indirection through the code: the next dispatch waits for it.
    const std::size_t* const wordOf = code.wordOf.data();
    const std::size_t ordinalCount = code.wordOf.size();
    // The last call's return: the ordinal it stored in its cell and the word after it. A return that finds that ordinal
    // goes on there on the branch's prediction, not waiting for its cell and the map behind it.
    std::size_t calledFrom = SIZE_MAX, returnTo = 0;
    // Set with `ended` when an unwatched run hands over (at a fault, a requested stop or its jumps kept back), so that
    // every dispatch tests one flag.
    bool leave = false;
    // The jumps the cycle may still take: a cycle that takes more than any sound program's is stopped at the jump with
    // a fault, so that whoever runs it keeps control. Counted down where the run jumps (a run without an end jumps),
    // so that the instructions run straight through pay nothing; the fault's record is out of the dispatch's way.
    // An unwatched run keeps the last of them back (see PointStops::jumpsKept): past the others it hands over at the
    // first jump where it may, or takes those kept too and stops as any run stops.
    std::uint64_t jumpsKept = Unwatched ? stops->jumpsKept : 0;
    std::uint64_t jumpsLeft = jumpsLeft_ - jumpsKept;
    const auto countJump = [&](std::size_t jumpWord) __attribute__((always_inline)) {
        if (--jumpsLeft == 0) [[unlikely]] {
            if (Unwatched && jumpsKept != 0) {
                if (stops->leaveAt[jumpWord] != 0) {
                    ended = leave = true;
                    jumpsLeft = jumpsKept;
                    jumpsKept = 0;
                } else {
                    --jumpsKept;
                    jumpsLeft = 1;
                }
                return;
            }
            // At the jumping instruction's word, which a joined form's first word is not. A run that goes on after the
            // fault (a debugger's handing over) meets it again at its next jump.
            ended = StopEndlessCycle(jumpWord);
            jumpsLeft = 1;
        }
    };
    // An unwatched run: the word of the last jump it took (NoWord before the first).
    [[maybe_unused]] std::size_t lastJump = PointStops::NoWord;
    // A jump taken by the instruction whose jump word that is.
    const auto land = [&](std::size_t jumpWord) __attribute__((always_inline)) {
        if constexpr (Unwatched) {
            lastJump = jumpWord;
        }
    };
    // The jump of the instruction at the program counter.
    const auto jump = [&](std::size_t jumpWord) __attribute__((always_inline)) {
        countJump(jumpWord);
        land(jumpWord);
    };
    // Before an instruction that can meet a fault: the fault is recorded with its word. (Told only there, so that the
    // other instructions store nothing besides their values.)
    const auto mayFault = [&]() __attribute__((always_inline)) {
        faults_.SetInstructionWord(pc);
    };
    // After an indexed access that the interpreter locates itself, `met` telling whether it met a fault (AT_FAULT;
    // an unwatched run starts with no fault and hands over at the first): an unwatched run hands over at the program
    // counter after it, where the watched run looks first. True when it does.
    const auto metFault = [&](bool met) __attribute__((always_inline)) {
        if constexpr (Unwatched) {
            if (met) {
                ended = leave = true;
                return true;
            }
        }
        return false;
    };
    // The same after any instruction that can meet a fault, from the fault record.
    const auto faulted = [&]() __attribute__((always_inline)) {
        return metFault(faults_.HasFault());
    };
    static void* dispatch[fused::CodeLimit];
    static std::atomic<bool> dispatchReady{false};
    static std::mutex dispatchFilling;
    std::uint32_t filling = 0;
    const CodeWord* w = words;
    if (!dispatchReady.load(std::memory_order_acquire)) [[unlikely]] {
        dispatchFilling.lock();
        if (!dispatchReady.load(std::memory_order_relaxed)) {
            goto fill;
        }
        dispatchFilling.unlock();
    }
running:
    for (;;) {
        if constexpr (Watched) {
            if (const std::uint8_t mark = look && !ended && pc <= size ? marks[pc] : 0) {
                if (mark == PointStops::Stop || !passing || stops->stopRequested || faults_.HasFault() ||
                    (mark == PointStops::EnterScope && scopesEntered == PointStops::ScopeRoom)) {
                    stops->atPoint = true;
                    break;
                }
                if (mark == PointStops::Apply) {
                    stops->scopesEntered = scopesEntered;
                    stops->scopesLeft = scopesLeft;
                    PassPoint(pc, *stops);
                    marks = stops->marks;
                    scopesEntered = stops->scopesEntered;
                    scopesLeft = stops->scopesLeft;
                } else if (mark == PointStops::EnterScope) {
                    stops->enteredAt[scopesEntered++] = pc;
                } else if (mark == PointStops::LeaveScope) {
                    // On the way out: it closes the innermost scope the run entered, or one entered before the run.
                    scopesEntered != 0 ? --scopesEntered : ++scopesLeft;
                }
                passedWord = pc;
                segmentStart = executed;
            }
            look = true;
        }
        // A joined run has no limit.
        if ((!Joined && executed - segmentStart >= limit) || ended) {
            break;
        }
        DISPATCH;
    fill:
        switch (filling) {
#define VELMOR_INSTRUCTION(name, code, operation, shape, result, source, words)                                        \
    INSTRUCTION_##operation##_##shape(tic::name)
#include "common/InstructionSet.def"
#define VELMOR_JOINED_FORM(name, handler, instructions, ties, apart) JOINED_CASE(fused::name, handler)
#include "probe/interpreter/JoinedForms.def"
        case fused::PastEnd:
            DISPATCHED_HERE;
            mayFault();
            faults_.Report(RuntimeFaults::Kind::CodeOverrun);
            ended = true;
            --executed;
            NEXT;
        default:
            DISPATCHED_HERE;
            pc += 1;
            NEXT;
        }
    }
finished:
    __attribute__((unused));
    ended = ended && !leave;
    if constexpr (Unwatched) {
        // Where the last jump went: a return's cell still holds where.
        stops->landing = lastJump == PointStops::NoWord ? start + 1
                         : fused::OwnCode(words[lastJump].number) == tic::RETSUB
                             ? ReturnWord(words + lastJump, wordOf, ordinalCount)
                             : static_cast<std::size_t>(words[lastJump + 1].number);
        stops->jumper = lastJump;
        stops->stoppedAt = pc;
    }
    if constexpr (Watched) {
        stops->passedWord = passedWord;
        stops->scopesEntered = scopesEntered;
        stops->scopesLeft = scopesLeft;
    }
    pc_ = pc;
    ended_ = ended;
    jumpsLeft_ = jumpsLeft + jumpsKept;
    return executed;
filled:
    if (++filling < fused::CodeLimit) {
        goto fill;
    }
    dispatchReady.store(true, std::memory_order_release);
    dispatchFilling.unlock();
    goto running;
}

} // namespace interpreter
