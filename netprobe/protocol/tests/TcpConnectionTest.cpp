/*
 * Runs TCP connections, the byte stream laid over them and the protocol client on top of both
 * against peers reached over loopback. Each peer gets a callback that plays the far side: it stays
 * silent, hangs up, sends part of a reply or echoes requests. The tests then look at return
 * values, at the open state and often at elapsed time, so that a wait where none belongs shows up
 * as a failure. The last tests read files through FileInputStream, which has Read and Write like
 * the socket stream but needs no peer.
 */
#include "netprobe/protocol/TcpConnection.h"

#include "netprobe/protocol/FileInputStream.h"
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"
#include "netprobe/protocol/TcpConnectionStream.h"
#include "netprobe/protocol/tests/LoopbackPeer.h"
#include "testing/NonRegularFiles.h"
#include "testing/TemporaryFolder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>

namespace {

using namespace netprotocol;
using netprotocol::testing::EchoRequests;
using netprotocol::testing::LoopbackPeer;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The time-out a test waits out on purpose.
constexpr int ShortTimeout = 300;
// The time-out of connections that are to work: far above what a loaded machine takes over loopback, so that only
// a fault waits it out.
constexpr int LongTimeout = 30000;

// A loopback port on which nothing listens: taken, then given back.
std::uint16_t FreePort() {
    std::uint16_t port = 0;
    {
        // The inner block ends the peer's life before the number is returned, so the caller gets a
        // port whose listener is already gone.
        LoopbackPeer peer([](TcpConnection&) {}, 0);
        port = peer.Port();
    }
    return port;
}

TEST(TcpConnectionTest, ConnectsToADottedAddressOnly) {
    const struct {
        const char* address;
        // "localhost" has to fail although it names the same machine: only four dotted numbers
        // count as an address, so a name, an empty string and five numbers are all refused.
        bool connects;
    } cases[] = {{"127.0.0.1", true}, {"localhost", false}, {"", false}, {"127.0.0.1.5", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Nobody sends the byte the peer waits for, which keeps the peer from hanging up while the
        // client's state is being checked.
        LoopbackPeer peer([](TcpConnection& connection) {
            char byte = 0;
            connection.Receive(&byte, 1);
        });
        TcpConnection connection(LongTimeout);
        const auto start = Clock::now();
        EXPECT_EQ(connection.Connect(c.address, peer.Port()), c.connects);
        EXPECT_EQ(connection.IsOpen(), c.connects);
        EXPECT_EQ(connection.IsConnected(), c.connects);
        // A third of 30000 ms is 10 s: ample for a slow machine, yet clearly short of a full
        // time-out, so a refused address that waited would be noticed.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(LongTimeout / 3)) << "nothing waits the time-out";
        if (!c.connects) {
            // The peer accepts nobody; let it go.
            TcpConnection release(LongTimeout);
            release.Connect("127.0.0.1", peer.Port());
        }
    }
}

TEST(TcpConnectionTest, RefusedConnectionFailsAndStaysClosed) {
    TcpConnection connection(ShortTimeout);
    EXPECT_FALSE(connection.Connect("127.0.0.1", FreePort()));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_FALSE(connection.IsConnected());
    // Close answers false when there is nothing to close, and a refused connect leaves nothing.
    EXPECT_FALSE(connection.Close());
}

TEST(TcpConnectionTest, ConnectClosesTheOpenConnectionFirstAlsoWhenTheNewOneFails) {
    std::promise<std::size_t> seenByPeer;
    LoopbackPeer peer([&](TcpConnection& connection) {
        char byte = 0;
        // Receive gives 0 when the other end closes, so the promise carries 0 if the first
        // connection was really dropped.
        seenByPeer.set_value(connection.Receive(&byte, 1));
    });
    TcpConnection connection(LongTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    // The new address is unusable, but the old connection is given up all the same: after a failed
    // Connect the object is closed and does not fall back to its former peer.
    EXPECT_FALSE(connection.Connect("no.such.host", peer.Port()));
    EXPECT_FALSE(connection.IsOpen());
    // The peer sees the old connection end rather than waiting out its time-out.
    auto result = seenByPeer.get_future();
    // The bounded wait comes before get(), which would block for good if the peer never reported.
    // It does not matter whether the peer sets the value before or after the future is taken,
    // since the promise keeps it.
    ASSERT_EQ(result.wait_for(std::chrono::milliseconds(LongTimeout)), std::future_status::ready);
    EXPECT_EQ(result.get(), 0u);
}

TEST(TcpConnectionTest, SilentPeerTimesOutWithoutClosing) {
    std::promise<void> done;
    // The peer holds the connection without sending until the promise is set. The promise is
    // declared before the peer because the callback uses it by reference and must not outlive it.
    LoopbackPeer peer([&](TcpConnection&) { done.get_future().wait(); });
    TcpConnection connection(ShortTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    char buffer[4] = {};
    const auto start = Clock::now();
    EXPECT_EQ(connection.Receive(buffer, sizeof buffer), 0u);
    // A small allowance for timers that fire a little early: 300 - 20 = 280 ms already counts as
    // having waited.
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ShortTimeout - 20));
    // Receive returns 0 both for a time-out and for a peer that hung up. IsOpen tells the two
    // apart: after a time-out the connection can still be used.
    EXPECT_TRUE(connection.IsOpen());
    done.set_value();
}

TEST(TcpConnectionTest, PeerClosingDuringAReplyFailsTheCommandAndClosesTheConnection) {
    LoopbackPeer peer([](TcpConnection& connection) {
        std::uint8_t request[9] = {};
        // The request is taken off the socket first, because closing a socket with unread data can
        // reset the connection and lose the bytes sent last.
        connection.Receive(request, sizeof request);
        // After these seven bytes the callback returns, so the client is left in the middle of a
        // reply whose rest never comes.
        const std::uint8_t halfReply[] = {0x07, 0x00, 0x03, 0x00, 0x00, 0x00, 0x01};
        connection.Send(halfReply, sizeof halfReply);
    });
    TcpConnection connection(LongTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    TcpConnectionStream stream(connection);
    RemoteDebuggerProtocolClient client(stream);
    try {
        client.GetProgramCount(1);
        FAIL() << "no error";
    } catch (const RemoteDebuggerProtocolClient::Error& error) {
        // The exchange broke off before the peer could report any error of its own, so the number
        // stays 0.
        EXPECT_EQ(error.ErrorNumber(), 0);
    }
    // Nothing here calls Close: the failed read has ended the connection by itself.
    EXPECT_FALSE(connection.IsOpen());
    // A send on the dropped connection neither succeeds nor kills the process.
    const std::uint8_t byte = 0;
    EXPECT_EQ(connection.Send(&byte, 1), 0u);
}

TEST(TcpConnectionTest, SendToAPeerThatHasGoneClosesTheConnection) {
    LoopbackPeer peer([](TcpConnection&) {});
    TcpConnection connection(ShortTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    // Gives the peer's callback time to return, so that the sends below meet an end that has gone.
    std::this_thread::sleep_for(50ms);
    // 1 << 20 is 1 MiB, so the loop offers at most 20 MiB. One send would not do, because a send
    // can succeed by merely filling the system's buffer.
    const std::vector<std::uint8_t> block(1 << 20);
    // The first sends may still be taken by the system; the connection ends within a few.
    for (int i = 0; i < 20 && connection.IsOpen(); ++i) {
        connection.Send(block.data(), block.size());
    }
    EXPECT_FALSE(connection.IsOpen());
}

TEST(TcpConnectionStreamTest, ZeroBytesTouchNothing) {
    std::promise<void> done;
    LoopbackPeer peer([&](TcpConnection&) { done.get_future().wait(); });
    TcpConnection connection(LongTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    TcpConnectionStream stream(connection);
    char byte = 0;
    const auto start = Clock::now();
    // The peer stays silent, so a read that really waited for data would take the whole 30 s.
    // Asking for zero bytes has to return at once and must not be taken for the end of the
    // connection.
    EXPECT_EQ(stream.Read(&byte, 0), 0u);
    EXPECT_EQ(stream.Write(&byte, 0), 0u);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(LongTimeout / 3)) << "nothing waits the time-out";
    EXPECT_TRUE(connection.IsOpen());
    done.set_value();
}

TEST(TcpConnectionTest, CommandsOverLoopback) {
    LoopbackPeer peer(EchoRequests);
    TcpConnection connection(LongTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    TcpConnectionStream stream(connection);
    RemoteDebuggerProtocolClient client(stream);
    client.KeepAlive();
    EXPECT_EQ(client.KeepAliveStatus(), 0);
    client.SetDebugMode(2);
    client.InitRte(1, 3);
    // The file name here and the variable name below hold Cyrillic letters, so the commands are
    // also tried with text beyond ASCII.
    client.DeleteFile(6, "События.dic");
    const std::vector<std::uint8_t> value = {0x00, 0x00, 0x20, 0x41};
    client.WriteGlobalVariable(1, "Скорость", value);
    connection.Close();
    // With the connection closed the stream moves no bytes, and the client has to report that as
    // an Error instead of returning normally.
    EXPECT_THROW(client.KeepAlive(), RemoteDebuggerProtocolClient::Error);
}

// Two threads, each with its own client over the one connection and the one lock: every reply reaches the
// thread that asked, since whole requests and replies never interleave.
TEST(ThreadSafeRemoteDebuggerProtocolClientTest, TwoThreadsExchangeWholeFrames) {
    LoopbackPeer peer(EchoRequests);
    TcpConnection connection(LongTimeout);
    ASSERT_TRUE(connection.Connect("127.0.0.1", peer.Port()));
    TcpConnectionStream stream(connection);
    std::recursive_mutex lock;
    // Both threads count here, hence the atomic.
    std::atomic<int> failures = 0;
    auto run = [&](std::uint8_t mode) {
        ThreadSafeRemoteDebuggerProtocolClient client(stream, lock);
        for (int i = 0; i < 300; ++i) {
            // The exception is caught inside the thread, since one that left the thread function
            // would end the whole process through std::terminate.
            try {
                // The cast wraps after 255: i = 256 is sent as 0 and the last one, i = 299, as 43.
                client.InitRte(mode, static_cast<std::uint8_t>(i));
                client.KeepAlive();
            } catch (const RemoteDebuggerProtocolClient::Error&) {
                ++failures;
            }
        }
    };
    std::thread first(run, 1);
    std::thread second(run, 2);
    // Both threads use the locals above by reference, so they must be joined before the count is
    // read and before the test returns.
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    // The lock is recursive: its holder may send commands itself.
    std::scoped_lock held(lock);
    // With a plain mutex this call would lock up, as this thread already holds it.
    ThreadSafeRemoteDebuggerProtocolClient(stream, lock).KeepAlive();
}

TEST(FileInputStreamTest, ReadsAFileAndNothingWithoutOne) {
    const testing_peers::TemporaryFolder folder;
    const auto path = folder / "file";
    { std::ofstream(path, std::ios::binary) << std::string("ab\0c", 4); }
    FileInputStream file(path.string());
    ASSERT_TRUE(file.IsOpen());
    char buffer[8] = {};
    // Eight bytes are asked for and four exist: a short read is normal at the end of a file, and
    // the next read gives 0.
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 4u);
    // The lengths are spelled out because the third byte is a NUL, at which a plain C string would
    // stop after "ab".
    EXPECT_EQ(std::string(buffer, 4), std::string("ab\0c", 4));
    EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
    // The stream is for input only, so a write takes nothing.
    EXPECT_EQ(file.Write(buffer, 1), 0u);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Close());
    std::filesystem::remove(path);

    // The path was valid a moment ago, so only the removed file accounts for the failure.
    FileInputStream missing(path.string());
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.Read(buffer, sizeof buffer), 0u);
    FileInputStream none;
    EXPECT_FALSE(none.IsOpen());
    EXPECT_FALSE(none.Close());
}

TEST(FileInputStreamTest, OpensNothingButARegularFileAndWaitsOnNone) {
    // Opening some files blocks, as a FIFO does until a writer appears, and would stall the whole
    // run; so the guard is set up ahead of every open.
    const testing_peers::HangGuard guard;
    const testing_peers::TemporaryFolder folder;
    for (const testing_peers::NonRegularFile& other : testing_peers::MakeNonRegularFiles(folder, "file", ".out")) {
        FileInputStream file(other.path);
        EXPECT_FALSE(file.IsOpen()) << other.kind;
        // IsOpen alone does not say why an open failed. IsNotRegular gives the reason: something
        // is there, but it is no regular file.
        EXPECT_TRUE(file.IsNotRegular()) << other.kind;
    }
    // A link is judged by what it points to, so one that leads to a regular file opens like the
    // file itself.
    FileInputStream link(testing_peers::MakeLinkToRegularFile(folder, "link.out", "abc"));
    ASSERT_TRUE(link.IsOpen());
    EXPECT_FALSE(link.IsNotRegular());
    char buffer[8] = {};
    EXPECT_EQ(link.Read(buffer, sizeof buffer), 3u);
    // Getting three bytes of the eight asked for is the end of the file, not a failure.
    EXPECT_FALSE(link.HasFailed());
}

} // namespace
