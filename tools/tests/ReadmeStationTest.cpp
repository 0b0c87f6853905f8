// The README's recipe for running the demo station in the run-time kernel, in a fresh home: translate, list the
// programs, start the server the example brings, run the kernel and stop it.

#include "platform/win/CodePage.h"
#include "tools/tests/FreshHomeTest.h"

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
        "  (cd examples/demo && VELMOR_ENGINE_PERIOD_MS=50 timeout -s TERM 2 ../../build/bin/velmorengine); "
        "  kernel=$?; kill $peer; wait $peer; exit $kernel; }");
    // timeout stopped the kernel with SIGTERM, as the README does.
    EXPECT_EQ(status, 124) << output;
    EXPECT_NE(output.find("examples/demo/ProgDesc.dat: 5 programs\n"), std::string::npos) << output;

    const std::string log = win::AnsiToUtf8(LogFile("velmorengine.log"));
    EXPECT_NE(log.find("] ===== ЗАПУСК ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] ===== ОСТАНОВ ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Ошибка"), std::string::npos) << log;
    // The pressure of the demo's server is above the alarm's limit: one message as the alarm rises.
    const std::string journal = LogFile("Journal.log");
    EXPECT_NE(journal.find("\t5\t5\t300\t1\tДавление 13.5 выше предела\n"), std::string::npos) << journal;
}

} // namespace
