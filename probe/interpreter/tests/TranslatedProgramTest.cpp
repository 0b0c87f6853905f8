// Programs translated by the command-line translator from the controller example run in the debug workspace:
// for a controller (run-time-system code 3, controller database) and a workstation (code 4, server database)
// the program reaches its debug points in order, calls its procedure, stops at a breakpoint and leaves the
// expected values behind. Programs of their own show that the translator refuses the data the loader cannot hold
// and that the largest data it accepts loads.

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "probe/interpreter/VLDebugWorkSpace.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"
#include "testing/RunCommand.h"
#include "testing/SourceProject.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/wait.h>

namespace interpretertest {
namespace {

class Positions : public interpreter::VLNotifyInt {
public:
    void SetCurrentPos(std::uint32_t, std::uint32_t) override {}
    void SetCurrentFile(const std::string&) override {}
    void EnterCall() override { ++entered; }
    void LeaveCall() override { ++left; }
    void ResetCalls() override { ++resets; }
    int entered = 0, left = 0, resets = 0;
};

class TranslatingFixture : public EngineFixture {
protected:
    // The command-line translator run on the project file in a home of the fixture's own: its exit status and what
    // it printed.
    std::pair<int, std::string> RunTranslator(const std::filesystem::path& project) {
        const char* bin = std::getenv("VELMOR_BIN");
        EXPECT_NE(bin, nullptr);
        const std::filesystem::path home = folder_ / "home";
        com::testing::InstallAttributeDatabases(home);
        const std::string environment = "VELMOR_HOME='" + home.string() + "' ";
        const auto [registered, registration] =
            testing_peers::RunCommand(environment + "'" + bin + "/velmorreg' '" + bin + "/VLCompiler.so' 2>&1");
        EXPECT_EQ(registered, 0) << registration;
        return testing_peers::RunCommand(environment + "'" + bin + "/velmorc' '" + project.string() + "' 2>&1");
    }
    // The sources written into a workstation's project of their own and translated; the first one's base.
    std::string Translated(const std::string& name, const std::vector<testing_project::SourceFile>& files) {
        const std::filesystem::path project = folder_ / name;
        testing_project::WriteSourceProject(project, name + ".fbp", 4, files);
        const auto [status, output] = RunTranslator(project / (name + ".fbp"));
        EXPECT_EQ(status, 0) << output;
        return (project / std::filesystem::path(files.front().name).stem()).string();
    }
    // Two cycles run point by point, or to each stop with no breakpoint (as the kernel's cycle): at each fault the
    // position of the last point passed and what `shown` shows, and what it shows at each end; `points` gets what it
    // shows at every point run to.
    static std::vector<std::string> Stops(interpreter::VLDebugWorkSpace& ws, bool passing,
                                          const std::function<std::string()>& shown,
                                          std::vector<std::string>* points = nullptr) {
        EXPECT_TRUE(ws.RunsUnwatched());
        std::vector<std::string> stops;
        for (int cycle = 0; cycle < 2; ++cycle) {
            ws.RestartAtFirstPosition();
            while (!ws.IsEnded()) {
                std::string file;
                std::uint32_t type = 0, number = 0;
                ws.GetCurrentPosition(file, type, number);
                EXPECT_TRUE(passing ? ws.ExecuteToNextStop() : ws.ExecuteToNextDebugPoint());
                if (points != nullptr) {
                    points->push_back(shown());
                }
                if (ws.Faults().Take()) {
                    ws.GetPassedPosition(file, type, number);
                    stops.push_back("fault at " + file + " " + std::to_string(type) + "," + std::to_string(number) +
                                    ": " + shown());
                } else if (ws.IsEnded()) {
                    stops.push_back("end: " + shown());
                }
            }
        }
        return stops;
    }
    // A translated program and its debug information loaded into the workspace and linked.
    static void Load(interpreter::VLDebugWorkSpace& ws, const std::string& base, int rts) {
        ws.LoadProgram(base, static_cast<std::uint32_t>(rts));
        ws.LoadDebugInfo(base);
        ws.LinkProgram();
    }
};

class TranslatedProgramTest : public TranslatingFixture, public ::testing::WithParamInterface<int> {
protected:
    // Translates a copy of the controller example for the run-time-system code and returns the program's base.
    std::string Translate(int rts) {
        const std::filesystem::path copy = folder_ / "controller";
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "controller", copy,
                              std::filesystem::copy_options::recursive);
        std::ifstream in(copy / "controller.fbp", std::ios::binary);
        std::string project(std::istreambuf_iterator<char>(in), {});
        const std::size_t at = project.find("target_rts=") + 11;
        project.replace(at, 1, std::to_string(rts));
        std::ofstream(copy / "controller.fbp", std::ios::binary | std::ios::trunc) << project;
        const auto [translated, translation] = RunTranslator(copy / "controller.fbp");
        EXPECT_EQ(translated, 0) << translation;
        return (copy / "Котельная").string();
    }
};

TEST_P(TranslatedProgramTest, StepsThroughTheBoilerProgram) {
    const int rts = GetParam();
    const bool controller = rts == 3;
    const std::string base = Translate(rts);
    FakeSystemDB db(!controller, {1, 2, 3, 4});
    const float inputs[4] = {50.0f, 1.0f, 2.0f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        std::uint8_t* value = controller ? db.Values2(common::DbVarAnalogInput) + 4 * i
                                         : db.Records(common::DbVarAnalogInput) + i * FakeSystemDB::ServerRecordSize +
                                               FakeSystemDB::ServerValueOffset;
        std::memcpy(value, &inputs[i], 4);
    }
    Positions notify;
    interpreter::VLDebugWorkSpace ws(controller, &db, &internal_, &globals_, nullptr, &notify);
    Load(ws, base, rts);
    // The variables each unit accesses travel from the translator to the debugger, under the unit's name.
    using Names = interpreter::DebugInfo::NameSet;
    EXPECT_EQ(ws.UnitVariables(),
              (interpreter::DebugInfo::UnitVariableMap{
                  {"Котельная", Names{"ва1", "ва[k]", "дв1", "Горелка", "каналы[k]", "сумма", "тс1", "Температура"}},
                  {"ВключитьГорелку", Names{"Горелка", "тс1"}}}));

    ws.RestartAtFirstPosition();
    std::vector<std::pair<std::uint32_t, std::uint32_t>> visited;
    std::string file;
    float sum = -1;
    int steps = 0;
    while (!ws.IsEnded() && steps++ < 1000) {
        std::uint32_t type = 0, number = 0;
        ws.GetCurrentPosition(file, type, number);
        visited.emplace_back(type, number);
        VARIANT value;
        VariantInit(&value);
        if (ws.GetVariableValue("сумма", &value) == 1 && value.vt == VT_R4) {
            sum = value.fltVal;
        }
        ASSERT_TRUE(ws.ExecuteToNextDebugPoint());
    }
    ASSERT_TRUE(ws.IsEnded());
    EXPECT_GT(visited.size(), 5u);
    EXPECT_EQ(notify.entered, 1) << "the procedure was entered once";
    EXPECT_EQ(notify.left, 1);
    EXPECT_EQ(notify.resets, 1);
    EXPECT_EQ(sum, 56.0f);
    EXPECT_FALSE(ws.Faults().HasFault());
    ASSERT_NE(globals_.GetData("горелка"), nullptr);
    EXPECT_EQ(*globals_.GetData("горелка"), 1);
    float temperature = 0;
    std::memcpy(&temperature, globals_.GetData("температура"), 4);
    EXPECT_EQ(temperature, 50.0f);
    if (controller) {
        EXPECT_EQ(*db.Values(common::DbVarDiscreteOutput), 1) << "ДВ1 written to the write array";
    }

    // A breakpoint at the third position reached stops at the first point of that position in the next cycle.
    ASSERT_EQ(ws.InsertBreakPoint(file, visited[2].first, visited[2].second), 1);
    ws.RestartAtFirstPosition();
    int reached = 0;
    while (!ws.IsEnded() && ws.CurrentBreakPointState() == 0) {
        ws.ExecuteToNextDebugPoint();
        ++reached;
    }
    EXPECT_EQ(reached, std::find(visited.begin(), visited.end(), visited[2]) - visited.begin());
    std::uint32_t type = 0, number = 0;
    ws.GetCurrentPosition(file, type, number);
    EXPECT_EQ(std::make_pair(type, number), visited[2]);
}

INSTANTIATE_TEST_SUITE_P(Targets, TranslatedProgramTest, ::testing::Values(3, 4),
                         [](const auto& info) { return info.param == 3 ? "Controller" : "Workstation"; });

class DataSizeTest : public TranslatingFixture {
protected:
    // Translates the program Данные, declaring the lines given, for a workstation.
    std::pair<int, std::string> TranslateDeclarations(const std::string& declarations) {
        const std::filesystem::path project = folder_ / "data";
        testing_project::WriteSourceProject(
            project, "data.fbp", 4,
            {{"Данные.lg", "program",
              "Программа Данные\nНачало\nПеременные\nНачало\n" + declarations + "Конец\nКонец\n"}});
        return RunTranslator(project / "data.fbp");
    }
    std::string Base() const { return (folder_ / "data" / "Данные").string(); }
};

// The local data area is a program's constants, variables, arrays and work cells; the loader holds at most 2^24
// words of it, so an array too large for that, or arrays that overflow it together, are refused at the declaration
// that does not fit, and no code file is written.
TEST_F(DataSizeTest, DataTheLoaderCannotHoldIsRefusedAtTheDeclaration) {
    const struct {
        const char* declarations;
        int line;
    } cases[] = {
        {"Вещ32 Огромный[2000000000]\n", 5},
        {"Вещ64 Большой[1100000000]\n", 5},
        {"Вещ32 Первый[5000000]\nВещ32 Второй[5000000]\n", 6},
        {"Цел16 Весь[16777214]\nЛог Флаг\n", 6},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder_ / "data");
        const auto [status, output] = TranslateDeclarations(c.declarations);
        EXPECT_NE(status, 0) << c.declarations << output;
        EXPECT_NE(output.find("(" + std::to_string(c.line) +
                              ",0): error 101: Размер данных программы превышает максимально допустимое значение "
                              "16777216 слов."),
                  std::string::npos)
            << c.declarations << output;
        EXPECT_FALSE(std::filesystem::exists(Base() + ".out")) << c.declarations;
    }
}

