/*
 * Runs timers on one hidden window and routes each tick to the callback stored under the timer's
 * id. SafeTimer::Start registers a lambda with the host, whose OnTick looks up the slot and calls
 * it; Stop frees the slot for reuse. A SafeTimer refers to its host, which must therefore outlive
 * it.
 */
#include "common/SafeTimer.h"

#include "platform/win/MessageQueue.h"

#include <cerrno>
#include <cstring>

namespace common {

SafeTimer::CTimerHost::CError::CError(int code)
    : std::runtime_error(std::string("cannot create the timer window: ") + std::strerror(code)), code_(code) {}

SafeTimer::CTimerHost& SafeTimer::CTimerHost::Instance() {
    static CTimerHost host;
    return host;
}

SafeTimer::CTimerHost::CTimerHost()
    : window_(win::CreateMessageWindow("STATIC", "SafeTimerWnd",
                                       [](win::HWND, uint32_t, uintptr_t, intptr_t) { return intptr_t{0}; })) {
    if (window_ == nullptr) {
        throw CError(errno);
    }
}

SafeTimer::CTimerHost::~CTimerHost() {
    win::DestroyWindow(window_);
}

int SafeTimer::CTimerHost::SetTimer(std::uint32_t intervalMs, Callback callback) {
    try {
        const std::size_t id = firstFree_;
        if (id == timers_.size()) {
            timers_.emplace_back();
        }
        // Allocated before the window timer is set, so that a failed allocation leaves no timer
        // running without a record.
        auto record = std::make_unique<Callback>(std::move(callback));
        const auto tick = [this, id](win::HWND, uintptr_t, uint32_t tickTime) { OnTick(id, tickTime); };
        if (win::SetTimer(window_, id, intervalMs, tick) == 0) {
            return -1;
        }
        timers_[id] = std::move(record);
        // Moves to the next free slot: with 0, 1 and 2 in use, stopping 1 sets firstFree_ to 1;
        // the next timer takes 1 and the loop passes 2 to stop at 3, the table's end. A refused
        // timer leaves firstFree_ alone, so its empty slot is offered again.
        while (firstFree_ < timers_.size() && timers_[firstFree_]) {
            ++firstFree_;
        }
        return static_cast<int>(id);
    } catch (const std::exception&) {
        return -1;
    }
}

void SafeTimer::CTimerHost::KillTimer(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= timers_.size() || !timers_[id]) {
        return;
    }
    // The move empties the slot at once, so OnTick ignores a tick that still arrives for it.
    const std::unique_ptr<Callback> record = std::move(timers_[id]);
    if (static_cast<std::size_t>(id) < firstFree_) {
        firstFree_ = id;
    }
    win::KillTimer(window_, id);
}

// The callback may stop its own timer, which deletes its record: it runs from a copy.
void SafeTimer::CTimerHost::OnTick(std::size_t id, std::uint32_t tickTime) {
    if (id >= timers_.size() || !timers_[id]) {
        return;
    }
    const Callback callback = *timers_[id];
    callback(tickTime);
}

SafeTimer::SafeTimer(CTimerHost& host, Callback callback) : host_(host), callback_(std::move(callback)) {}

SafeTimer::~SafeTimer() {
    Stop();
}

bool SafeTimer::Start(std::uint32_t intervalMs) {
    Stop();
    // The lambda holds `this`, which is why the object is not copyable and its destructor stops
    // the timer.
    id_ = host_.SetTimer(intervalMs, [this](std::uint32_t tickTime) { callback_(tickTime); });
    return id_ != -1;
}

void SafeTimer::Stop() {
    if (id_ != -1) {
        host_.KillTimer(id_);
        id_ = -1;
    }
}

} // namespace common
