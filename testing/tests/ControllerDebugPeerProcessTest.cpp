// The program velmor_controller_peer: its command line, and a controller that dies in the middle of a session
// and comes back on the same port.

#include "platform/win/CodePage.h"
#include "testing/ControllerPeerProcess.h"
#include "testing/RunCommand.h"
#include "testing/tests/ControllerPeerClient.h"

#include <gtest/gtest.h>
#include <memory>

namespace peertest {
namespace {

namespace commands = netprotocol::commands;
namespace errors = netprotocol::errors;
using U8 = std::uint8_t;
using U16 = std::uint16_t;
using U32 = std::uint32_t;

std::vector<U8> Bytes8(const std::string& text) {
    return std::vector<U8>(text.begin(), text.end());
}

TEST(ControllerPeerProcessTest, AControllerKilledMidSessionEndsTheConnectionAndComesBackEmpty) {
    // Port 0 lets the system pick a free port. Port() is read while the process lives, since its
    // replacement must be given the same number.
    auto peer = std::make_unique<testing_peers::ControllerPeerProcess>(std::vector<std::string>{"--port", "0"});
    const std::uint16_t port = peer->Port();
    PeerClient client(port);
    ASSERT_EQ(client.ErrorOf(Request(commands::WriteFile, U8{3}, std::string("programs.lst"), U16{2026}, U8{1}, U8{2},
                                     U8{3}, U8{4}, U8{5}, Bytes8(""))),
              0);
    ASSERT_EQ(client.ErrorOf(Request(commands::ReloadPrograms, U8{1})), 0);
    // The kill must come before the replacement below: make_unique starts the new process before
    // the assignment destroys the old object, so both would otherwise want the port at the same
    // time.
    peer->Kill();
    EXPECT_EQ(client.Call(Request(commands::KeepAlive)), nullptr);
    EXPECT_TRUE(client.IsClosed());
    // A new controller on the same port knows nothing of the old session.
    peer = std::make_unique<testing_peers::ControllerPeerProcess>(
        std::vector<std::string>{"--port", std::to_string(port)});
    PeerClient again(port);
    EXPECT_EQ(again.ErrorOf(Request(commands::KeepAlive)), 0);
    // The old controller had accepted a programs.lst in directory 3, so an empty listing proves
    // that the files did not outlive the process.
    EXPECT_TRUE(List(*again.Call(Request(commands::ListDirectory, U8{3})), 1).empty());
    // SIGTERM must lead to an orderly exit with status 0; a process ended by the signal itself
    // would fail WIFEXITED.
    peer->Kill(SIGTERM);
    EXPECT_TRUE(WIFEXITED(peer->Status()));
    EXPECT_EQ(WEXITSTATUS(peer->Status()), 0);
}

TEST(ControllerPeerProcessTest, TheCommandLineSpoilsAnswersPostsMessagesAndSwitchesDirectoriesOff) {
    // The first fault reads as command 46, error 35, one answer: the first keep-alive is refused
    // and the second goes through.
    testing_peers::ControllerPeerProcess peer({"--port", "0", "--fault", "46:error:35:1", "--fault", "3:silent",
                                               "--message", "Привет", "--no-directory", "9", "--frame-timeout", "200",
                                               "--cycle", "10"});
    PeerClient client(peer.Port());
    EXPECT_EQ(client.ErrorOf(Request(commands::KeepAlive)), errors::NoRemoteDebugAccess);
    EXPECT_EQ(client.ErrorOf(Request(commands::KeepAlive)), 0);
    EXPECT_EQ(List(*client.Call(Request(commands::GetRollingMessages, U32{0xFFFFFFFF})), 1),
              std::vector<std::string>{win::Utf8ToOem("Привет")});
    // The number must tell of the directory, not of the file: with directory 9 switched on, a file
    // never written would give NoFile.
    EXPECT_EQ(client.ErrorOf(Request(commands::GetFileInfo, U8{9}, std::string("trendcfg.xml"))), errors::BadDirectory);
    // Listing directory 3 gets no answer.
    ASSERT_TRUE(Request(commands::ListDirectory, U8{3}).Send(client.Stream()));
    EXPECT_TRUE(client.ReadRaw(1, 300).empty());
}

TEST(ControllerPeerProcessTest, BadArgumentsAndATakenPort) {
    // Status 2 answers a command line the program cannot read, status 1 one it reads but cannot
    // start with, as the taken port below shows too.
    const std::vector<std::pair<std::string, int>> cases = {
        {"--port", 2},           {"--port x", 2},     {"--fault 46", 2},
        {"--fault 46:wrong", 2}, {"--colour red", 2}, {"--address 1.2.3", 1},
    };
    for (const auto& [arguments, status] : cases) {
        EXPECT_EQ(testing_peers::RunCommand(testing_peers::ControllerPeerProcess::Program() + " " + arguments +
                                            " 2>/dev/null")
                      .first,
                  status)
            << arguments;
    }
    // This process stays alive to the end of the test, so its port is still held when the second
    // program asks for it.
    testing_peers::ControllerPeerProcess peer({"--port", "0"});
    EXPECT_EQ(testing_peers::RunCommand(testing_peers::ControllerPeerProcess::Program() + " --port " +
                                        std::to_string(peer.Port()) + " 2>/dev/null")
                  .first,
              1);
}

} // namespace
} // namespace peertest
