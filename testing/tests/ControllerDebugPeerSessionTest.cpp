// A debugger's session with the controller peer through the debugger's own protocol client over TCP: upload,
// registration, execution, breakpoints and variables, refusals as error numbers, spoiled answers that the
// client must reject while staying in step, and a controller that goes away.

#include "common/InstructionSet.h"
#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"
#include "netprobe/protocol/TcpConnection.h"
#include "netprobe/protocol/TcpConnectionStream.h"
#include "platform/com/VarType.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "testing/ControllerDebugPeer.h"
#include "testing/ControllerRuntimeFiles.h"

#include <gtest/gtest.h>

namespace {

using netprotocol::RemoteDebuggerProtocolClient;
using Kind = testing_peers::ControllerDebugPeer::FaultKind;
namespace commands = netprotocol::commands;
namespace errors = netprotocol::errors;
using Bytes = std::vector<std::uint8_t>;

// Every upload carries this time, so GetFileInfo must give back exactly these fields.
const netprotocol::FileTime Time{2026, 12, 13, 23, 5, 9};

// 0 counter = counter + 1; 1 end; the global Total (Цел32).
Bytes CounterProgram() {
    interpretertest::TestProgram program(3);
    // Locals are laid out in the order they are added, two bytes a word: the counter lies at byte
    // address 0, where the tests read it, and the constant one at address 2.
    const std::uint32_t counter = program.AddWord(0);
    const std::uint32_t one = program.AddWord(1);
    program.AddGlobal("Total", VT_I4);
    program.Emit(tic::ADD_I16, {interpretertest::Op::Local(counter), interpretertest::Op::Local(counter),
                                interpretertest::Op::Local(one)});
    program.Emit(tic::END);
    return program.Bytes();
}

// The number of the error a call throws; -1 when it throws none.
template <class Call> int ErrorOf(Call call) {
    // Three outcomes stay apart: a refusal gives the controller's own number, a failure without
    // one (a rejected answer, a lost connection) gives 0, and a call that succeeds gives -1.
    // Exceptions of other types pass through and fail the test.
    try {
        call();
    } catch (const RemoteDebuggerProtocolClient::Error& error) {
        return error.ErrorNumber();
    }
    return -1;
}

class PeerSessionTest : public ::testing::Test {
protected:
    // The port is known only once the peer has started, so the connection is made in the body, not
    // in the initializer list. EXPECT is used because a fatal ASSERT cannot return from a
    // constructor.
    PeerSessionTest() : peer_(Options()), connection_(300), stream_(connection_), client_(stream_) {
        peer_.Start();
        EXPECT_TRUE(connection_.Connect("127.0.0.1", peer_.Port()));
    }

    static testing_peers::ControllerDebugPeer::Options Options() {
        testing_peers::ControllerDebugPeer::Options options;
        options.frameTimeout = 200;
        return options;
    }

    // Two programs, the second named in Cyrillic, registered in environment 1.
    void Install() {
        // The code files go up before the reload, which loads what the list names. The list gives
        // names without ".out", and its text is converted to OEM here because the client passes
        // file contents through as bytes.
        const Bytes program = CounterProgram();
        client_.WriteFile(3, "main.out", Time, program);
        client_.WriteFile(3, "счёт.out", Time, program);
        const std::string list = "main\n" + win::Utf8ToOem("счёт") + "\n";
        client_.WriteFile(3, "programs.lst", Time, Bytes(list.begin(), list.end()));
        client_.ReloadPrograms(1);
    }