// The array's size is a Цел32 constant of the constant area (two words): with the array and the variable the area is
// exactly as large as the loader takes.
TEST_F(DataSizeTest, TheLargestDataThatFitsTranslatesAndLoads) {
    const auto [status, output] = TranslateDeclarations("Цел16 Весь[16777213]\nЛог Флаг\n");
    ASSERT_EQ(status, 0) << output;
    const auto ws = MakeWorkSpace();
    ws->LoadProgram(Base(), 4);
    ws->LinkProgram();
    EXPECT_EQ(ws->LocalDataBytes(), std::size_t{2} << 24);
    ws->Restart();
    ws->RunCycle();
    EXPECT_TRUE(ws->IsEnded());
}

// A Стр variable's cell is two words: a function's Стр result moved into one, the texts the debugger writes and reads,
// for a controller (OEM texts) and a workstation (ANSI texts), and the kernel's run of the same code.
class TranslatedTextsTest : public TranslatingFixture, public ::testing::WithParamInterface<int> {
protected:
    std::string Translate(int rts) {
        const std::filesystem::path project = folder_ / "texts";
        testing_project::WriteSourceProject(
            project, "texts.fbp", rts,
            {{"Тексты.lg", "program",
              "Программа Тексты\nНачало\nПеременные\nНачало\n    Стр s\n    Стр keep\n    Цел32 n\nКонец\n"
              "    (s, n) = Отметить(n)\nКонец\n"},
             {"Отметить.lg", "function",
              "Функция Отметить\nВходные_Переменные\nНачало\n    Цел32 n\nКонец\n"
              "Выходные_Переменные\nНачало\n    Стр r\n    Цел32 m\nКонец\nНачало\n    m = n + 1\nКонец\n"}});
        const auto [status, output] = RunTranslator(project / "texts.fbp");
        EXPECT_EQ(status, 0) << output;
        return (project / "Тексты").string();
    }
    // The value of a variable of the current unit as text; none outside the unit.
    static std::optional<std::string> Value(interpreter::VLDebugWorkSpace& ws, const std::string& name) {
        VARIANT value;
        VariantInit(&value);
        if (ws.GetVariableValue(name, &value) != 1) {
            return std::nullopt;
        }
        std::string text = value.vt == VT_BSTR ? "'" + com::ToUtf8(value.bstrVal) + "'"
                           : value.vt == VT_I4 ? std::to_string(value.lVal)
                                               : "vt " + std::to_string(value.vt);
        VariantClear(&value);
        return text;
    }
    static void SetText(interpreter::VLDebugWorkSpace& ws, const std::string& name, const std::string& text) {
        com::Variant value{std::string_view(text)};
        EXPECT_EQ(ws.SetVariableValue(name, value.Get()), 1) << name;
    }
};

