// A watch grid of 1,000 names while debugging, its values read through the online-value updater on a debugger
// thread. The figure that matters is the interface thread's CPU time, the benchmark's CPU column.
#include "benchmarks/RealValuesDebugger.h"
#include "platform/win/MessageQueue.h"
#include "studio/debugging/watch/CVariableComponent.h"
#include "studio/debugging/watch/CVariableDoc.h"
#include "studio/debugging/watch/CVariableView.h"
#include "studio/debugging/watch/WatchPaneHost.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/Mediator.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <future>
#include <thread>

namespace {

using namespace studio;
using mediator::MediatorMessage;

constexpr int WatchedNames = 1000;

class Project : public WatchPaneHost {
public:
    std::string GetProjectFilePath() const override { return {}; }
    std::uint32_t GetPlatformVersion() const override { return 14; }
    bool IsDebugging() const override { return true; }
    bool IsDebugSessionActive() const override { return false; }
    void PauseDebug() override {}
    void RunProgram() override {}
    bool IsValueRefresh() const override { return true; }
    void SetValueRefresh(bool) override {}
    int GetHandMode() const override { return 2; }
    void RefreshWatchPanes() override {}
};

// The debugger thread with the stand-in and the updater; the pane on the calling thread, one tab of 1,000 names
// shown, each watched once already.
class DebuggingSession {
public:
    DebuggingSession() {
        mediator::Mediator& mediator = mediator::Mediator::Instance();
        mediator.RegisterThread();
        std::promise<std::uint32_t> started;
        thread_ = std::thread([this, &started] { Run(started); });
        threadId_ = started.get_future().get();
        pane_ = std::make_unique<CVariableComponent>(project_, mediator);
        pane_->AddTab("", -1);
        std::vector<std::string> names;
        for (int n = 0; n < WatchedNames; ++n)
            names.push_back("v" + std::to_string(n));
        pane_->GetView(0)->GetDocument().SetNames(std::move(names));
        pane_->resize(600, 400);
        pane_->show();
        pane_->GetView(0)->Load();
    }
    ~DebuggingSession() {
        pane_.reset();
        win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0);
        thread_.join();
        mediator::Mediator::Instance().UnregisterThread();
    }

    CVariableView& Grid() { return *pane_->GetView(0); }

private:
    void Run(std::promise<std::uint32_t>& started) {
        mediator::Mediator& mediator = mediator::Mediator::Instance();
        mediator.RegisterThread();
        {
            benchmarks::RealValuesDebugger debugger;
            mediator.Subscribe(debugger);
            CVariableUpdater updater(mediator);
            started.set_value(win::GetCurrentThreadId());
            mediator.RunThreadMessageLoop();
        }
        mediator.UnregisterThread();
    }

    Project project_;
    std::thread thread_;
    std::uint32_t threadId_ = 0;
    std::unique_ptr<CVariableComponent> pane_;
};

// One cycle's refresh of the pane: every row's value read at one crossing, the texts and colours set, a repaint
// asked for.
void RefreshWatchedValues(benchmark::State& state) {
    DebuggingSession session;
    for (auto _ : state)
        session.Grid().RefreshValues(false, true);
}
BENCHMARK(RefreshWatchedValues)->Unit(benchmark::kMillisecond);

// The same values asked for a name at a time, two sends each, as a grid that asks row by row would.
void AskEveryNameAlone(benchmark::State& state) {
    DebuggingSession session;
    CVariableDoc& document = session.Grid().GetDocument();
    for (auto _ : state) {
        for (const std::string& name : document.GetNames())
            benchmark::DoNotOptimize(document.GetValue(name));
    }
}
BENCHMARK(AskEveryNameAlone)->Unit(benchmark::kMillisecond);

} // namespace
