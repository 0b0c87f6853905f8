// The controller peer over loopback TCP: files and program registration, execution by cycle, by instruction
// and to an instruction, breakpoints, variables of every kind, the journal, debug modes, frames it must
// refuse, the answers a test spoils, and connections that end.

#include "testing/ControllerDebugPeer.h"

#include "common/DllLoad.h"
#include "common/InstructionSet.h"
#include "interfaces/VarAttrInfo.h"
#include "platform/com/VarType.h"
#include "platform/win/CodePage.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "testing/ControllerFolder.h"
#include "testing/ControllerRuntimeFiles.h"
#include "testing/TestFiles.h"
#include "testing/tests/ControllerPeerClient.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace peertest {
namespace {

namespace commands = netprotocol::commands;
namespace errors = netprotocol::errors;
using interpretertest::Op;
using interpretertest::TestProgram;
using U8 = std::uint8_t;
using U16 = std::uint16_t;
using U32 = std::uint32_t;

constexpr U8 ProgramDirectory = 3;
constexpr U8 DatabaseDirectory = 2;
constexpr U16 Year = 2026;
// The five values all differ, so a reply that swaps two fields of the time cannot pass.
constexpr U8 Month = 12, Day = 13, Hour = 23, Minute = 5, Second = 9;
// Byte addresses of the main program's locals: the counter, the constant one, the flag, two 32-bit elements.
constexpr U32 CounterAddress = 0, FlagAddress = 4, WideAddress = 6;

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Every byte becomes two digits and a space, the last one too, which is why the expected strings
// in the tests end with a space.
std::string Hex(const Bytes& bytes) {
    std::string text;
    // Room for two digits, the space and the terminating zero.
    char digits[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X ", byte);
        text += digits;
    }
    return text;
}

// The frame with its CRC appended.
Bytes WithCrc(Bytes frame) {
    // The sum covers head and body and goes out low byte first: the keep-alive frame 2E 00 00 00
    // 00 00 has the sum 0x0655 and so ends in 55 06.
    netprotocol::Crc16 crc;
    crc.Add(frame.data(), frame.size());
    frame.push_back(static_cast<std::uint8_t>(crc.Value() & 0xFF));
    frame.push_back(static_cast<std::uint8_t>(crc.Value() >> 8));
    return frame;
}

Bytes ErrorReply(std::uint16_t number) {
    // An error reply has the code FFFF, a four-byte length of 2 and the number, low byte first.
    // Number 7 gives FF FF 02 00 00 00 07 00 before the CRC.
    return WithCrc({0xFF, 0xFF, 2, 0, 0, 0, static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8)});
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    // The step of 3 skips the separator after each pair, and the bound lets the last pair stand
    // without one: "2E 00" is read at 0 and at 3, and the loop ends at 6.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 3) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// 0 counter = counter + 1; 1 wide[0] = counter; 2 flag = not flag; 3 end. Globals Total (Цел32) and Table
// (three Цел16).
Bytes MainProgram() {
    TestProgram program(3);
    // The order of these calls fixes the addresses the tests use: counter at 0, one at 2, flag at
    // 4 and the four words of wide at 6 to 13. That makes 14 bytes of local data; an insertion
    // here moves everything behind it.
    const std::uint32_t counter = program.AddWord(0);
    const std::uint32_t one = program.AddWord(1);
    const std::uint32_t flag = program.AddWord(0);
    const std::uint32_t wide = program.AddWords(4);
    program.AddGlobal("Total", VT_I4);
    program.AddGlobalArray("Table", VT_I2, 3);
    program.Emit(tic::ADD_I16, {Op::Local(counter), Op::Local(counter), Op::Local(one)});
    program.Emit(tic::CVT_I16_W32, {Op::Local(wide), Op::Local(counter)});
    program.Emit(tic::NOT_B, {Op::Local(flag), Op::Local(flag)});
    program.Emit(tic::END);
    return program.Bytes();
}

// 0 x = x + 1; 1 end.
Bytes SecondProgram() {
    // The counter of this program lies at address 0 like that of the main program, so one request
    // form reads either, with only the program number changed.
    TestProgram program(3);
    const std::uint32_t x = program.AddWord(0);
    const std::uint32_t one = program.AddWord(1);
    program.Emit(tic::ADD_I16, {Op::Local(x), Op::Local(x), Op::Local(one)});
    program.Emit(tic::END);
    return program.Bytes();
}

// 0 local = ВА1; 1 end.
Bytes DatabaseProgram() {
    TestProgram program(3);
    const std::uint32_t local = program.AddFloat(0);
    // The instruction reads a system variable, so this program loads only where a database has
    // been uploaded that holds the first analog input.
    program.Emit(tic::MOV_R32_DD, {Op::Local(local), Op::System(1, 1)});
    program.Emit(tic::END);
    return program.Bytes();
}

// Kept in the OEM code page, since these tests put names into the frames and into programs.lst as
// they travel, with no client in between to convert them.
const std::string SecondName = win::Utf8ToOem("насос");

class ControllerPeerTest : public ::testing::Test {
protected:
    // The cycle period is set before the peer starts, and the client connects after it, when there
    // is a port to connect to.
    ControllerPeerTest() : peer_(Options()) {
        peer_.Runtime().SetCyclePeriod(5);
        peer_.Start();
        client_ = std::make_unique<PeerClient>(peer_.Port());
    }

    static testing_peers::ControllerDebugPeer::Options Options() {
        testing_peers::ControllerDebugPeer::Options options;
        // Several tests lean on this limit: the cut-off frames wait it out, and the trickling
        // client keeps each byte below it while its whole frame runs far beyond it.
        options.frameTimeout = 300;
        return options;
    }

    std::unique_ptr<netprotocol::ProtocolMessage> Call(const netprotocol::ProtocolMessage& request) {
        auto reply = client_->Call(request);
        EXPECT_TRUE(reply) << "no reply to " << request.Code();
        if (!reply) {
            // The callers dereference the result, and EXPECT alone would let a null through. The
            // exception ends the test as a failure, which ASSERT cannot do in a function that
            // returns a value. A refusal, by contrast, is recorded and its reply still returned.
            throw std::runtime_error("no reply");
        }
        EXPECT_FALSE(reply->IsErrorReply()) << "command " << request.Code() << " refused with " << reply->ErrorNumber();
        return reply;
    }

    void Upload(U8 directory, const std::string& name, const Bytes& bytes) {
        Call(Request(commands::WriteFile, directory, name, Year, Month, Day, Hour, Minute, Second, bytes));
    }

    // The two programs registered in environment 1 from "programs.lst".
    void Install() {
        // The files come before the list and the list before the reload, as a listed program
        // without its code file makes the reload fail. The main program becomes number 0 and the
        // other number 1.
        Upload(ProgramDirectory, "main.out", MainProgram());
        Upload(ProgramDirectory, SecondName + ".out", SecondProgram());
        Upload(ProgramDirectory, "programs.lst", FromText("main\n" + SecondName + "\n"));
        Call(Request(commands::ReloadPrograms, U8{1}));
    }

    // The stop position and breakpoint byte of an execution reply, after its echoes.
    static std::tuple<U16, U32, U8> StopOf(const netprotocol::ProtocolMessage& reply, std::size_t echoes) {
        // The argument echoes is the number of request fields repeated before the position: 1 for
        // RunProgramCycle, 2 for ExecuteInstructions and RunToInstruction. The position then takes
        // two items, program and instruction, and the breakpoint byte a third.
        return {Number<U16>(reply, echoes), Number<U32>(reply, echoes + 1), Number<U8>(reply, echoes + 2)};
    }