TEST_P(TranslatedTextsTest, AFunctionsTextResultMovesIntoAVariableAndTheDebuggerShowsTexts) {
    const int rts = GetParam();
    const bool controller = rts == 3;
    const std::string base = Translate(rts);
    FakeSystemDB db(!controller, {});
    interpreter::VLDebugWorkSpace ws(controller, &db, &internal_, &globals_, nullptr, nullptr);
    Load(ws, base, rts);
    ws.RestartAtFirstPosition();
    SetText(ws, "keep", "слово");
    SetText(ws, "s", "старое");
    std::vector<std::string> seen;
    int steps = 0;
    while (!ws.IsEnded() && steps++ < 100) {
        const auto s = Value(ws, "s"), keep = Value(ws, "keep"), n = Value(ws, "n");
        if (s && keep && n && (seen.empty() || seen.back() != *s + " " + *keep + " " + *n)) {
            seen.push_back(*s + " " + *keep + " " + *n);
        }
        ASSERT_TRUE(ws.ExecuteToNextDebugPoint());
    }
    ASSERT_TRUE(ws.IsEnded());
    EXPECT_FALSE(ws.Faults().HasFault());
    // The values before the statement, after the function's empty result replaced the text, after its number
    // was moved, and at the start of the next cycle.
    ws.RestartAtFirstPosition();
    seen.push_back(Value(ws, "s").value_or("?") + " " + Value(ws, "keep").value_or("?") + " " +
                   Value(ws, "n").value_or("?"));
    EXPECT_EQ(seen, (std::vector<std::string>{"'старое' 'слово' 0", "'' 'слово' 0", "'' 'слово' 1", "'' 'слово' 1"}));

    const auto kernel = MakeWorkSpace(controller);
    kernel->LoadProgram(base, static_cast<std::uint32_t>(rts));
    kernel->LinkProgram();
    for (int cycle = 0; cycle < 3; ++cycle) {
        kernel->Restart();
        kernel->RunCycle();
        EXPECT_TRUE(kernel->IsEnded());
    }
    EXPECT_FALSE(kernel->Faults().HasFault());
}

