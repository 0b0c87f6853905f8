#pragma once
// The programs interpreter_loops_benchmark runs: each shape as a Velmor program and as the same code in Lua.

#include "testing/SourceProject.h"

#include <string>
#include <vector>

namespace benchmarks {

struct ProgramShape {
    std::string title;
    std::string program; // the Velmor program's name
    std::string velmor;  // its variables and body
    std::string lua;     // Lua 5.4
    // The same for LuaJIT's interpreter (Lua 5.1): empty when Lua 5.4's code runs there as it is or with its integer
    // divisions floored (WithFlooredDivisions), "-" when the shape has no such code.
    std::string luajit;
    // The program's cycles in one run: a program without a loop is too short to be timed in one.
    int cycles = 1;
};

// The shapes the interpreter's joined forms were tuned on.
std::vector<ProgramShape> ProgramShapes();
// Programs of the kinds engineers write beside them (WiderCorpus.cpp), and those written after every other shape was
// measured, which no change of the interpreter was tried on (WrittenLast.cpp).
std::vector<ProgramShape> WiderCorpus();
std::vector<ProgramShape> WrittenLast();
// Those written after the forms joining a comparison, a logical operation and a jump were kept (WrittenAfter.cpp).
std::vector<ProgramShape> WrittenAfter();
// Those written after the debugger's run became the kernel's cycle (WrittenAfterUnwatched.cpp).
std::vector<ProgramShape> WrittenAfterUnwatched();
// Those written after an `Если`'s conditional jump and its jump over the body were joined (WrittenAfterSkip.cpp).
std::vector<ProgramShape> WrittenAfterSkip();
// Those written after the forms joining a remainder and a Лог comparison's jump were kept (WrittenAfterRemainder.cpp).
std::vector<ProgramShape> WrittenAfterRemainder();
// Those written after the forms widening a Вещ32 result were kept (WrittenAfterWidening.cpp).
std::vector<ProgramShape> WrittenAfterWidening();
// Those written after the remainder of a sum and the conversion moved into an element were joined
// (WrittenAfterChain.cpp).
std::vector<ProgramShape> WrittenAfterChain();
// Those written after the jumps landing on a jump were joined (WrittenAfterJumps.cpp).
std::vector<ProgramShape> WrittenAfterJumps();
// Those written after code longer than the first-level cache was asked for ahead (WrittenAfterStreaming.cpp).
std::vector<ProgramShape> WrittenAfterStreaming();
// Those written after two moves in a row were joined and returns went back on the branch's prediction
// (WrittenAfterCalls.cpp).
std::vector<ProgramShape> WrittenAfterCalls();
// Those written after two comparisons and the `&` or `|` of their results were joined (WrittenAfterConditions.cpp).
std::vector<ProgramShape> WrittenAfterConditions();

// Lua 5.4 code as LuaJIT's interpreter (Lua 5.1) runs it: each integer division `a // b`, whose operands are names,
// numbers or a bracketed expression, as `floor(a / b)`, with `floor` made a local first.
std::string WithFlooredDivisions(const std::string& lua54);

// The functions and procedures the shapes of each group call, in files of their own.
std::vector<testing_project::SourceFile> ShapeUnits();
std::vector<testing_project::SourceFile> WiderCorpusUnits();
std::vector<testing_project::SourceFile> WrittenAfterCallsUnits();

} // namespace benchmarks
