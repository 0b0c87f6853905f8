#pragma once
// The linked memory form's own codes: the joined forms of JoinedForms.def, sequences of the instruction set that a
// whole cycle runs in one dispatch. A fused code word holds the form's code in its lower half and the first
// instruction's own code in its upper half, so a run that must see every instruction (one step, a run with a limit, a
// run watching debug points) executes it as that instruction alone. The words of the instructions it covers stay as
// they were, so a jump into the middle of a sequence finds them intact.

#include "common/InstructionSet.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace interpreter::fused {

// The forms' codes, in the table's order after every instruction's.
enum Code : std::uint32_t {
    FirstForm = tic::EntryOfCode.size(),
    // The table's first form has the code FirstForm.
    BeforeForms = FirstForm - 1,
#define VELMOR_JOINED_FORM(name, handler, instructions, ties, apart) name,
#include "probe/interpreter/JoinedForms.def"
    // The code of the word after the last instruction, which a run reaches only by going past the end of the code.
    PastEnd,
};

// A form may join this many instructions.
constexpr std::size_t MaxLength = 8;

// An operand of a form's instruction: the instruction's place in the form (a is 0) and the operand's word.
struct Operand {
    std::uint8_t instruction = 0, word = 0;
};
// What a form wants of its instructions' operands (JoinedForms.def).
// EitherSource: the operand or the other source of its instruction is the other operand; with `also`, the two sources
// are the other operand and `also`, in either order.
struct Tie {
    enum Kind : std::uint8_t { Same, Indexed, IndexedBy, SameInstruction, EitherSource, JumpsPast } kind = Same;
    Operand operand, other, also;
};
// No byte that the instructions of the mask store may fall on the value of the operand.
struct Apart {
    Operand value;
    std::uint32_t stores = 0;
};

struct JoinedForm {
    std::array<tic::Code, MaxLength> codes{};
    std::size_t length = 0;
    // Per instruction, the one whose jump goes to it; -1 where it follows the one before.
    std::array<int, MaxLength> placedAt{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<Tie, MaxLength> ties{};
    std::size_t tieCount = 0;
    std::array<Apart, 2> apart{};
    std::size_t apartCount = 0;
    // The code words of its instructions.
    std::size_t words = 0;

    // Whether the operand `word` of instruction `instruction` is the variable of the other.
    constexpr bool Reads(std::size_t instruction, std::size_t word, std::size_t from, std::size_t fromWord) const {
        for (std::size_t t = 0; t < tieCount; ++t) {
            const Tie& tie = ties[t];
            if (tie.kind == Tie::Same && tie.operand.instruction == instruction && tie.operand.word == word &&
                tie.other.instruction == from && tie.other.word == fromWord) {
                return true;
            }
        }
        return false;
    }
};

namespace detail {

constexpr std::uint8_t Letter(char c) {
    if (c < 'a' || c >= 'a' + static_cast<int>(MaxLength)) {
        throw "an instruction of a joined form is named by a letter from a";
    }
    return static_cast<std::uint8_t>(c - 'a');
}
constexpr Operand Parse(std::string_view text) {
    if (text.size() != 2 || text[1] < '1' || text[1] > '3') {
        throw "an operand of a joined form is its instruction's letter and its word";
    }
    return {Letter(text[0]), static_cast<std::uint8_t>(text[1] - '0')};
}
constexpr Tie ParseTie(std::string_view text) {
    if (text.size() == 3 && text[1] == '=') {
        return {Tie::SameInstruction, {Letter(text[0])}, {Letter(text[2])}, {}};
    }
    if (text.size() == 3 && text[1] == '>') {
        return {Tie::JumpsPast, {Letter(text[0])}, {Letter(text[2])}, {}};
    }
    if (text.ends_with("[]")) {
        return {Tie::Indexed, Parse(text.substr(0, 2)), {}, {}};
    }
    if (text.ends_with("]") && text[2] == '[') {
        return {Tie::IndexedBy, Parse(text.substr(0, 2)), Parse(text.substr(3, 2)), {}};
    }
    if (text.size() == 5 && text[2] == '=') {
        return {Tie::Same, Parse(text.substr(0, 2)), Parse(text.substr(3)), {}};
    }
    if (text.size() >= 7 && text.substr(1, 4) == "2|3=") {
        const Operand also = text.size() == 10 && text[7] == '|' ? Parse(text.substr(8)) : Operand{};
        return {Tie::EitherSource, Parse(text.substr(0, 2)), Parse(text.substr(5, 2)), also};
    }
    throw "a tie of a joined form reads b2=a1, c2|3=b1, c2|3=b1|c1, a2[], b2[a1], c@b, b>c or h=a";
}
// The words of the text, separated by spaces, each given to `take`.
template <class Take> constexpr void ForEachWord(std::string_view text, const Take& take) {
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        if (end != 0) {
            take(text.substr(0, end));
        }
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

template <class... Codes> constexpr JoinedForm Form(std::string_view ties, std::string_view apart, Codes... codes) {
    JoinedForm form;
    for (const tic::Code code : {codes...}) {
        form.codes.at(form.length++) = code;
        form.words += tic::Find(code)->words;
    }
    ForEachWord(ties, [&](std::string_view tie) {
        if (tie.size() == 3 && tie[1] == '@') {
            form.placedAt.at(Letter(tie[0])) = Letter(tie[2]);
        } else {
            form.ties.at(form.tieCount++) = ParseTie(tie);
        }
    });
    ForEachWord(apart, [&](std::string_view rule) {
        Apart& kept = form.apart.at(form.apartCount++);
        kept.value = Parse(rule.substr(0, 2));
        if (rule.size() < 4 || rule[2] != ':') {
            throw "an overlap rule of a joined form reads a1:bcd";
        }
        for (const char store : rule.substr(3)) {
            kept.stores |= 1u << Letter(store);
        }
    });
    return form;
}

} // namespace detail

// The table, each form at its code less FirstForm.
namespace table {
using namespace tic;
#define VELMOR_JOINED_FORM(name, handler, instructions, ties, apart)                                                   \
    detail::Form(ties, apart, VELMOR_INSTRUCTIONS instructions),
#define VELMOR_INSTRUCTIONS(...) __VA_ARGS__
inline constexpr JoinedForm Forms[] = {
#include "probe/interpreter/JoinedForms.def"
};
#undef VELMOR_INSTRUCTIONS
} // namespace table
constexpr const JoinedForm& FormOf(std::uint32_t code) {
    return table::Forms[code - FirstForm];
}
constexpr std::uint32_t FormCount = PastEnd - FirstForm;

// Every code the words of the memory form hold, instructions' and forms', is below it; the dispatch masks off what a
// fused code word holds above it.
constexpr std::uint32_t CodeLimit = 0x400;
static_assert(PastEnd < CodeLimit);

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
    return CodeOf<false>(word) & (CodeLimit - 1);
}

} // namespace interpreter::fused
