// Results of translated workstation programs as the debugger computes them: nested calls of one function, and
// the run-time faults, which leave a defined result and are told to the log and to the client.

#include "common/InstructionSet.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "probe/tests/DebuggerFixture.h"

#include <algorithm>
#include <initializer_list>
#include <string>

namespace probetest {
namespace {

// A function of Цел32 inputs with one Цел32 result r, in a file of its own: body is its statements, so that its
// first statement is on line 12 when it has two inputs.
testing_project::SourceFile IntegerFunction(std::string fileName, const std::string& name,
                                            std::initializer_list<const char*> inputs, const std::string& body) {
    std::string text = "Функция " + name + "\nВходные_Переменные\nНачало\n";
    for (const char* input : inputs) {
        text += std::string("    Цел32 ") + input + "\n";
    }
    text += "Конец\nВыходные_Переменные\nНачало\n    Цел32 r\nКонец\nНачало\n" + body + "Конец\n";
    return {std::move(fileName), "function", std::move(text)};
}

// F(a, b) = a*100 + b, so that nested calls show which argument went where.
const testing_project::SourceFile Functions = IntegerFunction("Функции.lg", "F", {"a", "b"}, "    r = a * 100 + b\n");

// G(x) = F(x, 9) calls F from inside, so an argument that calls G calls F too.
const testing_project::SourceFile Relay = IntegerFunction("Посредник.lg", "G", {"x"}, "    r = F(x, 9)\n");

// Lines 10 and 16 nest calls of F; line 13 divides by zero, line 15 divides the most negative Цел32 by -1.
const testing_project::SourceFile Computation{"Расчет.lg", "program",
                                              "Программа Расчет\n"
                                              "Начало\n"
                                              "    Переменные\n"
                                              "    Начало\n"
                                              "        Цел32 n\n        Цел32 d\n        Цел32 z\n        Цел32 m\n"
                                              "    Конец\n"
                                              "    n = F(F(1, 2), F(3, 4)) + F(5, F(6, 7))\n"
                                              "    d = 7\n"
                                              "    z = 0\n"
                                              "    d = d / z\n"
                                              "    m = -2147483647 - 1\n"
                                              "    m = m / (z - 1)\n"
                                              "    z = F(1, G(2))\n"
                                              "Конец\n"};

class RunResultsTest : public DebuggerTest {
protected:
    // Steps through one cycle of the program, reading the variables after each step; their values when the
    // cycle ended, and every event.
    std::vector<std::string> StepThroughCycle(const std::vector<std::string>& names, std::vector<LONG>& values) {
        std::vector<std::string> events;
        values.assign(names.size(), 0);
        for (int steps = 0; steps < 100; ++steps) {
            EXPECT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
            const std::vector<std::string> step = sink->Take();
            events.insert(events.end(), step.begin(), step.end());
            for (std::size_t i = 0; i < names.size(); ++i) {
                values[i] = Value(names[i]).Get().lVal;
            }
            if (std::find(step.begin(), step.end(), "end") != step.end()) {
                break;
            }
        }
        return events;
    }
};

TEST_F(RunResultsTest, NestedCallsDivisionFaultsAndTheirNotices) {
    const std::filesystem::path folder =
        ProbeHome::Instance().TranslateSources("results", {Computation, Functions, Relay});
    ASSERT_NO_FATAL_FAILURE(StartStationWith({(folder / "Расчет").string()}));
    std::vector<LONG> values;
    const std::vector<std::string> events = StepThroughCycle({"n", "d", "m", "z"}, values);
    EXPECT_EQ(values[0], 10504 + 1107) << "F(F(1,2), F(3,4)) + F(5, F(6,7))";
    EXPECT_EQ(values[1], 7) << "a division by zero leaves its destination";
    EXPECT_EQ(values[2], INT32_MIN) << "the overflow gives the wrapped quotient";
    EXPECT_EQ(values[3], 309) << "F(1, G(2)), where G calls F";
    // One notice per fault, at the line whose code met it, and the same line in the log.
    std::vector<std::string> notices;
    std::copy_if(events.begin(), events.end(), std::back_inserter(notices),
                 [](const std::string& event) { return event.rfind("notify ", 0) == 0; });
    ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(events);
    EXPECT_EQ(notices[0].rfind("notify Расчет.lg(13,", 0), 0u) << notices[0];
    EXPECT_TRUE(notices[0].ends_with("): Исключительная ситуация в ПрП - деление на 0")) << notices[0];
    EXPECT_EQ(notices[1].rfind("notify Расчет.lg(15,", 0), 0u) << notices[1];
    EXPECT_TRUE(notices[1].ends_with("): Исключительная ситуация в ПрП - переполнение при делении")) << notices[1];
    const std::string log = win::AnsiToUtf8(ProbeHome::Instance().Log());
    EXPECT_NE(log.find(notices[0].substr(7)), std::string::npos) << log;
    EXPECT_NE(log.find(notices[1].substr(7)), std::string::npos) << log;
}

// A whole cycle passes the debug points where it cannot stop, and still tells each fault at the line whose code met
// it, as stepping does.
TEST_F(RunResultsTest, FaultsOfAWholeCycleAreToldToo) {
    const std::filesystem::path folder =
        ProbeHome::Instance().TranslateSources("cycle", {Computation, Functions, Relay});
    ASSERT_NO_FATAL_FAILURE(StartStationWith({(folder / "Расчет").string()}));
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    const std::vector<std::string> events = sink->Take();
    std::vector<std::string> notices;
    std::copy_if(events.begin(), events.end(), std::back_inserter(notices),
                 [](const std::string& event) { return event.rfind("notify Расчет.lg(", 0) == 0; });
    ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(events);
    EXPECT_EQ(notices[0].rfind("notify Расчет.lg(13,", 0), 0u) << notices[0];
    EXPECT_EQ(notices[1].rfind("notify Расчет.lg(15,", 0), 0u) << notices[1];
}

// Line 10 runs twelve times, inside two loops whose counters are visible there.
// H(a, b) = a / b in a file of its own: its line 12 divides.
const testing_project::SourceFile Divider = IntegerFunction("Делитель.lg", "H", {"a", "b"}, "    r = a / b\n");

const testing_project::SourceFile Quotient{"Частное.lg", "program",
                                           "Программа Частное\n"
                                           "Начало\n"
                                           "    Переменные\n"
                                           "    Начало\n"
                                           "        Цел32 q\n        Цел32 z\n"
                                           "    Конец\n"
                                           "    z = 0\n"
                                           "    q = H(7, 1)\n"
                                           "    q = H(q, z)\n"
                                           "Конец\n"};

// A whole cycle passes the entries and exits of functions in other files too; a fault inside such a function is
// told at the function's file and line, as stepping tells it.
TEST_F(RunResultsTest, AFaultInAFunctionOfAnotherFileIsToldAtThatFile) {
    const std::filesystem::path folder = ProbeHome::Instance().TranslateSources("divider", {Quotient, Divider});
    ASSERT_NO_FATAL_FAILURE(StartStationWith({(folder / "Частное").string()}));
    std::vector<LONG> values;
    const std::vector<std::string> stepped = StepThroughCycle({"q"}, values);
    EXPECT_EQ(values[0], 7) << "the division by zero leaves the function's result as it was";
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    const std::vector<std::string> run = sink->Take();
    for (const std::vector<std::string>* events : {&stepped, &run}) {
        std::vector<std::string> notices;
        std::copy_if(events->begin(), events->end(), std::back_inserter(notices),
                     [](const std::string& event) { return event.rfind("notify ", 0) == 0; });
        ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(*events);
        EXPECT_EQ(notices[0].rfind("notify Делитель.lg(12,", 0), 0u) << notices[0];
    }
}

const testing_project::SourceFile Loops{"Петли.lg", "program",
                                        "Программа Петли\n"
                                        "Начало\n"
                                        "    Переменные\n"
                                        "    Начало\n"
                                        "        Цел32 s\n"
                                        "    Конец\n"
                                        "    s = 0\n"
                                        "    Для i [1...3] {\n"
                                        "        Для j [1...4] {\n"
                                        "            s = s + i * j\n"
                                        "        }\n"
                                        "        s = s + 100\n"
                                        "    }\n"
                                        "Конец\n"};

// Where a run stopped: the position event and the values of the sum and the two counters.
struct Stop {
    std::string position;
    LONG s, i, j;
    bool operator==(const Stop&) const = default;
};

void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.position << " s=" << stop.s << " i=" << stop.i << " j=" << stop.j;
}

// Runs of whole cycles stop at a breakpoint inside the loops exactly where stepping reaches it, with the same
// counters in sight, and without a breakpoint end where stepping through the cycle ends.
TEST_F(RunResultsTest, CycleRunsStopInsideLoopsWhereStepsDo) {
    const std::filesystem::path folder = ProbeHome::Instance().TranslateSources("loops", {Loops});
    ASSERT_NO_FATAL_FAILURE(StartStationWith({(folder / "Петли").string()}));
    const auto here = [&](const std::vector<std::string>& events) {
        std::string position;
        for (const std::string& event : events) {
            if (event.rfind("pos ", 0) == 0) {
                position = event;
            }
        }
        return Stop{position, Value("s").Get().lVal, Value("i").Get().iVal, Value("j").Get().iVal};
    };
    sink->Take();
    std::vector<Stop> stepped;
    for (int steps = 0; steps < 200; ++steps) {
        ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
        const std::vector<std::string> events = sink->Take();
        stepped.push_back(here(events));
        if (std::find(events.begin(), events.end(), "end") != events.end()) {
            break;
        }
    }
    const auto line10 = std::find_if(stepped.begin(), stepped.end(), [](const Stop& stop) { return stop.j == 1; });
    ASSERT_NE(line10, stepped.end());
    std::vector<Stop> atLine10;
    std::copy_if(stepped.begin(), stepped.end(), std::back_inserter(atLine10),
                 [&](const Stop& stop) { return stop.position == line10->position; });
    ASSERT_EQ(atLine10.size(), 12u);
    EXPECT_EQ(atLine10[5], (Stop{line10->position, 1 + 2 + 3 + 4 + 100 + 2, 2, 2}));

    unsigned type = 0, number = 0;
    ASSERT_EQ(std::sscanf(line10->position.c_str(), "pos %u %u", &type, &number), 2);
    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Петли.lg").Get(), type, number), S_OK) << TakeError();
    for (const Stop& expected : atLine10) {
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(here(sink->Take()), expected);
    }
    ASSERT_EQ(breakpoints->RemoveBreakPoint(B("Петли.lg").Get(), type, number), S_OK);
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    const std::vector<std::string> events = sink->Take();
    EXPECT_NE(std::find(events.begin(), events.end(), "end"), events.end());
    EXPECT_EQ(here(events).position, stepped.back().position);
}

// F2(a, b) = a / b, in a file of its own; its line 12 divides, by zero when b is 0.
const testing_project::SourceFile Inner = IntegerFunction("Ядро.lg", "F2", {"a", "b"}, "    r = a / b\n");

// G2(x, y) sums F2(x, y - k) over a loop of its own, in another file.
const testing_project::SourceFile Middle = IntegerFunction("Обход.lg", "G2", {"x", "y"},
                                                           "    r = 0\n"
                                                           "    Для k [1...2] {\n"
                                                           "        r = r + F2(x, y - k)\n"
                                                           "    }\n");

// F2 divides by zero in its first call (i = 1, k = 1) and its fourth (i = 2, k = 2).
const testing_project::SourceFile Nested{"Вложение.lg", "program",
                                         "Программа Вложение\n"
                                         "Начало\n"
                                         "    Переменные\n"
                                         "    Начало\n"
                                         "        Цел32 s\n"
                                         "    Конец\n"
                                         "    s = 0\n"
                                         "    Для i [1...3] {\n"
                                         "        s = s + G2(10 * i, i)\n"
                                         "    }\n"
                                         "Конец\n"};

// H3(x, y) = G2(x, y) + 1 puts one more call, in one more file, between the program and G2.
const testing_project::SourceFile Outer = IntegerFunction("Обертка.lg", "H3", {"x", "y"}, "    r = G2(x, y) + 1\n");

// F2 divides by zero three calls deep: H3, G2, F2.
const testing_project::SourceFile Deeper{"Глубже.lg", "program",
                                         "Программа Глубже\n"
                                         "Начало\n"
                                         "    Переменные\n"
                                         "    Начало\n"
                                         "        Цел32 s\n"
                                         "    Конец\n"
                                         "    s = 0\n"
                                         "    Для i [1...3] {\n"
                                         "        s = s + H3(10 * i, i)\n"
                                         "    }\n"
                                         "Конец\n"};

// The last file and position events of a list, as "file (pos)".
std::string LastPlace(const std::vector<std::string>& events) {
    std::string file, position;
    for (const std::string& event : events) {
        if (event.rfind("file ", 0) == 0) {
            file = event.substr(5);
        } else if (event.rfind("pos ", 0) == 0) {
            position = event.substr(4);
        }
    }
    return file + " (" + position + ")";
}

class NestedRunTest : public RunResultsTest {
protected:
    struct Nesting {
        std::string folder, program;
        std::vector<testing_project::SourceFile> files;
    };
    virtual Nesting Sources() const { return {"nested", "Вложение", {Nested, Middle, Inner}}; }

