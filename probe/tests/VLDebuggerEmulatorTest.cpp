// The debugger in controller mode as the emulated controller that SCADA servers poll: the UDP server on the
// opened folder, paused and resumed with the exchange mode, the channel pass of the load and of every cycle, the
// journal and dictionaries it serves, and the folder written back at each exchange.

#include "common/ControllerRecords.h"
#include "common/DllLoad.h"
#include "probe/emulator/ControllerDatagram.h"
#include "probe/tests/DebuggerFixture.h"
#include "testing/ControllerUdpClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace probetest {
namespace {

constexpr std::uint8_t JournalCommand = 0;
constexpr std::uint8_t ReadRecordsCommand = 1;
constexpr std::uint8_t ReadValuesCommand = 5;
constexpr std::int16_t MessagesFunction = 0;
constexpr std::int16_t DictionaryListFunction = 1;
constexpr std::int16_t DiscreteOutputSelector = 5;
constexpr std::uint16_t DictionaryNumber = 3;
constexpr std::uint32_t HighAlarmEvent = 15003;
// How long an answer that is to come may take: far above what a loaded machine takes.
constexpr std::chrono::milliseconds AnswerTime = std::chrono::minutes(1);

class EmulatedControllerTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        testing_peers::ControllerFolder generated(folder.Path());
        generated.WriteDictionary("sys.dic", DictionaryNumber, {{15007, "Норма"}});
        // Analog input 3 in service at 40 of 0..100, with a warning limit at 80 and an alarm limit at 90.
        common::ANALOG analog{};
        analog.rangeHigh = 100.0f;
        analog.highWarning = 80.0f;
        analog.highAlarm = 90.0f;
        analog.filteredInput = 40.0f;
        analog.value = 40.0f;
        std::vector<std::uint8_t> inputs =
            generated.ReadFile(common::FindDbVarKind(common::DbVarAnalogInput)->controllerFile);
        ASSERT_GE(inputs.size(), 10 + 3 * common::ANALOG::Size);
        analog.Write(common::MutableRecordImage(inputs.data() + 10 + 2 * common::ANALOG::Size, common::ANALOG::Size));
        generated.WriteFile(common::FindDbVarKind(common::DbVarAnalogInput)->controllerFile, inputs);
        ASSERT_EQ(database->OpenControllerDB(B(folder.Path()).Get(), B("127.0.0.1").Get(), port), S_OK) << TakeError();
        ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{3, 0x0101, 7}));
        ASSERT_EQ(debugger->Load(B(ProbeHome::Instance().Controller("Котельная")).Get()), S_OK) << TakeError();
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    }

    // The answer of the debugger's server, none within the time-out.
    std::optional<emulator::ControllerDatagram> Ask(std::uint8_t command, std::int16_t selector, std::uint32_t first,
                                                    std::uint32_t count, std::chrono::milliseconds timeout = AnswerTime) {
        emulator::ControllerDatagram request;
        request.SetCommand(command);
        request.SetSelector(selector);
        request.SetFirst(first);
        request.SetCount(count);
        if (command == JournalCommand) {
            request.SetJournalMark(emulator::ControllerDatagram::JournalRequestMark);
        }
        const auto answer = client.Exchange("127.0.0.1", port, request.bytes, timeout);
        if (!answer) {
            return std::nullopt;
        }
        EXPECT_EQ(answer->size(), emulator::ControllerDatagram::Size);
        emulator::ControllerDatagram datagram;
        std::copy_n(answer->begin(), std::min(answer->size(), emulator::ControllerDatagram::Size),
                    datagram.bytes.begin());
        return datagram;
    }

    // Record `number` of the kind's file in the folder, as the debugger last wrote it.
    std::vector<std::uint8_t> SavedRecord(common::DbVarKind kind, std::uint32_t number) {
        const auto* info = common::FindDbVarKind(kind);
        const auto file = testing_peers::ControllerFolder(folder.Path()).ReadFile(info->controllerFile);
        const std::size_t at = 10 + (number - 1) * info->recordSize;
        EXPECT_GE(file.size(), at + info->recordSize);
        if (file.size() < at + info->recordSize) {
            return {};
        }
        return {file.begin() + static_cast<std::ptrdiff_t>(at),
                file.begin() + static_cast<std::ptrdiff_t>(at + info->recordSize)};
    }

    ControllerFolderGuard folder;
    std::uint16_t port = testing_peers::ControllerUdpClient::FreePort();
    testing_peers::ControllerUdpClient client;
};

TEST_F(EmulatedControllerTest, ServerAnswersOnlyWhileTheExchangeModeExchanges) {
    EXPECT_FALSE(Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1, 300ms)) << "paused until a mode is set";
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    // The request sent while paused is served first, then the new one.
    ASSERT_TRUE(client.Receive(AnswerTime));
    const auto answer = Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status(), 0);

    ASSERT_EQ(database->SetExchangeMode(NOEXCHANGE), S_OK);
    // The server may still answer a request that comes during the wait it was in when the mode changed; after that
    // wait it answers nothing.
    const auto deadline = std::chrono::steady_clock::now() + AnswerTime;
    bool paused = false;
    while (!paused && std::chrono::steady_clock::now() < deadline) {
        paused = !Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1, 300ms);
    }
    EXPECT_TRUE(paused);
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYSTEP), S_OK);
    EXPECT_TRUE(client.Receive(AnswerTime)) << "resumed, the waiting request is answered";
}

