// The debugger in controller mode as the emulated controller that SCADA servers poll: the UDP server on the
// opened folder, paused and resumed with the exchange mode, the channel pass of the load and of every cycle, the
// journal and dictionaries it serves, and the folder written back at each exchange.

#include "probe/emulator/ControllerDatagram.h"
#include "probe/tests/DebuggerFixture.h"
#include "testing/ControllerUdpClient.h"

#include <optional>
#include <thread>

namespace probetest {
namespace {

constexpr std::uint8_t JournalCommand = 0;
constexpr std::uint8_t ReadRecordsCommand = 1;
constexpr std::int16_t MessagesFunction = 0;
constexpr std::int16_t DictionaryListFunction = 1;
constexpr std::int16_t DiscreteOutputSelector = 5;
constexpr std::uint16_t DictionaryNumber = 3;

class EmulatedControllerTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        ControllerFolder(folder.Path()).WriteDictionary("sys.dic", DictionaryNumber, {{15007, "Норма"}});
        ASSERT_EQ(database->OpenControllerDB(B(folder.Path()).Get(), B("127.0.0.1").Get(), port), S_OK) << TakeError();
        ASSERT_EQ(debugger->Init(VLTargetCode{3, 0x0101, 7}), S_OK) << TakeError();
        ASSERT_EQ(debugger->Load(B(ProbeHome::Instance().Controller("Котельная")).Get()), S_OK) << TakeError();
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    }

    // The answer of the debugger's server, none within the time-out.
    std::optional<ControllerDatagram> Ask(std::uint8_t command, std::int16_t selector, std::uint32_t first,
                                          std::uint32_t count, std::chrono::milliseconds timeout = 5s) {
        ControllerDatagram request;
        request.SetCommand(command);
        request.SetSelector(selector);
        request.SetFirst(first);
        request.SetCount(count);
        if (command == JournalCommand) {
            request.SetJournalMark(ControllerDatagram::JournalRequestMark);
        }
        const auto answer = client.Exchange("127.0.0.1", port, request.bytes, timeout);
        if (!answer) {
            return std::nullopt;
        }
        EXPECT_EQ(answer->size(), ControllerDatagram::Size);
        ControllerDatagram datagram;
        std::copy_n(answer->begin(), std::min(answer->size(), ControllerDatagram::Size), datagram.bytes.begin());
        return datagram;
    }

    // Record `number` of the kind's file in the folder, as the debugger last wrote it.
    std::vector<std::uint8_t> SavedRecord(DbVarKind kind, std::uint32_t number) {
        const auto* info = FindDbVarKind(kind);
        const auto file = ControllerFolder(folder.Path()).ReadFile(info->controllerFile);
        const std::size_t at = 10 + (number - 1) * info->recordSize;
        EXPECT_GE(file.size(), at + info->recordSize);
        if (file.size() < at + info->recordSize) {
            return {};
        }
        return {file.begin() + static_cast<std::ptrdiff_t>(at),
                file.begin() + static_cast<std::ptrdiff_t>(at + info->recordSize)};
    }

    ControllerFolderGuard folder;
    std::uint16_t port = ControllerUdpClient::FreePort();
    ControllerUdpClient client;
};

TEST_F(EmulatedControllerTest, ServerAnswersOnlyWhileTheExchangeModeExchanges) {
    EXPECT_FALSE(Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1, 300ms)) << "paused until a mode is set";
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    // The request sent while paused is served first, then the new one.
    ASSERT_TRUE(client.Receive(5s));
    const auto answer = Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status(), 0);

    ASSERT_EQ(database->SetExchangeMode(NOEXCHANGE), S_OK);
    // The server finishes the wait for a request that it is in; it is short.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1, 300ms));
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYSTEP), S_OK);
    EXPECT_TRUE(client.Receive(5s)) << "resumed, the waiting request is answered";
}

TEST_F(EmulatedControllerTest, ServerGivesTheFoldersDictionaryAndTheJournalOfTheLoadPass) {
    ASSERT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    const auto dictionaries = Ask(JournalCommand, DictionaryListFunction, 0, 0);
    ASSERT_TRUE(dictionaries);
    EXPECT_EQ(dictionaries->JournalMark(), ControllerDatagram::JournalAnswerMark);
    ASSERT_EQ(dictionaries->Count(), 1u);
    EXPECT_EQ(LoadLittleEndian<std::uint16_t>(dictionaries->Data()), DictionaryNumber);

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
    EXPECT_NE(SavedRecord(DbVarAnalogInput, 1), ControllerFolder::Record(DbVarAnalogInput, 1))
        << "the channel algorithm has run and the folder was written";

    const auto answer = Ask(ReadRecordsCommand, DiscreteOutputSelector, 0, 1);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->Status(), 0);
    const std::vector<std::uint8_t> saved = SavedRecord(DbVarDiscreteOutput, 1);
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

} // namespace
} // namespace probetest
