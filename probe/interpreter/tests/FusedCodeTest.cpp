// The round twins of the jumping codes: a marked word must execute as its code does and come back exactly as it was,
// and no twin may be taken for another code.

#include "probe/interpreter/FusedCode.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namespace interpreter;

// Every code whose instruction a settled run can see take a jump: the jumps themselves, and the joined forms ending
// with one, each with the own code a fused word keeps in its upper half.
std::vector<std::uint64_t> JumpingWords() {
    std::vector<std::uint64_t> words;
    for (const tic::Code code : {tic::JMP, tic::JMPT_D, tic::JMPT_O, tic::GOSUB, tic::RETSUB}) {
        words.push_back(fused::Word(code, 0));
    }
    for (std::uint32_t code = fused::FirstForm; code < fused::PastEnd; ++code) {
        if (fused::FormOf(code).rounding == fused::Round) {
            words.push_back(fused::Word(code, fused::FormOf(code).codes[0]));
        }
    }
    return words;
}

TEST(FusedCodeTest, AMarkedJumpingWordComesBackAsItWas) {
    std::set<std::uint32_t> twins;
    for (const std::uint64_t word : JumpingWords()) {
        const std::uint64_t marked = fused::Rounded(word);
        const auto twin = static_cast<std::uint32_t>(marked) & (fused::CodeLimit - 1);
        SCOPED_TRACE(static_cast<std::uint32_t>(word));
        EXPECT_NE(marked, word);
        EXPECT_EQ(marked >> 32, word >> 32) << "the own code a single step executes";
        EXPECT_EQ(fused::Rounded(marked), marked) << "marked twice";
        EXPECT_EQ(fused::Unrounded(marked), word);
        EXPECT_EQ(fused::Unrounded(word), word) << "a word that was never marked";
        EXPECT_TRUE(twins.insert(twin).second) << "a twin given twice";
        EXPECT_GT(twin, fused::PastEnd) << "a twin taken for another code";
        EXPECT_LT(twin, fused::CodeLimit);
    }
}

} // namespace
