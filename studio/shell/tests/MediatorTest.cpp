/*
 * Checks how the mediator carries requests and posts between subscribers living on two real
 * threads. Each thread registers, runs a message loop and receives its work as messages, so that
 * subscribing and sending happen on the thread under test. An address pairs a thread id with a
 * slot; a broadcast is offered from thread to thread, while an addressed request goes to one
 * subscriber. A request's outcome comes back in the sender's own message object and payload,
 * whereas a post brings back nothing but whether it was accepted.
 */
#include "studio/shell/mediator/Mediator.h"

#include "platform/win/MessageQueue.h"

#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <numeric>
#include <thread>

namespace studio {

namespace {

using mediator::Address;
using mediator::MAbonent;
using mediator::Mediator;
using mediator::MediatorMessage;

// Taken from the range Windows leaves to applications, so it does not clash with system messages.
// Its lParam carries a pointer to the task to run.
constexpr std::uint32_t RunMessage = win::WM_APP + 1;

// A thread registered with the mediator that runs a message loop, as both threads of the IDE do. Work is
// handed to it through its loop and waited for.
class LoopThread {
public:
    // Waits until the new thread has registered and stored its id, so that the object can be
    // posted to as soon as it is constructed.
    explicit LoopThread(Mediator& mediator) : mediator_(mediator) {
        std::promise<void> ready;
        thread_ = std::thread([this, &ready] {
            mediator_.RegisterThread();
            id_ = win::GetCurrentThreadId();
            ready.set_value();
            win::Message msg{};
            while (win::GetMessage(msg)) {
                // The mediator looks at each message first; true means it was one of its own and
                // there is nothing left to do with it.
                if (mediator_.DispatchThreadMessage(msg.message)) {
                    continue;
                }
                if (msg.message == RunMessage) {
                    (*reinterpret_cast<std::packaged_task<void()>*>(msg.lParam))();
                }
            }
            // Reached when WM_QUIT makes GetMessage return false. The thread takes itself out of
            // the mediator just before it ends.
            mediator_.UnregisterThread();
        });
        ready.get_future().wait();
    }
    ~LoopThread() {
        // The loop has to be told to end before the join, or the join would wait for good. The
        // join itself is required, since destroying a joinable std::thread terminates the program.
        win::PostThreadMessage(id_, win::WM_QUIT, 0, 0);
        thread_.join();
    }

    void Run(std::function<void()> work) {
        // The task lives on the caller's stack and the message carries only its address; waiting
        // on the future keeps it alive until it has run. get() also passes on an exception thrown
        // by the work. Never call Run from the loop's own thread: it would wait for itself.
        std::packaged_task<void()> task(std::move(work));
        auto done = task.get_future();
        win::PostThreadMessage(id_, RunMessage, 0, reinterpret_cast<intptr_t>(&task));
        done.get();
    }
    // Starts work without waiting for it.
    std::future<void> Start(std::function<void()> work) {
        auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
        // The caller does not wait and the message holds a raw pointer, so the task is kept here
        // until the LoopThread is destroyed.
        started_.push_back(task);
        auto done = task->get_future();
        win::PostThreadMessage(id_, RunMessage, 0, reinterpret_cast<intptr_t>(task.get()));
        return done;
    }