INSTANTIATE_TEST_SUITE_P(Targets, TranslatedTextsTest, ::testing::Values(3, 4),
                         [](const auto& info) { return info.param == 3 ? "Controller" : "Workstation"; });

// The programs of the bundled controller example, text and diagram, as the translator makes them, run to the next stop
// as the kernel's cycle when no breakpoint is set.
TEST_F(TranslatingFixture, TheExamplesProgramsRunUnwatchedWithNoBreakpoint) {
    for (const auto& [example, rts] : {std::pair<std::string, int>{"controller", 3}}) {
        const std::filesystem::path copy = folder_ / example;
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / example, copy,
                              std::filesystem::copy_options::recursive);
        const auto [status, output] = RunTranslator(copy / (example + ".fbp"));
        ASSERT_EQ(status, 0) << output;
        int programs = 0;
        for (const auto& entry : std::filesystem::directory_iterator(copy)) {
            if (entry.path().extension() != ".out") {
                continue;
            }
            const std::string base = (copy / entry.path().stem()).string();
            SCOPED_TRACE(base);
            FakeSystemDB db(rts == 4, {1, 2, 3, 4});
            interpreter::VLDebugWorkSpace ws(rts == 3, &db, &internal_, &globals_, nullptr, nullptr);
            Load(ws, base, rts);
            EXPECT_TRUE(ws.RunsUnwatched());
            ++programs;
        }
        EXPECT_GT(programs, 0) << example;
    }
}

