// velmorrun run as a process on private copies of the example projects, translated program by program by the
// build's velmorc in a home of the test's own: the workstation programs on an in-process SCADA server (the fixture
// examples/demo/zoz.txt), the controller programs on a controller-database folder the test writes. Every
// expected value is worked out by hand from the program's text.

#include "common/ControllerRecords.h"
#include "platform/com/tests/DefaultDataFolder.h"
#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeSocketPath.h"
#include "testing/ControllerFolder.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/SourceProject.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <span>
#include <string>
#include <sys/socket.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
    int status;
    std::string out;
    std::string err;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class VelmorRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::testing::InstallDefaultDataFolder(home_.Path());
        for (const char* module : {"VLShelf.so", "VLCompiler.so", "VelmorProbe.so"}) {
            const auto [status, output] = testing_peers::RunCommand(Bin("velmorreg") + " '" + Bin(module) + "' 2>&1");
            ASSERT_EQ(status, 0) << output;
        }
    }

    static std::string Bin(const std::string& name) {
        const char* bin = std::getenv("VELMOR_BIN");
        return std::string(bin ? bin : "") + "/" + name;
    }

    // Runs velmorrun in `folder` (the home when empty) with the arguments, already quoted for the shell.
    Result Run(const std::string& arguments, const std::string& folder = {}) const {
        const std::string errors = home_.File("stderr.txt");
        const auto [status, out] = testing_peers::RunCommand(
            "cd '" + (folder.empty() ? home_.Path().string() : folder) + "' && VELMOR_HOME='" + velmorHome_ + "' '" +
            Bin("velmorrun") + "' " + arguments + " 2>'" + errors + "'");
        std::ifstream in(errors, std::ios::binary);
        return {status, out, std::string(std::istreambuf_iterator<char>(in), {})};
    }

    // Copies an example project into the home and translates the programs named; the copy's folder.
    std::string Translate(const std::string& example, const std::string& projectFile,
                          const std::vector<std::string>& programs) {
        const std::string copy = home_.File(example);
        if (!fs::exists(copy)) {
            fs::copy(std::string(EXAMPLES_DIR) + "/" + example, copy, fs::copy_options::recursive);
            // What a translation in the source tree left there is not the test's.
            for (const auto& entry : fs::directory_iterator(copy)) {
                if (entry.path().extension() == ".out" || entry.path().extension() == ".deb") {
                    fs::remove(entry.path());
                }
            }
        }
        for (const std::string& program : programs) {
            const auto [status, output] =
                testing_peers::RunCommand("VELMOR_HOME='" + home_.Path().string() + "' '" + Bin("velmorc") + "' '" +
                                          copy + "/" + projectFile + "' " + program + " 2>&1");
            EXPECT_EQ(status, 0) << output;
        }
        return copy;
    }

    std::string Demo(const std::vector<std::string>& programs) { return Translate("demo", "demo.fbp", programs); }
    std::string Boiler(const std::vector<std::string>& programs) {
        return Translate("controller", "controller.fbp", programs);
    }

    // A controller-database folder whose analog inputs hold the values given, each in manual mode, so that the
    // channel passes its value on unchanged, and whose two discrete outputs pass on what the program writes (no
    // inversion, no feedback); two records of every other kind.
    static void WriteControllerDb(const std::string& path, const std::vector<float>& analogInputs) {
        testing_peers::ControllerFolder folder(path);
        folder.WriteAll({{common::DbVarAnalogInput, static_cast<std::uint16_t>(analogInputs.size())},
                         {common::DbVarAnalogOutput, 2},
                         {common::DbVarDiscreteInput, 2},
                         {common::DbVarDiscreteOutput, 2},
                         {common::DbVarManualInput, 2}});
        constexpr std::uint8_t manualValue = 0x01;
        RewriteRecords<common::ANALOG>(folder, common::DbVarAnalogInput, [&](common::ANALOG& channel, std::size_t i) {
            channel.controlFlags = manualValue;
            channel.value = channel.filteredInput = analogInputs[i];
        });
        RewriteRecords<common::DIS_OUT>(folder, common::DbVarDiscreteOutput,
                                        [](common::DIS_OUT& channel, std::size_t) { channel = {}; });
    }

    template <class Record, class Change>
    static void RewriteRecords(testing_peers::ControllerFolder& folder, common::DbVarKind kind, Change change) {
        constexpr std::size_t headSize = 10;
        const std::string file = common::FindDbVarKind(kind)->controllerFile;
        std::vector<std::uint8_t> bytes = folder.ReadFile(file);
        for (std::size_t i = 0; headSize + (i + 1) * Record::Size <= bytes.size(); ++i) {
            const std::span<std::uint8_t> image(bytes.data() + headSize + i * Record::Size, Record::Size);
            Record record = Record::Read(image);
            change(record, i);
            record.Write(image);
        }
        folder.WriteFile(file, bytes);
    }

    testing_peers::TemporaryHome home_;
    std::string velmorHome_ = home_.Path();
};

