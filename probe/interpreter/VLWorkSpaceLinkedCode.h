#pragma once
// The memory form of a linked program and everything it owns: the code words, the operand objects and call
// sites they point at, and the maps between code words and instruction ordinals.

#include "probe/interpreter/VLWorkSpace.h"

namespace interpreter {

struct VLWorkSpace::LinkedCode {
    std::vector<CodeWord> words;
    // Per code word, its instruction's ordinal, or -1 for an operand word; one more entry for the end.
    std::vector<std::int32_t> ordinalOf;
    // Per ordinal, the instruction's first code word; one more entry, the end of the code.
    std::vector<std::size_t> wordOf;
    std::vector<std::unique_ptr<OperandBase>> operands;
    std::vector<std::unique_ptr<SimpleStringOperand>> texts;
    std::vector<std::unique_ptr<CallSite>> calls;
    std::deque<DirectString> strings;
    std::uint32_t jumps = 0;
};

} // namespace interpreter