    void SetUp() override {
        RunResultsTest::SetUp();
        const Nesting nesting = Sources();
        program = nesting.program;
        const std::filesystem::path folder = ProbeHome::Instance().TranslateSources(nesting.folder, nesting.files);
        ASSERT_NO_FATAL_FAILURE(StartStationWith({(folder / program).string()}));
        // One cycle first, so that every compared cycle starts from the results the one before it left.
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        sink->Take();
    }

    // The events of stepping into everything through one cycle, with the sum after each step.
    std::vector<std::string> StepIntoCycle() {
        std::vector<std::string> trace;
        for (int steps = 0; steps < 200; ++steps) {
            EXPECT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
            std::vector<std::string> events = sink->Take();
            trace.insert(trace.end(), events.begin(), events.end());
            trace.push_back("s=" + std::to_string(Value("s").Get().lVal));
            if (std::find(events.begin(), events.end(), "end") != events.end()) {
                break;
            }
        }
        return trace;
    }

    // What one whole cycle leaves in sight: its events, the sum, and then every event and sum of stepping over
    // the next cycle, which shows the call depth and the scopes the run left.
    std::vector<std::string> CycleAndTheStepsAfterIt() {
        EXPECT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        std::vector<std::string> seen = sink->Take();
        seen.push_back("s=" + std::to_string(Value("s").Get().lVal));
        for (int steps = 0; steps < 100; ++steps) {
            EXPECT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
            const std::vector<std::string> events = sink->Take();
            seen.insert(seen.end(), events.begin(), events.end());
            seen.push_back("s=" + std::to_string(Value("s").Get().lVal));
            if (std::find(events.begin(), events.end(), "end") != events.end()) {
                break;
            }
        }
        return seen;
    }

