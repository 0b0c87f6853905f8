// The debugger object as a client sees it: its registration, its interfaces, and the answers to calls that come
// out of order or name files that are missing or broken: E_FAIL with a text, never a crash.

#include "platform/win/Registry.h"
#include "probe/tests/DebuggerFixture.h"
#include "testing/NonRegularFiles.h"

#include <regex>
#include <sys/stat.h>

namespace probetest {
namespace {

TEST(VLDebuggerRegistrationTest, BothProgIdsNameTheApartmentThreadedClass) {
    // Called for its effect alone, ahead of the lookups; the returned home is not used here.
    ProbeHome::Instance();
    CLSID versioned = GUID_NULL;
    CLSID independent = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(u"VelmorProbe.VLDebugger.1", &versioned), S_OK);
    ASSERT_EQ(CLSIDFromProgID(u"VelmorProbe.VLDebugger", &independent), S_OK);
    EXPECT_EQ(versioned, independent);
    // Equality alone would not show which class was found, so the identifier itself is pinned; the
    // registry path below is then built from it.
    EXPECT_EQ(com::GuidToString(versioned), "{B6CE27B5-4A55-45E2-83C7-AD4E4D51B1A7}");
    const auto classKey = win::RegistryKey::Open(win::RegistryHive::LocalMachine,
                                                 "SOFTWARE\\Classes\\CLSID\\" + com::GuidToString(versioned));
    ASSERT_TRUE(classKey);
    EXPECT_EQ(classKey->QueryString(""), "VLDebugger Class");
    EXPECT_EQ(classKey->OpenSubkey("InprocServer32")->QueryString("ThreadingModel"), "Apartment");
}

TEST_F(DebuggerTest, EveryInterfaceThatSetsErrorInformationSaysSo) {
    com::ComPtr<ISupportErrorInfo> support;
    ASSERT_EQ(debugger->QueryInterface(IID_ISupportErrorInfo, support.VoidOut()), S_OK);
    for (const IID& iid : {IID_IVLDebugger, IID_IVLDataBase, IID_IVLBreakPoint, IID_IVLVariables}) {
        EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), S_OK) << com::GuidToString(iid);
    }
    // The negative answer matters too: an object that said S_OK to whatever it was asked would
    // pass the loop above but fail here.
    EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IUnknown), S_FALSE);
    com::ComPtr<IVLDebuggerCallback> callback;
    EXPECT_EQ(debugger->QueryInterface(IID_IVLDebuggerCallback, callback.VoidOut()), E_NOINTERFACE);
}