struct RunCase {
    std::string arguments;
    std::vector<std::string> expected;
};

class VelmorRunStationTest : public VelmorRunTest {
protected:
    void SetUp() override {
        VelmorRunTest::SetUp();
        peer_.Start();
    }

    testing_peers::ScadaPeer peer_{testing_peers::ScadaPeer::ReadFixture(EXAMPLES_DIR "/demo/zoz.txt")};
};

TEST_F(VelmorRunStationTest, PumpingStationTextProgram) {
    const std::string demo = Demo({"Насосная"});
    // ВА1 is 0.5, inside 0..10: Уровень = 0.5. The first cycle finds it below НижнийУровень 1.5 with the pump off
    // and switches the pump on (НасосВключен 1, ЧислоПусков 1, ДВ8 1); the next two find the pump on below
    // ВерхнийУровень and change nothing. Замеры[1] takes the level, Замеры[2] keeps its 0; ДВ1 follows the pump.
    const Result run = Run("--cycles 3 '" + demo +
                           "/demo.fbp' Насосная Уровень НасосВключен ЧислоПусков "
                           "Замеры[1] Замеры[2] ВА1 ДВ1 ДВ8");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Lines({"Уровень = 0.5", "НасосВключен = 1", "ЧислоПусков = 1", "Замеры[1] = 0.5",
                              "Замеры[2] = 0", "ВА1 = 0.5", "ДВ1 = 1", "ДВ8 = 1"}));
    EXPECT_EQ(run.err, "");

    // The outputs went to the server at the end of each cycle: a run of no cycles reads them back from it.
    const Result again = Run("--cycles 0 '" + demo + "/demo.fbp' Насосная.lg ДВ1 ДВ8 ЧислоПусков");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, Lines({"ДВ1 = 1", "ДВ8 = 1", "ЧислоПусков = 0"}));
}

// Four clients of the server that each send the head of a request and stop do not keep velmorrun from reading the
// demo's values.
TEST_F(VelmorRunStationTest, StalledClientsOfTheServerDelayNobodyElse) {
    const std::string demo = Demo({"Насосная"});
    std::vector<dde::DdeConnection> stalled;
    std::uint8_t head[dde::DdeConnection::FrameHeadSize] = {};
    dde::DdeBlock::WriteWord(head, 0, dde::DdeConnection::Magic);
    dde::DdeBlock::WriteWord(head, 4, dde::DdeConnection::Request);
    dde::DdeBlock::WriteWord(head, 8, 100);
    for (int i = 0; i < 4; ++i) {
        auto connection = dde::DdeConnection::Connect(dde::DdeSocketPath("ZOZ"));
        ASSERT_TRUE(connection);
        ASSERT_EQ(send(connection->Socket(), head, sizeof head, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof head));
        stalled.push_back(std::move(*connection));
    }
    const Result run = Run("--cycles 3 '" + demo + "/demo.fbp' Насосная Уровень ЧислоПусков ДВ8");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Lines({"Уровень = 0.5", "ЧислоПусков = 1", "ДВ8 = 1"}));
}