TEST_F(EmulatedControllerTest, ServerGivesTheFoldersDictionaryAndTheJournalOfTheLoadPass) {
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    const auto dictionaries = Ask(JournalCommand, DictionaryListFunction, 0, 0);
    ASSERT_TRUE(dictionaries);
    EXPECT_EQ(dictionaries->JournalMark(), emulator::ControllerDatagram::JournalAnswerMark);
    ASSERT_EQ(dictionaries->Count(), 1u);
    EXPECT_EQ(win::LoadLittleEndian<std::uint16_t>(dictionaries->Data()), DictionaryNumber);

    // The records of the generated folder put the channels in states that the channel pass reports.
    const auto journal = Ask(JournalCommand, MessagesFunction, 0, 0);
    ASSERT_TRUE(journal);
    EXPECT_GE(journal->Count(), 1u);
    const auto drained = Ask(JournalCommand, MessagesFunction, 0, 0);
    ASSERT_TRUE(drained);
    EXPECT_EQ(drained->Count(), 0u) << "each message is handed over once";
}

TEST_F(EmulatedControllerTest, EveryCycleSavesTheFolderThatTheServerReadsAlike) {
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_NE(SavedRecord(common::DbVarAnalogInput, 1),
              testing_peers::ControllerFolder::Record(common::DbVarAnalogInput, 1))
        << "the channel algorithm has run and the folder was written";

    const auto answer = Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->Status(), 0);
    const std::vector<std::uint8_t> saved = SavedRecord(common::DbVarDiscreteOutput, 1);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(answer->Data(), answer->Data() + saved.size()), saved);
}

TEST_F(EmulatedControllerTest, AnalogInputAboveItsAlarmLimitIsReportedByTheCycle) {
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    ASSERT_TRUE(Ask(JournalCommand, MessagesFunction, 0, 0));
    ASSERT_EQ(variables->SetSystemVariableValue(0x200, 3, ~0u, com::Variant(FLOAT{95.0f}).Get()), S_OK);
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    const auto journal = Ask(JournalCommand, MessagesFunction, 0, 0);
    ASSERT_TRUE(journal);
    ASSERT_GE(journal->Count(), 1u);
    // Each message: an 18-byte head (class at 14, channel number at 15, argument count at 17), then each
    // argument as type, size and value.
    bool reported = false;
    const std::uint8_t* message = journal->Data();
    for (std::uint32_t i = 0; i < journal->Count(); ++i) {
        reported = reported || (message[14] == 1 && win::LoadLittleEndian<std::uint16_t>(message + 15) == 3 &&
                                win::LoadLittleEndian<std::uint32_t>(message + 10) == HighAlarmEvent);
        const std::uint8_t* argument = message + 18;
        for (std::uint8_t n = 0; n < message[17]; ++n) {
            argument += 2 + argument[1];
        }
        message = argument;
    }
    EXPECT_TRUE(reported) << "the alarm limit of analog input 3";
}

TEST_F(EmulatedControllerTest, LibraryModulesGetTheJournalAndQueueRecordsForTheServer) {
    // The module that the debugger loaded from the host's folder; opening it again reaches the same copy.
    const common::DllLoad module(
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ProbeTestModule.so").string());
    EXPECT_NE(reinterpret_cast<void* (*)()>(module.GetProc("ProbeJournal"))(), nullptr);
    const auto send =
        reinterpret_cast<std::int32_t (*)(std::uint32_t, std::uint32_t)>(module.GetProc("ProbeSendVariable"));
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    ASSERT_EQ(send(common::DbVarDiscreteOutput, 2), 1);
    const auto answer = Ask(ReadValuesCommand, DiscreteOutputSelector, 0, 2);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Command(), ReadRecordsCommand) << "a queued record goes first, as a record";
    EXPECT_EQ(answer->Count(), 1u);
    const std::vector<std::uint8_t> saved = SavedRecord(common::DbVarDiscreteOutput, 2);
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(std::vector<std::uint8_t>(answer->Data(), answer->Data() + saved.size()), saved);
}

TEST_F(EmulatedControllerTest, SecondFolderIsRefusedOnceTheModulesHoldTheFirst) {
    ControllerFolderGuard other;
    EXPECT_EQ(database->OpenControllerDB(B(other.Path()).Get(), B("127.0.0.1").Get(), port), E_FAIL);
    EXPECT_EQ(TakeError(), "Неизвестная ошибка в отладчике.");
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    EXPECT_TRUE(Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1)) << "the first folder is still served";
}

TEST_F(DebuggerTest, PortTakenFailsTheOpeningWithAText) {
    ControllerFolderGuard folder;
    const std::uint16_t port = testing_peers::ControllerUdpClient::FreePort();
    const int taken = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(taken, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(taken, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(database->OpenControllerDB(B(folder.Path()).Get(), B("127.0.0.1").Get(), port), E_FAIL);
    EXPECT_EQ(TakeError(), "Неизвестная ошибка в отладчике.");
    close(taken);
}

} // namespace
} // namespace probetest