    // What a cycle with no breakpoint leaves in sight, after checking that a cycle watching every point (with a
    // disabled breakpoint at the program's first position) leaves the same.
    void CycleLeavesWhatAWatchingCycleLeaves(std::vector<std::string>& unwatched) {
        const std::string file = program + ".lg";
        const std::vector<std::string> stepped = StepIntoCycle();
        const auto line = std::find(stepped.begin(), stepped.end(), "file " + file);
        ASSERT_NE(line, stepped.end());
        const auto mainPosition =
            std::find_if(line, stepped.end(), [](const std::string& e) { return e.rfind("pos ", 0) == 0; });
        ASSERT_NE(mainPosition, stepped.end());
        unsigned type = 0, number = 0;
        ASSERT_EQ(std::sscanf(mainPosition->c_str(), "pos %u %u", &type, &number), 2);

        unwatched = CycleAndTheStepsAfterIt();
        ASSERT_EQ(breakpoints->InsertBreakPoint(B(file).Get(), type, number), S_OK) << TakeError();
        ASSERT_EQ(breakpoints->EnableBreakPoint(B(file).Get(), type, number, 0), S_OK) << TakeError();
        const std::vector<std::string> watched = CycleAndTheStepsAfterIt();
        EXPECT_EQ(unwatched, watched);
    }

