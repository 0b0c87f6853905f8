// Program shapes beside Lua 5.4 and LuaJIT's interpreter, in groups: the shapes the interpreter's joined forms were
// tuned on (the four loops of 9 million inner turns and the shapes of everyday control programs), a wider corpus of
// programs as engineers write them (a sort, a state machine, a clamped controller, timers and counters, calls with two
// results, narrow integers from a sensor), and the programs written after others were measured, each group after a
// change of the interpreter that no later change was tried on. Each runs as a Velmor program through the kernel's
// interpreter and through a RunCycle of the local debugger, and as the same code in Lua; the program prints the best
// CPU time of each and the ratios to Lua 5.4 and to LuaJIT's interpreter.
//
//     interpreter_loops_benchmark [LUA [LUAJIT [PROGRAM]]]
//
// LUA: the Lua 5.4 interpreter, "lua5.4" by default; LUAJIT: LuaJIT run with its compiler off, "luajit" by default;
// "-" leaves either out. PROGRAM: run only the shape of the Velmor program of that name, for a profiler.
//
// The Velmor programs are translated by velmorc in a home of their own; the debugger is the registered VelmorProbe
// module, on the SCADA server peer of the tests, with no exchange around the cycle.

#include "benchmarks/ProgramShapes.h"
#include "engine/tests/KernelStation.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "platform/com/Com.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/SourceProject.h"
#include "testing/TemporaryFolder.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using benchmarks::ProgramShape;

// Each figure is the best of Rounds × Runs runs; the rounds take turns between the four, so that a spell of load
// on a shared machine does not fall on one of them alone.
constexpr int Runs = 3;
constexpr int Rounds = 3;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Best(const std::function<void()>& run) {
    double best = 1e30;
    for (int i = 0; i < Runs; ++i) {
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

// The program's cycles run by the interpreter as the kernel runs them; the instructions of one cycle.
double KernelSeconds(const std::string& base, int cycles, std::uint64_t& instructions) {
    interpreter::VLGlobalDB globals;
    interpreter::VLInternalDB internal(16, 16, 16, 4, 4, 4);
    interpreter::VLWorkSpace program(false, nullptr, &internal, &globals, nullptr);
    program.LoadProgram(base, 4);
    program.LinkProgram();
    return Best([&] {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            program.Restart();
            instructions = program.RunCycle();
        }
    });
}

com::Bstr B(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// The program loaded alone into the local debugger; one RunCycle runs one whole cycle.
double DebuggerSeconds(const std::string& base, int cycles) {
    CLSID clsid = GUID_NULL;
    com::ComPtr<IVLDebugger> debugger;
    com::ComPtr<IVLDataBase> database;
    if (CLSIDFromProgID(u"VelmorProbe.VLDebugger", &clsid) != S_OK ||
        CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLDebugger, debugger.VoidOut()) != S_OK ||
        debugger->QueryInterface(IID_IVLDataBase, database.VoidOut()) != S_OK ||
        database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()) != S_OK ||
        database->SetExchangeMode(NOEXCHANGE) != S_OK || debugger->Init(VLTargetCode{4, 0x0202, 8}) != S_OK ||
        debugger->Load(B(base).Get()) != S_OK || debugger->Restart() != S_OK) {
        throw std::runtime_error("the debugger cannot run " + base);
    }
    return Best([&] {
        for (int cycle = 0; cycle < cycles; ++cycle) {
            if (debugger->RunCycle() != S_OK) {
                throw std::runtime_error("the debugger's cycle failed for " + base);
            }
        }
    });
}

// The best of the runs as the Lua script measures them itself (os.clock); 0 when the shape has no code for that
// interpreter or it cannot be run.
double LuaSeconds(const std::string& command, const std::string& code, const std::filesystem::path& script) {
    if (command == "-" || code == "-") {
        return 0.0;
    }
    std::ofstream(script) << "local best = math.huge\nfor run = 1, " << Runs << " do\nlocal start = os.clock()\ndo\n"
                          << code << "end\nbest = math.min(best, os.clock() - start)\nend\nprint(best)\n";
    const auto [status, output] = testing_peers::RunCommand(command + " '" + script.string() + "' 2>&1");
    if (status != 0) {
        std::fprintf(stderr, "%s: %s\n", command.c_str(), output.c_str());
        return 0.0;
    }
    return std::atof(output.c_str());
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", seconds);
    return seconds > 0 ? text : "-";
}

std::string Ratio(double velmor, double lua) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", lua > 0 ? velmor / lua : 0.0);
    return lua > 0 ? text : "-";
}

