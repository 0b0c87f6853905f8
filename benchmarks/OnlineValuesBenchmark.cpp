// The online values of a diagram while debugging: 500 values shown in the view, refreshed by the updater on a
// debugger thread. The figure that matters is the interface thread's CPU time, the benchmark's CPU column: its
// sends, in which it waits while the debugger thread reads, and the repaint request.
#include "benchmarks/RealValuesDebugger.h"
#include "platform/win/MessageQueue.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/mediator/Mediator.h"
#include "testing/FbdSchemeWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <unistd.h>

using fbdformat::FbdField;

namespace {

using namespace studio;
using mediator::MediatorMessage;

constexpr int32_t ShownValues = 500;

class Session : public FbdDocumentHost {
public:
    bool SendToValueUpdater(std::uint32_t code, void* data) override {
        MediatorMessage message(code, data, MediatorMessage::BroadcastRequest);
        sender.Send(message);
        return message.handled != 0;
    }
    mediator::MAbonent sender;
};

// A scheme frame that is always open and takes repaint requests.
class View : public FbdDocumentWindows {
public:
    bool ShowPage(const FrameState&) override { return true; }
    CChildFrame* GetSchemeFrame() const override { return nullptr; }
    CChildFrame* GetDictionaryFrame() const override { return nullptr; }
    bool HasSchemeFrame() const override { return true; }
    bool HasDictionaryFrame() const override { return false; }
    void DestroySchemeFrame() override {}
    void DestroyDictionaryFrame() override {}
    bool CheckDictionaryBeforeClose() override { return true; }
    bool VerifyDictionary() override { return true; }
    void ReloadDictionary() override {}
    void ActivateScheme() override {}
    void CenterSchemeOn(FbdPoint) override {}
    bool SelectDictionaryRow(int, int) override { return false; }
    void RedrawScheme() override { benchmark::DoNotOptimize(++repaints); }
    void EnsureElementVisible(const CFBDElement&) override { RedrawScheme(); }
    FbdRect GetVisibleArea() const override { return {0, 0, 6000, 12000}; }
    std::int32_t GetDisplayOptions() const override { return 0; }

    int repaints = 0;
};

// 500 variables of their own names in rows of 20.
std::string WriteScheme() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("online_values_benchmark_" + std::to_string(getpid()) + ".dfb"))
            .string();
    testing_peers::FbdSchemeWriter writer(path, 1);
    for (int32_t index = 0; index < ShownValues; ++index) {
        writer.AddElement(fbdformat::FbdVariableKind, 0, [&](fbdformat::FbdRecord& record) {
            record.SetFloat(FbdField::FBDLeft, static_cast<float>(20 + index % 20 * 100));
            record.SetFloat(FbdField::FBDTop, static_cast<float>(20 + index / 20 * 40));
            record.SetFloat(FbdField::FBDWidth, 80);
            record.SetFloat(FbdField::FBDHeight, 20);
            record.SetInt(FbdField::FBDVariablePattern, 3);
            record.SetText(FbdField::FBDVariableName, "v" + std::to_string(index));
        });
    }
    writer.Save();
    return path;
}

// The debugger thread with the debug manager's stand-in and the updater, the document on the calling thread with
// its 500 values requested once.
class DebuggingSession {
public:
    DebuggingSession() : path_(WriteScheme()) {
        std::promise<std::uint32_t> started;
        thread_ = std::thread([this, &started] { Run(started); });
        threadId_ = started.get_future().get();
        mediator_.RegisterThread();
        mediator_.Subscribe(session_.sender);
        document_.SetPathName(path_);
        document_.Open(path_, false);
        document_.RequestOnlineValues(false, true);
    }
    ~DebuggingSession() {
        win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0);
        thread_.join();
        mediator_.Unsubscribe(session_.sender);
        mediator_.UnregisterThread();
        std::filesystem::remove(path_);
    }

    CFBDEditorDoc& Document() { return document_; }
    Session& Host() { return session_; }
    View& Window() { return view_; }

private:
    void Run(std::promise<std::uint32_t>& started) {
        mediator_.RegisterThread();
        {
            benchmarks::RealValuesDebugger debugger;
            mediator_.Subscribe(debugger);
            CVariableUpdater updater(mediator_);
            started.set_value(win::GetCurrentThreadId());
            mediator_.RunThreadMessageLoop();
        }
        mediator_.UnregisterThread();
    }

    std::string path_;
    mediator::Mediator mediator_;
    std::thread thread_;
    std::uint32_t threadId_ = 0;
    Session session_;
    View view_;
    CFBDEditorDoc document_{&session_, &view_};
};

// One refresh of the values shown: the updater reads and writes all 500 in one send, then the view is asked to
// repaint.
void RefreshShownValues(benchmark::State& state) {
    DebuggingSession session;
    std::int32_t showPositions = 0;
    for (auto _ : state) {
        session.Host().SendToValueUpdater(VariableUpdaterRequests::RefreshAll, &showPositions);
        session.Window().RedrawScheme();
    }
}
BENCHMARK(RefreshShownValues)->Unit(benchmark::kMillisecond);

// The view's request after a scroll: each of the 500 elements in view sent to the updater, which has them already,
// all read, and a repaint.
void RequestVisibleValues(benchmark::State& state) {
    DebuggingSession session;
    for (auto _ : state)
        session.Document().RequestOnlineValues(true, false);
}
BENCHMARK(RequestVisibleValues)->Unit(benchmark::kMillisecond);

// What the project asks at each new position of the debugger: the records forgotten, the 500 elements added one
// send each, all read, and a repaint.
void RequestAllValues(benchmark::State& state) {
    DebuggingSession session;
    for (auto _ : state)
        session.Document().RequestOnlineValues(true, true);
}
BENCHMARK(RequestAllValues)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
