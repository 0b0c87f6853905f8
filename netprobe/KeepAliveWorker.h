#pragma once
// A thread that calls a beat at a fixed period until it is stopped. Stopping waits for the thread to end, so
// whatever the beat uses may go right after: a beat under way is finished, never cut off.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace netprobe {

class KeepAliveWorker {
public:
    KeepAliveWorker(std::chrono::milliseconds period, std::function<void()> beat);
    ~KeepAliveWorker();
    KeepAliveWorker(const KeepAliveWorker&) = delete;
    KeepAliveWorker& operator=(const KeepAliveWorker&) = delete;

    // Idempotent.
    void Stop();

private:
    void Loop();

    const std::chrono::milliseconds period_;
    const std::function<void()> beat_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace netprobe