// What the debugger is told and shows, kept as a run leaves it.
class KnownState : public interpreter::VLNotifyInt {
public:
    void SetCurrentPos(std::uint32_t type, std::uint32_t number) override {
        position = std::to_string(type) + "," + std::to_string(number);
    }
    void SetCurrentFile(const std::string& name) override { file = name; }
    void EnterCall() override { ++calls; }
    void LeaveCall() override { --calls; }
    void ResetCalls() override { calls = 0; }
    std::string Of(interpreter::VLDebugWorkSpace& ws) const {
        std::string shown;
        std::uint32_t type = 0, number = 0;
        ws.GetCurrentPosition(shown, type, number);
        shown += " " + std::to_string(type) + "," + std::to_string(number);
        com::Variant value;
        const bool has = ws.GetVariableValue("s", value.Out()) == 1;
        return shown + " in " + (ws.CurrentUnit() != nullptr ? ws.CurrentUnit()->name : "none") + " units " +
               std::to_string(ws.UnitDepth()) + " scopes " + std::to_string(ws.ScopeDepth()) +
               (has ? " s " + std::to_string(value.Get().lVal) : " no s") + "; told " + file + " " + position +
               " calls " + std::to_string(calls);
    }
    std::string file, position;
    int calls = 0;
};

// A translated program with loops, a chain of conditions and a function of another file that meets faults: a run to
// the next stop with no breakpoint runs as the kernel's cycle and leaves, at each stop after a fault and at the end,
// what stepping from point to point leaves.
TEST_F(TranslatingFixture, ARunWithNoBreakpointLeavesATranslatedProgramWhereSteppingLeavesIt) {
    const std::string base = Translated(
        "unwatched",
        {{"Счёт.lg", "program",
          "Программа Счёт\nНачало\nПеременные\nНачало\n    Цел32 s\n    Цел32 d\nКонец\n"
          "    Для i [1...6] {\n        d = i - 3\n        s = s + Поделить(i * 10, d)\n"
          "        Если s > 40 {\n            s = s - 5\n        } Иначе_Если s < 0 {\n            s = 0\n        }\n"
          "        Для j [1...2] {\n            s = s + j / (i - 5)\n        }\n    }\n    s = s * 2\nКонец\n"},
         {"Поделить.lg", "function",
          "Функция Поделить\nВходные_Переменные\nНачало\n    Цел32 a\n    Цел32 b\nКонец\n"
          "Выходные_Переменные\nНачало\n    Цел32 r\nКонец\nНачало\n    r = a / b\n    Если r > 2 {\n"
          "        r = r - 1\n    }\nКонец\n"}});
    FakeSystemDB db(true, {});
    const auto run = [&](bool passing) {
        KnownState known;
        interpreter::VLDebugWorkSpace ws(false, &db, &internal_, &globals_, nullptr, &known);
        Load(ws, base, 4);
        return Stops(ws, passing, [&] { return known.Of(ws); });
    };
    const std::vector<std::string> stepped = run(false);
    // A fault in the function at i = 3 and in the inner loop at i = 5, twice, and the end, in each cycle.
    EXPECT_EQ(stepped.size(), 8u) << ::testing::PrintToString(stepped);
    EXPECT_EQ(run(true), stepped);
}