    // A controller database of two analog and two discrete inputs.
    void UploadDatabase() {
        // The folder only serves to build the files. It is removed when this method returns, by
        // which time the peer holds what was uploaded.
        const testing_peers::TemporaryFolder folder;
        testing_peers::ControllerFolder database(folder.Path().string());
        database.WriteAll({{common::DbVarAnalogInput, 2}, {common::DbVarDiscreteInput, 2}});
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            Upload(DatabaseDirectory, name, database.ReadFile(name));
        }
    }
    // The database and one program reading ВА1.
    void InstallDatabase() {
        // The database has to be there before the reload: a program that reads ВА1 is refused
        // without it.
        UploadDatabase();
        Upload(ProgramDirectory, "db.out", DatabaseProgram());
        Upload(ProgramDirectory, "programs.lst", FromText("db\n"));
        Call(Request(commands::ReloadPrograms, U8{1}));
    }

    std::int16_t Counter() {
        // Items 0 to 2 of the reply echo program, type and address, so the value is item 3. It is
        // put together low byte first; at() throws when the block is shorter than the two bytes
        // expected.
        const Bytes value = Block(*Call(Request(commands::ReadLocalVariable, U16{0}, U8{2}, CounterAddress)), 3);
        EXPECT_EQ(value.size(), 2u);
        return static_cast<std::int16_t>(value.at(0) | value.at(1) << 8);
    }

    // Declared before the client, so the client's connection closes while the peer still exists.
    // The client is held by pointer because some tests replace it.
    testing_peers::ControllerDebugPeer peer_;
    std::unique_ptr<PeerClient> client_;
};

TEST_F(ControllerPeerTest, RegisteredProgramsComeFromTheProgramList) {
    // Before any list is loaded the count is a plain 0, not a refusal.
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1), 0);
    Install();
    const auto count = Call(Request(commands::GetProgramCount, U8{1}));
    EXPECT_EQ(Number<U8>(*count, 0), 1);
    EXPECT_EQ(Number<U16>(*count, 1), 2);
    const Bytes main = MainProgram();
    // The reply echoes environment and number in items 0 and 1; then come the name, the six fields
    // of the time, the size in item 9 and the check sum in item 10.
    const auto info = Call(Request(commands::GetProgramInfo, U8{1}, U16{0}));
    EXPECT_EQ(Number<U16>(*info, 1), 0);
    EXPECT_EQ(Text(*info, 2), "main.out");
    EXPECT_EQ(Number<U16>(*info, 3), Year);
    EXPECT_EQ((std::vector<U8>{Number<U8>(*info, 4), Number<U8>(*info, 5), Number<U8>(*info, 6), Number<U8>(*info, 7),
                               Number<U8>(*info, 8)}),
              (std::vector<U8>{Month, Day, Hour, Minute, Second}));
    EXPECT_EQ(Number<U32>(*info, 9), main.size());
    EXPECT_EQ(Number<U16>(*info, 10), testing_peers::ControllerRuntimeFiles::Crc(main));
    EXPECT_EQ(Text(*Call(Request(commands::GetProgramInfo, U8{1}, U16{1})), 2), SecondName + ".out");
    // Two programs have the numbers 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(client_->ErrorOf(Request(commands::GetProgramInfo, U8{1}, U16{2})), errors::NoProgram);
    EXPECT_EQ(client_->ErrorOf(Request(commands::GetProgramCount, U8{3})), errors::BadRtePart);
}

TEST_F(ControllerPeerTest, AProgramThatDoesNotLoadLeavesTheProgramsBeforeAndGoesToTheJournal) {
    Install();
    // The list starts with a program that does load. The whole reload must fail all the same, not
    // take over "main" alone.
    Upload(ProgramDirectory, "programs.lst", FromText("main\nmissing\n"));
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReloadPrograms, U8{1})), errors::ProgramLoadFailed);
    // Long enough for the 256-byte head of a code file, but filled with 0x55, so it does not begin
    // with the magic words FE FF FF FF.
    Upload(ProgramDirectory, "broken.out", Bytes(300, 0x55));
    Upload(ProgramDirectory, "programs.lst", FromText("broken\n"));
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReloadPrograms, U8{1})), errors::ProgramLoadFailed);
    // Both failed reloads left the two programs of Install registered.
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1), 2);
    const auto journal = Call(Request(commands::GetRollingMessages, U32{0xFFFFFFFF}));
    const std::vector<std::string> messages = List(*journal, 1);
    // One message for each failed reload, in the order of the failures.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(win::OemToUtf8(messages[0]).find("Ошибка при загрузке программы: no code file missing.out"),
              std::string::npos)
        << win::OemToUtf8(messages[0]);
    EXPECT_NE(win::OemToUtf8(messages[1]).find("broken"), std::string::npos) << win::OemToUtf8(messages[1]);
    Call(Request(commands::DeleteFile, ProgramDirectory, std::string("programs.lst")));
    // With the list itself gone the refusal is NoFile; ProgramLoadFailed is kept for a list that
    // was read but names something that does not load.
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReloadPrograms, U8{1})), errors::NoFile);
}

// Programs loaded before their database cannot start; the database's load restarts the run-time with them.
TEST_F(ControllerPeerTest, ADatabaseLoadRestartsTheListedProgramsAndRunsThem) {
    Upload(ProgramDirectory, "db.out", DatabaseProgram());
    Upload(ProgramDirectory, "programs.lst", FromText("db\n"));
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReloadPrograms, U8{1})), errors::ProgramLoadFailed);
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1), 0);
    // The files are uploaded between Begin and End. No ReloadPrograms follows: the end of the load
    // by itself brings in the program that was refused above.
    Call(Request(commands::BeginSystemDbLoad, U8{0}));
    UploadDatabase();
    Call(Request(commands::EndSystemDbLoad));
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1), 1);
    // State 1 is running: the restart also starts the programs, which a reload leaves stopped.
    EXPECT_EQ(Number<U8>(*Call(Request(commands::GetProgramState, U16{0})), 1), 1);
}

TEST_F(ControllerPeerTest, SingleProgramsAreAddedRemovedAndRenumbered) {
    Install();
    // Asks the peer afresh at each call, so the comparisons below see its present order and not a
    // copy kept by the test.
    const auto names = [&] {
        std::vector<std::string> list;
        const U16 count = Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1);
        for (U16 i = 0; i < count; ++i) {
            list.push_back(Text(*Call(Request(commands::GetProgramInfo, U8{1}, i)), 2));
        }
        return list;
    };
    Upload(ProgramDirectory, "third.out", SecondProgram());
    // Directory 8 belongs to the second environment. The file is put there so that the refusal
    // below is about the directory and not about a missing file.
    Upload(8, "other.out", SecondProgram());
    // An added program goes to the end as number 2. Moving it to 0 shifts the others up by one:
    // third, main, second; removing number 1 then takes out main.
    Call(Request(commands::AddProgram, U8{1}, ProgramDirectory, std::string("third.out")));
    Call(Request(commands::RenumberProgram, U8{1}, U16{2}, U16{0}));
    EXPECT_EQ(names(), (std::vector<std::string>{"third.out", "main.out", SecondName + ".out"}));
    Call(Request(commands::RemoveProgram, U8{1}, U16{1}));
    EXPECT_EQ(names(), (std::vector<std::string>{"third.out", SecondName + ".out"}));
    // The program now first has two instructions, so executing two ends at the start of program 1.
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{2})), 2),
              std::make_tuple(U16{1}, U32{0}, U8{0}));
    const std::vector<std::pair<netprotocol::ProtocolMessage, U16>> refused = [] {
        std::vector<std::pair<netprotocol::ProtocolMessage, U16>> list;
        list.emplace_back(Request(commands::AddProgram, U8{1}, U8{8}, std::string("other.out")), errors::BadDirectory);
        list.emplace_back(Request(commands::AddProgram, U8{1}, U8{3}, std::string("none.out")), errors::NoFile);
        // The file exists but is no code file, so loading fails where none.out gives NoFile.
        list.emplace_back(Request(commands::AddProgram, U8{1}, U8{3}, std::string("programs.lst")),
                          errors::ProgramLoadFailed);
        list.emplace_back(Request(commands::AddProgram, U8{4}, U8{3}, std::string("third.out")), errors::BadRtePart);
        list.emplace_back(Request(commands::RemoveProgram, U8{1}, U16{2}), errors::NoProgram);
        // Two programs are left, so 2 is out of range as a target just as it is for removal.
        list.emplace_back(Request(commands::RenumberProgram, U8{1}, U16{0}, U16{2}), errors::NoProgram);
        return list;
    }();
    for (const auto& [request, error] : refused) {
        EXPECT_EQ(client_->ErrorOf(request), error) << request.Code();
    }
    // None of the refused commands may have changed the list on its way to the error.
    EXPECT_EQ(names(), (std::vector<std::string>{"third.out", SecondName + ".out"}));
}