// One shape's row: the best of the rounds of each, taking turns.
void Measure(const ProgramShape& shape, const std::filesystem::path& folder, const std::filesystem::path& home,
             const std::string& lua, const std::string& luajit) {
    const std::string base = (folder / shape.program).string();
    const std::filesystem::path script = home / (shape.program + ".lua");
    const std::string jitCode = !shape.luajit.empty() ? shape.luajit
                                : shape.lua.find(" // ") == std::string::npos
                                    ? shape.lua
                                    : benchmarks::WithFlooredDivisions(shape.lua);
    std::uint64_t instructions = 0;
    double kernel = 1e30, debugger = 1e30, script54 = 1e30, scriptJit = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        try {
            kernel = std::min(kernel, KernelSeconds(base, shape.cycles, instructions));
            debugger = std::min(debugger, DebuggerSeconds(base, shape.cycles));
        } catch (const std::exception& e) {
            std::printf("%-22s cannot run: %s\n", shape.title.c_str(), e.what());
            return;
        }
        script54 = std::min(script54, LuaSeconds(lua == "-" ? lua : "'" + lua + "'", shape.lua, script));
        scriptJit = std::min(scriptJit, LuaSeconds(luajit == "-" ? luajit : "'" + luajit + "' -joff", jitCode, script));
    }
    std::printf("%-22s %9s %9s %9.4f %7s %7s %9.4f %7s %7s %12llu\n", shape.title.c_str(), Seconds(script54).c_str(),
                Seconds(scriptJit).c_str(), kernel, Ratio(kernel, script54).c_str(), Ratio(kernel, scriptJit).c_str(),
                debugger, Ratio(debugger, script54).c_str(), Ratio(debugger, scriptJit).c_str(),
                static_cast<unsigned long long>(instructions));
    std::fflush(stdout);
}

struct ShapeGroup {
    const char* title;
    std::vector<ProgramShape> shapes;
    std::vector<testing_project::SourceFile> units;
};

std::vector<ShapeGroup> Groups() {
    return {
        {"-- the shapes the joined forms were tuned on", benchmarks::ProgramShapes(), benchmarks::ShapeUnits()},
        {"-- the wider corpus", benchmarks::WiderCorpus(), benchmarks::WiderCorpusUnits()},
        {"-- written last", benchmarks::WrittenLast(), {}},
        {"-- written after the logical forms", benchmarks::WrittenAfter(), {}},
        {"-- written after the debugger's unwatched run", benchmarks::WrittenAfterUnwatched(), {}},
        {"-- written after the joined jumps over an Если's body", benchmarks::WrittenAfterSkip(), {}},
        {"-- written after the joined remainders", benchmarks::WrittenAfterRemainder(), {}},
        {"-- written after the widened results", benchmarks::WrittenAfterWidening(), {}},
        {"-- written after the remainder of a sum", benchmarks::WrittenAfterChain(), {}},
        {"-- written after the joined jumps onto a jump", benchmarks::WrittenAfterJumps(), {}},
        {"-- written after the long code asked for ahead", benchmarks::WrittenAfterStreaming(), {}},
        {"-- written after the joined moves and the predicted returns", benchmarks::WrittenAfterCalls(),
         benchmarks::WrittenAfterCallsUnits()},
        {"-- written after two comparisons joined with their `&` or `|`", benchmarks::WrittenAfterConditions(), {}},
    };
}

} // namespace

int main(int argc, char** argv) {
    const std::string lua = argc > 1 ? argv[1] : "lua5.4";
    const std::string luajit = argc > 2 ? argv[2] : "luajit";
    const std::string only = argc > 3 ? argv[3] : "";
    try {
        testing_peers::TemporaryHome home;
        kerneltest::KernelStation station(home.Path(), VELMOR_BIN_DIR);
        const std::vector<ShapeGroup> groups = Groups();
        std::vector<testing_project::SourceFile> files;
        for (const ShapeGroup& group : groups) {
            files.insert(files.end(), group.units.begin(), group.units.end());
            for (const ProgramShape& shape : group.shapes) {
                files.push_back({shape.program + ".lg", "program",
                                 "Программа " + shape.program + "\nНачало\n" + shape.velmor + "Конец\n"});
            }
        }
        testing_project::WriteSourceProject(station.Folder(), "loops.fbp", 4, files);
        station.Translate("loops.fbp");
        const auto [registered, registration] =
            testing_peers::RunCommand("'" VELMOR_BIN_DIR "/velmorreg' '" VELMOR_BIN_DIR "/VelmorProbe.so' 2>&1");
        if (registered != 0) {
            throw std::runtime_error(registration);
        }
        testing_peers::ScadaPeer peer(kerneltest::StationServer);
        peer.Start();

        std::printf("%-22s %9s %9s %9s %7s %7s %9s %7s %7s %12s\n", "shape", "Lua 5.4 s", "LuaJIT s", "kernel s",
                    "÷ Lua", "÷ JIT", "debug s", "÷ Lua", "÷ JIT", "instructions");
        for (const ShapeGroup& group : groups) {
            if (only.empty()) {
                std::printf("%s\n", group.title);
            }
            for (const ProgramShape& shape : group.shapes) {
                if (only.empty() || only == shape.program) {
                    Measure(shape, station.Folder(), home.Path(), lua, luajit);
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
