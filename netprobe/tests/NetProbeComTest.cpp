// The remote debugger as a COM object: its registration and interfaces, the methods that only keep a setting,
// and how every operation fails while no controller can be reached.

#include "netprobe/tests/NetProbeFixture.h"
#include "platform/win/Registry.h"

#include <algorithm>
#include <chrono>

namespace netprobe {

namespace netprobetest {
namespace {

// Drives the debugger through its COM interfaces and checks return codes, error texts and the
// events recorded by the sink. The fixture gives each test a fresh controller peer and an object
// that is not yet connected, so a test calls Connect itself where it needs a session. Faults set
// on the peer make a chosen command fail, and the peer's request log shows what was really sent.
// Reading the error text or taking the events after one call prepares the check of the next.
TEST_F(NetProbeTest, BothProgIdsNameTheApartmentThreadedClass) {
    CLSID versioned = GUID_NULL;
    CLSID independent = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(u"Tamo.VelmorNetProbe.1", &versioned), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"Tamo.VelmorNetProbe", &independent), S_OK);
    EXPECT_EQ(versioned, independent);
    EXPECT_EQ(com::GuidToString(versioned), "{70FE9258-1B77-4320-A23C-D5D4305C5097}");
    const auto classKey = win::RegistryKey::Open(win::RegistryHive::LocalMachine,
                                                 "SOFTWARE\\Classes\\CLSID\\" + com::GuidToString(versioned));
    ASSERT_TRUE(classKey);
    EXPECT_EQ(classKey->QueryString(""), "VelmorNetProbe Class");
    EXPECT_EQ(classKey->OpenSubkey("InprocServer32")->QueryString("ThreadingModel"), "Apartment");
}

TEST_F(NetProbeTest, TheFiveInterfacesSetErrorInformation) {
    com::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(settings->QueryInterface(IID_ISupportErrorInfo, support.VoidOut()), S_OK);
    for (const IID& iid :
         {IID_IVLDebuggerSettings, IID_IVLDebugger, IID_IVLBreakPoint, IID_IVLVariables, IID_IVLDataBase}) {
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK) << com::GuidToString(iid);
    }
    // S_FALSE is the regular COM answer for an interface without error information; it is a
    // success code, so the exact value is compared.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IVLDebuggerCallback), S_FALSE);
}

TEST_F(NetProbeTest, SettingsAcceptAnythingAndSendNothing) {
    ASSERT_EQ(Connect(), S_OK);
    // Connecting sends requests of its own; they are dropped here so that the log can be expected
    // empty at the end.
    peer->ClearRequests();
    EXPECT_EQ(database->OpenServerDB(B("клиент").Get(), nullptr), S_OK);
    EXPECT_EQ(database->OpenControllerDB(nullptr, B("нет такого").Get(), 77), S_OK);
    EXPECT_EQ(database->SetExchangeMode(static_cast<ExchangeMode>(9)), S_OK);
    EXPECT_EQ(debugger->Load(B("/нет/такой.out").Get()), S_OK);
    EXPECT_EQ(debugger->SetStepTime(500), S_OK);
    EXPECT_EQ(debugger->SetCycleTime(0), S_OK);
    // Run with this value succeeds without a request, while RUN_BY_CYCLE, in the list of
    // operations below, needs the controller.
    EXPECT_EQ(debugger->Run(static_cast<RunMode>(7)), S_OK);
    EXPECT_EQ(settings->ClearProgramLoadList(), S_OK);
    EXPECT_EQ(settings->AppendProgramToLoadList(B("/нет/такой.out").Get()), S_OK);
    EXPECT_EQ(settings->SetRollingOutputMode(0), S_OK);
    EXPECT_TRUE(peer->Requests().empty());
    EXPECT_TRUE(sink->Events().empty());
}

// Each operation that talks to the controller, with its fixed failure text.
struct Operation {
    const char* text;
    // The list is static and outlives a single test, so the fixture is handed in at the call and
    // not captured.
    std::function<HRESULT(NetProbeTest&)> call;
};