TEST_F(ControllerPeerTest, CyclesRunEveryProgramInLoadOrder) {
    Install();
    for (std::int16_t cycle = 1; cycle <= 3; ++cycle) {
        const auto reply = Call(Request(commands::RunProgramCycle, U16{0}));
        // A cycle that meets no breakpoint ends where it began, at program 0, instruction 0.
        EXPECT_EQ(StopOf(*reply, 1), std::make_tuple(U16{0}, U32{0}, U8{0}));
        EXPECT_EQ(Counter(), cycle);
        EXPECT_EQ(Block(*Call(Request(commands::ReadLocalVariable, U16{1}, U8{2}, U32{0})), 3),
                  (Bytes{static_cast<U8>(cycle), 0}));
    }
    // Instruction 1 widens the counter into element 0, so after three cycles the element holds 3
    // in four bytes.
    EXPECT_EQ(Block(*Call(Request(commands::ReadLocalArrayElement, U16{0}, U8{6}, WideAddress, U32{0})), 4),
              (Bytes{3, 0, 0, 0}));
}

TEST_F(ControllerPeerTest, SingleInstructionsWalkProgramAfterProgramAndWrapAtTheCycleEnd) {
    Install();
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{0})), 2),
              std::make_tuple(U16{0}, U32{0}, U8{0}));
    // The position after each single step. The main program has instructions 0 to 3 and the second
    // 0 and 1, so the fourth step enters program 1 and the sixth, its END, wraps to the start of
    // the next cycle.
    const std::vector<std::pair<U16, U32>> walk = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {0, 0}, {0, 1}};
    for (const auto& [program, instruction] : walk) {
        // The program number stays 0 even while the position is in program 1: execution goes on
        // from the current position. The number must still name an existing program, as the
        // refusal of 2 below shows.
        const auto reply = Call(Request(commands::ExecuteInstructions, U16{0}, U32{1}));
        EXPECT_EQ(Number<U32>(*reply, 1), 1u);
        EXPECT_EQ(StopOf(*reply, 2), std::make_tuple(program, instruction, U8{0}));
        EXPECT_EQ(Number<U16>(*Call(Request(commands::GetCurrentProgram)), 0), program);
        EXPECT_EQ(Number<U32>(*Call(Request(commands::GetCurrentInstruction, program)), 1), instruction);
    }
    // Several at once, then back to the start of a cycle, which executes nothing.
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{4})), 2),
              std::make_tuple(U16{1}, U32{1}, U8{0}));
    // The position was at the END of program 1; a count of 0 drops the rest of that cycle.
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{0})), 2),
              std::make_tuple(U16{0}, U32{0}, U8{0}));
    // The addition ran in the first step and again in the seventh. Going back to the start undid
    // nothing and added nothing.
    EXPECT_EQ(Counter(), 2);
    EXPECT_EQ(StopOf(*Call(Request(commands::RunToInstruction, U16{1}, U32{1})), 2),
              std::make_tuple(U16{1}, U32{1}, U8{0}));
    EXPECT_EQ(client_->ErrorOf(Request(commands::RunToInstruction, U16{1}, U32{2})), errors::BadInstructionNumber);
    EXPECT_EQ(client_->ErrorOf(Request(commands::ExecuteInstructions, U16{2}, U32{1})), errors::NoProgram);
    // The largest count is refused at once; it is not executed for as long as it would take.
    EXPECT_EQ(client_->ErrorOf(Request(commands::ExecuteInstructions, U16{0}, U32{0xFFFFFFFF})),
              errors::BadInstructionCount);
}

TEST_F(ControllerPeerTest, BreakpointsStopTheRunOnArrival) {
    Install();
    // Two breakpoints in different programs, so that one run has to stop twice: at the NOT of the
    // main program and at the END of the second.
    Call(Request(commands::InsertBreakPoint, U16{0}, U32{2}));
    Call(Request(commands::InsertBreakPoint, U16{1}, U32{1}));
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{0}, U32{2}, U8{1}));
    // Leaving a breakpoint executes its instruction; the next one stops the run again.
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{1}, U32{1}, U8{1}));
    // The step executes the END on which the run had stopped, which completes the cycle without a
    // stop.
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{1})), 2),
              std::make_tuple(U16{0}, U32{0}, U8{0}));
    // The breakpoint lies before the target, so it wins: the run ends at instruction 2 with the
    // breakpoint byte set, short of program 1.
    EXPECT_EQ(StopOf(*Call(Request(commands::RunToInstruction, U16{1}, U32{1})), 2),
              std::make_tuple(U16{0}, U32{2}, U8{1}));
    // Switched off, the breakpoint stays in the table; that is what lets EnableAllBreakPoints
    // bring it back later.
    Call(Request(commands::EnableBreakPoint, U16{0}, U32{2}, U8{0}));
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{1}, U32{1}, U8{1}));
    Call(Request(commands::EnableAllBreakPoints, U16{1}, U8{0}));
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{0}, U32{0}, U8{0}));
    // The breakpoint at instruction 2 is switched on again first, so the run that now passes it
    // proves the removal and not the earlier switching off.
    Call(Request(commands::EnableAllBreakPoints, U16{0}, U8{1}));
    Call(Request(commands::RemoveBreakPoint, U16{0}, U32{2}));
    Call(Request(commands::RemoveAllBreakPoints, U16{1}));
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{0}, U32{0}, U8{0}));
    // Only instructions that exist take a breakpoint.
    EXPECT_EQ(client_->ErrorOf(Request(commands::InsertBreakPoint, U16{0}, U32{4})), errors::BadInstructionNumber);
    EXPECT_EQ(client_->ErrorOf(Request(commands::InsertBreakPoint, U16{2}, U32{0})), errors::NoProgram);
    // Instruction 1 exists but carries no breakpoint, and the refusal is the same as for an
    // instruction that does not exist.
    EXPECT_EQ(client_->ErrorOf(Request(commands::EnableBreakPoint, U16{0}, U32{1}, U8{1})),
              errors::BadInstructionNumber);
    EXPECT_EQ(client_->ErrorOf(Request(commands::RemoveAllBreakPoints, U16{2})), errors::NoProgram);
}