TEST_F(VelmorRunStationTest, ValuesSetBeforeTheFirstCycle) {
    const std::string demo = Demo({"Насосная", "Сигнализация", "Накопление"});
    const std::string project = "'" + demo + "/demo.fbp' ";
    const RunCase cases[] = {
        // ВА1 = 12 is limited to 10, above ВерхнийУровень with the pump off: nothing is switched.
        {"--set ВА1=12 " + project + "Насосная Уровень НасосВключен ЧислоПусков ДВ1",
         {"Уровень = 10", "НасосВключен = 0", "ЧислоПусков = 0", "ДВ1 = 0"}},
        // The scheme gives Давление, Авария and Счётчик initial values, which every cycle starts with: a value set
        // before the first cycle is gone when it starts, Давление 0 is below Предел 10, and Авария stays 0.
        {"--cycles 2 --set Давление=12.5 " + project + "Сигнализация Давление Авария Счётчик",
         {"Давление = 0", "Авария = 0", "Счётчик = 0"}},
        // Уровни has no initial value and keeps what was set. Each cycle halves Уровни[1..3]: 8 4 2 -> 4 2 1 ->
        // 2 1 0.5. Сумма starts each cycle at its initial 0.0 and is read as the last cycle leaves it: 3.5.
        {"--cycles 2 --set Уровни[1]=8 --set Уровни[2]=4 --set Уровни[3]=2 " + project +
             "Накопление Уровни[1] Уровни[2] Уровни[3] Сумма",
         {"Уровни[1] = 2", "Уровни[2] = 1", "Уровни[3] = 0.5", "Сумма = 3.5"}},
    };
    for (const RunCase& test : cases) {
        const Result run = Run(test.arguments);
        EXPECT_EQ(run.status, 0) << test.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, Lines(test.expected)) << test.arguments;
    }
}

TEST_F(VelmorRunStationTest, DiagramCallingAFunctionOfTheProject) {
    // The demo's Накопление with Сумма = Среднее(Сумма, 4.0) after its loop, wired as the editor saves it: a read of
    // Сумма and an expression on the function's contacts, its result on a write of Сумма.
    const std::string demo = Demo({});
    std::ifstream in(demo + "/Накопление.dfb.txt", std::ios::binary);
    const std::string scheme = std::string(std::istreambuf_iterator<char>(in), {}) + R"(
FbdElementVariable RecordID=3 FBDLevel=1 FBDRunOrder=4 FBDVariablePattern=3 FBDVariableName="Сумма" FBDValueType=1 FBDLeft=40 FBDTop=260 FBDWidth=90 FBDHeight=20
FbdElementExpression RecordID=3 FBDLevel=1 FBDRunOrder=5 FBDText="4.0" FBDValueType=1 FBDLeft=40 FBDTop=300 FBDWidth=90 FBDHeight=20
FbdElementFunction RecordID=1 FBDLevel=1 FBDRunOrder=6 FBDLibraryName="Функции проекта" FBDText="Среднее" FBDLeft=170 FBDTop=260 FBDWidth=80 FBDHeight=60
FbdContact FBDOwnerTable=301 FBDOwnerNumber=1 FBDText="a" FBDValueType=1 FBDContType=1 FBDContNumber=1
FbdContact FBDOwnerTable=301 FBDOwnerNumber=1 FBDText="b" FBDValueType=1 FBDContType=1 FBDContNumber=2
FbdContact FBDOwnerTable=301 FBDOwnerNumber=1 FBDText="r" FBDValueType=1 FBDContType=0 FBDContNumber=1
FbdElementVariable RecordID=4 FBDLevel=1 FBDRunOrder=7 FBDVariablePattern=5 FBDVariableName="Сумма" FBDValueType=1 FBDLeft=290 FBDTop=260 FBDWidth=90 FBDHeight=20
FbdConnection RecordID=4 FBDSourceTable=302 FBDSourceNumber=3 FBDOutputNumber=1 FBDDestinTable=301 FBDDestinNumber=1 FBDInputNumber=1
FbdConnection RecordID=5 FBDSourceTable=325 FBDSourceNumber=3 FBDOutputNumber=1 FBDDestinTable=301 FBDDestinNumber=1 FBDInputNumber=2
FbdConnection RecordID=6 FBDSourceTable=301 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=302 FBDDestinNumber=4 FBDInputNumber=1
)";
    testing_peers::FbdSchemeDescription::Write(scheme, demo + "/Накопление.dfb");
    Demo({"Накопление"});
    const std::string project = "'" + demo + "/demo.fbp' ";
    const RunCase cases[] = {
        // Уровни stay 0, so the loop leaves Сумма at its initial 0.0 and the call makes it (0 + 4) / 2.
        {"--cycles 3 " + project + "Накопление Сумма", {"Сумма = 2"}},
        // The last cycle sums 2 1 0.5 to 3.5 and the call makes it (3.5 + 4) / 2.
        {"--cycles 2 --set Уровни[1]=8 --set Уровни[2]=4 --set Уровни[3]=2 " + project + "Накопление Уровни[1] Сумма",
         {"Уровни[1] = 2", "Сумма = 3.75"}},
        // No cycle: the program stands at its first position, past the start that gave Сумма its initial value.
        {"--cycles 0 --set Сумма=7 " + project + "Накопление Сумма", {"Сумма = 7"}},
    };
    for (const RunCase& test : cases) {
        const Result run = Run(test.arguments);
        EXPECT_EQ(run.status, 0) << test.arguments << "\n" << run.err;
        EXPECT_EQ(run.out, Lines(test.expected)) << test.arguments;
    }
}

