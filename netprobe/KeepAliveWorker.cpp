/*
 * Runs the beat on its own thread, first after one full period, until Stop wakes and joins it.
 */
#include "netprobe/KeepAliveWorker.h"

namespace netprobe {

KeepAliveWorker::KeepAliveWorker(std::chrono::milliseconds period, std::function<void()> beat)
    : period_(period), beat_(std::move(beat)), thread_([this] { Loop(); }) {}

KeepAliveWorker::~KeepAliveWorker() {
    Stop();
}

void KeepAliveWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void KeepAliveWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopped_.wait_for(lock, period_, [this] { return stopping_; })) {
        // The beat runs unlocked so that Stop can set the flag meanwhile; Stop then waits in join.
        lock.unlock();
        beat_();
        lock.lock();
    }
}

} // namespace netprobe
