#include "studio/debugging/DebuggerThread.h"

#include "platform/win/MessageQueue.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

namespace {

// The open project as the debug manager sees it. It reads the project while the interface thread waits for the
// request that asked for a debugger, so the project does not change meanwhile.
DebugSession ProjectSession() {
    return {[] {
                const ShellProjectManager* manager = GetProjectManager();
                return manager != nullptr ? manager->GetTargetCode() : VLTargetCode{0, 0, 0};
            },
            [] { return IsRemoteDebugging(); }, DebugSession::ComCreator()};
}

} // namespace

DebuggerThread::DebuggerThread() {
    std::promise<std::uint32_t> started;
    auto id = started.get_future();
    thread_ = std::thread([this, &started] { Run(started); });
    threadId_ = id.get();
}

DebuggerThread::~DebuggerThread() {
    if (thread_.joinable()) {
        if (ended_) {
            thread_.join();
        } else {
            thread_.detach();
        }
    }
}

void DebuggerThread::Run(std::promise<std::uint32_t>& started) {
    mediator::Mediator& mediator = mediator::Mediator::Instance();
    mediator.RegisterThread();
    {
        CDebugManager debugManager(ProjectSession());
        // The online values are read beside the debug manager, which answers their requests at once.
        CVariableUpdater::GetInstance().SetPositionSource(
            [](int databaseKind, int number, std::string& text) { GetDebugVariableValue(databaseKind, number, text); });
        started.set_value(win::GetCurrentThreadId());
        mediator.RunThreadMessageLoop();
    }
    mediator.UnregisterThread();
    ended_ = true;
}

bool DebuggerThread::Stop(std::chrono::milliseconds timeout) {
    if (!thread_.joinable()) {
        return true;
    }
    win::PostThreadMessage(threadId_, win::WM_QUIT, 0, 0);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!ended_) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // The thread may be waiting for an answer of this thread before it can see its quit message.
        mediator::Mediator::Instance().DispatchThreadMessage(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    thread_.join();
    return true;
}

} // namespace studio