TEST_F(ControllerPeerTest, ProgramVariablesAreReadAndWrittenAsRawBytes) {
    Install();
    const std::string total = "total";
    struct Case {
        netprotocol::ProtocolMessage write, read;
        std::size_t readValueItem;
        // The two differ only for the logical value: the word 00 01 is 256, with a zero low byte,
        // and must still read back as 1, so the whole word counts and not its first byte.
        Bytes written, readBack;
    };
    std::vector<Case> cases;
    cases.push_back({Request(commands::WriteLocalVariable, U16{0}, U8{2}, CounterAddress, Bytes{0x34, 0x12}),
                     Request(commands::ReadLocalVariable, U16{0}, U8{2}, CounterAddress), 3, Bytes{0x34, 0x12},
                     Bytes{0x34, 0x12}});
    // A logical value arrives as a 16-bit word and is kept as the byte 1.
    cases.push_back({Request(commands::WriteLocalVariable, U16{0}, U8{1}, FlagAddress, Bytes{0x00, 0x01}),
                     Request(commands::ReadLocalVariable, U16{0}, U8{1}, FlagAddress), 3, Bytes{0x00, 0x01},
                     Bytes{0x01}});
    // Element 1 lies at 6 + 4 = 10 and takes the bytes 10 to 13, the last of the local data.
    cases.push_back({Request(commands::WriteLocalArrayElement, U16{0}, U8{6}, WideAddress, U32{1}, Bytes{1, 2, 3, 4}),
                     Request(commands::ReadLocalArrayElement, U16{0}, U8{6}, WideAddress, U32{1}), 4, Bytes{1, 2, 3, 4},
                     Bytes{1, 2, 3, 4}});
    cases.push_back({Request(commands::WriteGlobalVariable, U8{6}, total, Bytes{9, 8, 7, 6}),
                     Request(commands::ReadGlobalVariable, U8{6}, std::string("TOTAL")), 2, Bytes{9, 8, 7, 6},
                     Bytes{9, 8, 7, 6}});
    // Index 2 is the last of the three elements; index 3 is refused in the next test.
    cases.push_back({Request(commands::WriteGlobalArrayElement, U8{2}, std::string("table"), U32{2}, Bytes{5, 0}),
                     Request(commands::ReadGlobalArrayElement, U8{2}, std::string("table"), U32{2}), 3, Bytes{5, 0},
                     Bytes{5, 0}});
    for (const Case& c : cases) {
        const auto written = Call(c.write);
        // The reply echoes every field, the value as it was sent.
        ASSERT_EQ(written->Items().size(), c.write.Items().size());
        // The value is the last field of each write request, whatever comes before it, and so the
        // last item of the reply.
        EXPECT_EQ(Block(*written, c.write.Items().size() - 1), c.written) << c.write.Code();
        const auto read = Call(c.read);
        // A reply to a read repeats the request and adds one item, the value.
        ASSERT_EQ(read->Items().size(), c.read.Items().size() + 1);
        EXPECT_EQ(Block(*read, c.readValueItem), c.readBack) << c.read.Code();
    }
}

TEST_F(ControllerPeerTest, VariableRequestsOutsideTheirTablesAreRefused) {
    Install();
    const std::vector<std::pair<netprotocol::ProtocolMessage, U16>> cases = [] {
        std::vector<std::pair<netprotocol::ProtocolMessage, U16>> list;
        // The main program's local data is 14 bytes.
        list.emplace_back(Request(commands::ReadLocalVariable, U16{0}, U8{2}, U32{13}),
                          errors::LocalVariableAddressOutOfRange);
        // From address 8 only six bytes are left, fewer than a value of type 8 takes, though the
        // address itself lies inside the data.
        list.emplace_back(Request(commands::ReadLocalVariable, U16{0}, U8{8}, U32{8}),
                          errors::LocalVariableAddressOutOfRange);
        list.emplace_back(Request(commands::ReadLocalVariable, U16{0}, U8{4}, U32{0}), errors::BadDataType);
        list.emplace_back(Request(commands::ReadLocalVariable, U16{0}, U8{9}, U32{0}), errors::BadDataType);
        list.emplace_back(Request(commands::ReadLocalVariable, U16{2}, U8{2}, U32{0}), errors::NoProgram);
        // An array that starts at 14, just behind the data, is an error of the address, not of the
        // index, even for element 0.
        list.emplace_back(Request(commands::ReadLocalArrayElement, U16{0}, U8{6}, U32{14}, U32{0}),
                          errors::LocalArrayAddressOutOfRange);
        // Element 2 would start at 6 + 2 * 4 = 14, the first byte behind the data.
        list.emplace_back(Request(commands::ReadLocalArrayElement, U16{0}, U8{6}, WideAddress, U32{2}),
                          errors::LocalArrayIndexOutOfRange);
        // In 32-bit arithmetic 6 + 4 * 0xFFFFFFFF wraps round to 2, an address inside the data.
        // The refusal holds only if the range check does not wrap.
        list.emplace_back(Request(commands::ReadLocalArrayElement, U16{0}, U8{6}, WideAddress, U32{0xFFFFFFFF}),
                          errors::LocalArrayIndexOutOfRange);
        // A 16-bit variable takes exactly two bytes; a longer block is refused and not cut.
        list.emplace_back(Request(commands::WriteLocalVariable, U16{0}, U8{2}, U32{0}, Bytes{1, 2, 3}),
                          errors::DataFormat);
        list.emplace_back(Request(commands::WriteLocalVariable, U16{0}, U8{1}, U32{0}, Bytes{}), errors::DataFormat);
        list.emplace_back(Request(commands::ReadGlobalVariable, U8{6}, std::string("nothing")),
                          errors::NoGlobalVariable);
        // The table exists but is an array, and a request for a single variable does not find it.
        list.emplace_back(Request(commands::ReadGlobalVariable, U8{2}, std::string("table")), errors::NoGlobalVariable);
        list.emplace_back(Request(commands::ReadGlobalVariable, U8{3}, std::string("total")), errors::BadDataType);
        list.emplace_back(Request(commands::ReadGlobalArrayElement, U8{2}, std::string("nothing"), U32{0}),
                          errors::NoGlobalArray);
        list.emplace_back(Request(commands::ReadGlobalArrayElement, U8{2}, std::string("table"), U32{3}),
                          errors::GlobalArrayIndexOutOfRange);
        // The kinds 5 and 12 lie on either side of the range 6 to 11 that the next test goes
        // through.
        list.emplace_back(Request(commands::ReadInternalVariable, U8{5}, U16{1}), errors::BadInternalVariableType);
        list.emplace_back(Request(commands::ReadInternalVariable, U8{12}, U16{1}), errors::BadInternalVariableType);
        // Numbers start at 1, so 0 is out of range; for kind 9 the last one is 1024.
        list.emplace_back(Request(commands::ReadInternalVariable, U8{8}, U16{0}),
                          errors::InternalVariableNumberOutOfRange);
        list.emplace_back(Request(commands::ReadInternalVariable, U8{9}, U16{1025}),
                          errors::InternalVariableNumberOutOfRange);
        list.emplace_back(Request(commands::ReadSystemVariable, U8{0}, U16{1}, U16{0xFFFF}),
                          errors::BadSystemVariableType);
        list.emplace_back(Request(commands::ReadSystemVariable, U8{6}, U16{1}, U16{0xFFFF}),
                          errors::BadSystemVariableType);
        // The kind is valid, but this test uploads no database, so there is not even a number 1.
        list.emplace_back(Request(commands::ReadSystemVariable, U8{1}, U16{1}, U16{0xFFFF}),
                          errors::SystemVariableNumberOutOfRange);
        return list;
    }();
    // All cases go over one connection: a refusal must leave the peer ready for the next request.
    for (const auto& [request, error] : cases) {
        EXPECT_EQ(client_->ErrorOf(request), error) << request.Code();
    }
}

