#include "platform/win/NamedMutex.h"

#include "platform/win/Clock.h"
#include "platform/win/NamedObjectPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace win {
namespace {

[[noreturn]] void FailSystem(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// False when another descriptor holds the lock and the operation asked not to block.
bool Lock(int fd, int operation) {
    for (;;) {
        if (flock(fd, operation) == 0) {
            return true;
        }
        if (errno == EWOULDBLOCK) {
            return false;
        }
        if (errno != EINTR) {
            FailSystem("cannot lock a named mutex");
        }
    }
}

} // namespace

NamedMutex::NamedMutex(const std::string& name) {
    const std::string path = NamedObjectPath(name, ".lock");
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        FailSystem("cannot open the named mutex " + path);
    }
}

NamedMutex::~NamedMutex() {
    Release();
    close(fd_);
}

bool NamedMutex::Wait(std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = DeadlineAfter(timeout);
    const bool forever = deadline == Clock::time_point::max();
    if (owned_) {
        // flock would grant the lock again to its own descriptor; the mutex is not recursive.
        if (!forever) {
            std::this_thread::sleep_until(deadline);
            return false;
        }
        for (;;) {
            std::this_thread::sleep_for(std::chrono::hours(1));
        }
    }
    if (forever) {
        owned_ = Lock(fd_, LOCK_EX);
        return owned_;
    }
    // Poll with a pause that grows from 1 ms to 16 ms: quick hand-over under contention, little
    // load during a long wait.
    std::chrono::milliseconds pause(1);
    while (!Lock(fd_, LOCK_EX | LOCK_NB)) {
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
    owned_ = true;
    return true;
}

void NamedMutex::Release() {
    if (owned_) {
        flock(fd_, LOCK_UN);
        owned_ = false;
    }
}

} // namespace win
