// A program run at full speed in the IDE's debugging session beside the same program run by velmorrun: how much
// longer a cycle takes when the IDE drives the local debugger and follows its events.
//
// The IDE is put together as the program puts it together (the application with its debugger thread, the frame,
// the project manager and its commands), the station's SCADA server served by the test peer. Each program is the
// only program of a project of its own, translated by velmorc; the session runs it in the automatic mode cycle by
// cycle with the shortest cycle time and the database written after each cycle, as velmorrun writes it, until the
// cycle count pauses it. The debugger's timer waits its shortest interval (10 ms) between cycles: that wait is
// taken off the session's period to give its cycle. velmorrun's cycle is the difference between a run of many
// cycles and a run of one, over the cycles between. Beside them: the local debugger alone on its timer, and the
// timer alone, started again at each tick as the debugger's run does.

#include "benchmarks/ProgramShapes.h"
#include "common/SafeTimer.h"
#include "engine/tests/KernelStation.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "interfaces/IVLDebuggerCallback.h"
#include "interfaces/VLDebuggerCycleEndSink.h"
#include "interfaces/VelmorProbeLib.h"
#include "platform/com/Bstr.h"
#include "platform/com/Com.h"
#include "platform/com/Object.h"
#include "platform/win/MessageQueue.h"
#include "studio/project/dialogs/IdeProjectCommands.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CEditorApp.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/QtPrinterCatalog.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace studio;
using Clock = std::chrono::steady_clock;

constexpr double TimerIntervalSeconds = 0.010;
constexpr int Rounds = 3;

struct Program {
    std::string title;
    std::string name;
    std::string body;
    int cycles;
};

// A station's program as most are, straight-line code, and one that computes for a few milliseconds each cycle.
std::vector<Program> Programs() {
    std::vector<Program> programs;
    for (const benchmarks::ProgramShape& shape : benchmarks::ProgramShapes()) {
        if (shape.program == "ПрямойКод")
            programs.push_back({shape.title, shape.program, shape.velmor, 1000});
    }
    programs.push_back({"a loop of 250,000 turns", "Расчёт", R"(    Переменные
    Начало
        Цел32 s
    Конец
    s = 0
    Для i [1...500] {
        Для j [1...500] {
            s = s + j - i
        }
    }
)",
                        100});
    return programs;
}

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// velmorrun's time per cycle, the best of the rounds.
double VelmorrunCycle(const std::filesystem::path& folder, const Program& program) {
    const auto run = [&](int cycles) {
        const auto start = Clock::now();
        const auto [status, output] =
            testing_peers::RunCommand("cd '" + folder.string() + "' && '" VELMOR_BIN_DIR "/velmorrun' --cycles " +
                                      std::to_string(cycles) + " run.fbp " + program.name + " 2>&1");
        if (status != 0)
            throw std::runtime_error("velmorrun: " + output);
        return Seconds(Clock::now() - start);
    };
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round)
        best = std::min(best, (run(program.cycles + 1) - run(1)) / program.cycles);
    return best;
}

// Pauses the debugger when it has ended the cycles asked for.
class CycleCounter final : public VLDebuggerCycleEndSink {
public:
    CycleCounter(IVLDebugger& debugger, int cycles) : debugger_(debugger), left_(cycles) {}

    bool Done() const { return left_ <= 0; }

    HRESULT EndOfCycle() override {
        if (--left_ == 0)
            debugger_.Pause();
        return S_OK;
    }

private:
    IVLDebugger& debugger_;
    int left_;
};

void Check(HRESULT result, const char* what) {
    if (FAILED(result))
        throw std::runtime_error(what);
}