TEST_F(VelmorRunStationTest, FailuresAreOneLineOnStandardError) {
    const std::string demo = Demo({"Насосная"});
    const std::string project = "'" + demo + "/demo.fbp' ";
    const Result unknown = Run(project + "Насосная Уровень Нет Замеры[9] ВА99");
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "velmorrun: unknown variable Нет\nvelmorrun: unknown variable Замеры[9]\n"
                           "velmorrun: unknown variable ВА99\n");

    const Result badIndex = Run(project + "Насосная Замеры[0]");
    EXPECT_EQ(badIndex.status, 2);
    EXPECT_EQ(badIndex.err, "velmorrun: bad array index in Замеры[0]\n");

    const Result untranslated = Run(project + "Освещение ДВ2");
    EXPECT_EQ(untranslated.status, 2);
    EXPECT_EQ(untranslated.err, "velmorrun: no code file " + demo + "/Освещение.out: translate the project first\n");

    const Result badValue = Run("--set Уровень=много " + project + "Насосная Уровень");
    EXPECT_EQ(badValue.status, 2);
    EXPECT_EQ(badValue.err, "velmorrun: bad value for Уровень=много\n");

    const Result noProject = Run("'" + demo + "/нет.fbp' Насосная");
    EXPECT_EQ(noProject.status, 2);
    EXPECT_EQ(noProject.err, "velmorrun: cannot read the project file " + demo + "/нет.fbp\n");

    peer_.Stop();
    const Result noServer = Run(project + "Насосная Уровень");
    EXPECT_EQ(noServer.status, 2);
    EXPECT_EQ(noServer.err, "velmorrun: cannot open the SCADA server's database: Сервер не запущен.\n");
}

