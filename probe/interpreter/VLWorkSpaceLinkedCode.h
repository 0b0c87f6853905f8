#pragma once
// The memory form of a linked program and everything it owns: the code words, the operand objects and call
// sites they point at, and the maps between code words and instruction ordinals.

#include "probe/interpreter/FusedCode.h"
#include "probe/interpreter/VLWorkSpace.h"

namespace interpreter {

struct VLWorkSpace::LinkedCode {
    // Closes the code with the word that a run reaches past its last instruction. Jump targets are checked when
    // linking and a return goes at most to the end, so the program counter is always an instruction's first word
    // or this one, and a dispatch needs no bound check.
    void Close() { words.push_back(CodeWord{fused::Word(fused::PastEnd, 0)}); }
    // The code words of the instructions, without the closing word.
    std::size_t Size() const { return words.size() - 1; }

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
