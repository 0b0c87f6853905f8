// The interpreter's speed: an arithmetic loop, and a loop that calls a library function at every turn.
// Reported as instructions per second.

#include "common/InstructionSet.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLShelfMgrInt.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "testing/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>

using interpretertest::Op;
using interpretertest::TestProgram;

namespace {

// The product goes out through the pointer, not the return value. The interpreter gets this
// function as a bare address, so its parameters must agree with the types listed in CallLoop.
extern "C" std::int32_t Scale(std::int32_t value, double factor, double* result) {
    *result = value * factor;
    return 1;
}

class OneFunction : public interpreter::VLShelfMgrInt {
public:
    bool HasSystemFunction(std::uint32_t) const override { return false; }
    bool HasFunction(const std::string& name) const override { return name == "Scale"; }
    void* GetSystemFunctionAddress(std::uint32_t) const override { return nullptr; }
    // Ignores the name, which is enough because HasFunction accepts "Scale" alone.
    void* GetFunctionAddress(const std::string&) const override { return reinterpret_cast<void*>(&Scale); }
};

constexpr std::int32_t Turns = 1000000;

// i = 0; loop: i = i + 1; x = x * k + i (reals); done = i < Turns; if done goto loop; END
TestProgram ArithmeticLoop() {
    TestProgram program;
    // The counter i must stay the first local added: RunProgram resets it by clearing the first
    // four bytes of the local data.
    const std::uint32_t i = program.AddDword(0), one = program.AddDword(1), turns = program.AddDword(Turns);
    // Halving x before adding i keeps it finite: from 0 it goes 1, 2.5, 4.25 and stays below 2i,
    // so the loop works on ordinary reals throughout.
    const std::uint32_t x = program.AddDouble(0), k = program.AddDouble(0.5), real = program.AddDouble(0);
    const std::uint32_t more = program.AddWord(0);
    // The destination comes first among the operands. Emit returns the instruction's place, which
    // the jump below takes as its target.
    const std::uint32_t loop = program.Emit(tic::ADD_I32, {Op::Local(i), Op::Local(i), Op::Local(one)});
    // The real addition needs i as a real, so each turn converts it into a local of its own.
    program.Emit(tic::CVT_I32_R64, {Op::Local(real), Op::Local(i)});
    program.Emit(tic::MUL_R64, {Op::Local(x), Op::Local(x), Op::Local(k)});
    program.Emit(tic::ADD_R64, {Op::Local(x), Op::Local(x), Op::Local(real)});
    // The test follows the increment, so the body runs exactly 1,000,000 times: in the last turn i
    // equals Turns, the comparison is false and control falls through to END.
    program.Emit(tic::LT_I32, {Op::Local(more), Op::Local(i), Op::Local(turns)});
    program.Jump(tic::JMPT_D, loop, {Op::Local(more)});
    program.Emit(tic::END);
    return program;
}

// The same loop calling Scale(i, 0.5) into a real at every turn.
TestProgram CallLoop() {
    TestProgram program;
    // Here too i comes first, for the reset in RunProgram.
    const std::uint32_t i = program.AddDword(0), one = program.AddDword(1), turns = program.AddDword(Turns);
    const std::uint32_t factor = program.AddDouble(0.5), result = program.AddDouble(0);
    const std::uint32_t more = program.AddWord(0);
    const std::uint32_t loop = program.Emit(tic::ADD_I32, {Op::Local(i), Op::Local(i), Op::Local(one)});
    // The result is listed first, then the arguments from last to first: factor, then i, against
    // Scale's order of value, factor.
    program.CallNamed("Scale", 0, {{{VT_R8, Op::Local(result)}}, {{VT_R8, Op::Local(factor)}, {VT_I4, Op::Local(i)}}});
    program.Emit(tic::LT_I32, {Op::Local(more), Op::Local(i), Op::Local(turns)});
    program.Jump(tic::JMPT_D, loop, {Op::Local(more)});
    program.Emit(tic::END);
    return program;
}

void RunProgram(benchmark::State& state, const TestProgram& program) {
    const testing_peers::TemporaryFolder folder;
    interpreter::VLGlobalDB globals;
    interpreter::VLInternalDB internal(16, 16, 16, 4, 4, 4);
    OneFunction library;
    // The workspace is given the addresses of the databases and the library, so they are declared
    // before it and outlive it.
    interpreter::VLWorkSpace ws(false, nullptr, &internal, &globals, &library);
    // Saving, loading and linking are done once, outside the timed loop.
    ws.LoadProgram(program.Save((folder / "bench").string()), 4);
    ws.LinkProgram();
    std::uint64_t instructions = 0;
    for (auto _ : state) {
        // Puts i back to 0. Left at 1,000,000, it would end the next pass after a single turn. The
        // other locals keep their values, which doesn't change the number of turns.
        std::memset(ws.LocalData(), 0, 4);
        ws.Restart();
        instructions += ws.RunCycle();
    }
    // RunCycle's results are summed over all passes, and kIsRate divides the sum by the measured
    // time.
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
}

void ArithmeticLoopBenchmark(benchmark::State& state) {
    RunProgram(state, ArithmeticLoop());
}
void CallLoopBenchmark(benchmark::State& state) {
    RunProgram(state, CallLoop());
}

} // namespace

BENCHMARK(ArithmeticLoopBenchmark)->Unit(benchmark::kMillisecond);
BENCHMARK(CallLoopBenchmark)->Unit(benchmark::kMillisecond);