TEST_F(ControllerPeerTest, InternalVariablesByKind) {
    Install();
    // Each row is kind, number, bytes written and bytes read. Only the logical kind 6 changes its
    // value, 2 coming back as 1. In the others the bytes stay as sent, for instance FE FF for -2
    // and 00 00 60 40 for 3.5.
    const std::vector<std::tuple<U8, U16, Bytes, Bytes>> cases = {{6, 10240, {0x02}, {0x01}},
                                                                  {7, 3, {0xFE, 0xFF}, {0xFE, 0xFF}},
                                                                  {8, 1, {0, 0, 0x60, 0x40}, {0, 0, 0x60, 0x40}},
                                                                  {9, 1024, {0, 0, 0x80, 0x3F}, {0, 0, 0x80, 0x3F}},
                                                                  {10, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
                                                                  {11, 3, {4, 3, 2, 1}, {4, 3, 2, 1}}};
    for (const auto& [kind, number, written, read] : cases) {
        Call(Request(commands::WriteInternalVariable, kind, number, written));
        EXPECT_EQ(Block(*Call(Request(commands::ReadInternalVariable, kind, number)), 2), read) << int{kind};
    }
}

TEST_F(ControllerPeerTest, SystemVariablesComeFromTheUploadedDatabase) {
    InstallDatabase();
    const Bytes value = {0, 0, 0x28, 0x41}; // 10.5
    // The attribute number 0xFFFF asks for the value of the variable itself; other numbers select
    // an attribute of its record.
    Call(Request(commands::WriteSystemVariable, U8{1}, U16{1}, U16{0xFFFF}, value));
    EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{1}, U16{1}, U16{0xFFFF})), 3), value);
    // The programs see the value written.
    Call(Request(commands::RunProgramCycle, U16{0}));
    // The program copies ВА1 into its local at address 0, so the written bytes must turn up there
    // after one cycle.
    EXPECT_EQ(Block(*Call(Request(commands::ReadLocalVariable, U16{0}, U8{3}, U32{0})), 3), value);
    // A discrete value is written as a 16-bit word and read as one byte.
    Call(Request(commands::WriteSystemVariable, U8{4}, U16{2}, U16{0xFFFF}, Bytes{0, 0}));
    EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{4}, U16{2}, U16{0xFFFF})), 3), Bytes{0});
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReadSystemVariable, U8{1}, U16{3}, U16{0xFFFF})),
              errors::SystemVariableNumberOutOfRange);
    // The database was built with analog and discrete inputs only, so kind 2 has no variable at
    // all.
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReadSystemVariable, U8{2}, U16{1}, U16{0xFFFF})),
              errors::SystemVariableNumberOutOfRange);
}

TEST_F(ControllerPeerTest, AttributesLieWhereTheAttributeTableOfVLTagMetaPlacesThem) {
    const VLTagMeta* table = nullptr;
    // Declared outside the try block so that the library stays loaded as long as its table is
    // used.
    common::DllLoad library;
    try {
        library = common::DllLoad(VLTagMetaLibrary);
        table = reinterpret_cast<GetVarAttrInfoFunction>(library.GetProc(GetControllerDbVarAttrInfoName))();
    } catch (const common::DllLoad::Error&) {
    }
    // The table stays null when the library or its function cannot be had; the test is then
    // skipped, not failed.
    if (table == nullptr) {
        GTEST_SKIP() << "VLTagMeta has no controller attribute table here";
    }
    // The first attribute of the kind that the table types so, inside the record.
    const auto find = [&](common::DbVarKind kind, VARTYPE type) -> std::int32_t {
        for (std::int32_t number = 0; number < 256; ++number) {
            const std::int32_t offset = table->GetOffset(static_cast<std::int32_t>(kind), number);
            // An offset of 0 is passed over because the first byte of a record does not hold the
            // fill value. The bound leaves room for four bytes, enough for the real as well as for
            // the logical attribute.
            if (table->GetType(static_cast<std::int32_t>(kind), number) == type && offset > 0 &&
                static_cast<std::size_t>(offset) + 4 <= common::FindDbVarKind(kind)->recordSize) {
                return number;
            }
        }
        // With no such attribute in the table, the callers leave out the checks for that type.
        return -1;
    };
    InstallDatabase();
    const std::int32_t real = find(common::DbVarAnalogInput, VT_R4);
    if (real >= 0) {
        // Record 1 holds 1 in every byte after its first.
        const auto attribute = static_cast<U16>(real);
        EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{1}, U16{1}, attribute)), 3),
                  (Bytes{1, 1, 1, 1}));
        Call(Request(commands::WriteSystemVariable, U8{1}, U16{1}, attribute, Bytes{1, 2, 3, 4}));
        EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{1}, U16{1}, attribute)), 3),
                  (Bytes{1, 2, 3, 4}));
        // A real attribute takes four bytes, so two are a format error.
        EXPECT_EQ(client_->ErrorOf(Request(commands::WriteSystemVariable, U8{1}, U16{1}, attribute, Bytes{1, 2})),
                  errors::DataFormat);
    }
    const std::int32_t logical = find(common::DbVarDiscreteInput, VT_BOOL);
    if (logical >= 0) {
        const auto attribute = static_cast<U16>(logical);
        // The attribute is one bit of a byte, and the low three bits of the shift say which one.
        const int shift = table->GetShift(common::DbVarDiscreteInput, logical) & 7;
        // Record 2 is filled with the value 2, in which only bit 1 is set: a shift of 1 reads 1,
        // any other reads 0.
        EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{4}, U16{2}, attribute)), 3),
                  Bytes{static_cast<U8>((2 >> shift) & 1)});
        // Three writes make the bit go both from 1 to 0 and from 0 to 1, whatever it held before.
        for (const U8 set : {U8{1}, U8{0}, U8{1}}) {
            Call(Request(commands::WriteSystemVariable, U8{4}, U16{2}, attribute, Bytes{set, 0}));
            EXPECT_EQ(Block(*Call(Request(commands::ReadSystemVariable, U8{4}, U16{2}, attribute)), 3), Bytes{set});
        }
    }
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReadSystemVariable, U8{1}, U16{1}, U16{0x7FFF})),
              errors::SystemVariableNumberOutOfRange);
    EXPECT_EQ(client_->ErrorOf(Request(commands::ReadSystemVariable, U8{1}, U16{9}, U16{0})),
              errors::SystemVariableNumberOutOfRange);
}