// The local debugger alone on its timer, as the session runs it but with nobody following its events: its period
// per cycle less the timer's wait, the best of the rounds. The timer's window belongs to the thread that first
// starts a timer, so this runs in a process of its own ("--alone FOLDER PROGRAM CYCLES"), which prints it.
double DebuggerAloneCycle(const std::filesystem::path& folder, const Program& program) {
    const auto [status, output] =
        testing_peers::RunCommand("'" VELMOR_BIN_DIR "/debug_run_benchmark' --alone '" + folder.string() + "' " +
                                  program.name + " " + std::to_string(program.cycles) + " 2>/dev/null");
    if (status != 0)
        throw std::runtime_error("the debugger alone: " + output);
    return std::atof(output.c_str());
}

double RunAlone(const std::filesystem::path& folder, const Program& program) {
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        com::ComPtr<IVLDebugger> debugger;
        Check(CoCreateInstance(CLSID_VLDebugger, nullptr, CLSCTX_ALL, IID_IVLDebugger, debugger.VoidOut()),
              "no local debugger");
        com::ComPtr<IVLDataBase> database;
        Check(debugger->QueryInterface(IID_IVLDataBase, database.VoidOut()), "no database interface");
        Check(database->OpenServerDB(com::Bstr::FromUtf8("VELMOR").Get(), com::Bstr::FromUtf8("ZOZ").Get()),
              "the SCADA server's database does not open");
        Check(database->SetExchangeMode(EXCHANGEEVERYCYCLE), "no exchange");
        Check(debugger->Init(VLTargetCode{4, 0, 0}), "the debugger does not start");
        com::ComPtr<IConnectionPointContainer> container;
        Check(debugger->QueryInterface(IID_IConnectionPointContainer, container.VoidOut()), "no events");
        com::ComPtr<IConnectionPoint> point;
        Check(container->FindConnectionPoint(IID_IVLDebuggerCallback, &point), "no events");
        const auto sink = com::MakeObject<CycleCounter>(*debugger, program.cycles);
        DWORD cookie = 0;
        Check(point->Advise(sink.Get(), &cookie), "no events");
        Check(debugger->Load(com::Bstr::FromUtf8((folder / program.name).string()).Get()), "the program does not load");
        Check(debugger->Restart(), "the program does not start");
        Check(debugger->SetCycleTime(0), "no cycle time");
        const auto start = Clock::now();
        Check(debugger->Run(RUN_BY_CYCLE), "the program does not run");
        win::Message message{};
        while (!sink->Done() && win::GetMessage(message))
            win::DispatchMessage(message);
        best = std::min(best, Seconds(Clock::now() - start) / program.cycles - TimerIntervalSeconds);
        point->Unadvise(cookie);
    }
    return best;
}

// The platform's timer alone, stopped and started again at each tick as the debugger's run does, with nothing to do
// between the ticks: its period less its interval, the best of the rounds. Run in a process of its own ("--timer
// TICKS") for the same reason as the debugger alone.
double TimerAloneTick(int ticks) {
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        int left = ticks;
        std::unique_ptr<common::SafeTimer> timer;
        timer = std::make_unique<common::SafeTimer>(common::SafeTimer::CTimerHost::Instance(), [&](std::uint32_t) {
            timer->Stop();
            if (--left > 0)
                timer->Start(0);
        });
        const auto start = Clock::now();
        timer->Start(0);
        win::Message message{};
        while (left > 0 && win::GetMessage(message))
            win::DispatchMessage(message);
        best = std::min(best, Seconds(Clock::now() - start) / ticks - TimerIntervalSeconds);
    }
    return best;
}

double TimerAloneTickInProcess(int ticks) {
    const auto [status, output] = testing_peers::RunCommand("'" VELMOR_BIN_DIR "/debug_run_benchmark' --timer " +
                                                            std::to_string(ticks) + " 2>/dev/null");
    if (status != 0)
        throw std::runtime_error("the timer alone: " + output);
    return std::atof(output.c_str());
}

