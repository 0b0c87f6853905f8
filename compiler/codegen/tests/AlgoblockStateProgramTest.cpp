// A program that calls one algoblock under explicit numbers and automatic ones, inside a loop and after it,
// translated by the command-line translator for a workstation (run-time-system code 4) and run for a few cycles in
// the interpreter: each instance keeps its own sum from one cycle to the next. Run times from 7.11 on keep the state
// through the block instructions, older ones through the restore and save calls that the translator puts into the
// algoblock.

#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"
#include "testing/RunCommand.h"

#include <fstream>

namespace interpretertest {
namespace {

const char* const ProjectFile = "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=1\ntarget_ver=%d\n"
                                "target_name=Стенд\nfiles=1\npath=Стенд\n"
                                "[FILE1]\nname=source.lg\ntype=\n"
                                "[VARIABLES]\ntable_id=320\ncount=5\n"
                                "var1_id=1\nvar1_name=Первый\nvar1_type=INT16\nvar1_value=0\nvar1_dimension=0\n"
                                "var2_id=2\nvar2_name=Второй\nvar2_type=INT16\nvar2_value=0\nvar2_dimension=0\n"
                                "var3_id=3\nvar3_name=Третий\nvar3_type=REAL32\nvar3_value=0\nvar3_dimension=0\n"
                                "var4_id=4\nvar4_name=Четвёртый\nvar4_type=INT16\nvar4_value=0\nvar4_dimension=0\n"
                                "var5_id=5\nvar5_name=Пятый\nvar5_type=INT16\nvar5_value=0\nvar5_dimension=0\n";

// The sum of an instance in a local, the number of calls in an output: both are state.
const char* const Source = "Алгоблок Накопитель\n"
                           "Входные_Переменные\nНачало\n  Цел16 шаг\nКонец\n"
                           "Выходные_Переменные\nНачало\n  Цел16 итог\n  Вещ32 вызовы\nКонец\n"
                           "Начало\n"
                           "  Переменные\n  Начало\n    Цел16 сумма\n  Конец\n"
                           "  сумма = сумма + шаг\n"
                           "  итог = сумма\n"
                           "  вызовы = вызовы + 1.0\n"
                           "Конец\n"
                           "Программа Стенд\n"
                           "Начало\n"
                           "  Переменные\n  Начало\n    Вещ32 x\n  Конец\n"
                           "  (Первый, x) = Накопитель(1, 1)\n"
                           "  (Второй, Третий) = Накопитель(2, 10)\n"
                           "  Для i[1...3] { (Четвёртый, x) = Накопитель(, i) }\n"
                           "  (Пятый, x) = Накопитель(, 100)\n"
                           "Конец\n";

class AlgoblockStateProgramTest : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    std::string Translate(int targetCode) {
        const char* bin = std::getenv("VELMOR_BIN");
        EXPECT_NE(bin, nullptr);
        const std::filesystem::path home = folder_ / "home", project = folder_ / "project";
        com::testing::InstallAttributeDatabases(home);
        std::filesystem::create_directories(project);
        char text[1024];
        std::snprintf(text, sizeof text, ProjectFile, targetCode);
        std::ofstream(project / "stand.fbp", std::ios::binary) << win::Utf8ToAnsi(text);
        std::ofstream(project / "source.lg", std::ios::binary) << win::Utf8ToAnsi(Source);
        const std::string environment = "VELMOR_HOME='" + home.string() + "' ";
        const auto [registered, registration] =
            testing_peers::RunCommand(environment + "'" + bin + "/velmorreg' '" + bin + "/VLCompiler.so' 2>&1");
        EXPECT_EQ(registered, 0) << registration;
        const auto [translated, translation] = testing_peers::RunCommand(environment + "'" + bin + "/velmorc' '" +
                                                                         (project / "stand.fbp").string() + "' 2>&1");
        EXPECT_EQ(translated, 0) << translation;
        return (project / "Стенд").string();
    }

    static std::int16_t Integer(const interpreter::VLGlobalDB& globals, const std::string& name) {
        std::int16_t value = 0;
        std::memcpy(&value, globals.GetData(name), sizeof value);
        return value;
    }
};

TEST_P(AlgoblockStateProgramTest, EveryInstanceKeepsItsStateBetweenCycles) {
    const std::string base = Translate(GetParam());
    interpreter::BuiltinFunctionRegistry::Instance().Store().ClearAll();
    auto ws = MakeWorkSpace();
    ws->LoadProgram(base, 4);
    ws->LinkProgram();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        ws->Restart();
        ws->RunCycle(100000);
        ASSERT_TRUE(ws->IsEnded());
        ASSERT_NE(globals_.GetData("Первый"), nullptr);
        EXPECT_EQ(Integer(globals_, "Первый"), cycle) << "instance 1, cycle " << cycle;
        EXPECT_EQ(Integer(globals_, "Второй"), 10 * cycle) << "instance 2, cycle " << cycle;
        float calls = 0;
        std::memcpy(&calls, globals_.GetData("Третий"), sizeof calls);
        EXPECT_EQ(calls, static_cast<float>(cycle)) << "calls of instance 2, cycle " << cycle;
        // Every pass of the loop has an instance of its own; the call after the loop yet another.
        EXPECT_EQ(Integer(globals_, "Четвёртый"), 3 * cycle) << "third pass of the loop, cycle " << cycle;
        EXPECT_EQ(Integer(globals_, "Пятый"), 100 * cycle) << "automatic number after the loop, cycle " << cycle;
    }
}

// 7.1: the state-saving conversion; 7.11: the block instructions.
INSTANTIATE_TEST_SUITE_P(RunTimes, AlgoblockStateProgramTest, ::testing::Values(9, 12),
                         [](const auto& info) { return info.param == 9 ? "StateCalls" : "StateBlocks"; });

} // namespace
} // namespace interpretertest
