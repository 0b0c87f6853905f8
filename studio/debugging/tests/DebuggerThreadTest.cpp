#include "studio/debugging/DebuggerThread.h"

#include "platform/win/MessageQueue.h"
#include "studio/debugging/CVariableUpdater.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/mediator/Mediator.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(DebuggerThreadTest, StopsWellWithinTheTimeOut) {
    mediator::Mediator::Instance().RegisterThread();
    DebuggerThread thread;
    EXPECT_NE(thread.GetThreadId(), 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(thread.Stop(std::chrono::milliseconds(10000)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // Stopping again finds nothing to stop.
    EXPECT_TRUE(thread.Stop(std::chrono::milliseconds(10)));
    mediator::Mediator::Instance().UnregisterThread();
}

// The debug manager subscribes on the debugger thread, so a request broadcast from the user-interface thread
// reaches that thread and is answered there: without a debugger, with a failure.
TEST(DebuggerThreadTest, DebugManagerListensOnTheDebuggerThread) {
    mediator::Mediator& mediator = mediator::Mediator::Instance();
    mediator.RegisterThread();
    DebuggerThread thread;
    mediator::MAbonent sender;
    ASSERT_TRUE(mediator.Subscribe(sender));
    std::int32_t result = 1;
    mediator::MediatorMessage message(DebugCommands::Restart, &result, mediator::MediatorMessage::BroadcastRequest);
    EXPECT_TRUE(sender.Send(message));
    EXPECT_EQ(message.handled, 1);
    EXPECT_EQ(result, 0);
    mediator.Unsubscribe(sender);
    EXPECT_TRUE(thread.Stop(std::chrono::milliseconds(10000)));
    mediator.UnregisterThread();
}

// The online-value updater lives on the debugger thread: a watch added from the user-interface thread is
// kept and read there, and a debugger thread started later serves it again.
TEST(DebuggerThreadTest, OnlineValueUpdaterServesWatchesOnTheDebuggerThread) {
    mediator::Mediator& mediator = mediator::Mediator::Instance();
    mediator.RegisterThread();
    mediator::MAbonent sender;
    ASSERT_TRUE(mediator.Subscribe(sender));
    for (int start = 0; start < 2; ++start) {
        DebuggerThread thread;
        EXPECT_EQ(CVariableUpdater::GetInstance().GetAddress().threadId, thread.GetThreadId());
        EXPECT_NE(thread.GetThreadId(), win::GetCurrentThreadId());
        WatchValueQuery watch{"пв7", {}, 0, 0};
        mediator::MediatorMessage add(VariableUpdaterRequests::AddWatch, &watch,
                                      mediator::MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(add));
        EXPECT_EQ(add.handled, 1);
        mediator::MediatorMessage query(VariableUpdaterRequests::QueryWatch, &watch,
                                        mediator::MediatorMessage::BroadcastRequest);
        EXPECT_TRUE(sender.Send(query));
        EXPECT_EQ(watch.found, 1);
        EXPECT_TRUE(thread.Stop(std::chrono::milliseconds(10000)));
    }
    mediator.Unsubscribe(sender);
    mediator.UnregisterThread();
}

} // namespace

} // namespace studio
