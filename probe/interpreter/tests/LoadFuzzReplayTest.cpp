// The fuzz target under the normal build: valid code files of every instruction group, mutated by a fixed
// sequence of byte changes and cuts, are either refused with a load error or run; nothing else happens.

#include "common/InstructionSet.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/fuzz/LoadFuzzEntry.h"
#include "probe/interpreter/tests/TestProgram.h"

#include <gtest/gtest.h>
#include <random>

namespace interpretertest {
namespace {

// One program is assembled in memory and serialised twice, and both byte images become seeds. The
// test first passes each seed through unchanged and requires it to run, so that a refusal in the
// later rounds comes from a mutation and not from a broken seed. Each of the 3000 rounds then
// damages a fresh copy one to four times and counts the outcome. One random generator serves both
// seeds, so a change to the seed list or to the number of draws alters the mutations that follow.
std::vector<std::vector<std::uint8_t>> Seeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    TestProgram arithmetic;
    const std::uint32_t a = arithmetic.AddDword(5), b = arithmetic.AddDword(0), index = arithmetic.AddWord(1);
    const std::uint32_t text = arithmetic.AddString("abc", 8), slot = arithmetic.AddWords(2);
    const std::uint32_t global = arithmetic.AddGlobalArray("g", VT_I2, 3);
    arithmetic.AddGlobal("s", VT_BSTR, {3, 0, 0, 0, 'x', 'y', 'z'});
    arithmetic.Emit(tic::DIV_I32, {Op::Local(b), Op::Local(a), Op::Local(b)});
    arithmetic.Emit(tic::MOV_I16_OD, {Op::LocalArray(a, Op::Local(index)), Op::Local(b)});
    arithmetic.Emit(tic::MOV_I16_DO, {Op::Local(b), Op::GlobalArray(global, 0, Op::Local(index))});
    // Globals are numbered from 1 in the order they are added, so 2 is "s"; a global added before
    // it would shift this number.
    arithmetic.Emit(tic::MOV_S_OD, {Op::LocalString(text, 8), Op::Global(2)});
    arithmetic.Emit(tic::MOV_I16_OD, {Op::InternalArray(26, Op::Local(index)), Op::Local(b)});
    arithmetic.Timer(tic::TSTART_O, Op::InternalArray(28, Op::Local(index)));
    // Targets count instructions from 0. This call is instruction 6 and goes to the return at 8,
    // which comes back to the jump at 7, which skips to the block save at 9. An instruction
    // inserted above must move both targets.
    arithmetic.Gosub(8, slot);
    arithmetic.Jump(tic::JMP, 9);
    arithmetic.Return(slot);
    arithmetic.Block(tic::SAVE_BLOCK, {1, 2, index, 0, a, 2});
    arithmetic.CallNamed(
        "_#get_unique_algoblock_num#_", 0,
        {{{VT_I2, Op::Local(index)}},
         {{VT_I2, Op::Local(a)}, {VT_I2, Op::Local(a)}, {VT_I2, Op::Local(a)}, {VT_I2, Op::Local(a)}}});
    arithmetic.Jump(tic::JMPT_D, 0, {Op::Local(b)});
    arithmetic.Emit(tic::END);
    seeds.push_back(arithmetic.Bytes());
    seeds.push_back(arithmetic.Bytes(4));
    return seeds;
}

TEST(LoadFuzzReplayTest, MutatedCodeFilesAreRefusedOrRun) {
    std::mt19937 random(12);
    int ran = 0, refused = 0;
    for (const std::vector<std::uint8_t>& seed : Seeds()) {
        EXPECT_EQ(interpreterfuzz::LoadFuzzInput(seed.data(), seed.size()), interpreterfuzz::LoadFuzzOutcome::Ran);
        for (int round = 0; round < 3000; ++round) {
            std::vector<std::uint8_t> bytes = seed;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int c = 0; c < changes; ++c) {
                // The first 256 bytes stay intact. A file of 300 bytes gives positions 256 to 299.
                const std::size_t at = 256 + random() % (bytes.size() - 256);
                switch (random() % 4) {
                case 0:
                    bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
                    break;
                case 1:
                    bytes[at] = static_cast<std::uint8_t>(random());
                    break;
                case 2:
                    bytes[at] = 0xFF;
                    break;
                default:
                    bytes.resize(at);
                    break;
                }
                // A cut at 256 leaves nothing to mutate, and the next draw would take a remainder
                // by zero.
                if (bytes.size() <= 256) {
                    break;
                }
            }
            const auto outcome = interpreterfuzz::LoadFuzzInput(bytes.data(), bytes.size());
            (outcome == interpreterfuzz::LoadFuzzOutcome::Ran ? ran : refused) += 1;
        }
    }
    EXPECT_GT(ran, 0);
    EXPECT_GT(refused, 0);
}

} // namespace
} // namespace interpretertest
