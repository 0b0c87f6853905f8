// Stepping never changes what the programs compute: a cycle stepped with any mix of step over, step into and step
// out, each kind taken from every position, ends with the values of the same cycle run without stepping. Checked
// on the demo's programs, whose level input swings from low to high so that every cycle switches the pump through
// its procedure, and on programs of the test's own that call procedures and functions from loops, from other
// functions and as their last statement.

#include "probe/tests/DebuggerFixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace probetest {
namespace {

constexpr ULONG AnalogInput = 0x200;
constexpr ULONG DiscreteOutput = 0x400;
constexpr ULONG ValueAttribute = 0xFFFFFFFF;
// More steps than any cycle of these programs takes, so that a step that never ends a cycle fails the test.
constexpr int StepLimit = 2000;

const RunStepMode Kinds[] = {RUN_STEP, RUN_STEP_IN, RUN_STEP_OUT};

const char* KindName(RunStepMode kind) {
    return kind == RUN_STEP ? "over" : kind == RUN_STEP_IN ? "into" : "out";
}

// What the programs leave behind in a cycle: every global variable and array element, and the discrete outputs,
// as texts.
using Values = std::vector<std::string>;
// The positions a cycle's steps stopped at, in order.
using Positions = std::vector<std::string>;

// Programs with calls everywhere: a function calls another from its own body, procedures call procedures, calls
// sit in a loop, and the second program ends with a call.
const std::vector<testing_project::SourceFile> CallingSources = {
    {"Счет.lg", "program",
     "Программа Счет\n"
     "Начало\n"
     "    Переменные\n"
     "    Начало\n"
     "        Цел32 k\n"
     "    Конец\n"
     "    k = Сложить(Шаги, 1)\n"
     "    Учесть\n"
     "    Для i [1...3] {\n"
     "        Итог = Итог + Сложить(k, Удвоить(k))\n"
     "        Учесть\n"
     "    }\n"
     "    Шаги = k\n"
     "Конец\n"},
    {"Итоги.lg", "program",
     "Программа Итоги\n"
     "Начало\n"
     "    Сумма = Удвоить(Итог) + Шаги\n"
     "    Учесть\n"
     "Конец\n"},
    {"Учет.lg", "procedure",
     "Процедура Учесть\n"
     "Начало\n"
     "    Вызовы = Вызовы + 1\n"
     "    Отметить\n"
     "Конец\n"
     "\n"
     "Процедура Отметить\n"
     "Начало\n"
     "    Метка = Вызовы * 2\n"
     "Конец\n"},
    {"Счетчики.lg", "function",
     "Функция Сложить\n"
     "Входные_Переменные\n"
     "Начало\n"
     "    Цел32 a\n"
     "    Цел32 b\n"
     "Конец\n"
     "Выходные_Переменные\n"
     "Начало\n"
     "    Цел32 r\n"
     "Конец\n"
     "Начало\n"
     "    r = a + b\n"
     "Конец\n"
     "\n"
     "Функция Удвоить\n"
     "Входные_Переменные\n"
     "Начало\n"
     "    Цел32 x\n"
     "Конец\n"
     "Выходные_Переменные\n"
     "Начало\n"
     "    Цел32 r\n"
     "Конец\n"
     "Начало\n"
     "    r = Сложить(x, x)\n"
     "Конец\n"},
};

// The project's variables of the calling programs, all Цел32 starting at 0.
void AddCallingVariables(const std::filesystem::path& project) {
    const char* const names[] = {"Итог", "Шаги", "Вызовы", "Метка", "Сумма"};
    std::string text = "[VARIABLES]\r\ntable_id=320\r\ncount=" + std::to_string(std::size(names)) + "\r\n";
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const std::string key = "var" + std::to_string(i + 1) + "_";
        text += key + "id=" + std::to_string(i + 1) + "\r\n" + key + "name=" + names[i] + "\r\n" + key +
                "type=INT32\r\n" + key + "value=0\r\n" + key + "dimension=0\r\n" + key + "comment=\r\n";
    }
    std::ofstream(project, std::ios::binary | std::ios::app) << win::Utf8ToAnsi(text);
}

class SteppingTest : public DebuggerTest {
protected:
    // A debugger of its own for every run, since the programs' variables keep their values from cycle to cycle.
    void Open() {
        TearDown();
        point = nullptr;
        breakpoints = nullptr;
        variables = nullptr;
        database = nullptr;
        debugger = nullptr;
        peer.reset();
        SetUp();
        StartStationWith(paths_);
    }

