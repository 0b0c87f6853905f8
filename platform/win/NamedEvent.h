#pragma once
// An event shared by name between the processes of one user, like a Win32 named event used with pulses: Pulse
// wakes whoever waits at that moment and leaves nothing set for later waiters. The event exists from its
// creation until its creator destroys it; others open it by name, and opening an event nobody created finds
// none.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace win {

class NamedEvent {
public:
    // Creates the event, or takes over one of that name that a creator left behind; throws std::system_error
    // when that is impossible.
    static NamedEvent Create(const std::string& name);
    // The event of that name when it exists; throws std::system_error for failures other than its absence.
    static std::optional<NamedEvent> Open(const std::string& name);

    ~NamedEvent();
    NamedEvent(NamedEvent&& other) noexcept;
    NamedEvent& operator=(NamedEvent&& other) noexcept;
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    void Pulse();
    // True when a pulse came after the call began and within the time-out.
    bool Wait(std::chrono::milliseconds timeout);

private:
    NamedEvent(int fd, std::string path, bool created) : fd_(fd), path_(std::move(path)), created_(created) {}
    std::uint64_t Pulses() const;

    int fd_ = -1;
    std::string path_;
    bool created_ = false;
};

} // namespace win
