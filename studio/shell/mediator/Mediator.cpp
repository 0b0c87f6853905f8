/*
 * Routes messages between subscribers, each entered in the queue of its own thread. A message for
 * the calling thread is processed directly; one for another thread is queued there by pointer, the
 * thread is woken, and the sender waits in WaitForReply until Answer hands the same object back.
 * Posted requests are owned by the target queue and dropped once processed, with no answer. The
 * map lock guards the thread table and each queue's lock guards its contents; both are released
 * before a subscriber is called. A thread must be registered before its objects can subscribe.
 */
#include "studio/shell/mediator/Mediator.h"

#include "platform/win/MessageQueue.h"
#include "studio/shell/mediator/ThreadQueue.h"

#include <algorithm>
#include <thread>

namespace studio {

namespace mediator {

Mediator::Mediator() = default;

Mediator::~Mediator() {
    std::lock_guard guard(mapLock_);
    for (auto& [threadId, queue] : queues_) {
        std::lock_guard queueGuard(queue->lock);
        for (MAbonent* subscriber : queue->subscribers) {
            if (subscriber != nullptr) {
                // Subscribers may outlive the mediator; with the pointer cleared, their
                // destructors skip Unsubscribe and Send returns false.
                subscriber->mediator_ = nullptr;
                subscriber->address_ = {};
            }
        }
    }
}

Mediator& Mediator::Instance() {
    static Mediator mediator;
    return mediator;
}

std::uint32_t Mediator::WakeUpMessage() {
    static const std::uint32_t message = win::RegisterWindowMessage("MEDIATOR_MESSAGE");
    return message;
}

bool Mediator::RegisterThread() {
    // A thread's message queue exists from its first look at it; wake-ups posted before would be lost.
    win::Message probe{};
    win::PeekMessage(probe, nullptr, false);
    const std::uint32_t threadId = win::GetCurrentThreadId();
    // The id is captured by value because the waker is run by other threads, where asking for the
    // current thread would name the wrong one.
    return RegisterThread([threadId] { win::PostThreadMessage(threadId, WakeUpMessage(), 0, 0); });
}

bool Mediator::RegisterThread(LoopWaker waker) {
    auto queue = std::make_shared<ThreadQueue>(win::GetCurrentThreadId(), std::move(waker));
    std::lock_guard guard(mapLock_);
    queues_[queue->threadId] = std::move(queue);
    return true;
}

bool Mediator::UnregisterThread() {
    std::shared_ptr<ThreadQueue> queue;
    {
        std::lock_guard guard(mapLock_);
        const auto found = queues_.find(win::GetCurrentThreadId());
        if (found == queues_.end()) {
            return false;
        }
        // Taken out of the map first, so new lookups no longer find the queue, while the shared
        // pointer keeps it alive here and for threads that looked it up earlier.
        queue = std::move(found->second);
        queues_.erase(found);
    }
    std::lock_guard queueGuard(queue->lock);
    for (MAbonent* subscriber : queue->subscribers) {
        if (subscriber != nullptr) {
            subscriber->mediator_ = nullptr;
            subscriber->address_ = {};
        }
    }
    return true;
}

std::shared_ptr<ThreadQueue> Mediator::FindQueue(std::uint32_t threadId) const {
    std::lock_guard guard(mapLock_);
    const auto found = queues_.find(threadId);
    return found == queues_.end() ? nullptr : found->second;
}

// Steps by thread id rather than by a kept iterator, because the map may change while handlers run
// between two steps. With threads 10, 20 and 30, if 20 unregisters after 10 was visited, the next
// step simply finds 30.
std::shared_ptr<ThreadQueue> Mediator::NextQueue(std::uint32_t afterThreadId, bool first) const {
    std::lock_guard guard(mapLock_);
    const auto next = first ? queues_.begin() : queues_.upper_bound(afterThreadId);
    return next == queues_.end() ? nullptr : next->second;
}

bool Mediator::Subscribe(MAbonent& subscriber) {
    if (subscriber.mediator_ != nullptr && !subscriber.mediator_->Unsubscribe(subscriber)) {
        return false;
    }
    const std::shared_ptr<ThreadQueue> queue = FindQueue(win::GetCurrentThreadId());
    if (!queue) {
        return false;
    }
    std::lock_guard guard(queue->lock);
    auto& table = queue->subscribers;
    // The first free slot is reused before the table grows: with entries A, free, C the newcomer
    // gets index 1 and the address slot 1 + FirstSlot.
    auto slot = std::find(table.begin(), table.end(), nullptr);
    if (slot == table.end()) {
        slot = table.insert(table.end(), nullptr);
    }
    *slot = &subscriber;
    subscriber.mediator_ = this;
    subscriber.address_ = {queue->threadId, static_cast<std::uint32_t>(slot - table.begin()) + FirstSlot};
    return true;
}

bool Mediator::Unsubscribe(MAbonent& subscriber) {
    const std::shared_ptr<ThreadQueue> queue = FindQueue(subscriber.address_.threadId);
    if (!queue) {
        return false;
    }
    std::lock_guard guard(queue->lock);
    const std::uint32_t index = subscriber.address_.slot - FirstSlot;
    // The subtraction above is unsigned and wraps for a slot below FirstSlot, so that test comes
    // before the index is used. The last comparison keeps a stale address from removing whoever
    // holds the slot now.
    if (subscriber.address_.slot < FirstSlot || index >= queue->subscribers.size() ||
        queue->subscribers[index] != &subscriber) {
        return false;
    }
    // Emptied, not erased: erasing would shift later subscribers away from the indices their
    // addresses carry.
    queue->subscribers[index] = nullptr;
    subscriber.mediator_ = nullptr;
    subscriber.address_ = {};
    return true;
}

bool Mediator::Deliver(MediatorMessage& message) {
    const std::uint32_t own = win::GetCurrentThreadId();
    const std::shared_ptr<ThreadQueue> ownQueue = FindQueue(own);
    if (message.Has(MediatorMessage::Addressed)) {
        const std::shared_ptr<ThreadQueue> target = FindQueue(message.receiver.threadId);
        if (!target) {
            return false;
        }
        if (target->threadId == own) {
            // True below means the message reached the thread, not that it was served; a refusal
            // shows in its status.
            Process(*target, message);
        } else {
            // An answer comes back through the sender's own queue, so an unregistered thread is
            // turned away before anything is queued.
            if (!ownQueue) {
                return false;
            }
            Post(*target, message);
            WaitForReply(*ownQueue, message);
        }
        return true;
    }
    if (message.Has(MediatorMessage::Broadcast)) {
        std::uint32_t visited = 0;
        for (auto queue = NextQueue(0, true); queue; queue = NextQueue(visited, false)) {
            visited = queue->threadId;
            if (queue->threadId == own) {
                Process(*queue, message);
            } else {
                if (!ownQueue) {
                    return false;
                }
                Post(*queue, message);
                WaitForReply(*ownQueue, message);
            }
            if (message.status == MediatorMessage::StatusNone) {
                return true;
            }
        }
    }
    return false;
}

bool Mediator::DeliverPosted(const Address& sender, const Address& receiver, std::uint32_t code, void* data,
                             std::shared_ptr<const void> payload) {
    const std::shared_ptr<ThreadQueue> target = FindQueue(receiver.threadId);
    if (!target) {
        return false;
    }
    if (target->threadId == win::GetCurrentThreadId()) {
        // Nobody waits on the own thread: the request is handled at once, as sent.
        PostedMessage posted(sender, receiver, code, data, std::move(payload));
        Process(*target, posted.message);
        return true;
    }
    bool idle = false;
    {
        std::lock_guard guard(target->lock);
        // The incoming queue holds a pointer into this element, so the element must stay in place
        // until Forget removes it after processing.
        PostedMessage& posted = target->posted.emplace_back(sender, receiver, code, data, std::move(payload));
        // Read before the push, under the same lock: of three posts to an empty queue the first
        // sees it empty and wakes the thread, the next two see 1 and 2 entries and do not.
        idle = target->incoming.empty();
        target->incoming.push_back(&posted.message);
    }
    // The thread serves every queued request once woken: a burst of posts costs it one wake-up.
    if (idle) {
        target->Wake();
    }
    return true;
}

void Mediator::Bounce(MediatorMessage& message) {
    // Addressed back to the sender, as a served request is, so Answer can route both by the
    // receiver field.
    message.receiver = message.sender;
    message.status = MediatorMessage::StatusNotHandled;
}

void Mediator::Process(ThreadQueue& queue, MediatorMessage& message) {
    // Holds the lock just for the table read, so the subscriber runs unlocked. The index is
    // checked again here because the table may have changed since the caller looked.
    const auto subscriberAt = [&queue](std::size_t index) -> MAbonent* {
        std::lock_guard guard(queue.lock);
        return index < queue.subscribers.size() ? queue.subscribers[index] : nullptr;
    };
    if (message.Has(MediatorMessage::Broadcast | MediatorMessage::Request)) {
        // Offers the request in slot order and stops at the first subscriber that serves it. The
        // size is read anew for each step, so one added at the end by a handler is still asked.
        for (std::size_t index = 0;; ++index) {
            {
                std::lock_guard guard(queue.lock);
                if (index >= queue.subscribers.size()) {
                    break;
                }
            }
            MAbonent* subscriber = subscriberAt(index);
            if (subscriber != nullptr && subscriber->Receive(message)) {
                return;
            }
        }
        Bounce(message);
    } else if (message.Has(MediatorMessage::Addressed)) {
        const std::uint32_t slot = message.receiver.slot;
        MAbonent* subscriber = slot >= FirstSlot ? subscriberAt(slot - FirstSlot) : nullptr;
        // A slot taken over by another subscriber since the address was kept is refused like a free one, so
        // that a sender waiting on another thread gets its message back.
        if (subscriber == nullptr || !(subscriber->GetAddress() == message.receiver)) {
            Bounce(message);
        } else if (message.Has(MediatorMessage::Request)) {
            if (!subscriber->Receive(message)) {
                Bounce(message);
            }
        } else if (message.Has(MediatorMessage::Reply)) {
            subscriber->Receive(message);
        }
    }
}

void Mediator::Post(ThreadQueue& target, MediatorMessage& message) {
    std::unique_lock guard(target.lock);
    if (!target.answered.empty()) {
        // Let the target's own waiters collect their answers first.
        guard.unlock();
        target.Wake();
        std::this_thread::yield();
        guard.lock();
    }
    // Just the pointer is queued; the object stays with the sender, which must not let go of it
    // before WaitForReply returns.
    target.incoming.push_back(&message);
    guard.unlock();
    target.Wake();
}

void Mediator::Answer(MediatorMessage& message) {
    // By now the receiver is the original sender, set by Receive or by Bounce, so this finds the
    // thread that is waiting.
    const std::shared_ptr<ThreadQueue> requester = FindQueue(message.receiver.threadId);
    if (!requester) {
        return;
    }
    {
        std::lock_guard guard(requester->lock);
        requester->answered.push_back(&message);
    }
    requester->Wake();
}

void Mediator::ProcessIncoming(ThreadQueue& queue) {
    for (;;) {
        MediatorMessage* message = nullptr;
        {
            std::lock_guard guard(queue.lock);
            if (queue.incoming.empty()) {
                return;
            }
            message = queue.incoming.front();
            queue.incoming.pop_front();
        }
        // Both flags are read before Process, since serving a request clears its Request flag;
        // tested afterwards, a served request would go unanswered and its sender would keep
        // waiting. A posted message has no waiter, so it is released instead.
        const bool request = message->Has(MediatorMessage::Request);
        const bool posted = message->Has(MediatorMessage::Posted);
        Process(queue, *message);
        if (posted) {
            Forget(queue, *message);
        } else if (request) {
            Answer(*message);
        }
    }
}

void Mediator::Forget(ThreadQueue& queue, const MediatorMessage& message) {
    std::lock_guard guard(queue.lock);
    queue.posted.remove_if([&message](const PostedMessage& posted) { return &posted.message == &message; });
}

// Waits until this very message shows up among the answers, serving incoming requests meanwhile.
// Those handlers may send too, so several waits can be nested on one thread and share its answered
// list; matching by the message's address lets each take its own.
void Mediator::WaitForReply(ThreadQueue& own, MediatorMessage& message) {
    for (;;) {
        own.WaitForWakeUp();
        std::unique_lock guard(own.lock);
        while (!own.incoming.empty() || !own.answered.empty()) {
            const auto mine = std::find(own.answered.begin(), own.answered.end(), &message);
            if (mine != own.answered.end()) {
                own.answered.erase(mine);
                // Both conditions are noted under the lock, because waking and processing have to
                // happen after it is released.
                const bool othersWaiting = !own.answered.empty();
                const bool queued = !own.incoming.empty();
                guard.unlock();
                // A waiter nested below this one still has its answer to collect.
                if (othersWaiting) {
                    own.Wake();
                }
                // What the other thread posted before it answered is handled before the send returns: the sender
                // goes on knowing everything that happened there up to the answer.
                if (queued) {
                    ProcessIncoming(own);
                }
                return;
            }
            // Reached when there are requests to serve or the answers present belong to other
            // waits. The lock is given up so that other threads can add to the queue, and the loop
            // then looks again without sleeping.
            guard.unlock();
            std::this_thread::yield();
            guard.lock();
            if (!own.incoming.empty()) {
                guard.unlock();
                ProcessIncoming(own);
                guard.lock();
            }
        }
    }
}

void Mediator::RunThreadMessageLoop() {
    win::Message message{};
    while (win::GetMessage(message)) {
        // Requests waiting for this thread are served inside this call, ahead of the ordinary
        // message that is dispatched next.
        if (!DispatchThreadMessage(message.message)) {
            win::DispatchMessage(message);
        }
    }
}

bool Mediator::DispatchThreadMessage(std::uint32_t message) {
    const std::shared_ptr<ThreadQueue> queue = FindQueue(win::GetCurrentThreadId());
    const bool wakeUp = message == WakeUpMessage();
    if (!queue) {
        // A wake-up posted before the thread unregistered is still reported as the mediator's, so
        // the loop drops it.
        return wakeUp;
    }
    if (wakeUp) {
        // Consumed before the queue is drained, so that a wake-up for a request arriving during
        // the drain is not swallowed afterwards.
        queue->ConsumeWakeUp();
    }
    // Runs for any message, not just the wake-up, so waiting requests are served at the first
    // chance.
    ProcessIncoming(*queue);
    return wakeUp;
}

} // namespace mediator

} // namespace studio
