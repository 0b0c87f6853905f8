#pragma once
// The mediator's state of one registered thread: its subscribers, the requests other threads sent it, and
// the messages its waiting senders sent elsewhere that have been answered.

#include "studio/shell/mediator/MAbonent.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

namespace studio {

namespace mediator {

// A request posted to the thread, with what keeps its payload alive.
struct PostedMessage {
    PostedMessage(const Address& sender, const Address& receiver, std::uint32_t code, void* data,
                  std::shared_ptr<const void> payload)
        : message(receiver, code, data, MediatorMessage::AddressedRequest | MediatorMessage::Posted),
          payload(std::move(payload)) {
        message.sender = sender;
    }

    MediatorMessage message;
    std::shared_ptr<const void> payload;
};

struct ThreadQueue {
    ThreadQueue(std::uint32_t threadId, std::function<void()> loopWaker)
        : threadId(threadId), loopWaker(std::move(loopWaker)) {}

    // Wakes both a sender waiting on this thread and the thread's loop.
    void Wake();
    // Waits for one wake-up.
    void WaitForWakeUp();
    // Takes a pending wake-up, if any, when the loop received one.
    void ConsumeWakeUp();

    const std::uint32_t threadId;
    std::mutex lock;
    std::vector<MAbonent*> subscribers; // a null entry is a free slot
    std::deque<MediatorMessage*> incoming;
    std::list<MediatorMessage*> answered;
    // The posted requests in `incoming` and those being handled; a list, so that handling one may drop another.
    std::list<PostedMessage> posted;

private:
    std::function<void()> loopWaker;
    std::mutex wakeLock;
    std::condition_variable wakeUp;
    std::uint32_t wakeUps = 0;
};

} // namespace mediator

} // namespace studio