TEST_F(ControllerPeerTest, FilesAreKeptPerDirectoryWithTheirTimeSizeAndCheckSum) {
    // A file of two full blocks: written, appended, and ended by an empty block.
    Bytes contents(131072);
    for (std::size_t i = 0; i < contents.size(); ++i) {
        // The quotient keeps the pattern from repeating every 256 bytes. Byte 0 is 0 while byte
        // 65536 is 5 (65536 / 251 = 261, cut to a byte), so blocks in the wrong order would change
        // the check sum.
        contents[i] = static_cast<U8>(i * 7 + i / 251);
    }
    const Bytes first(contents.begin(), contents.begin() + 65536), second(contents.begin() + 65536, contents.end());
    const auto written = Call(Request(commands::WriteFile, U8{9}, std::string("trendcfg.xml"), Year, Month, Day, Hour,
                                      Minute, Second, first));
    // The reply counts the bytes of the block. A full block of 65536 does not fit 16 bits, hence
    // the 32-bit number.
    EXPECT_EQ(Number<U32>(*written, 8), 65536u);
    EXPECT_EQ(Number<U32>(*Call(Request(commands::AppendFile, U8{9}, std::string("trendcfg.xml"), second)), 2), 65536u);
    EXPECT_EQ(Number<U32>(*Call(Request(commands::AppendFile, U8{9}, std::string("trendcfg.xml"), Bytes{})), 2), 0u);
    Upload(9, "tamo_db.dtd", {});
    const auto info = Call(Request(commands::GetFileInfo, U8{9}, std::string("trendcfg.xml")));
    // The size is that of the whole file, both blocks together, not of the last one written.
    EXPECT_EQ(Number<U32>(*info, 8), 131072u);
    EXPECT_EQ(Number<U16>(*info, 9), testing_peers::ControllerRuntimeFiles::Crc(contents));
    // The check sum of no bytes is its start value, 0xFFFF.
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetFileInfo, U8{9}, std::string("tamo_db.dtd"))), 9), 0xFFFF);
    EXPECT_EQ(List(*Call(Request(commands::ListDirectory, U8{9})), 1),
              (std::vector<std::string>{"tamo_db.dtd", "trendcfg.xml"}));
    EXPECT_TRUE(List(*Call(Request(commands::ListDirectory, U8{6})), 1).empty());
    // Deleting the original right after the copy shows that the copy in directory 6 stands on its
    // own.
    Call(Request(commands::CopyFile, U8{9}, U8{6}, std::string("tamo_db.dtd")));
    Call(Request(commands::DeleteFile, U8{9}, std::string("tamo_db.dtd")));
    EXPECT_EQ(List(*Call(Request(commands::ListDirectory, U8{9})), 1), std::vector<std::string>{"trendcfg.xml"});
    EXPECT_EQ(List(*Call(Request(commands::ListDirectory, U8{6})), 1), std::vector<std::string>{"tamo_db.dtd"});

    const std::vector<std::pair<netprotocol::ProtocolMessage, U16>> refused = [] {
        std::vector<std::pair<netprotocol::ProtocolMessage, U16>> list;
        // Numbers that stand for no directory of the controller, while 2, 3, 6, 8 and 9 are used
        // by the tests here.
        for (const U8 directory : {U8{0}, U8{1}, U8{4}, U8{5}, U8{7}, U8{10}}) {
            list.emplace_back(Request(commands::ListDirectory, directory), errors::BadDirectory);
        }
        list.emplace_back(Request(commands::GetFileInfo, U8{2}, std::string("an_input.dat")), errors::NoFile);
        list.emplace_back(Request(commands::AppendFile, U8{2}, std::string("an_input.dat"), Bytes{1}), errors::NoFile);
        list.emplace_back(Request(commands::DeleteFile, U8{3}, std::string("main.out")), errors::NoFile);
        list.emplace_back(Request(commands::CopyFile, U8{9}, U8{12}, std::string("trendcfg.xml")),
                          errors::BadDirectory);
        // A name must be that of a file directly in the directory: the empty name, the dot names
        // and names with either kind of slash are refused.
        for (const std::string name : {"", ".", "..", "../up.out", "a/b", "a\\b"}) {
            list.emplace_back(
                Request(commands::WriteFile, U8{3}, name, Year, Month, Day, Hour, Minute, Second, Bytes{}),
                errors::FileOperationFailed);
        }
        return list;
    }();
    for (const auto& [request, error] : refused) {
        EXPECT_EQ(client_->ErrorOf(request), error) << request.Code();
    }
    // A run-time without archives has no directory 9.
    {
        // The runtime is shared with the peer's threads, so its mutex is held for the change. The
        // block releases it before the next request goes out.
        const std::lock_guard lock(peer_.Runtime().Mutex());
        peer_.Runtime().Files().SwitchOff(9);
    }
    // The file uploaded above has not been deleted; the directory is checked first.
    EXPECT_EQ(client_->ErrorOf(Request(commands::GetFileInfo, U8{9}, std::string("trendcfg.xml"))),
              errors::BadDirectory);
}

TEST_F(ControllerPeerTest, DebugModeTwoSelectsTheSecondEnvironmentAndItsDirectory) {
    Install();
    Call(Request(commands::SetDebugMode, U8{2}));
    // The first environment has two programs, yet program 0 is refused: in mode 2 execution
    // commands go to the second, which is still empty.
    EXPECT_EQ(client_->ErrorOf(Request(commands::RunProgramCycle, U16{0})), errors::NoProgram);
    Upload(8, "second.out", SecondProgram());
    Upload(8, "programs.lst", FromText("second\n"));
    Call(Request(commands::ReloadPrograms, U8{2}));
    // The count names its environment in the request, so both can be asked for whatever the mode.
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{2})), 1), 1);
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetProgramCount, U8{1})), 1), 2);
    EXPECT_EQ(StopOf(*Call(Request(commands::ExecuteInstructions, U16{0}, U32{1})), 2),
              std::make_tuple(U16{0}, U32{1}, U8{0}));
    // Program 1 exists in the first environment only.
    EXPECT_EQ(client_->ErrorOf(Request(commands::ExecuteInstructions, U16{1}, U32{1})), errors::NoProgram);
    // Back in mode 0 the first environment runs where it was.
    Call(Request(commands::SetDebugMode, U8{0}));
    EXPECT_EQ(StopOf(*Call(Request(commands::RunProgramCycle, U16{0})), 1), std::make_tuple(U16{0}, U32{0}, U8{0}));
    EXPECT_EQ(Counter(), 1);
    // A restart of the environment in mode 2 goes back to the start of the cycle, in mode 1 it loads anew.
    Call(Request(commands::ExecuteInstructions, U16{0}, U32{2}));
    Call(Request(commands::InitRte, U8{1}, U8{2}));
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetCurrentProgram)), 0), 0);
    EXPECT_EQ(Number<U32>(*Call(Request(commands::GetCurrentInstruction, U16{0})), 1), 0u);
    // The two instructions executed before the restart had raised the counter from 1 to 2. Mode 2
    // moves the position and leaves the variables alone.
    EXPECT_EQ(Counter(), 2);
    Call(Request(commands::InitRte, U8{1}, U8{1}));
    // Loaded anew, the program has its initial values again, so the counter is back at 0.
    EXPECT_EQ(Counter(), 0);
    const std::vector<std::pair<netprotocol::ProtocolMessage, U16>> refused = [] {
        std::vector<std::pair<netprotocol::ProtocolMessage, U16>> list;
        list.emplace_back(Request(commands::SetDebugMode, U8{5}), errors::BadDebugMode);
        list.emplace_back(Request(commands::InitRte, U8{1}, U8{3}), errors::BadRestartMode);
        list.emplace_back(Request(commands::InitRte, U8{0}, U8{0}), errors::BadRtePart);
        list.emplace_back(Request(commands::ReloadPrograms, U8{3}), errors::BadRtePart);
        // An end without a begin before it is refused.
        list.emplace_back(Request(commands::EndSystemDbLoad), errors::ProcessInteractionFailed);
        return list;
    }();
    for (const auto& [request, error] : refused) {
        EXPECT_EQ(client_->ErrorOf(request), error) << request.Code();
    }
    Call(Request(commands::BeginSystemDbLoad, U8{0}));
    // The mutex is taken for one look at a time, so it is free again when the next request is
    // sent.
    const auto loading = [&] {
        const std::lock_guard lock(peer_.Runtime().Mutex());
        return peer_.Runtime().IsLoadingSystemDb();
    };
    EXPECT_TRUE(loading());
    Call(Request(commands::EndSystemDbLoad));
    EXPECT_FALSE(loading());
    EXPECT_EQ(Number<U8>(*Call(Request(commands::SetRollingOutput, U8{1})), 0), 1);
}

// The end of a session goes back to mode 0, whose environment has two programs, and leaves them stopped or runs
// them again.
TEST_F(ControllerPeerTest, TheEndOfASessionLeavesTheProgramsStoppedOrRunsThemAgain) {
    Install();
    for (const U8 end : {U8{3}, U8{4}}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Mode 2 is entered first so that the return to mode 0 can be seen.
        Call(Request(commands::SetDebugMode, U8{2}));
        Call(Request(commands::SetDebugMode, end));
        // Program 1 exists in the first environment only, so an answer here already shows that the
        // peer has left mode 2. End mode 3 gives state 0, stopped, and 4 gives state 1, running.
        EXPECT_EQ(Number<U8>(*Call(Request(commands::GetProgramState, U16{1})), 1), end == 4 ? 1 : 0);
        const std::lock_guard lock(peer_.Runtime().Mutex());
        EXPECT_EQ(peer_.Runtime().DebugMode(), 0);
    }
}