// Loops left by `Прервать` (in the last statement of an `Если`'s branch) and, in a function, by `Выход`: stepping
// leaves their scopes where the jump lands, as the loops' own ends leave them, so a loop's counter is not shown past
// it, nor a function's in its caller; and a run with no breakpoint runs as the kernel's cycle and leaves at each stop
// what stepping leaves.
TEST_F(TranslatingFixture, LoopsLeftByAJumpAreLeftByTheDebuggerWhereTheJumpLands) {
    const std::string base = Translated(
        "breaks",
        {{"Поиск.lg", "program",
          "Программа Поиск\nНачало\nПеременные\nНачало\n    Цел32 s\n    Цел32 n\nКонец\n"
          "    Для i [1...3] {\n        n = 0\n        Если i > 1 {\n            Для k [1...5] {\n"
          "                Если k > i {\n                    n = 100 / (k - 4)\n                    Прервать\n"
          "                }\n            }\n        } Иначе {\n            n = 1\n        }\n"
          "        s = s + n + Первый(i)\n    }\n    s = s * 2\nКонец\n"},
         {"Первый.lg", "function",
          "Функция Первый\nВходные_Переменные\nНачало\n    Цел32 a\nКонец\n"
          "Выходные_Переменные\nНачало\n    Цел32 r\nКонец\nНачало\n    r = 0\n    Для m [1...5] {\n"
          "        Если m >= a {\n            r = m\n            Выход\n        }\n    }\nКонец\n"}});
    FakeSystemDB db(true, {});
    const auto shownBy = [](interpreter::VLDebugWorkSpace& ws) {
        std::string counters;
        for (const char* name : {"i", "k", "m"}) {
            com::Variant value;
            if (ws.GetVariableValue(name, value.Out()) == 1) {
                counters += std::string(" ") + name + "=" + std::to_string(value.Get().iVal);
            }
        }
        std::string file;
        std::uint32_t type = 0, number = 0;
        ws.GetCurrentPosition(file, type, number);
        return file + " " + std::to_string(type) + " scopes " + std::to_string(ws.ScopeDepth()) + counters;
    };
    const auto run = [&](bool passing, std::vector<std::string>* points) {
        interpreter::VLDebugWorkSpace ws(false, &db, &internal_, &globals_, nullptr, nullptr);
        Load(ws, base, 4);
        return Stops(
            ws, passing, [&] { return shownBy(ws); }, points);
    };
    std::vector<std::string> points;
    const std::vector<std::string> stepped = run(false, &points);
    // Line 20 sums past the `Если` and its inner loop, which both its end and `Прервать` leave; the function's loop
    // counts by m.
    for (const std::string& point : points) {
        SCOPED_TRACE(point);
        if (point.starts_with("Поиск.lg 20 ")) {
            EXPECT_NE(point.find(" scopes 1 i="), std::string::npos);
            EXPECT_EQ(point.find(" k="), std::string::npos);
        }
        if (point.starts_with("Поиск.lg")) {
            EXPECT_EQ(point.find(" m="), std::string::npos);
        }
    }
    // Each turn comes to line 20, where the sum passes four points (its call's among them): three turns a cycle, two
    // cycles.
    EXPECT_EQ(std::count_if(points.begin(), points.end(),
                            [](const std::string& point) { return point.starts_with("Поиск.lg 20 "); }),
              4 * 3 * 2);
    // The division by zero at i = 3, k = 4, and the end, in each cycle.
    EXPECT_EQ(stepped.size(), 4u) << ::testing::PrintToString(stepped);
    EXPECT_EQ(run(true, nullptr), stepped);
}

} // namespace
} // namespace interpretertest
