#pragma once
// One editor per user: the first start holds the named mutex and listens on a local socket beside it; a later
// start finds the mutex taken, asks the first one over the socket to come to the front, and ends.

#include "platform/win/NamedMutex.h"

#include <QLocalServer>
#include <functional>
#include <memory>
#include <string>

namespace curvesheet {

class SingleInstance {
public:
    static constexpr const char* MutexName = "CurveSheet_1.0";
    // What a later start sends, and what the first one answers once it came to the front.
    static constexpr const char* Query = "UWM_ARE_YOU_ME";

    explicit SingleInstance(std::string name = MutexName);

    // True when this is the only instance; it then answers later starts by calling `raise`.
    bool Acquire(std::function<void()> raise);
    // For a later start: asks the first instance to come to the front; false when it did not answer in time.
    bool RaiseFirst() const;

private:
    std::string name_;
    std::string socketPath_;
    win::NamedMutex mutex_;
    std::unique_ptr<QLocalServer> server_;
};

} // namespace curvesheet
