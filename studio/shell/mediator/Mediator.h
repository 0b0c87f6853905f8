#pragma once
// Carries requests between the subscribers of the IDE, within a thread and across its threads. A request for
// another thread is queued there and that thread is woken; the sender waits for the answer and meanwhile
// serves the requests that arrive for its own thread, so two threads that call each other at the same moment
// do not block each other. No lock is held while a subscriber runs, so handlers may send in turn.
//
// A registered thread must run a loop that calls DispatchThreadMessage for its wake-ups: by default they are
// the thread message "MEDIATOR_MESSAGE" of its message queue; a thread with a loop of another kind (the
// user-interface thread's event loop) registers with a waker of its own.

#include "studio/shell/mediator/MAbonent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace studio {

namespace mediator {

struct ThreadQueue;

class Mediator {
public:
    // Makes the registered thread's loop call DispatchThreadMessage with the mediator's message id.
    using LoopWaker = std::function<void()>;

    Mediator();
    ~Mediator();
    Mediator(const Mediator&) = delete;
    Mediator& operator=(const Mediator&) = delete;

    // The mediator of the process.
    static Mediator& Instance();

    // The id of the wake-up message, the same for every mediator of the process.
    static std::uint32_t WakeUpMessage();

    // Registering again replaces the thread's queue.
    bool RegisterThread();
    bool RegisterThread(LoopWaker waker);
    // False when the calling thread has no queue.
    bool UnregisterThread();

    // Enters the subscriber into the calling thread's queue (leaving an earlier mediator first); false on a
    // thread that is not registered.
    bool Subscribe(MAbonent& subscriber);
    bool Unsubscribe(MAbonent& subscriber);

    // Routes a message for MAbonent::Send: false when it is not delivered anywhere as asked.
    bool Deliver(MediatorMessage& message);

    // Queues a posted request for MAbonent::Post: false when the receiver's thread is not registered.
    bool DeliverPosted(const Address& sender, const Address& receiver, std::uint32_t code, void* data,
                       std::shared_ptr<const void> payload);

    // Serves the calling thread's incoming requests; true when the message was the mediator's wake-up, which
    // the caller's loop then drops.
    bool DispatchThreadMessage(std::uint32_t message);
    // The loop of a registered thread of its own: every message until WM_QUIT, the mediator's wake-ups served and
    // any other message dispatched.
    void RunThreadMessageLoop();

private:
    std::shared_ptr<ThreadQueue> FindQueue(std::uint32_t threadId) const;
    std::shared_ptr<ThreadQueue> NextQueue(std::uint32_t afterThreadId, bool first) const;
    void Process(ThreadQueue& queue, MediatorMessage& message);
    void ProcessIncoming(ThreadQueue& queue);
    void Post(ThreadQueue& target, MediatorMessage& message);
    void Answer(MediatorMessage& message);
    static void Forget(ThreadQueue& queue, const MediatorMessage& message);
    void WaitForReply(ThreadQueue& own, MediatorMessage& message);
    static void Bounce(MediatorMessage& message);

    mutable std::mutex mapLock_;
    std::map<std::uint32_t, std::shared_ptr<ThreadQueue>> queues_;
};

} // namespace mediator

} // namespace studio
