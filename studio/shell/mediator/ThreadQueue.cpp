/*
 * Counts wake-ups under a mutex of their own, so that one raised before its thread starts to wait
 * is kept, and a wait uses up exactly one.
 */
#include "studio/shell/mediator/ThreadQueue.h"

namespace studio {

namespace mediator {

void ThreadQueue::Wake() {
    {
        std::lock_guard guard(wakeLock);
        ++wakeUps;
    }
    wakeUp.notify_all();
    loopWaker();
}

void ThreadQueue::WaitForWakeUp() {
    std::unique_lock guard(wakeLock);
    wakeUp.wait(guard, [this] { return wakeUps > 0; });
    --wakeUps;
}

void ThreadQueue::ConsumeWakeUp() {
    std::lock_guard guard(wakeLock);
    if (wakeUps > 0) {
        --wakeUps;
    }
}

} // namespace mediator

} // namespace studio