const std::vector<Operation>& OperationsThatTalk() {
    static const std::vector<Operation> operations = {
        {"Ошибка при проверке наличия программ пользователя в контроллере.",
         [](NetProbeTest& t) {
             LONG flag = 7;
             return t.settings->ProgramListLoaded(&flag);
         }},
        {"Ошибка при загрузке программ пользователя в контроллер.",
         [](NetProbeTest& t) { return t.settings->LoadProgramList(1, 1); }},
        {"Ошибка при загрузке в контроллер системной базы данных.",
         [](NetProbeTest& t) { return t.settings->LoadSystemDb(B("/tmp").Get()); }},
        {"Ошибка при инициализации среды выполнения программ пользователя контроллера.",
         [](NetProbeTest& t) { return t.settings->InitControllerRte(0); }},
        {"Ошибка при перезапуске контроллера.", [](NetProbeTest& t) { return t.debugger->Restart(); }},
        {"Ошибка при запуске на выполнение программы контроллера.",
         [](NetProbeTest& t) { return t.debugger->Run(RUN_BY_CYCLE); }},
        {"Ошибка при приостановлении выполнения программы в контроллере.",
         [](NetProbeTest& t) { return t.debugger->Pause(); }},
        {"Ошибка при выполнении цикла программы контроллера.", [](NetProbeTest& t) { return t.debugger->RunCycle(); }},
        {"Невозможно установить точку останова.",
         [](NetProbeTest& t) { return t.breakpoints->InsertBreakPoint(B("Котельная.lg").Get(), 9, 0); }},
        {"Ошибка при удалении всех точек останова.",
         [](NetProbeTest& t) { return t.breakpoints->RemoveAllBreakPoints(); }},
        {"Ошибка при чтении значения переменной.",
         [](NetProbeTest& t) {
             com::Variant value;
             return t.variables->GetVariableValue(B("Уставка").Get(), value.Out());
         }},
        {"Ошибка при записи значения в системную переменную.",
         [](NetProbeTest& t) {
             return t.variables->SetSystemVariableValue(0x200, 1, 0xFFFF, com::Variant(FLOAT(1)).Get());
         }},
        {"Ошибка при чтении значения внутренней переменной.",
         [](NetProbeTest& t) {
             com::Variant value;
             return t.variables->GetInternalVariableValue(0xA2, 1, value.Out());
         }},
    };
    return operations;
}

TEST_F(NetProbeTest, EveryOperationBeforeConnectFailsWithTheConnectionTexts) {
    // The events are taken in each round, so the three texts must come anew for every operation:
    // an earlier failure does not silence the next one.
    for (const Operation& operation : OperationsThatTalk()) {
        EXPECT_EQ(operation.call(*this), E_FAIL) << operation.text;
        EXPECT_EQ(TakeError(), operation.text);
        // No Connect has been made, so there is no address to go back to: the restoration is
        // announced and then given up for want of parameters, without a socket being opened.
        const std::vector<std::string> expected = {"notify Нет соединения с контроллером.",
                                                   "notify Восстановление соединения с контроллером.",
                                                   "notify Не заданы параметры соединения."};
        EXPECT_EQ(sink->Take(), expected) << operation.text;
    }
    EXPECT_EQ(peer->Connections(), 0);
}

TEST_F(NetProbeTest, ConnectWhereNothingListensFailsAndLeavesNoAddress) {
    // The port is read while the peer still runs; once it has stopped, this is a port on which it
    // no longer listens.
    const std::uint16_t port = peer->Port();
    peer->Stop();
    EXPECT_EQ(settings->Connect(B("127.0.0.1").Get(), port), E_FAIL);
    EXPECT_EQ(TakeError(), "Нет связи с контроллером.");
    EXPECT_TRUE(sink->Take().empty()) << "Connect itself sends no restoration texts";
    // Had the failed Connect kept its address, this operation would try to reach it again; the
    // last text shows that there is none.
    EXPECT_EQ(settings->InitControllerRte(0), E_FAIL);
    EXPECT_EQ(sink->Take().back(), "notify Не заданы параметры соединения.");
    EXPECT_EQ(settings->Connect(B("контроллер").Get(), port), E_FAIL) << "no host names";
}

TEST_F(NetProbeTest, ConnectAnsweredByAnErrorReplyNotifiesItsText) {
    // Connect sends command 46 itself, so a fault on it makes Connect fail although the socket was
    // accepted. The error number, here 28, selects the text that is notified.
    peer->SetFault(46, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 28, 1});
    EXPECT_EQ(Connect(), E_FAIL);
    EXPECT_EQ(TakeError(), "Нет связи с контроллером.");
    EXPECT_EQ(sink->Take(), std::vector<std::string>{"notify Количество соединений достигло максимального значения."});
    EXPECT_EQ(settings->InitControllerRte(0), E_FAIL);
    EXPECT_EQ(sink->Take().back(), "notify Не заданы параметры соединения.") << "the address went with the failure";
}

