#pragma once
// Window timers that call back an owner object. Every timer is set on the hidden window of a host, so
// its ticks arrive through the message loop of the thread that created the host. Timer ids are indexes
// into the host's table and are reused lowest first.
//
// The process has one host, SafeTimer::CTimerHost::Instance(), created on first use by the calling thread:
// that thread must be the one that runs the message loop for the timers (the debugger's thread, the
// kernel's main thread). Other hosts may be created for threads of their own.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace win {
struct WindowRecord;
}

namespace common {

class SafeTimer {
public:
    using Callback = std::function<void(std::uint32_t tickTime)>;

    class CTimerHost {
    public:
        // The hidden window could not be created; carries the system error code.
        class CError : public std::runtime_error {
        public:
            explicit CError(int code);
            int Code() const { return code_; }

        private:
            int code_;
        };

        static CTimerHost& Instance();

        CTimerHost();
        ~CTimerHost();
        CTimerHost(const CTimerHost&) = delete;
        CTimerHost& operator=(const CTimerHost&) = delete;

        // The timer id, or -1 when the window system refused the timer.
        int SetTimer(std::uint32_t intervalMs, Callback callback);
        // Unknown and stopped ids are ignored.
        void KillTimer(int id);

    private:
        void OnTick(std::size_t id, std::uint32_t tickTime);

        win::WindowRecord* window_;
        std::vector<std::unique_ptr<Callback>> timers_; // null: a free slot
        std::size_t firstFree_ = 0;                     // every slot below it is in use
    };

    SafeTimer(CTimerHost& host, Callback callback);
    template <class Owner>
    SafeTimer(CTimerHost& host, Owner& owner, void (Owner::*member)(std::uint32_t))
        : SafeTimer(host, [&owner, member](std::uint32_t tickTime) { (owner.*member)(tickTime); }) {}
    ~SafeTimer();
    SafeTimer(const SafeTimer&) = delete;
    SafeTimer& operator=(const SafeTimer&) = delete;

    // Stops a running timer first; false when no timer could be set.
    bool Start(std::uint32_t intervalMs);
    void Stop();
    // -1 while stopped.
    int GetId() const { return id_; }

private:
    CTimerHost& host_;
    Callback callback_;
    int id_ = -1;
};

} // namespace common
