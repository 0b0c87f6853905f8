// The README's recipe for running the demo station in the run-time kernel, in a fresh home: translate, list the
// programs, start the server the example brings, run the kernel and stop it.

#include "platform/win/CodePage.h"
#include "testing/ControllerDebugPeer.h"
#include "tools/tests/FreshHomeTest.h"

#include <fstream>
#include <sstream>

namespace {

using namespace tools_test;

class ReadmeStationTest : public FreshHomeTest {};

TEST_F(ReadmeStationTest, TheDemoStationRunsInTheKernelAndItsAlarmReachesTheJournal) {
    InstallAsSetupDoes();
    LayOutAsTheRepository("demo");
    const auto [status, output] = Run(
        "build/bin/velmorc examples/demo/demo.fbp >/dev/null && build/bin/velmorstation examples/demo && "
        "{ build/bin/scada-peer examples/demo/zoz.txt & peer=$!; "
        "  until [ -S \"$VELMOR_HOME/dde/ZOZ.sock\" ]; do sleep 0.05; done; "
        "  (cd examples/demo && exec env VELMOR_ENGINE_PERIOD_MS=50 ../../build/bin/velmorengine) & kernel=$!; "
        "  journal=\"$VELMOR_HOME/SPC TAMO/Tamoplex/LOG/Journal.log\"; "
        "  for i in $(seq 1200); do grep -qs 'выше предела' \"$journal\" && break; sleep 0.05; done; "
        "  kill -TERM $kernel; wait $kernel; status=$?; kill $peer; wait $peer; exit $status; }");
    // The kernel is stopped with SIGTERM, as the README does, once its alarm has reached the journal (a loaded
    // machine may take a while to get there), and ends its cycle cleanly.
    EXPECT_EQ(status, 0) << output;
    // The project's order, in which the IDE's debugger runs them too.
    EXPECT_NE(output.find("examples/demo/ProgDesc.dat: 5 programs\n  Насосная\n  Освещение\n  Накопление\n"
                          "  Сигнализация\n  Оповещение\n"),
              std::string::npos)
        << output;

    const std::string log = win::AnsiToUtf8(LogFile("velmorengine.log"));
    EXPECT_NE(log.find("] ===== ЗАПУСК ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] ===== ОСТАНОВ ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Ошибка"), std::string::npos) << log;
    // The pressure of the demo's server is above the alarm's limit: one message as the alarm rises.
    const std::string journal = LogFile("Journal.log");
    EXPECT_NE(journal.find("\t5\t5\t300\t1\tДавление 13.5 выше предела\n"), std::string::npos) << journal;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The controller peer that the README starts listens where the controller example's project connects.
TEST(ReadmeControllerTest, ThePeerOfTheReadmeListensWhereTheExampleConnects) {
    const std::string port = std::to_string(testing_peers::ControllerDebugPeer::DefaultPort);
    EXPECT_NE(FileText(std::filesystem::path(EXAMPLES_DIR) / "controller" / "controller.fbp")
                  .find("\nport_controller=" + port + "\r\n"),
              std::string::npos);
    std::istringstream readme(FileText(std::filesystem::path(SOURCE_DIR) / "README.md"));
    int commands = 0;
    for (std::string line; std::getline(readme, line);) {
        const std::size_t at = line.find("build/bin/velmor_controller_peer");
        if (!line.starts_with("    ") || at == std::string::npos) {
            continue;
        }
        ++commands;
        const std::size_t option = line.find("--port ", at);
        if (option != std::string::npos) {
            EXPECT_EQ(line.substr(option + 7, port.size() + 1), port + " ") << line;
        }
    }
    EXPECT_GE(commands, 1);
}

} // namespace
