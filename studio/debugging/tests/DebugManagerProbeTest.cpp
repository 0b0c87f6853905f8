// The debug manager over the real local debugger, on a program of the example project translated for a
// workstation, with the test's SCADA server.

#include "probe/tests/DebuggerFixture.h"
#include "studio/debugging/CDebugManager.h"
#include "studio/shell/DebugCommands.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/OutputMessages.h"
#include "studio/shell/mediator/Mediator.h"

namespace studio {

namespace {

// The texts of the debugging tab and the files of the position events.
class IdeSide : public mediator::MAbonent {
public:
    // The code decides what `data` points to, so each cast must match what the sender of that code
    // passes. Text and file name are copied into strings of this object, which keeps them readable
    // after the message is gone. The last three codes are accepted without being recorded.
    bool OnMediatorMessage(mediator::MediatorMessage& message) override {
        if (message.code == OutputMessages::AddText) {
            texts.push_back(static_cast<OutputMessages::AddTextPayload*>(message.data)->text);
            return true;
        }
        if (message.code == DebugEvents::CurrentFile) {
            files.push_back(static_cast<const char*>(message.data));
            return true;
        }
        return message.code == OutputMessages::Clear || message.code == DebugEvents::CurrentPosition ||
               message.code == DebugEvents::EndOfCycle;
    }

    std::vector<std::string> texts;
    std::vector<std::string> files;
};

class DebugManagerProbeTest : public ::testing::Test {
protected:
    // The thread is registered with the mediator before anything subscribes on it; TearDown undoes
    // the two steps in reverse order.
    void SetUp() override {
        program = probetest::ProbeHome::Instance().Station("Насосная");
        mediator::Mediator::Instance().RegisterThread();
        mediator::Mediator::Instance().Subscribe(ide);
    }
    void TearDown() override {
        mediator::Mediator::Instance().Unsubscribe(ide);
        mediator::Mediator::Instance().UnregisterThread();
    }

    // The request carries a pointer to the caller's payload and the answer is written into it, so
    // the caller reads the result from the same variable afterwards. The check on `handled`
    // catches a request that nobody took.
    template <class T> void Send(std::uint32_t code, T& payload) {
        mediator::MediatorMessage message(code, &payload, mediator::MediatorMessage::BroadcastRequest);
        ide.Send(message);
        EXPECT_EQ(message.handled, 1) << std::hex << code;
    }

    std::string program;
    IdeSide ide;
};

TEST_F(DebugManagerProbeTest, StartsLocalDebuggingAndReadsAServerValueThroughTheValueRequest) {
    // Started before the manager opens the server database, and declared before it, so the server
    // outlives the manager at the end of the test.
    testing_peers::ScadaPeer peer(probetest::StationServer);
    peer.Start();
    CDebugManager manager({[] { return VLTargetCode{4, 0x0202, 8}; }, [] { return 0; }, DebugSession::ComCreator()});
    std::int32_t result = 0;
    Send(DebugCommands::OpenServerDb, result);
    ASSERT_EQ(result, 1);
    // The request holds a bare pointer into `program`, a fixture member that stays unchanged while
    // the request is used.
    ProgramRequest load{program.c_str(), 0};
    Send(DebugCommands::Load, load);
    ASSERT_EQ(load.result, 1);
    Send(DebugCommands::Restart, result);
    ASSERT_EQ(result, 1);
    Send(DebugCommands::RunCycle, result);
    ASSERT_EQ(result, 1);
    // The library the debugger goes on without is told at the start.
    EXPECT_EQ(ide.texts, (std::vector<std::string>{"Запуск отладки...",
                                                   "У библиотеки функций \"Проба\" не задан модуль реализации.",
                                                   "Открыта БД СО", "Отладчик стартовал"}));
    // The file name arrives through the position events, so an empty list would mean that the
    // cycle reported no position.
    ASSERT_FALSE(ide.files.empty());
    EXPECT_EQ(ide.files.front(), "Насосная.lg");

    DatabaseValueRequest pressure{{}, 0x200, 2, -1};
    Send(DebugValueRequests::ReadDatabaseVariable, pressure);
    EXPECT_EQ(pressure.value.Type(), VT_R4);
    // 7.25 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(pressure.value.Get().fltVal, 7.25f);
    VariableValueRequest level{{}, "уровень", 1};
    Send(DebugValueRequests::ReadVariableByName, level);
    // Only the presence of a value is checked, not its type or size.
    EXPECT_NE(level.value.Type(), VT_EMPTY);

    // Set to 1 beforehand, unlike `result`; the outcome is judged by the last text and by the
    // manager no longer holding a debugger.
    std::int32_t exit = 1;
    Send(DebugCommands::CloseDebugger, exit);
    EXPECT_EQ(ide.texts.back(), "Выход из отладчика");
    EXPECT_FALSE(manager.HasDebugger());
}

// Without a SCADA server the start ends, and the debugging tab says why in the debugger's words.
TEST_F(DebugManagerProbeTest, AStartWithoutServerSaysWhyItEnded) {
    CDebugManager manager({[] { return VLTargetCode{4, 0x0202, 8}; }, [] { return 0; }, DebugSession::ComCreator()});
    // Starts at 1 so that the 0 expected below must have been written by the failed request.
    std::int32_t result = 1;
    Send(DebugCommands::OpenServerDb, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ide.texts, (std::vector<std::string>{"Запуск отладки...", "Сервер не запущен.", "Выход из отладчика"}));
    EXPECT_FALSE(manager.HasDebugger());
}

} // namespace

} // namespace studio