// The session's period per cycle less the timer's wait, the best of the rounds.
double SessionCycle(CEditorApp& app, CIdeProjectManager& ide, ProjectDebugCommands& debug,
                    const std::filesystem::path& folder, const Program& program) {
    CMainFrame& frame = *app.GetMainFrame();
    if (!ide.OpenProject((folder / "run.fbp").string()))
        throw std::runtime_error("the project does not open");
    CProjectManager& project = ide.GetProject();
    project.SetHandMode(DebugModes::Automatic);
    project.SetStepMode(0);
    project.SetCycleTime(0);
    project.SetCycleCountMode(1);
    project.SetCycleCount(program.cycles);
    ProjectDebugSession& session = debug.GetSession();
    double best = 1e30;
    for (int round = 0; round < Rounds; ++round) {
        frame.ExecuteCommand(CommandId::RunProject);
        if (!session.IsDebugging())
            throw std::runtime_error("the session does not start");
        session.SetWriteToDb(true);
        session.SetExchangeAfterStep(false);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!session.IsRunning())
                loop.quit();
        });
        const auto start = Clock::now();
        frame.ExecuteCommand(CommandId::Run);
        poll.start(1);
        loop.exec();
        const double period = Seconds(Clock::now() - start) / program.cycles;
        frame.ExecuteCommand(CommandId::StopDebugging);
        best = std::min(best, period - TimerIntervalSeconds);
    }
    ide.CloseProject();
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--alone") {
        try {
            std::printf("%.9f\n", RunAlone(argv[2], {{}, argv[3], {}, std::atoi(argv[4])}));
        } catch (const std::exception& e) {
            std::printf("%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--timer") {
        std::printf("%.9f\n", TimerAloneTick(std::atoi(argv[2])));
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        testing_peers::TemporaryHome home;
        testing_peers::TemporaryFolder runtime(testing_peers::TemporaryFolder::AsRuntime);
        kerneltest::KernelStation station(home.Path(), VELMOR_BIN_DIR);
        const std::vector<Program> programs = Programs();
        for (const Program& program : programs) {
            const std::filesystem::path folder = station.Folder() / program.name;
            testing_project::WriteSourceProject(
                folder, "run.fbp", 4,
                {{program.name + ".lg", "program",
                  "Программа " + program.name + "\nНачало\n" + program.body + "Конец\n"}});
            station.Translate(program.name + "/run.fbp");
        }
        const auto [registered, registration] =
            testing_peers::RunCommand("'" VELMOR_BIN_DIR "/velmorreg' '" VELMOR_BIN_DIR "/VelmorProbe.so' 2>&1");
        if (registered != 0)
            throw std::runtime_error(registration);
        testing_peers::ScadaPeer peer(kerneltest::StationServer);
        peer.Start();

        CIdeProjectManager* ide = nullptr;
        CEditorApp app(std::make_unique<QtPrinterCatalog>(), [&ide](CEditorApp& owner) {
            auto manager = std::make_unique<CIdeProjectManager>(
                [&owner](const std::string& path) { owner.AddToRecentFileList(path); });
            ide = manager.get();
            return manager;
        });
        if (!app.InitInstance())
            throw std::runtime_error("the IDE does not start");
        const std::unique_ptr<ProjectCommands> commands = InstallProjectCommands(*ide, *app.GetMainFrame());
        const std::unique_ptr<ProjectDebugCommands> debug = InstallDebugCommands(*ide, *app.GetMainFrame(), *commands);

        std::printf("the timer alone: %.3f ms a tick over its interval\n", TimerAloneTickInProcess(1000) * 1e3);
        std::printf("%-28s %8s %14s %14s %14s %7s %9s\n", "program", "cycles", "velmorrun ms", "on timer ms",
                    "session ms", "ratio", "/ timer");
        for (const Program& program : programs) {
            const std::filesystem::path folder = station.Folder() / program.name;
            const double alone = VelmorrunCycle(folder, program);
            const double timed = DebuggerAloneCycle(folder, program);
            const double driven = SessionCycle(app, *ide, *debug, folder, program);
            std::printf("%-28s %8d %14.3f %14.3f %14.3f %7.2f %9.2f\n", program.title.c_str(), program.cycles,
                        alone * 1e3, timed * 1e3, driven * 1e3, driven / alone, driven / timed);
        }
        app.ExitInstance();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