    std::uint32_t Id() const { return id_; }

private:
    Mediator& mediator_;
    std::thread thread_;
    // Written by the loop's thread and read by others.
    std::atomic<std::uint32_t> id_{0};
    std::vector<std::shared_ptr<std::packaged_task<void()>>> started_;
};

// The sender fills argument and the handler writes result. A result still at zero shows that no
// handler touched the payload.
struct Payload {
    int argument = 0;
    int result = 0;
};

constexpr std::uint32_t Square = 0x10000003;
constexpr std::uint32_t Unknown = 0x10000099;

// Handles Square by writing the square into the payload; counts every request offered to it.
class Squarer : public MAbonent {
public:
    bool OnMediatorMessage(MediatorMessage& message) override {
        // Counted before the code is looked at, so refused requests count as well; the broadcast
        // tests rely on this.
        ++offers;
        if (message.code != Square || !handles) {
            return false;
        }
        auto* payload = static_cast<Payload*>(message.data);
        payload->result = payload->argument * payload->argument;
        // Runs inside the handling, after the result is written and before the answer goes back,
        // which lets a test send or post from within a handler.
        if (onHandle) {
            onHandle();
        }
        return true;
    }
    std::atomic<int> offers{0};
    bool handles = true;
    std::function<void()> onHandle;
};

class MediatorTest : public testing::Test {
protected:
    // Declared before the threads and so destroyed after them: each still unregisters from the
    // mediator while it is being torn down.
    Mediator mediator_;
    // Created first, so the broadcast visits it first, as the user-interface thread of the IDE.
    LoopThread ui_{mediator_};
    LoopThread debugger_{mediator_};
};

TEST_F(MediatorTest, NobodyReceivesItsOwnRequest) {
    ui_.Run([&] {
        Squarer alone;
        ASSERT_TRUE(mediator_.Subscribe(alone));
        Payload payload{3};
        MediatorMessage message(Square, &payload, MediatorMessage::BroadcastRequest);
        // True means that the request made its way, not that anybody took it; status and handled
        // tell that. The handler would square the payload, but its own request is not offered to
        // it.
        EXPECT_TRUE(alone.Send(message));
        EXPECT_EQ(alone.offers, 0);
        EXPECT_EQ(message.status, MediatorMessage::StatusNotHandled);
        EXPECT_EQ(message.handled, 0);
        EXPECT_EQ(alone.GetLastStatus(), MediatorMessage::StatusNotHandled);
    });
}

TEST_F(MediatorTest, RequestHandledOnTheSendersThread) {
    ui_.Run([&] {
        MAbonent sender;
        Squarer handler;
        mediator_.Subscribe(sender);
        mediator_.Subscribe(handler);
        Payload payload{4};
        MediatorMessage message(Square, &payload, MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(message));
        EXPECT_EQ(payload.result, 16);
        EXPECT_EQ(message.handled, 1);
        EXPECT_EQ(message.status, MediatorMessage::StatusNone);
        // The answer is the same message turned round: the handler is now the sender, the asker
        // the receiver, and the Request flag has given way to Reply.
        EXPECT_EQ(message.sender, handler.GetAddress());
        EXPECT_EQ(message.receiver, sender.GetAddress());
        EXPECT_TRUE(message.Has(MediatorMessage::Addressed | MediatorMessage::Reply));
        EXPECT_FALSE(message.Has(MediatorMessage::Request));
    });
}

TEST_F(MediatorTest, UnhandledRequestVisitsEveryThreadOnce) {
    Squarer uiListener, debuggerListener;
    // Both listeners refuse, so the request has to pass through both threads before it returns
    // unhandled.
    uiListener.handles = debuggerListener.handles = false;
    ui_.Run([&] { mediator_.Subscribe(uiListener); });
    debugger_.Run([&] { mediator_.Subscribe(debuggerListener); });
    ui_.Run([&] {
        MAbonent sender;
        mediator_.Subscribe(sender);
        Payload payload{5};
        MediatorMessage message(Square, &payload, MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(message));
        EXPECT_EQ(message.status, MediatorMessage::StatusNotHandled);
        EXPECT_EQ(message.handled, 0);
        EXPECT_EQ(message.receiver, sender.GetAddress());
    });
    // One offer each: the request neither stops at the first refusal nor visits a thread again on
    // its way back.
    EXPECT_EQ(uiListener.offers, 1);
    EXPECT_EQ(debuggerListener.offers, 1);
    ui_.Run([&] { mediator_.Unsubscribe(uiListener); });
}

TEST_F(MediatorTest, HandledOnTheDebuggerThreadAfterTheUserInterfaceThread) {
    Squarer handler;
    debugger_.Run([&] { mediator_.Subscribe(handler); });
    // The status expected below depends on the broadcast passing the user-interface thread first,
    // and the lower id stands for that order.
    ASSERT_LT(ui_.Id(), debugger_.Id());
    ui_.Run([&] {
        MAbonent sender;
        mediator_.Subscribe(sender);
        Payload payload{6};
        MediatorMessage message(Square, &payload, MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(message));
        EXPECT_EQ(payload.result, 36);
        // Here handled gives the outcome, while status still holds the first thread's miss.
        // Judging this request by its status alone would take it for unanswered.
        EXPECT_EQ(message.handled, 1);
        // The user-interface thread found no handler before the debugger thread did.
        EXPECT_EQ(message.status, MediatorMessage::StatusNotHandled);
        EXPECT_EQ(message.sender, handler.GetAddress());
        EXPECT_EQ(message.sender.threadId, debugger_.Id());
    });
}

TEST_F(MediatorTest, ThreadsServeEachOtherWhileWaiting) {
    Squarer uiHandler, debuggerHandler;
    MAbonent debuggerSender;
    ui_.Run([&] { mediator_.Subscribe(uiHandler); });
    Payload inner{7};
    debugger_.Run([&] {
        mediator_.Subscribe(debuggerHandler);
        mediator_.Subscribe(debuggerSender);
    });
    // While the user-interface thread waits for the debugger thread, the debugger thread's handler asks the
    // user-interface thread in turn.
    debuggerHandler.onHandle = [&] {
        MediatorMessage message(Square, &inner, MediatorMessage::BroadcastRequest);
        // Switched on only now, so that the outer request passes this handler by and the inner one
        // stops at it.
        uiHandler.handles = true;
        debuggerSender.Send(message);
        EXPECT_EQ(message.handled, 1);
        EXPECT_EQ(message.sender, uiHandler.GetAddress());
    };
    uiHandler.handles = false;
    // The outer 8 is refused on this thread and squared to 64 on the debugger thread, whose
    // handler then sends the inner 7 back. This thread is still inside Send and must serve that
    // request there, giving 49, before its own answer can arrive.
    ui_.Run([&] {
        MAbonent sender;
        mediator_.Subscribe(sender);
        Payload outer{8};
        MediatorMessage message(Square, &outer, MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(message));
        EXPECT_EQ(outer.result, 64);
    });
    EXPECT_EQ(inner.result, 49);
}

TEST_F(MediatorTest, SimultaneousSendsBothComplete) {
    Squarer uiHandler, debuggerHandler;
    MAbonent uiSender, debuggerSender;
    ui_.Run([&] {
        mediator_.Subscribe(uiHandler);
        mediator_.Subscribe(uiSender);
    });
    debugger_.Run([&] {
        mediator_.Subscribe(debuggerHandler);
        mediator_.Subscribe(debuggerSender);
    });
    // Each addresses the other thread's handler, many times at once.
    constexpr int Rounds = 200;
    const auto sendMany = [](MAbonent& sender, Address target) {
        for (int i = 1; i <= Rounds; ++i) {
            Payload payload{i};
            MediatorMessage message(target, Square, &payload, MediatorMessage::AddressedRequest);
            sender.Send(message);
            // A failed assertion leaves the lambda and ends this sender's rounds, so its future
            // still completes.
            ASSERT_EQ(payload.result, i * i);
            ASSERT_EQ(message.handled, 1);
        }
    };
    // Start and not Run, because waiting for the first sender would keep the two from overlapping.
    auto fromUi = ui_.Start([&] { sendMany(uiSender, debuggerHandler.GetAddress()); });
    auto fromDebugger = debugger_.Start([&] { sendMany(debuggerSender, uiHandler.GetAddress()); });
    // The time limit reports two threads stuck waiting for each other, where a plain get() would
    // block without a word.
    ASSERT_EQ(fromUi.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    ASSERT_EQ(fromDebugger.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    fromUi.get();
    fromDebugger.get();
}

TEST_F(MediatorTest, AddressedRequests) {
    Squarer handler;
    debugger_.Run([&] { mediator_.Subscribe(handler); });
    ui_.Run([&] {
        MAbonent sender;
        mediator_.Subscribe(sender);

        Payload payload{9};
        MediatorMessage direct(handler.GetAddress(), Square, &payload, MediatorMessage::AddressedRequest);
        EXPECT_TRUE(sender.Send(direct));
        EXPECT_EQ(payload.result, 81);
        EXPECT_EQ(direct.status, MediatorMessage::StatusNone);

        // The thread exists but nobody holds slot 40, so the request is delivered and comes back
        // unhandled, with the sender as its receiver.
        MediatorMessage freeSlot(Address{debugger_.Id(), 40}, Square, &payload, MediatorMessage::AddressedRequest);
        EXPECT_TRUE(sender.Send(freeSlot));
        EXPECT_EQ(freeSlot.status, MediatorMessage::StatusNotHandled);
        EXPECT_EQ(freeSlot.receiver, sender.GetAddress());

        // No thread has this id, so in contrast to the free slot the delivery itself fails.
        MediatorMessage nowhere(Address{0x7FFFFFF0, 17}, Square, &payload, MediatorMessage::AddressedRequest);
        EXPECT_FALSE(mediator_.Deliver(nowhere));
        EXPECT_EQ(nowhere.handled, 0);

        Payload unknown{2};
        MediatorMessage refused(handler.GetAddress(), Unknown, &unknown, MediatorMessage::AddressedRequest);
        sender.Send(refused);
        EXPECT_EQ(refused.status, MediatorMessage::StatusNotHandled);
        // The handler was reached but does not know the code, and the payload is left as it was.
        EXPECT_EQ(unknown.result, 0);
    });
}

TEST_F(MediatorTest, SlotsAreReusedLowestFirst) {
    ui_.Run([&] {
        MAbonent first, second, third;
        mediator_.Subscribe(first);
        mediator_.Subscribe(second);
        mediator_.Subscribe(third);
        // Slots start at 17, so the three subscribers hold 17, 18 and 19. Once 17 and 18 are free,
        // the next subscriber gets 17, and the third keeps 19 throughout.
        EXPECT_EQ(first.GetAddress(), (Address{ui_.Id(), 17}));
        EXPECT_EQ(third.GetAddress().slot, 19u);
        EXPECT_TRUE(mediator_.Unsubscribe(first));
        EXPECT_TRUE(mediator_.Unsubscribe(second));
        // Unsubscribing clears the address, and a second attempt returns false.
        EXPECT_EQ(first.GetAddress(), Address{});
        EXPECT_FALSE(mediator_.Unsubscribe(first));
        MAbonent next;
        mediator_.Subscribe(next);
        EXPECT_EQ(next.GetAddress().slot, 17u);
        EXPECT_EQ(third.GetAddress().slot, 19u);
    });
}

constexpr std::uint32_t Note = 0x20000003;

// Keeps the numbers of the notes it gets, in the order handled.
class NoteTaker : public MAbonent {
public:
    bool OnMediatorMessage(MediatorMessage& message) override {
        if (message.code != Note) {
            return false;
        }
        // The notes arrive on one thread while the test may read them from another.
        std::lock_guard guard(lock);
        // The number is copied out, because a post's payload may be gone once it has been handled.
        numbers.push_back(*static_cast<const int*>(message.data));
        return true;
    }
    std::vector<int> Numbers() {
        // The copy is made under the lock, so the caller can read it while further notes arrive.
        std::lock_guard guard(lock);
        return numbers;
    }

    std::mutex lock;
    std::vector<int> numbers;
};

// A post returns without waiting for the receiver's thread; its payload lives until it has been handled there, and
// the posts arrive in order and before the sender's next request.
TEST_F(MediatorTest, PostedRequestsArriveInOrderBeforeTheSendersNextRequest) {
    NoteTaker taker;
    MAbonent poster;
    ui_.Run([&] { mediator_.Subscribe(taker); });
    debugger_.Run([&] { mediator_.Subscribe(poster); });
    std::promise<void> release;
    std::promise<void> started;
    // Holds the interface thread in a wait that serves no messages, so that nothing posted to it
    // can be handled until release is set.
    auto busy = ui_.Start([&release, &started] {
        started.set_value();
        release.get_future().wait();
    });
    // Without this the posts could get in before the thread is blocked, and the check for an empty
    // list would depend on timing.
    started.get_future().wait();
    // A weak pointer watches the first payload without keeping it alive.
    std::weak_ptr<const void> firstPayload;
    debugger_.Run([&] {
        for (int number = 1; number <= 100; ++number) {
            const auto payload = std::make_shared<int>(number);
            if (number == 1) {
                firstPayload = payload;
            }
            // The raw pointer is what the handler reads; the shared pointer beside it keeps the
            // number alive after this pass of the loop has dropped its own.
            EXPECT_TRUE(poster.Post(taker.GetAddress(), Note, payload.get(), payload));
        }
    });
    // The interface thread has not looked yet: every note waits, its payload kept.
    EXPECT_TRUE(taker.Numbers().empty());
    EXPECT_FALSE(firstPayload.expired());
    release.set_value();
    busy.get();
    int last = 101;
    // The request carries 101 and returns only when it has been answered. Finding 1 to 101 in
    // order afterwards shows that the hundred posts went ahead of it, with no other waiting in the
    // test. Its payload can be a plain local, since Send waits.
    debugger_.Run([&] {
        MediatorMessage message(taker.GetAddress(), Note, &last, MediatorMessage::AddressedRequest);
        poster.Send(message);
        EXPECT_EQ(message.handled, 1);
    });
    std::vector<int> expected(101);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(taker.Numbers(), expected);
    EXPECT_TRUE(firstPayload.expired());
}

// What a handler posts back before it answers has been handled when the request returns to its sender.
TEST_F(MediatorTest, PostsMadeBeforeAnAnswerAreHandledWhenTheRequestReturns) {
    NoteTaker taker;
    Squarer squarer;
    ui_.Run([&] { mediator_.Subscribe(taker); });
    debugger_.Run([&] { mediator_.Subscribe(squarer); });
    squarer.onHandle = [&] {
        for (int number : {1, 2, 3}) {
            const auto payload = std::make_shared<int>(number);
            squarer.Post(taker.GetAddress(), Note, payload.get(), payload);
        }
    };
    ui_.Run([&] {
        MAbonent sender;
        mediator_.Subscribe(sender);
        Payload payload{5};
        MediatorMessage message(squarer.GetAddress(), Square, &payload, MediatorMessage::AddressedRequest);
        sender.Send(message);
        EXPECT_EQ(payload.result, 25);
        // Checked in the same piece of work, before the thread's loop runs again, so the notes
        // must have been handled while Send was waiting.
        EXPECT_EQ(taker.Numbers(), (std::vector<int>{1, 2, 3}));
    });
}

// A post nobody takes is dropped with its payload; one for a thread that is gone is refused.
TEST_F(MediatorTest, PostsThatCannotBeHandledAreDropped) {
    MAbonent poster;
    debugger_.Run([&] { mediator_.Subscribe(poster); });
    std::weak_ptr<const void> kept;
    debugger_.Run([&] {
        const auto payload = std::make_shared<int>(1);
        kept = payload;
        // Accepted because the thread exists, although slot 40 is empty: a post's result does not
        // tell whether anybody took it.
        EXPECT_TRUE(poster.Post(Address{ui_.Id(), 40}, Note, payload.get(), payload));
        EXPECT_FALSE(poster.Post(Address{0x7FFFFFF0, 17}, Note, payload.get(), payload));
    });
    // Empty work, queued behind the post; when it has run, the interface thread has dealt with the
    // post and let its payload go.
    ui_.Run([] {});
    EXPECT_TRUE(kept.expired());
}

// A post to a subscriber of the poster's own thread has nobody to wait for: it is handled before Post returns.
TEST_F(MediatorTest, APostOnTheOwnThreadIsHandledAtOnce) {
    ui_.Run([&] {
        NoteTaker taker;
        MAbonent poster;
        mediator_.Subscribe(taker);
        mediator_.Subscribe(poster);
        const auto payload = std::make_shared<int>(7);
        EXPECT_TRUE(poster.Post(taker.GetAddress(), Note, payload.get(), payload));
        EXPECT_EQ(taker.Numbers(), std::vector<int>{7});
        // Only the local pointer is left, so the mediator has already released its share.
        EXPECT_EQ(payload.use_count(), 1);
    });
}

TEST_F(MediatorTest, UnsubscribedSenderIsNotDelivered) {
    // The test body runs on a thread that has not registered with the mediator, and this sender
    // has no address an answer could come back to.
    MAbonent loose;
    Payload payload{1};
    MediatorMessage message(Square, &payload, MediatorMessage::BroadcastRequest);
    EXPECT_FALSE(loose.Send(message));
    // A thread without a queue cannot subscribe.
    EXPECT_FALSE(mediator_.Subscribe(loose));
}

} // namespace

} // namespace studio