// Walks through the refusals in the order a client would clear them: no Init, nothing loaded,
// nothing prepared to run, and at the end Init done but no database. The text tells these states
// apart, since the result is E_FAIL in each.
TEST_F(DebuggerTest, CallsBeforeTheirTurnFailWithATextAndTouchNothing) {
    const std::string program = ProbeHome::Instance().Station("Насосная");
    EXPECT_EQ(debugger->Load(B(program).Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Отладчик не инициализирован.");
    EXPECT_EQ(debugger->Restart(), E_FAIL);
    EXPECT_EQ(TakeError(), "Нет загруженных программ.");
    // The three ways of running are wrapped as functions so that one body checks them. TakeError
    // follows each call, which ties the text to that call and not to an earlier one.
    for (const auto& call : std::vector<std::function<HRESULT()>>{[&] { return debugger->Run(RUN_BY_CYCLE); },
                                                                  [&] { return debugger->RunCycle(); },
                                                                  [&] { return debugger->RunStep(RUN_STEP); }}) {
        EXPECT_EQ(call(), E_FAIL);
        EXPECT_EQ(TakeError(), "Программы не подготовлены к выполнению.");
    }
    EXPECT_EQ(breakpoints->InsertBreakPoint(B("Насосная.lg").Get(), 1, 1), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно установить точку останова");
    // With no breakpoints to act on, the calls for all of them succeed, unlike the insertion
    // above, which needs a program.
    EXPECT_EQ(breakpoints->RemoveAllBreakPoints(), S_OK);
    EXPECT_EQ(breakpoints->EnableAllBreakPoints(0), S_OK);
    EXPECT_EQ(Value("уровень").Type(), VT_EMPTY);
    com::Variant value;
    // Attribute ~0u asks for the variable's own value instead of one of its attributes. Without a
    // database the call still succeeds and gives an empty variant, so a client has to look at the
    // type, not just the result.
    EXPECT_EQ(variables->GetSystemVariableValue(0x200, 1, ~0u, value.Out()), S_OK);
    EXPECT_EQ(value.Type(), VT_EMPTY);
    BSTR name = nullptr;
    // 7 is a marker that shows whether a call wrote the output: it is still 7 after the local
    // enumeration, which succeeds, and becomes 1 after the automatic one, which fails but still
    // reports the end.
    LONG done = 7;
    EXPECT_EQ(variables->InitLocalVarsEnum(), S_OK);
    EXPECT_EQ(variables->GetNextLocalVar(&name, &done), S_OK);
    EXPECT_EQ(done, 7) << "no unit: the outputs stay";
    EXPECT_EQ(variables->InitAutoVarsEnum(), E_FAIL);
    EXPECT_EQ(variables->GetNextAutoVar(&name, &done), E_FAIL);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(debugger->Pause(), S_OK);
    // None of the calls so far, refused or accepted, may have reached the client's callback.
    EXPECT_TRUE(sink->Events().empty());

    // Initialised, but no database of the workstation mode is open.
    ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{4, 0x0202, 8}));
    // The same call as at the start of the test, now past the initialisation check, so the text
    // moves on to the database.
    EXPECT_EQ(debugger->Load(B(program).Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Не открыта база данных.");
}

TEST_F(DebuggerTest, LoadReportsMissingBrokenAndForeignFiles) {
    const std::filesystem::path folder = ProbeHome::Instance().Path() / "broken";
    std::filesystem::create_directories(folder);
    const std::string station = ProbeHome::Instance().Station("Насосная");
    // An intact program built for platform 4. It becomes foreign only because the debugger is
    // initialised for platform 3 further down.
    std::filesystem::copy_file(station + ".out", folder / "Чужая.out",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "Битая.out", std::ios::binary | std::ios::trunc) << std::string(600, 'x');
    std::filesystem::copy_file(station + ".out", folder / "БезОтладки.out",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "БезОтладки.deb", std::ios::binary | std::ios::trunc) << "x";
    // What is not a regular file is refused at once: neither waited on (a FIFO) nor read without end (a device).
    const testing_peers::HangGuard guard;
    // The folder may remain from an earlier run, and both mkfifo and create_symlink fail on a name
    // that exists, so the old entries go first.
    std::filesystem::remove(folder / "Канал.out");
    ASSERT_EQ(mkfifo((folder / "Канал.out").c_str(), 0600), 0);
    std::filesystem::remove(folder / "Ноль.out");
    std::filesystem::create_symlink("/dev/zero", folder / "Ноль.out");

    ControllerFolderGuard controllerDatabase;
    ASSERT_EQ(database->OpenControllerDB(B(controllerDatabase.Path()).Get(), B("127.0.0.1").Get(), 0), S_OK)
        << TakeError();
    // Drops the notifications of the opening, which was given port 0, so they do not stay in the
    // sink.
    sink->Take();
    ASSERT_NO_FATAL_FAILURE(InitDebugger(VLTargetCode{3, 0x0101, 7}));
    struct Case {
        std::string path;
        std::string text;
    };
    const std::string missing = (folder / "Нет").string();
    // Paths come with and without the extension. "Нет" is reported as "Нет.out", while "Чужая.out"
    // is reported without its extension, because the platform text names the program and not the
    // file.
    const std::vector<Case> cases = {
        {missing, "Не найден файл \"" + missing + ".out\"."},
        {(folder / "Битая").string(), "Нарушена структура файла \"" + (folder / "Битая").string() + ".out\"."},
        {(folder / "Чужая.out").string(),
         "Программа \"" + (folder / "Чужая").string() +
             "\" создана для платформы \"4\". Ожидается программа для платформы \"3\"."},
        {(folder / "Канал").string(), "Ошибка чтения из файла \"" + (folder / "Канал").string() + ".out\"."},
        {(folder / "Ноль").string(), "Ошибка чтения из файла \"" + (folder / "Ноль").string() + ".out\"."},
    };
    for (const Case& described : cases) {
        EXPECT_EQ(debugger->Load(B(described.path).Get()), E_FAIL) << described.path;
        EXPECT_EQ(TakeError(), described.text);
    }
    const HRESULT noDebugInfo = debugger->Load(B((folder / "БезОтладки").string()).Get());
    EXPECT_EQ(noDebugInfo, E_FAIL);
    EXPECT_NE(TakeError(), "<none>");
    // The programs that failed are not kept.
    EXPECT_EQ(debugger->Restart(), E_FAIL);
    EXPECT_EQ(TakeError(), "Нет загруженных программ.");
}

TEST_F(DebuggerTest, ControllerDatabaseWithoutPathAddressOrPortWarnsTheSink) {
    // The port is 0 here as well, yet the sink hears only of the path: a missing path ends the
    // opening before the address and port are looked at.
    EXPECT_EQ(database->OpenControllerDB(B("").Get(), B("127.0.0.1").Get(), 0), E_FAIL);
    EXPECT_EQ(TakeError(), "Не задан путь к БД.");
    EXPECT_EQ(sink->Take(), std::vector<std::string>{"notify Не задан путь к БД."});

    ControllerFolderGuard controllerDatabase;
    // An empty address and port 0 are warnings, not errors: the opening returns S_OK and the sink
    // gets both texts, address first.
    EXPECT_EQ(database->OpenControllerDB(B(controllerDatabase.Path()).Get(), B("").Get(), 0), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(),
              (std::vector<std::string>{"notify Не задан IP-адрес. Связь с сервером БД будет невозможна.",
                                        "notify Не задан IP-порт. Связь с сервером БД будет невозможна."}));

    // A path that is given but does not exist is reported through the first file missed in it,
    // log_name.cfg, and not as a missing folder.
    EXPECT_EQ(database->OpenControllerDB(B(controllerDatabase.Path() + "/нет").Get(), B("127.0.0.1").Get(), 0), E_FAIL);
    EXPECT_EQ(TakeError(), "Не найден файл \"" + controllerDatabase.Path() + "/нет/log_name.cfg\".");
}

TEST_F(DebuggerTest, AControllerDatabaseWithoutAnEventDictionaryOpensAndSaysSo) {
    ControllerFolderGuard controllerDatabase;
    // The dictionary has to go before the opening, whose result depends on it.
    std::filesystem::remove(std::filesystem::path(controllerDatabase.Path()) / ControllerFolderGuard::DictionaryFile);
    // A code of its own, neither S_OK nor E_FAIL, lets the client tell this case from a failed
    // opening; the error text is set all the same.
    EXPECT_EQ(database->OpenControllerDB(B(controllerDatabase.Path()).Get(), B("127.0.0.1").Get(), 0),
              VL_E_NOEVENTDICTIONARY);
    EXPECT_EQ(TakeError(), "В БД по каналу не найден файл словаря");
    // The database serves all the same, for a client that goes on without the messages' texts.
    EXPECT_EQ(database->SetExchangeMode(EXCHANGEEVERYCYCLE), S_OK);
    EXPECT_EQ(debugger->Init(VLTargetCode{3, 0x0101, 7}), S_OK) << TakeError();
    EXPECT_EQ(debugger->Load(B(ProbeHome::Instance().Controller("Котельная")).Get()), S_OK) << TakeError();
    EXPECT_EQ(debugger->Restart(), S_OK) << TakeError();
}

TEST_F(DebuggerTest, ServerDatabaseThatDoesNotAnswerIsReportedAndAnAnsweringOneLogsTheAttributeMode) {
    // No peer has been started yet, so nothing answers for this server name.
    EXPECT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("НЕТ").Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Сервер не запущен.");

    // The peer is started before the opening that needs it and stays in scope until the test ends.
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start("ЗОЗ");
    ASSERT_EQ(database->OpenServerDB(B("VelmorProbe").Get(), B("ЗОЗ").Get()), S_OK) << TakeError();
    // The log is converted to UTF-8 first, because the Russian text of the pattern below is UTF-8.
    const std::string log = win::AnsiToUtf8(ProbeHome::Instance().Log());
    // The stamp is day, month and four-digit year, then the time to the millisecond. A search is
    // used instead of a full match, so other lines in the log do no harm.
    const std::regex stamped(R"(\[ \d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d\.\d{3} \] )"
                             "Режим передачи атрибутов переменных на сервер включен\r\n");
    EXPECT_TRUE(std::regex_search(log, stamped)) << log;
}

} // namespace
} // namespace probetest