    // The level the demo's pump station sees in a cycle: low in even cycles, high in odd ones, so that each cycle
    // switches the pump.
    void Feed(int cycle) {
        com::Variant level(static_cast<FLOAT>(cycle % 2 == 0 ? 0.5f : 9.0f));
        ASSERT_EQ(variables->SetSystemVariableValue(AnalogInput, 1, ValueAttribute, level.Get()), S_OK) << TakeError();
    }

    static std::string Text(com::Variant value) {
        if (value.Type() == VT_EMPTY || FAILED(value.ChangeType(VT_BSTR))) {
            return "<empty>";
        }
        return com::ToUtf8(value.Get().bstrVal);
    }

    Values Read() {
        Values values;
        EXPECT_EQ(variables->InitGlobalVarsEnum(), S_OK);
        for (;;) {
            com::Bstr name;
            LONG done = 1;
            if (FAILED(variables->GetNextGlobalVar(name.Out(), &done)) || done != 0) {
                break;
            }
            const std::string text = name.ToUtf8();
            com::Variant value;
            variables->GetVariableValue(name.Get(), value.Out());
            if (value.Type() != VT_EMPTY) {
                values.push_back(text + "=" + Text(value));
                continue;
            }
            for (ULONG index = 1; index <= 64; ++index) {
                com::Variant element;
                variables->GetArrayValue(name.Get(), index, element.Out());
                if (element.Type() == VT_EMPTY) {
                    break;
                }
                values.push_back(text + "[" + std::to_string(index) + "]=" + Text(element));
            }
        }
        for (const ULONG number : {1u, 2u, 8u}) {
            com::Variant value;
            variables->GetSystemVariableValue(DiscreteOutput, number, ValueAttribute, value.Out());
            values.push_back("ДВ" + std::to_string(number) + "=" + Text(value));
        }
        std::ranges::sort(values);
        return values;
    }

    // The values after each of `cycles` cycles run without stepping.
    std::vector<Values> RunCycles(int cycles) {
        Open();
        std::vector<Values> results;
        for (int cycle = 0; cycle < cycles; ++cycle) {
            Feed(cycle);
            for (int programs = 0; programs < 100; ++programs) {
                EXPECT_EQ(debugger->RunCycle(), S_OK) << TakeError();
                const std::vector<std::string> events = sink->Take();
                if (std::ranges::find(events, "end") != events.end()) {
                    break;
                }
            }
            results.push_back(Read());
        }
        return results;
    }

    // Steps one cycle with the kind that `choose` gives each step by its number in the cycle; the positions the
    // steps stopped at, as "file position".
    template <class Choose> Positions StepCycle(Choose choose) {
        Positions positions;
        for (int step = 0; step < StepLimit; ++step) {
            const HRESULT result = debugger->RunStep(choose(step));
            EXPECT_EQ(result, S_OK) << TakeError();
            std::string file;
            for (const std::string& event : sink->Take()) {
                if (event.starts_with("file ")) {
                    file = event.substr(5);
                } else if (event.starts_with("pos ")) {
                    positions.push_back(file + " " + event.substr(4));
                } else if (event == "end") {
                    return positions;
                }
            }
            if (FAILED(result)) {
                return positions;
            }
        }
        ADD_FAILURE() << "the cycle never ended";
        return positions;
    }

    // Steps as many cycles as there are reference results, each with its own choice of kinds, in a debugger of its
    // own. Each cycle ends with the values of the reference, and its steps stop at positions the program passes in
    // that order: a subsequence of what stepping into everything meets. The positions of each cycle.
    template <class Choose>
    std::vector<Positions> StepCycles(const std::vector<Values>& reference, const std::vector<Positions>& everyPosition,
                                      Choose choose) {
        Open();
        std::vector<Positions> cycles;
        for (int cycle = 0; cycle < static_cast<int>(reference.size()); ++cycle) {
            SCOPED_TRACE("cycle " + std::to_string(cycle));
            Feed(cycle);
            cycles.push_back(StepCycle([&](int step) { return choose(cycle, step); }));
            EXPECT_EQ(Read(), reference[cycle]);
            if (cycle < static_cast<int>(everyPosition.size())) {
                const Positions& all = everyPosition[cycle];
                auto next = all.begin();
                for (const std::string& position : cycles.back()) {
                    next = std::find(next, all.end(), position);
                    if (next == all.end()) {
                        ADD_FAILURE() << "a step went back to " << position << " or somewhere the program never goes; "
                                      << "stopped at " << ::testing::PrintToString(cycles.back()) << ", every position "
                                      << ::testing::PrintToString(all);
                        break;
                    }
                    ++next;
                }
            }
            if (::testing::Test::HasFailure()) {
                break;
            }
        }
        return cycles;
    }