TEST_F(VelmorRunTest, WrongArgumentsGiveTheUsageLine) {
    for (const std::string arguments :
         {"", "demo.fbp", "--cycles", "--cycles x demo.fbp Насосная", "--cycles -1 demo.fbp Насосная",
          "--set Уровень demo.fbp Насосная", "--verbose demo.fbp Насосная"}) {
        const Result run = Run(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_TRUE(run.err.starts_with("usage: velmorrun [--cycles N]")) << arguments << ": " << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(VelmorRunTest, ADebuggerThatIsNotRegisteredIsNamed) {
    const std::string demo = Demo({"Насосная"});
    velmorHome_ = home_.File("unregistered");
    fs::create_directories(velmorHome_);
    const Result run = Run("'" + demo + "/demo.fbp' Насосная Уровень");
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("velmorrun: VelmorProbe.VLDebugger is not registered; register it with: "))
        << run.err;
}

TEST_F(VelmorRunTest, BoilerTextProgramOnTheProjectsControllerDatabase) {
    const std::string boiler = Boiler({"Котельная"});
    // The example's own folder Котельная, which the project's "path" names relative to the folder velmorrun runs
    // in, holds ВА1..ВА4 = 62.5, 1.5, 2.25, 4 in manual mode. Температура = ВА1 = 62.5, below Уставка - 5 = 65:
    // ВключитьГорелку sets Горелка and ДВ1 follows it. The loop fills каналы[k] = k. It also adds ВА1..ВА4 to
    // сумма, which every cycle starts at 0.0: the last one leaves 62.5 + 1.5 + 2.25 + 4.
    const Result cold = Run("--cycles 2 controller.fbp Котельная Температура Горелка ДВ1 каналы[4] сумма ВА4", boiler);
    EXPECT_EQ(cold.status, 0) << cold.err;
    EXPECT_EQ(cold.out,
              Lines({"Температура = 62.5", "Горелка = 1", "ДВ1 = 1", "каналы[4] = 4", "сумма = 70.25", "ВА4 = 4"}));
    // ВА1 = 80 is above Уставка + 5 = 75: the burner, set on before the cycle, goes off, and ДВ1 with it.
    WriteControllerDb(boiler + "/Котельная", {80.0f, 0.0f, 0.0f, 0.0f});
    const Result hot = Run("--set Горелка=1 controller.fbp Котельная Температура Горелка ДВ1", boiler);
    EXPECT_EQ(hot.status, 0) << hot.err;
    EXPECT_EQ(hot.out, Lines({"Температура = 80", "Горелка = 0", "ДВ1 = 0"}));
}

// A Стр variable's value is printed as its text: one set before the first cycle stays, one that a function's empty
// text result replaces each cycle is printed empty.
TEST_F(VelmorRunTest, TextVariablesArePrintedAsTheirTexts) {
    const std::string project = home_.File("texts");
    testing_project::WriteSourceProject(
        project, "texts.fbp", 3,
        {{"Тексты.lg", "program",
          "Программа Тексты\nНачало\nПеременные\nНачало\n    Стр s\n    Стр keep\n    Цел32 n\nКонец\n"
          "    (s, n) = Отметить(n)\nКонец\n"},
         {"Отметить.lg", "function",
          "Функция Отметить\nВходные_Переменные\nНачало\n    Цел32 n\nКонец\n"
          "Выходные_Переменные\nНачало\n    Стр r\n    Цел32 m\nКонец\nНачало\n    m = n + 1\nКонец\n"}});
    const auto [translated, translation] = testing_peers::RunCommand(
        "VELMOR_HOME='" + home_.Path().string() + "' '" + Bin("velmorc") + "' '" + project + "/texts.fbp' 2>&1");
    ASSERT_EQ(translated, 0) << translation;
    const std::string database = home_.File("база");
    WriteControllerDb(database, {0.0f});
    const Result run = Run("--cycles 2 --controller-db '" + database + "' --set keep=насос --set s=старое '" + project +
                           "/texts.fbp' Тексты keep s n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Lines({"keep = насос", "s = ", "n = 2"}));
}

TEST_F(VelmorRunTest, ProtectionDiagramOnAGivenControllerDatabase) {
    const std::string boiler = Boiler({"Защита"});
    const std::string database = home_.File("база");
    WriteControllerDb(database, {20.0f});
    const std::string run = "--controller-db '" + database + "' ";
    const std::string project = "'" + boiler + "/controller.fbp' Защита ";
    const RunCase cases[] = {
        // Температура 99 > Предел 95: ДВ2 signals, Горелка is put out.
        {run + "--set Температура=99 --set Горелка=1 " + project + "ДВ2 Горелка", {"ДВ2 = 1", "Горелка = 0"}},
        // Температура 50: no signal, Горелка stays as set.
        {run + "--set Температура=50 --set Горелка=1 " + project + "ДВ2 Горелка", {"ДВ2 = 0", "Горелка = 1"}},
    };
    for (const RunCase& test : cases) {
        const Result result = Run(test.arguments);
        EXPECT_EQ(result.status, 0) << test.arguments << "\n" << result.err;
        EXPECT_EQ(result.out, Lines(test.expected)) << test.arguments;
    }
    const Result missing = Run("--controller-db '" + home_.Path().string() + "/нет' " + project + "ДВ2");
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(missing.err.starts_with("velmorrun: cannot open the controller database " + home_.File("нет: ")))
        << missing.err;
    const Result withoutFolder = Run(project + "ДВ2");
    EXPECT_EQ(withoutFolder.status, 2);
    EXPECT_TRUE(withoutFolder.err.starts_with("velmorrun: cannot open the controller database ")) << withoutFolder.err;
}

} // namespace
