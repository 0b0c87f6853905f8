#pragma once
// A mutex shared by name between the threads and processes of one user, like a Win32 named
// mutex without namespace prefix. Not recursive: a second Wait by the owner waits for itself.

#include <chrono>
#include <string>

namespace win {

class NamedMutex {
public:
    // Creates or opens the mutex; throws std::system_error when that is impossible.
    explicit NamedMutex(const std::string& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // True when the mutex was acquired within the time-out.
    bool Wait(std::chrono::milliseconds timeout);
    void Release();

private:
    int fd_ = -1;
    bool owned_ = false;
};

} // namespace win
