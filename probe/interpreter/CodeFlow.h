#pragma once
// How one instruction of a linked program passes the run on: to the next instruction, to a jump's target always or
// when its condition holds, into a function whose return comes back after the call, back through a return, or to the
// end of the cycle; and whether a run may stop at it (a fault it may meet, a stop a call may ask for, the end).

#include <cstddef>
#include <cstdint>

namespace interpreter {

struct CodeFlow {
    enum class Kind : std::uint8_t { Straight, Jump, Branch, Call, Return, End };
    static constexpr std::size_t NoCell = SIZE_MAX;
    // The instruction's first code word, and the word a jump or call goes to.
    std::size_t word;
    Kind kind;
    std::size_t target;
    // For a call and a return, the byte offset in the local data of the cell holding the return's ordinal; NoCell when
    // it lies elsewhere.
    std::size_t cell;
    bool mayStop;
};

} // namespace interpreter