TEST_F(ControllerPeerTest, TheRunInRealTimeCyclesUntilStoppedOrABreakpoint) {
    Install();
    EXPECT_EQ(Number<U8>(*Call(Request(commands::GetProgramState, U16{0})), 1), 0);
    Call(Request(commands::StartProgram, U16{0}));
    EXPECT_EQ(Number<U8>(*Call(Request(commands::GetProgramState, U16{0})), 1), 1);
    // One deadline serves both waiting loops. When it passes, the loops end and the checks behind
    // them fail, so a peer that does not run cannot hang the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Counter() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Call(Request(commands::StopProgram, U16{0}));
    EXPECT_EQ(Number<U8>(*Call(Request(commands::GetProgramState, U16{0})), 1), 0);
    // Read after the stop, so the number is final; the cycle count of the runtime is held against
    // it below.
    const std::int16_t stopped = Counter();
    EXPECT_GE(stopped, 3);
    {
        const std::lock_guard lock(peer_.Runtime().Mutex());
        // A stop in the middle of a cycle has counted once more than the cycles completed.
        const std::uint64_t cycles = peer_.Runtime().Loaded().Cycles();
        EXPECT_TRUE(cycles == static_cast<std::uint64_t>(stopped) || cycles + 1 == static_cast<std::uint64_t>(stopped))
            << cycles;
    }
    // Time enough for further cycles if the programs were still running, which would show in the
    // counter.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(Counter(), stopped);

    Call(Request(commands::InsertBreakPoint, U16{1}, U32{1}));
    Call(Request(commands::StartProgram, U16{0}));
    // Nobody sends a stop here: the state turns to 0 by itself once the breakpoint is reached.
    while (Number<U8>(*Call(Request(commands::GetProgramState, U16{0})), 1) != 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Number<U16>(*Call(Request(commands::GetCurrentProgram)), 0), 1);
    EXPECT_EQ(Number<U32>(*Call(Request(commands::GetCurrentInstruction, U16{1})), 1), 1u);
    EXPECT_EQ(client_->ErrorOf(Request(commands::StartProgram, U16{2})), errors::NoProgram);
}

TEST_F(ControllerPeerTest, TheJournalHandsOutMessagesUntilAcknowledged) {
    EXPECT_EQ(List(*Call(Request(commands::GetRollingMessages, U32{0xFFFFFFFF})), 1), std::vector<std::string>{});
    // An empty journal is an empty list for GetRollingMessages, but an error for the command that
    // asks for a single message.
    EXPECT_EQ(client_->ErrorOf(Request(commands::GetRollingMessage)), errors::NoRollingMessages);
    peer_.Runtime().PostJournalMessage("Авария насоса");
    peer_.Runtime().PostJournalMessage("Насос включён");
    const auto messages = Call(Request(commands::GetRollingMessages, U32{0xFFFFFFFF}));
    EXPECT_EQ(Number<U32>(*messages, 0), 0xFFFFFFFFu);
    EXPECT_EQ(List(*messages, 1),
              (std::vector<std::string>{win::Utf8ToOem("Авария насоса"), win::Utf8ToOem("Насос включён")}));
    // A message that comes after the list was taken stays for the next one.
    peer_.Runtime().PostJournalMessage("Третье");
    // Acknowledging removes the messages handed out by the last list, not whatever the journal
    // holds by now.
    Call(Request(commands::AcknowledgeRollingMessages));
    EXPECT_EQ(List(*Call(Request(commands::GetRollingMessages, U32{0xFFFFFFFF})), 1),
              std::vector<std::string>{win::Utf8ToOem("Третье")});
    EXPECT_EQ(Number<U32>(*Call(Request(commands::GetRollingCount)), 0), 1u);
    const auto first = Call(Request(commands::GetRollingMessage));
    EXPECT_EQ(Text(*first, 1), win::Utf8ToOem("Третье"));
    // Reading a single message does not take it out; it is deleted by the number that came with it
    // in item 0. The second deletion finds nothing under that number.
    Call(Request(commands::DeleteRollingMessage, Number<U32>(*first, 0)));
    EXPECT_EQ(client_->ErrorOf(Request(commands::DeleteRollingMessage, Number<U32>(*first, 0))),
              errors::NoRollingMessages);
    // The message handed out last has been deleted in the meantime, and the acknowledgement is
    // still accepted.
    Call(Request(commands::AcknowledgeRollingMessages));
    EXPECT_EQ(Number<U32>(*Call(Request(commands::GetRollingCount)), 0), 0u);
}

// Frames as the protocol writes them: a keep-alive both ways, the program count of three programs, and the
// error reply of a refused command.
TEST_F(ControllerPeerTest, FramesByteForByte) {
    // A frame is a two-byte code, a four-byte length, the body and a two-byte CRC, each low byte
    // first. Code 0x2E is 46, and without a body the frame has 6 + 2 = 8 bytes.
    client_->SendRaw(FromHex("2E 00 00 00 00 00 55 06 "));
    EXPECT_EQ(Hex(client_->ReadRaw(8)), "2E 00 00 00 00 00 55 06 ");
    Install();
    // The same program may stand in the list twice and is counted twice, which makes three.
    Upload(ProgramDirectory, "programs.lst", FromText("main\n" + SecondName + "\nmain\n"));
    Call(Request(commands::ReloadPrograms, U8{1}));
    client_->SendRaw(FromHex("07 00 01 00 00 00 01 C0 91 "));
    // The body is the echoed environment 01 and the count 03 00, so the length is 3 and the frame
    // 6 + 3 + 2 = 11 bytes.
    EXPECT_EQ(Hex(client_->ReadRaw(11)), "07 00 03 00 00 00 01 03 00 F0 4E ");
    client_->SendRaw(WithCrc(FromHex("07 00 01 00 00 00 07 ")));
    // The 07 in the reply is the number of the error, not the refused environment, which happens
    // to be 7 as well.
    EXPECT_EQ(Hex(client_->ReadRaw(10)), "FF FF 02 00 00 00 07 00 D2 03 ");
}

TEST_F(ControllerPeerTest, BrokenFramesAreAnsweredWithTheirErrorNumbers) {
    // The third case sends the code of an error reply as a request; it is unknown like any other
    // number without a command.
    const std::vector<std::pair<std::string, U16>> cases = {
        {"31 00 02 00 00 00 AA BB ", errors::UnknownCommand}, // code 49, with its CRC
        {"00 00 00 00 00 00 ", errors::UnknownCommand},
        {"FF FF 02 00 00 00 01 00 ", errors::UnknownCommand},
        {"07 00 02 00 00 00 01 00 ", errors::DataFormat}, // a length one more than the item
    };
    for (const auto& [frame, error] : cases) {
        client_->SendRaw(WithCrc(FromHex(frame)));
        EXPECT_EQ(Hex(client_->ReadRaw(10)), Hex(ErrorReply(error))) << frame;
    }
    Bytes badCrc = WithCrc(FromHex("07 00 01 00 00 00 01 "));
    // One flipped bit in the CRC leaves code, length and body correct, so only the check of the
    // sum can refuse the frame.
    badCrc.back() ^= 0x40;
    client_->SendRaw(badCrc);
    EXPECT_EQ(Hex(client_->ReadRaw(10)), Hex(ErrorReply(errors::CrcMismatch)));
    // The connection is still in step.
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    // A frame cut short: the time-out error, then the connection ends.
    client_->SendRaw(FromHex("01 00 10 00 00 00 03 "));
    // The head announced 16 bytes of body and one came. The head being complete, the peer answers
    // with an error before it closes.
    EXPECT_EQ(Hex(client_->ReadRaw(10)), Hex(ErrorReply(errors::Timeout)));
    EXPECT_TRUE(client_->ReadRaw(1).empty());
    EXPECT_TRUE(client_->IsClosed());
}

