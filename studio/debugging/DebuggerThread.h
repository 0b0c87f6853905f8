#pragma once
// The IDE's second thread: everything that talks to a debugger lives on it, and the user-interface thread
// reaches it only through the mediator. It runs until a quit message reaches its message queue.

#include "studio/shell/DebuggingWing.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <thread>

namespace studio {

class DebuggerThread : public DebuggerThreadControl {
public:
    // Starts the thread and returns once its queue, its mediator registration and its subscribers (the debug
    // manager and the online-value updater) exist.
    DebuggerThread();
    // Joins a thread that has ended; one that did not end in Stop is left to the end of the process.
    ~DebuggerThread() override;
    DebuggerThread(const DebuggerThread&) = delete;
    DebuggerThread& operator=(const DebuggerThread&) = delete;

    std::uint32_t GetThreadId() const { return threadId_; }

    // Asks the thread to quit and waits for it up to the time-out, serving meanwhile the requests that the
    // thread sends to the calling thread through the mediator. False when it did not end in time.
    bool Stop(std::chrono::milliseconds timeout) override;

private:
    void Run(std::promise<std::uint32_t>& started);

    std::thread thread_;
    std::uint32_t threadId_ = 0;
    std::atomic<bool> ended_{false};
};

} // namespace studio