TEST_F(NetProbeTest, SuppressedErrorGivesOnlyTheFixedText) {
    ASSERT_EQ(Connect(), S_OK);
    // Error 29 is reported by the return code and the fixed text alone, whereas error 7 on the
    // same command, further down, also reaches the sink. The pair shows that the silence belongs
    // to the number and not to the command.
    peer->SetFault(13, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 29, 1});
    EXPECT_EQ(settings->InitControllerRte(1), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при инициализации среды выполнения программ пользователя контроллера.");
    EXPECT_TRUE(sink->Take().empty());
    peer->SetFault(13, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 7, 1});
    EXPECT_EQ(settings->InitControllerRte(1), E_FAIL);
    EXPECT_EQ(sink->Take(), std::vector<std::string>{"notify Неправильный идентификатор среды исполнения."});
}

TEST_F(NetProbeTest, ControllerThatRefusesRemoteDebuggingEndsTheSession) {
    ASSERT_EQ(Connect(), S_OK);
    peer->DropConnection();
    // Set only after the first Connect has succeeded, so the refusal meets the reconnection.
    peer->SetFault(46, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 35, 1});
    EXPECT_TRUE(probetest::PumpUntil([&] { return peer->Connections() >= 1; }));
    // The dropped socket is noticed by the first command, which fails; the next operation reconnects.
    settings->InitControllerRte(0);
    // Drops whatever the first failure reported; the events compared below belong to the second
    // call alone.
    sink->Take();
    EXPECT_EQ(settings->InitControllerRte(0), E_FAIL);
    // After the refusal comes "command 1" in place of a text that the connection was restored or
    // could not be restored.
    const std::vector<std::string> expected = {"notify Нет соединения с контроллером.",
                                               "notify Восстановление соединения с контроллером.", "command 1"};
    EXPECT_EQ(sink->Take(), expected);
}

TEST_F(NetProbeTest, DebugModeSelectsTheProgramDirectory) {
    ASSERT_EQ(Connect(), S_OK);
    // The fault is used up by one request: the first SetDebugMode fails, the same call repeated
    // below goes through.
    peer->SetFault(14, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 32, 1});
    EXPECT_EQ(settings->SetDebugMode(2), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при задании режима отладки.");
    EXPECT_EQ(sink->Take(), std::vector<std::string>{"notify Не поддерживается заданный режим отладки."});
    ASSERT_EQ(settings->SetDebugMode(2), S_OK) << TakeError();
    // One program is enough here: it must appear with the list in directory 8, while directory 3,
    // which receives the programs when no mode is set, stays empty.
    SetLoadList({ExamplePrograms()[1]});
    ASSERT_EQ(settings->LoadProgramList(0, 0), S_OK) << TakeError();
    EXPECT_EQ(Listed(8), (std::vector<std::string>{"programs.lst", "Защита.out"}));
    EXPECT_TRUE(Listed(3).empty());
}

TEST_F(NetProbeTest, KeepAlivesNeverInterleaveWithCommandsNorOutliveTheObject) {
    // The period is in the environment only while the object is created, so objects of later tests
    // do not inherit the 1 ms beat.
    setenv("VELMOR_NETPROBE_KEEPALIVE_MS", "1", 1);
    CreateDebugger();
    unsetenv("VELMOR_NETPROBE_KEEPALIVE_MS");
    ASSERT_EQ(Connect(), S_OK);
    // At least 200 commands, and more until the keep-alive thread, which a loaded machine may hold back, has
    // sent twice among them.
    const auto keepAlives = [this] {
        const std::vector<std::uint16_t> requests = peer->Requests();
        return std::count(requests.begin(), requests.end(), 46);
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The first 200 rounds run whatever the clock says; the deadline limits only the additional
    // rounds spent waiting for keep-alives. With a count already above 1 the loop ends at exactly
    // 200.
    for (int i = 0; i < 200 || (keepAlives() <= 1 && std::chrono::steady_clock::now() < deadline); ++i) {
        ASSERT_EQ(settings->InitControllerRte(0), S_OK) << i << " " << TakeError();
    }
    // Connect sends a 46 as well, so a single one would not show that the thread has sent
    // anything.
    EXPECT_GT(keepAlives(), 1);
    // A reply taken by the wrong side would show up as a failed command above or as a text here.
    EXPECT_TRUE(sink->Take().empty());
    // Closed and released while keep-alives are under way.
    ASSERT_EQ(settings->Disconnect(), S_OK);
    ReleaseDebugger();
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