    std::string program;
};

std::vector<std::string> Notices(const std::vector<std::string>& events) {
    std::vector<std::string> notices;
    std::copy_if(events.begin(), events.end(), std::back_inserter(notices),
                 [](const std::string& event) { return event.rfind("notify ", 0) == 0; });
    return notices;
}

// A cycle run with no breakpoint leaves what a run that watches every point leaves (here, with a breakpoint that is
// disabled): the same notices of the faults met two calls deep in other files (the fault met again and again at one
// place told once a cycle: in the cycle run and in the steps of the next), the same position, values, call depth and
// scopes, as the steps after it show.
TEST_F(NestedRunTest, ACycleWithNoBreakpointLeavesWhatAWatchingRunLeaves) {
    std::vector<std::string> unwatched;
    ASSERT_NO_FATAL_FAILURE(CycleLeavesWhatAWatchingCycleLeaves(unwatched));

    const std::vector<std::string> notices = Notices(unwatched);
    ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(unwatched);
    for (const std::string& notice : notices) {
        EXPECT_EQ(notice.rfind("notify Ядро.lg(12,", 0), 0u) << notice;
    }
}

class DeeperRunTest : public NestedRunTest {
protected:
    Nesting Sources() const override { return {"deeper", "Глубже", {Deeper, Outer, Middle, Inner}}; }
};

// The same three calls deep, each in its own file: the faults told at the innermost function's line, and the steps
// after the cycle (which leave and enter all three) the same as after a watching cycle.
TEST_F(DeeperRunTest, ACycleWithNoBreakpointLeavesWhatAWatchingRunLeaves) {
    std::vector<std::string> unwatched;
    ASSERT_NO_FATAL_FAILURE(CycleLeavesWhatAWatchingCycleLeaves(unwatched));

    const std::vector<std::string> notices = Notices(unwatched);
    ASSERT_EQ(notices.size(), 2u) << ::testing::PrintToString(unwatched);
    for (const std::string& notice : notices) {
        EXPECT_EQ(notice.rfind("notify Ядро.lg(12,", 0), 0u) << notice;
    }
}

// After a cycle run with no breakpoint, a breakpoint inside the innermost function stops every later run at each
// call, with the arguments stepping sees there, and the file and position of that function.
TEST_F(NestedRunTest, ABreakpointSetAfterAnUnwatchedCycleStopsWhereSteppingDoes) {
    std::vector<std::string> atInner;
    std::string file, position, innerPosition;
    for (int steps = 0; steps < 200; ++steps) {
        ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
        const std::vector<std::string> events = sink->Take();
        for (const std::string& event : events) {
            if (event.rfind("file ", 0) == 0) {
                file = event;
            } else if (event.rfind("pos ", 0) == 0) {
                position = event;
            }
        }
        if (file == "file Ядро.lg") {
            innerPosition = position;
            atInner.push_back(position + " a=" + std::to_string(Value("a").Get().lVal) +
                              " b=" + std::to_string(Value("b").Get().lVal));
        }
        if (std::find(events.begin(), events.end(), "end") != events.end()) {
            break;
        }
    }
    ASSERT_EQ(atInner.size(), 6u) << ::testing::PrintToString(atInner);
    EXPECT_EQ(atInner[0], innerPosition + " a=10 b=0");
    EXPECT_EQ(atInner[5], innerPosition + " a=30 b=1");

    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    sink->Take();
    unsigned type = 0, number = 0;
    ASSERT_EQ(std::sscanf(innerPosition.c_str(), "pos %u %u", &type, &number), 2);
    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Ядро.lg").Get(), type, number), S_OK) << TakeError();
    for (const std::string& expected : atInner) {
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        const std::vector<std::string> events = sink->Take();
        EXPECT_EQ(LastPlace(events), "Ядро.lg (" + innerPosition.substr(4) + ")");
        EXPECT_EQ(innerPosition + " a=" + std::to_string(Value("a").Get().lVal) +
                      " b=" + std::to_string(Value("b").Get().lVal),
                  expected);
    }
}

// A counter's value loaded from its table and widened and added, or followed by a move from the element it chooses,
// is one joined sequence for the kernel. Here the index is outside the table and a point lies inside the sequence
// (`inner`: the widening or the element's move at 1, the addition at 2): a whole cycle must tell the fault at the point
// before it, as a step does, and not at the point inside, which a run joining the sequence would pass before it saw
// the fault.
class JoinedFaultTest : public RunResultsTest {
protected:
    void ExpectTheFaultAtThePointBeforeIt(std::uint32_t inner, bool elementAfter = false) {
        using interpretertest::Op;
        interpretertest::TestProgram program;
        const std::uint32_t index = program.AddWord(0), value = program.AddWord(0), values = program.AddWords(3);
        const std::uint32_t wide = program.AddDword(0), sum = program.AddDword(0);
        const std::uint32_t real = program.AddDouble(0), reals = program.AddWords(12), first = program.AddWord(1);
        program.Emit(tic::MOV_I16_DO, {Op::Local(value), Op::LocalArray(values, Op::Local(index))});
        if (elementAfter) {
            program.Emit(tic::MOV_R64_DO, {Op::Local(real), Op::LocalArray(reals, Op::Local(first))});
        } else {
            program.Emit(tic::CVT_I16_I32, {Op::Local(wide), Op::Local(value)});
        }
        program.Emit(tic::ADD_I32, {Op::Local(sum), Op::Local(sum), Op::Local(wide)});
        program.Emit(tic::END);
        const std::string base = (ProbeHome::Instance().Path() /
                                  ("joined-fault-" + std::to_string(inner) + (elementAfter ? "-element" : "")))
                                     .string();
        program.Save(base);
        WriteDebugPoints(base + ".deb", {{0, 1, 1, "Сумма.lg"}, {inner, 1, 2, ""}, {3, 1, 3, ""}});
        ASSERT_NO_FATAL_FAILURE(StartStationWith({base}));
        const auto notices = [](const std::vector<std::string>& events) {
            std::vector<std::string> found;
            std::copy_if(events.begin(), events.end(), std::back_inserter(found),
                         [](const std::string& event) { return event.rfind("notify ", 0) == 0; });
            return found;
        };
        const std::vector<std::string> expected = {
            "notify Сумма.lg(1,1): Исключительная ситуация в ПрП - индекс вне границ массива"};
        sink->Take();
        ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
        EXPECT_EQ(notices(sink->Take()), expected) << "stepping";
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        sink->Take();
        ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
        EXPECT_EQ(notices(sink->Take()), expected) << "a whole cycle";
    }
};

TEST_F(JoinedFaultTest, APointAtTheWidening) {
    ExpectTheFaultAtThePointBeforeIt(1);
}

TEST_F(JoinedFaultTest, APointAtTheAddition) {
    ExpectTheFaultAtThePointBeforeIt(2);
}

TEST_F(JoinedFaultTest, APointAtTheElementsMove) {
    ExpectTheFaultAtThePointBeforeIt(1, true);
}

// A program that names an internal variable beyond the debugger's count cannot be loaded, and the text names the
// variable as programs write it, kind included.
TEST_F(RunResultsTest, MissingInternalVariablesAreNamedWithTheirKind) {
    peer = std::make_unique<testing_peers::ScadaPeer>(serverFixture);
    peer->Start();
    ASSERT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ZOZ").Get()), S_OK) << TakeError();
    ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{4, 0x0202, 8}));
    struct Case {
        tic::Code tic;
        std::uint16_t operandCode, number;
        std::string name;
    };
    const std::vector<Case> cases = {
        {tic::MOV_R32_DD, 27, 5000, "тс5000"},
        {tic::MOV_R32_DD, 31, 1025, "тч1025"},
        {tic::MOV_I16_DD, 25, 20000, "пц20000"},
        {tic::MOV_R32_DD, 21, 10241, "пв10241"},
    };
    for (const Case& c : cases) {
        interpretertest::TestProgram program;
        const std::uint32_t d = program.AddWords(2);
        program.Emit(static_cast<std::uint16_t>(c.tic),
                     {interpretertest::Op::Local(d), interpretertest::Op::Internal(c.operandCode, c.number)});
        program.Emit(tic::END);
        const std::string base = (ProbeHome::Instance().Path() / ("internal-" + c.name)).string();
        program.Save(base);
        EXPECT_EQ(debugger->Load(B(base).Get()), E_FAIL) << c.name;
        EXPECT_EQ(TakeError(), "В программе \"" + base + "\" используется несуществующая переменная " + c.name + ".");
    }
}

} // namespace
} // namespace probetest
