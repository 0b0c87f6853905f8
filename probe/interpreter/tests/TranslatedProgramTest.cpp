// Programs translated by the command-line translator from the controller example run in the debug workspace:
// for a controller (run-time-system code 3, controller database) and a workstation (code 4, server database)
// the program reaches its debug points in order, calls its procedure, stops at a breakpoint and leaves the
// expected values behind.

#include "platform/com/tests/DefaultDataFolder.h"
#include "probe/interpreter/VLDebugWorkSpace.h"
#include "probe/interpreter/tests/InterpreterTestSupport.h"
#include "testing/RunCommand.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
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

class TranslatedProgramTest : public EngineFixture, public ::testing::WithParamInterface<int> {
protected:
    // Translates a copy of the controller example for the run-time-system code and returns the program's base.
    std::string Translate(int rts) {
        const char* bin = std::getenv("VELMOR_BIN");
        EXPECT_NE(bin, nullptr);
        const std::filesystem::path home = folder_ / "home", copy = folder_ / "controller";
        com::testing::InstallAttributeDatabases(home);
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "controller", copy,
                              std::filesystem::copy_options::recursive);
        std::ifstream in(copy / "controller.fbp", std::ios::binary);
        std::string project(std::istreambuf_iterator<char>(in), {});
        const std::size_t at = project.find("target_rts=") + 11;
        project.replace(at, 1, std::to_string(rts));
        std::ofstream(copy / "controller.fbp", std::ios::binary | std::ios::trunc) << project;
        const std::string environment = "VELMOR_HOME='" + home.string() + "' ";
        const auto [registered, registration] =
            testing_peers::RunCommand(environment + "'" + bin + "/velmorreg' '" + bin + "/VLCompiler.so' 2>&1");
        EXPECT_EQ(registered, 0) << registration;
        const auto [translated, translation] = testing_peers::RunCommand(environment + "'" + bin + "/velmorc' '" +
                                                                         (copy / "controller.fbp").string() + "' 2>&1");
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
    ws.LoadProgram(base, static_cast<std::uint32_t>(rts));
    ws.LoadDebugInfo(base);
    ws.LinkProgram();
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

} // namespace
} // namespace interpretertest