TEST_F(ControllerPeerTest, SpoiledAnswersAsATestOrdersThem) {
    using Kind = testing_peers::ControllerDebugPeer::FaultKind;
    Install();
    const Bytes request = FromHex("07 00 01 00 00 00 01 C0 91 ");
    const Bytes good = WithCrc(FromHex("07 00 03 00 00 00 01 02 00 "));
    // The last number is how many answers the fault spoils; after one the same request gets its
    // normal reply.
    peer_.SetFault(commands::GetProgramCount, {Kind::ErrorReply, errors::NoRemoteDebugAccess, 1});
    client_->SendRaw(request);
    EXPECT_EQ(Hex(client_->ReadRaw(10)), Hex(ErrorReply(errors::NoRemoteDebugAccess)));
    client_->SendRaw(request);
    EXPECT_EQ(Hex(client_->ReadRaw(11)), Hex(good));

    Bytes badCrc = good;
    badCrc.back() ^= 0xFF;
    peer_.SetFault(commands::GetProgramCount, {Kind::WrongCrc, 0, 1});
    client_->SendRaw(request);
    EXPECT_EQ(Hex(client_->ReadRaw(11)), Hex(badCrc));
    // The echo of the environment changed, the frame itself sound.
    peer_.SetFault(commands::GetProgramCount, {Kind::WrongEcho, 0, 2});
    // A count of 2 spoils two answers in a row, and the third must be good again.
    for (int i = 0; i < 2; ++i) {
        client_->SendRaw(request);
        // The echoed environment 01 has become 00 and the CRC is computed over the changed frame,
        // so only a client that compares the echo can notice.
        EXPECT_EQ(Hex(client_->ReadRaw(11)), Hex(WithCrc(FromHex("07 00 03 00 00 00 00 02 00 "))));
    }
    client_->SendRaw(request);
    EXPECT_EQ(Hex(client_->ReadRaw(11)), Hex(good));

    peer_.SetFault(commands::KeepAlive, {Kind::Silent, 0, 1});
    client_->SendRaw(FromHex("2E 00 00 00 00 00 55 06 "));
    // Nothing may come within the wait. The next keep-alive then shows that the connection is
    // still open.
    EXPECT_TRUE(client_->ReadRaw(8, 300).empty());
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);

    // From here on the list holds only the two keep-alives below; their comparison at the end
    // relies on it.
    peer_.ClearRequests();
    peer_.SetFault(commands::KeepAlive, {Kind::Drop, 0, -1});
    client_->SendRaw(FromHex("2E 00 00 00 00 00 55 06 "));
    EXPECT_TRUE(client_->ReadRaw(8).empty());
    EXPECT_TRUE(client_->IsClosed());
    // The fault was set with -1 in place of a number of answers, so it is lifted here before the
    // new client sends its request.
    peer_.ClearFaults();
    client_ = std::make_unique<PeerClient>(peer_.Port());
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    // The request whose answer was dropped counts as received too. The two connections are that of
    // the fixture and the one just made.
    EXPECT_EQ(peer_.Requests(), (std::vector<U16>{commands::KeepAlive, commands::KeepAlive}));
    EXPECT_EQ(peer_.Connections(), 2);
}

TEST_F(ControllerPeerTest, OneClientAtATime) {
    // An answered request makes sure that the first client holds the place before the second one
    // connects.
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    PeerClient second(peer_.Port());
    // The surplus client is told the reason in an error reply and only then cut off.
    EXPECT_EQ(second.ErrorOf(Request(commands::KeepAlive)), errors::TooManyConnections);
    EXPECT_TRUE(second.ReadRaw(1).empty());
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    // Dropped by the controller, the first client's place is free again.
    peer_.DropConnection();
    EXPECT_TRUE(client_->ReadRaw(1).empty());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::uint16_t error = errors::TooManyConnections;
    // The peer may need a moment to free the place after the drop, so a refusal is tried again
    // with a new connection, as each refused one is closed.
    while (error == errors::TooManyConnections && std::chrono::steady_clock::now() < deadline) {
        PeerClient third(peer_.Port());
        error = third.ErrorOf(Request(commands::KeepAlive));
    }
    EXPECT_EQ(error, 0);
}

// velmorload ends one connection and opens the next at once: the new one may be accepted before the server has read
// the end of the old one, and must still be served (a loaded machine made that a refusal now and then).
TEST_F(ControllerPeerTest, AClientThatClosesAndConnectsAgainAtOnceIsServed) {
    // The race depends on timing, so many rounds are needed to meet it.
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
        // The old client is closed first. Assigning the new one directly would connect it while
        // the old connection was still open, and that is a real second client, which the peer
        // refuses.
        client_.reset();
        client_ = std::make_unique<PeerClient>(peer_.Port());
    }
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
}

// A client that trickles its frame a byte at a time, each byte well within the frame time-out, used to hold up
// every connection after it: the refusal now has one deadline for the whole frame and runs beside the accepting.
TEST_F(ControllerPeerTest, AClientTricklingItsFrameHoldsUpNoOtherConnection) {
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    PeerClient trickler(peer_.Port());
    // The head announces 16 bytes of body. At one byte every 100 ms the frame takes about two
    // seconds, far more than the frame time-out, though no single gap reaches it.
    const Bytes frame = FromHex("2E 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    trickler.SendRaw({frame[0]});
    std::uint16_t thirdError = 0;
    std::chrono::steady_clock::duration thirdWait{};
    std::thread third([&] {
        // The delay lets the trickler's connection be taken up first, so this one has to get past
        // it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto start = std::chrono::steady_clock::now();
        PeerClient client(peer_.Port());
        thirdError = client.ErrorOf(Request(commands::KeepAlive));
        thirdWait = std::chrono::steady_clock::now() - start;
    });
    for (std::size_t i = 1; i < frame.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        trickler.SendRaw({frame[i]});
    }
    // The thread writes thirdError and thirdWait, so they may be read only after the join.
    third.join();
    EXPECT_EQ(thirdError, errors::TooManyConnections);
    // A peer that read the trickler to its end first would keep this client waiting for about two
    // seconds.
    EXPECT_LT(thirdWait, std::chrono::milliseconds(1000));
    // The trickler's frame missed its deadline: its connection ended unanswered.
    EXPECT_TRUE(trickler.ReadRaw(1).empty());
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
}

// A client that sends the first byte of a frame and no more gives its place up once the frame's time is over: the
// peer ends its connection unanswered and serves the next client.
TEST_F(ControllerPeerTest, AClientThatStopsAfterOneByteGivesItsPlaceUp) {
    EXPECT_EQ(client_->ErrorOf(Request(commands::KeepAlive)), 0);
    client_->SendRaw({0x2E});
    // The head was never complete, so no error reply comes, unlike for a frame cut short in its
    // body. The long limit is no expected duration: the read ends as soon as the peer closes.
    EXPECT_TRUE(client_->ReadRaw(1, 60000).empty());
    // Tells a closed connection from one that is merely silent, which would also have read as
    // empty.
    EXPECT_TRUE(client_->IsClosed());
    PeerClient next(peer_.Port());
    EXPECT_EQ(next.ErrorOf(Request(commands::KeepAlive)), 0);
}

} // namespace
} // namespace peertest