    // The order of these members matters: the client works over the stream and the stream over the
    // connection, so each is built after what it uses and destroyed before it.
    testing_peers::ControllerDebugPeer peer_;
    netprotocol::TcpConnection connection_;
    netprotocol::TcpConnectionStream stream_;
    RemoteDebuggerProtocolClient client_;
};

TEST_F(PeerSessionTest, UploadRegisterExecuteBreakAndReadVariables) {
    Install();
    EXPECT_EQ(client_.ListDirectory(3), (std::vector<std::string>{"main.out", "programs.lst", "счёт.out"}));
    const netprotocol::RemoteFileInfo info = client_.GetFileInfo(3, "счёт.out");
    EXPECT_EQ(info.time, Time);
    EXPECT_EQ(info.size, CounterProgram().size());
    EXPECT_EQ(info.crc, testing_peers::ControllerRuntimeFiles::Crc(CounterProgram()));
    ASSERT_EQ(client_.GetProgramCount(1), 2);
    EXPECT_EQ(client_.GetProgramInfo(1, 1).filename, "счёт.out");
    EXPECT_EQ(client_.GetProgramInfo(1, 1).crc, info.crc);

    // A count of 0 executes nothing and reports the start of the cycle.
    const netprotocol::StopPosition start = client_.ExecuteInstructions(0, 0);
    EXPECT_EQ(std::make_tuple(start.progNum, start.instrNum, start.breakpoint), std::make_tuple(0, 0u, 0));
    // Instruction 1 of program 1 is its END, so the run completes program 0 and the addition of
    // program 1 before it stops. Both counters are then 1, read as the bytes 1, 0.
    client_.InsertBreakPoint(1, 1);
    const netprotocol::StopPosition stop = client_.RunProgramCycle(0);
    EXPECT_EQ(std::make_tuple(stop.progNum, stop.instrNum, stop.breakpoint), std::make_tuple(1, 1u, 1));
    EXPECT_EQ(client_.GetCurrentProgram(), 1);
    EXPECT_EQ(client_.GetCurrentInstruction(1), 1u);
    EXPECT_EQ(client_.ReadLocalVariable(0, 2, 0), (Bytes{1, 0}));
    client_.WriteLocalVariable(1, 2, 0, Bytes{7, 0});
    EXPECT_EQ(client_.ReadLocalVariable(1, 2, 0), (Bytes{7, 0}));
    client_.WriteGlobalVariable(6, "Total", Bytes{1, 2, 3, 4});
    // Written as "Total" and read as "total": global names are found whatever their case.
    EXPECT_EQ(client_.ReadGlobalVariable(6, "total"), (Bytes{1, 2, 3, 4}));
    client_.RemoveAllBreakPoints(1);
    // Only the END of program 1 is left of the cycle, after which the position wraps to program 0,
    // instruction 0.
    const netprotocol::StopPosition end = client_.RunProgramCycle(0);
    EXPECT_EQ(std::make_tuple(end.progNum, end.instrNum, end.breakpoint), std::make_tuple(0, 0u, 0));

    // The program has instructions 0 and 1, so 2 is the first number that takes no breakpoint.
    EXPECT_EQ(ErrorOf([&] { client_.InsertBreakPoint(0, 2); }), errors::BadInstructionNumber);
    EXPECT_EQ(ErrorOf([&] { client_.ReadLocalVariable(0, 4, 0); }), errors::BadDataType);
    EXPECT_EQ(ErrorOf([&] { client_.GetFileInfo(3, "нет.out"); }), errors::NoFile);
    peer_.Runtime().PostJournalMessage("Готово");
    EXPECT_EQ(client_.GetRollingMessages(0xFFFFFFFF), std::vector<std::string>{"Готово"});
    client_.AcknowledgeRollingMessages();
    EXPECT_TRUE(client_.GetRollingMessages(0xFFFFFFFF).empty());
}

TEST_F(PeerSessionTest, SpoiledAnswersFailTheCommandAndTheNextOneGoesThrough) {
    Install();
    // Each case pairs a fault for one answer with the number the call must throw. Only the error
    // reply carries a number; the other spoiled answers are rejected by the client itself and give
    // 0.
    const std::vector<std::pair<testing_peers::ControllerDebugPeer::Fault, int>> cases = {
        {{Kind::ErrorReply, errors::NoRemoteDebugAccess, 1}, errors::NoRemoteDebugAccess},
        {{Kind::WrongEcho, 0, 1}, 0},
        {{Kind::WrongCrc, 0, 1}, 0},
        {{Kind::Silent, 0, 1}, 0},
    };
    for (const auto& [fault, error] : cases) {
        peer_.SetFault(commands::GetProgramCount, fault);
        EXPECT_EQ(ErrorOf([&] { client_.GetProgramCount(1); }), error) << static_cast<int>(fault.kind);
        // The right count on the very next call shows that nothing of the spoiled exchange was
        // left to be taken for this answer.
        EXPECT_EQ(client_.GetProgramCount(1), 2) << static_cast<int>(fault.kind);
    }
    peer_.SetFault(commands::KeepAlive, {Kind::ErrorReply, errors::NoRemoteDebugAccess, 1});
    // KeepAliveStatus returns the refusal as a value where the other calls throw it.
    EXPECT_EQ(client_.KeepAliveStatus(), errors::NoRemoteDebugAccess);
    EXPECT_EQ(client_.KeepAliveStatus(), 0);
}

TEST_F(PeerSessionTest, AControllerThatGoesAwayFailsTheCommandAndTakesTheNextConnection) {
    Install();
    peer_.SetFault(commands::RunProgramCycle, {Kind::Drop, 0, 1});
    EXPECT_EQ(ErrorOf([&] { client_.RunProgramCycle(0); }), 0);
    // The client does not reconnect by itself: after the drop each call fails until Connect is
    // called again. The same connection object is reused, so the stream and the client over it
    // need no rebuilding.
    EXPECT_EQ(ErrorOf([&] { client_.KeepAlive(); }), 0);
    ASSERT_TRUE(connection_.Connect("127.0.0.1", peer_.Port()));
    // The controller kept its programs and position over the connection.
    EXPECT_EQ(client_.GetProgramCount(1), 2);
    client_.KeepAlive();
    peer_.Stop();
    // Stop ends the connection in use as well as the listening, so both the next command and a new
    // connection fail.
    EXPECT_EQ(ErrorOf([&] { client_.KeepAlive(); }), 0);
    EXPECT_FALSE(connection_.Connect("127.0.0.1", peer_.Port()));
}

} // namespace
