/*
 * Signals between processes through a file holding a pulse count, so a waiter needs only to see
 * the number change. Create or Open yields an object that owns a descriptor; Pulse raises the
 * count under an exclusive flock, and Wait polls it under a shared one. The file's name disappears
 * with the object that Create made, not with those from Open.
 */
#include "platform/win/NamedEvent.h"

#include "platform/win/NamedObjectPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace win {
namespace {

// The file holds the number of pulses so far; a waiter waits for it to change.
constexpr const char* Suffix = ".event";

[[noreturn]] void Fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

void Lock(int fd, int operation) {
    while (flock(fd, operation) != 0) {
        if (errno != EINTR) {
            Fail("cannot lock a named event");
        }
    }
}

} // namespace

NamedEvent NamedEvent::Create(const std::string& name) {
    std::string path = NamedObjectPath(name, Suffix);
    // There is no O_TRUNC: a file left behind keeps its count, and Wait compares counts without
    // caring where they start.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        Fail("cannot create the named event " + path);
    }
    return NamedEvent(fd, std::move(path), true);
}

std::optional<NamedEvent> NamedEvent::Open(const std::string& name) {
    std::string path = NamedObjectPath(name, Suffix);
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        Fail("cannot open the named event " + path);
    }
    return NamedEvent(fd, std::move(path), false);
}

NamedEvent::~NamedEvent() {
    if (fd_ < 0) {
        return;
    }
    if (created_) {
        // Descriptors already open still reach the unlinked file, but Open no longer finds the
        // name and a later Create makes a separate file.
        unlink(path_.c_str());
    }
    close(fd_);
}

NamedEvent::NamedEvent(NamedEvent&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), created_(other.created_) {}

NamedEvent& NamedEvent::operator=(NamedEvent&& other) noexcept {
    if (this != &other) {
        // Takes over the current descriptor, so that leaving this block closes it and, for a
        // creator, unlinks its file.
        NamedEvent old(std::move(*this));
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        created_ = other.created_;
    }
    return *this;
}

// A new file is empty, so the read falls short and counts as zero pulses.
std::uint64_t NamedEvent::Pulses() const {
    std::uint64_t count = 0;
    const ssize_t got = pread(fd_, &count, sizeof count, 0);
    return got == static_cast<ssize_t>(sizeof count) ? count : 0;
}

void NamedEvent::Pulse() {
    // The lock spans the read and the write: otherwise two pulses at count 5 could both store 6
    // and one would be lost.
    Lock(fd_, LOCK_EX);
    const std::uint64_t count = Pulses() + 1;
    const bool written = pwrite(fd_, &count, sizeof count, 0) == static_cast<ssize_t>(sizeof count);
    flock(fd_, LOCK_UN);
    if (!written) {
        Fail("cannot pulse the named event " + path_);
    }
}

bool NamedEvent::Wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Lock(fd_, LOCK_SH);
    const std::uint64_t start = Pulses();
    flock(fd_, LOCK_UN);
    for (;;) {
        Lock(fd_, LOCK_SH);
        const std::uint64_t now = Pulses();
        flock(fd_, LOCK_UN);
        // Tested before the deadline, so even a zero time-out compares once; several pulses
        // between two polls still show as one change.
        if (now != start) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace win
