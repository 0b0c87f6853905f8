#pragma once
// The lock count of the module (program or shared object) that includes this header: objects and
// class-factory locks hold it up, and a server may be unloaded only when it is zero.
//
// The counter is hidden from the dynamic linker, so every module that links this library gets
// its own, however many modules share a process.

#include "platform/com/Types.h"

#include <atomic>

namespace com {

class [[gnu::visibility("hidden")]] Module {
public:
    static void Lock() {
        locks_.fetch_add(1, std::memory_order_relaxed);
    }
    static void Unlock() {
        locks_.fetch_sub(1, std::memory_order_acq_rel);
    }
    static LONG LockCount() {
        return locks_.load(std::memory_order_acquire);
    }

private:
    static inline std::atomic<LONG> locks_{0};
};

} // namespace com