    // Every kind of step from every position of a cycle, between steps of every kind: in cycle c the step of
    // number c is of the probing kind. Then, each time in a debugger of its own, a first step into or out after
    // steps over to every position. Then mixes of all three kinds at random.
    void CheckEveryMix() {
        const std::size_t finest = StepCycles(RunCycles(1), {}, [](int, int) { return RUN_STEP_IN; })[0].size();
        ASSERT_FALSE(HasFailure());
        const std::vector<Values> reference = RunCycles(static_cast<int>(finest) + 1);
        ASSERT_FALSE(HasFailure());
        const std::vector<Positions> everyPosition = StepCycles(reference, {}, [](int, int) { return RUN_STEP_IN; });
        ASSERT_FALSE(HasFailure());
        for (const RunStepMode base : Kinds) {
            for (const RunStepMode probe : Kinds) {
                SCOPED_TRACE(std::string("steps ") + KindName(base) + ", probing with " + KindName(probe));
                StepCycles(reference, everyPosition, [&](int cycle, int step) { return step == cycle ? probe : base; });
                ASSERT_FALSE(HasFailure());
            }
        }
        const std::size_t overSteps = StepCycles({reference[0]}, {}, [](int, int) { return RUN_STEP; })[0].size();
        for (const RunStepMode probe : {RUN_STEP_IN, RUN_STEP_OUT}) {
            for (int first = 0; first < static_cast<int>(overSteps); ++first) {
                SCOPED_TRACE(std::string("first step ") + KindName(probe) + " at step " + std::to_string(first));
                StepCycles({reference[0]}, everyPosition,
                           [&](int, int step) { return step == first ? probe : RUN_STEP; });
                ASSERT_FALSE(HasFailure());
            }
        }
        for (const unsigned seed : {1u, 2u, 3u}) {
            SCOPED_TRACE("random mix " + std::to_string(seed));
            std::mt19937 random(seed);
            StepCycles(reference, everyPosition, [&](int, int) { return Kinds[random() % 3]; });
            ASSERT_FALSE(HasFailure());
        }
    }

    std::vector<std::string> paths_;
};

TEST_F(SteppingTest, TheDemoComputesTheSameWhateverTheSteps) {
    for (const char* program : {"Насосная", "Освещение", "Накопление", "Сигнализация", "Оповещение"}) {
        paths_.push_back(ProbeHome::Instance().Station(program));
    }
    const std::vector<Values> reference = RunCycles(2);
    ASSERT_EQ(reference.size(), 2u);
    EXPECT_NE(std::ranges::find(reference[0], "ДВ1=True"), reference[0].end())
        << "a low level starts the pump: " << ::testing::PrintToString(reference[0]);
    EXPECT_NE(std::ranges::find(reference[1], "ДВ1=False"), reference[1].end())
        << "a high level stops it: " << ::testing::PrintToString(reference[1]);
    CheckEveryMix();
}

TEST_F(SteppingTest, CallsComputeTheSameWhateverTheSteps) {
    const std::filesystem::path folder = ProbeHome::Instance().Path() / "stepping";
    testing_project::WriteSourceProject(folder, "stepping.fbp", 4, CallingSources);
    AddCallingVariables(folder / "stepping.fbp");
    const auto [status, output] =
        testing_peers::RunCommand(Bin("velmorc") + " '" + (folder / "stepping.fbp").string() + "' 2>&1");
    ASSERT_EQ(status, 0) << output;
    paths_ = {(folder / "Счет").string(), (folder / "Итоги").string()};
    const std::vector<Values> reference = RunCycles(1);
    EXPECT_NE(std::ranges::find(reference[0], "вызовы=5"), reference[0].end()) << ::testing::PrintToString(reference);
    CheckEveryMix();
}

// Step into on the line of a procedure call enters that procedure, from wherever the steps before it came.
TEST_F(SteppingTest, StepIntoAProcedureCallAfterStepsOver) {
    paths_ = {ProbeHome::Instance().Station("Насосная")};
    Open();
    Feed(0);
    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Насосная.lg").Get(), 15, 0), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Насосная.lg", "pos 10 0", "file Насосная.lg", "pos 11 0"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (std::vector<std::string>{"file Процедуры.lg", "pos 4 0"}));
    for (int step = 0; step < 10 && Value("ЧислоПусков").Get().lVal == 0; ++step) {
        ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    }
    EXPECT_EQ(Value("ЧислоПусков").Get().lVal, 1);
    EXPECT_NE(Value("НасосВключен").Get().boolVal, 0);
}

} // namespace
} // namespace probetest
