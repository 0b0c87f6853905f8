#pragma once
// Waits for what another thread or process brings about, for at most a minute by default: far above what a loaded
// machine takes, so that only a fault waits the limit out.

#include <chrono>
#include <functional>
#include <thread>

namespace testing_peers {

// Whether the condition came true within the limit.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::steady_clock::duration limit = std::chrono::minutes(1)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace testing_peers
