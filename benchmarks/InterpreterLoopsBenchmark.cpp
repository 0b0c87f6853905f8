// Four loops of 9 million inner turns in one cycle (integer arithmetic, real arithmetic, an array sum and function
// calls), run as Velmor programs through the kernel's interpreter and through a RunCycle of the local debugger, and
// as Lua programs; prints the best CPU time of each and the ratios to Lua.
//
//     interpreter_loops_benchmark [LUA [PROGRAM]]
//
// LUA: the Lua 5.4 interpreter, "lua5.4" by default; "-" leaves Lua out. PROGRAM: run only the loop of that program
// (ЦелыйЦикл, ВещественныйЦикл, СуммаМассива, ЦиклВызовов), for a profiler.
//
// The Velmor programs are translated by velmorc in a home of their own; the debugger is the registered VelmorProbe
// module, on the SCADA server peer of the tests, with no exchange around the cycle.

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

// Each figure is the best of Rounds × Runs runs; the rounds take turns between the three, so that a spell of load
// on a shared machine does not fall on one of them alone.
constexpr int Runs = 3;
constexpr int Rounds = 3;

struct Loop {
    const char* title;
    const char* program;
    const char* velmor; // the program's variables and body
    const char* lua;
};

const Loop Loops[] = {
    {"integer arithmetic", "ЦелыйЦикл",
     "    Переменные\n    Начало\n        Цел32 s\n    Конец\n"
     "    s = 0\n"
     "    Для i [1...3000] {\n        Для j [1...3000] {\n            s = s + j - i\n        }\n    }\n",
     "local s = 0\n"
     "for i = 1, 3000 do\n  for j = 1, 3000 do\n    s = s + j - i\n  end\nend\n"},
    {"real arithmetic", "ВещественныйЦикл",
     "    Переменные\n    Начало\n        Вещ64 x\n    Конец\n"
     "    x = 0.0\n"
     "    Для i [1...3000] {\n        Для j [1...3000] {\n            x = x * 0.5 + 1.25\n        }\n    }\n",
     "local x = 0.0\n"
     "for i = 1, 3000 do\n  for j = 1, 3000 do\n    x = x * 0.5 + 1.25\n  end\nend\n"},
    {"array sum", "СуммаМассива",
     "    Переменные\n    Начало\n        Вещ64 a[1000]\n        Вещ64 сумма\n    Конец\n"
     "    Для k [1...1000] {\n        a[k] = k\n    }\n"
     "    сумма = 0.0\n"
     "    Для i [1...9000] {\n        Для k [1...1000] {\n            сумма = сумма + a[k]\n        }\n    }\n",
     "local a = {}\n"
     "for k = 1, 1000 do\n  a[k] = k + 0.0\nend\n"
     "local sum = 0.0\n"
     "for i = 1, 9000 do\n  for k = 1, 1000 do\n    sum = sum + a[k]\n  end\nend\n"},
    {"function calls", "ЦиклВызовов",
     "    Переменные\n    Начало\n        Цел32 s\n    Конец\n"
     "    Для i [1...3000] {\n        Для j [1...3000] {\n            s = Сложить(j, i)\n        }\n    }\n",
     "local function add(a, b)\n  return a + b\nend\n"
     "local s = 0\n"
     "for i = 1, 3000 do\n  for j = 1, 3000 do\n    s = add(j, i)\n  end\nend\n"},
};

const testing_project::SourceFile AddFunction{"Сложить.lg", "function",
                                              "Функция Сложить\n"
                                              "Входные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
                                              "Выходные_Переменные\nНачало\n    Цел32 r\nКонец\n"
                                              "Начало\n    r = a + b\nКонец\n"};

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

// The program's cycle run by the interpreter as the kernel runs it; the instructions of one cycle.
double KernelSeconds(const std::string& base, std::uint64_t& instructions) {
    interpreter::VLGlobalDB globals;
    interpreter::VLInternalDB internal(16, 16, 16, 4, 4, 4);
    interpreter::VLWorkSpace program(false, nullptr, &internal, &globals, nullptr);
    program.LoadProgram(base, 4);
    program.LinkProgram();
    return Best([&] {
        program.Restart();
        instructions = program.RunCycle();
    });
}

com::Bstr B(const std::string& utf8) {
    return com::Bstr::FromUtf8(utf8);
}

// The program loaded alone into the local debugger; one RunCycle runs its whole cycle.
double DebuggerSeconds(const std::string& base) {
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
        if (debugger->RunCycle() != S_OK) {
            throw std::runtime_error("the debugger's cycle failed for " + base);
        }
    });
}

// The best of the runs as the Lua script measures them itself (os.clock); 0 when Lua cannot be run.
double LuaSeconds(const std::string& lua, const std::filesystem::path& folder, const Loop& loop) {
    const std::filesystem::path script = folder / (std::string(loop.program) + ".lua");
    std::ofstream(script) << "local best = math.huge\nfor run = 1, " << Runs << " do\nlocal start = os.clock()\ndo\n"
                          << loop.lua << "end\nbest = math.min(best, os.clock() - start)\nend\nprint(best)\n";
    const auto [status, output] = testing_peers::RunCommand("'" + lua + "' '" + script.string() + "' 2>&1");
    return status == 0 ? std::atof(output.c_str()) : 0.0;
}

std::string Ratio(double velmor, double lua) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", lua > 0 ? velmor / lua : 0.0);
    return lua > 0 ? text : "-";
}

} // namespace

int main(int argc, char** argv) {
    const std::string lua = argc > 1 ? argv[1] : "lua5.4";
    const std::string only = argc > 2 ? argv[2] : "";
    try {
        testing_peers::TemporaryHome home;
        kerneltest::KernelStation station(home.Path(), VELMOR_BIN_DIR);
        std::vector<testing_project::SourceFile> files{AddFunction};
        for (const Loop& loop : Loops) {
            files.push_back({std::string(loop.program) + ".lg", "program",
                             "Программа " + std::string(loop.program) + "\nНачало\n" + loop.velmor + "Конец\n"});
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

        std::printf("%-20s %12s %12s %8s %12s %8s %14s\n", "loop", "Lua 5.4 s", "kernel s", "÷ Lua", "debugger s",
                    "÷ Lua", "instructions");
        for (const Loop& loop : Loops) {
            if (!only.empty() && only != loop.program) {
                continue;
            }
            const std::string base = (station.Folder() / loop.program).string();
            std::uint64_t instructions = 0;
            double kernel = 1e30, debugger = 1e30, script = lua == "-" ? 0.0 : 1e30;
            for (int round = 0; round < Rounds; ++round) {
                kernel = std::min(kernel, KernelSeconds(base, instructions));
                debugger = std::min(debugger, DebuggerSeconds(base));
                if (lua != "-") {
                    script = std::min(script, LuaSeconds(lua, home.Path(), loop));
                }
            }
            std::printf("%-20s %12.3f %12.3f %8s %12.3f %8s %14llu\n", loop.title, script, kernel,
                        Ratio(kernel, script).c_str(), debugger, Ratio(debugger, script).c_str(),
                        static_cast<unsigned long long>(instructions));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
