// A whole session through the COM layer against the controller peer: the example loaded into the controller,
// run, stepped and paused, breakpoints, variables, the events in order; the controller program killed mid-run
// and started again.

#include "netprobe/tests/NetProbeFixture.h"
#include "testing/ControllerPeerProcess.h"
#include "testing/NonRegularFiles.h"

#include <filesystem>
#include <fstream>

namespace netprobe {

namespace netprobetest {
namespace {

using Events = std::vector<std::string>;

// Plays debugging sessions against a controller peer and compares the exact events, the request
// codes and the files the controller ends up with. Most tests begin with StartSession, which loads
// the example and leaves sink and request log empty; the loading tests connect and load by
// themselves. Runs are driven by pumping messages until the awaited events have arrived, and the
// events are taken between steps so that each comparison covers one operation. Code 46 is filtered
// out of exact request sequences because keep-alives may fall anywhere among the commands. The
// last test uses a controller in a process of its own, which can be killed.
std::vector<std::uint16_t> Without(std::vector<std::uint16_t> codes, std::uint16_t code) {
    std::erase(codes, code);
    return codes;
}

TEST_F(NetProbeTest, ProgramsAreLoadedOnceAndRegisteredInLoadListOrder) {
    ASSERT_EQ(Connect(), S_OK);
    SetLoadList(ExamplePrograms());
    // Neither of the two answers, so a call that succeeds without writing the flag is noticed.
    LONG flag = 7;
    ASSERT_EQ(settings->ProgramListLoaded(&flag), S_OK) << TakeError();
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), S_OK) << TakeError();
    ASSERT_EQ(settings->LoadProgramList(1, 0), S_OK) << TakeError();
    // The list holds the names without ".out", one to a line, in the order of the load list and in
    // the OEM code page.
    EXPECT_EQ(Uploaded(3, "programs.lst"), win::Utf8ToOem("Котельная\nЗащита\n"));
    std::ifstream local(ExamplePrograms()[0], std::ios::binary);
    EXPECT_EQ(Uploaded(3, "Котельная.out"), std::string(std::istreambuf_iterator<char>(local), {}));

    peer->ClearRequests();
    ASSERT_EQ(settings->ProgramListLoaded(&flag), S_OK) << TakeError();
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(Without(peer->Requests(), 46), (std::vector<std::uint16_t>{3, 4, 4, 4, 7, 8, 8}))
        << "the check only lists and compares";

    // Nothing changed: no upload, but the list is written again and the programs stopped.
    peer->ClearRequests();
    ASSERT_EQ(settings->LoadProgramList(0, 0), S_OK) << TakeError();
    // The single 1 is the upload of programs.lst; a program sent again would add another 1 before
    // it. Compared with the check above, the two requests 8 are gone and 1 and 18 are new.
    EXPECT_EQ(Without(peer->Requests(), 46), (std::vector<std::uint16_t>{3, 4, 4, 4, 1, 7, 18}));

    // The controller holds one program more than the load list.
    SetLoadList({ExamplePrograms()[0]});
    ASSERT_EQ(settings->ProgramListLoaded(&flag), S_OK) << TakeError();
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(sink->Take(), Events{}) << "no text: the missing trend files are optional";
}

TEST_F(NetProbeTest, AFailedUploadLeavesTheControllerItsPrograms) {
    ASSERT_EQ(Connect(), S_OK);
    SetLoadList(ExamplePrograms());
    ASSERT_EQ(settings->LoadProgramList(0, 0), S_OK) << TakeError();
    // Kept to show after the refused upload that the list in the controller is still the same,
    // byte for byte.
    const std::string programList = Uploaded(3, "programs.lst");

    // A new list without the first program and with a third one whose upload the controller refuses.
    const std::filesystem::path third = probetest::ProbeHome::Instance().Path() / "Третья.out";
    // A copy of the first program serves as the third: a real code file under a new name. The home
    // folder is shared by the tests, so a copy left there by an earlier run is overwritten.
    std::filesystem::copy_file(ExamplePrograms()[0], third, std::filesystem::copy_options::overwrite_existing);
    SetLoadList({ExamplePrograms()[1], third.string()});
    sink->Take();
    // "Защита" is already in the controller unchanged and is not sent again, so the first request
    // 1, and with it the fault, falls on "Третья".
    peer->SetFault(1, {testing_peers::ControllerDebugPeer::FaultKind::ErrorReply, 30, 1});
    EXPECT_EQ(settings->LoadProgramList(0, 0), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при загрузке программ пользователя в контроллер.");
    const Events expected = {"notify Ошибка при выполнении файловой операции.",
                             "notify Ошибка при загрузке файлов программ пользователя в контроллер."};
    EXPECT_EQ(sink->Take(), expected);
    // "Котельная" is no longer in the load list but still in the controller: programs left out are
    // removed only after the uploads have succeeded. Removing them first would leave the old list
    // naming a file that is gone.
    EXPECT_EQ(Listed(3), (std::vector<std::string>{"programs.lst", "Защита.out", "Котельная.out"}));
    EXPECT_EQ(Uploaded(3, "programs.lst"), programList);

    // Once the upload goes through, the list is replaced and the program left out goes.
    ASSERT_EQ(settings->LoadProgramList(0, 0), S_OK) << TakeError();
    EXPECT_EQ(Listed(3), (std::vector<std::string>{"programs.lst", "Защита.out", "Третья.out"}));
    EXPECT_EQ(Uploaded(3, "programs.lst"), win::Utf8ToOem("Защита\nТретья\n"));
}

TEST_F(NetProbeTest, FilesGoInBlocksOf64KiB) {
    ASSERT_EQ(Connect(), S_OK);
    // The number of requests is size / 65536 + 1, because a file ends with a block shorter than 64
    // KiB, even an empty one. 0 bytes take one request, 65537 take two, and 131072 take three
    // although two blocks already hold all the bytes. The first request has code 1, the following
    // ones code 2.
    const struct {
        const char* name;
        std::size_t size;
        std::vector<std::uint16_t> commands;
    } cases[] = {
        {"Пустая.out", 0, {1}},
        {"Ровная.out", 131072, {1, 2, 2}},
        {"Длинная.out", 65537, {1, 2}},
    };
    for (const auto& c : cases) {
        const std::filesystem::path path = probetest::ProbeHome::Instance().Path() / c.name;
        std::string bytes(c.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The term i * 7 alone repeats every 256 bytes, which would make all 64 KiB blocks
            // equal. With i / 251 added, byte 0 is 0 but byte 65536 is 5 (458752 + 261, modulo
            // 256), so a block sent twice or in the wrong place is noticed.
            bytes[i] = static_cast<char>(i * 7 + i / 251);
        }
        // The stream is a temporary and is closed here, so the whole file is on disk before it is
        // loaded.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        SetLoadList({path.string()});
        peer->ClearRequests();
        ASSERT_EQ(settings->LoadProgramList(0, 0), S_OK) << TakeError();
        // Keeps only the upload codes. The program list is written after the programs, so its
        // request is the last one and can be cut off below.
        std::vector<std::uint16_t> uploads;
        for (const std::uint16_t code : peer->Requests()) {
            if (code == 1 || code == 2) {
                uploads.push_back(code);
            }
        }
        uploads.pop_back(); // the program list
        EXPECT_EQ(uploads, c.commands) << c.name;
        EXPECT_EQ(Uploaded(3, c.name), bytes) << c.name;
    }
}

TEST_F(NetProbeTest, SystemDatabaseGoesToItsDirectories) {
    ASSERT_EQ(Connect(), S_OK);
    ASSERT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), Events{}) << "the trend files are optional: a folder without them is no problem";
    for (const char* name : {"an_input.dat", "an_out.dat", "dis_fv.dat", "dis_out.dat", "hand_inp.dat"}) {
        std::ifstream local(std::filesystem::path(database_.Path()) / name, std::ios::binary);
        EXPECT_EQ(Uploaded(2, name), std::string(std::istreambuf_iterator<char>(local), {})) << name;
    }

    std::filesystem::remove(std::filesystem::path(database_.Path()) / "dis_fv.dat");
    // The successful load above has left its own requests in the log; without this its closing 44
    // would be counted against the failed one.
    peer->ClearRequests();
    EXPECT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при загрузке в контроллер системной базы данных.");
    EXPECT_EQ(sink->Take().back(), "notify Ошибка загрузки в контроллер файла dis_fv.dat .");
    const std::vector<std::uint16_t> requests = peer->Requests();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), 44), 0) << "no end of the load after a failure";
}

TEST_F(NetProbeTest, ADatabaseFileThatIsNotARegularFileIsNamedAndNotUploaded) {
    const testing_peers::HangGuard guard;
    ASSERT_EQ(Connect(), S_OK);
    const std::filesystem::path file = std::filesystem::path(database_.Path()) / "dis_fv.dat";
    const std::filesystem::path kept = std::filesystem::path(database_.Path()) / "dis_fv.kept";
    // Renamed and not deleted, because the same file is the target of the symbolic link at the
    // end.
    std::filesystem::rename(file, kept);
    const testing_peers::TemporaryFolder others;
    for (const testing_peers::NonRegularFile& other : testing_peers::MakeNonRegularFiles(others, "dis_fv", ".dat")) {
        // Each odd file takes the name the loader looks for, so its kind is the only thing wrong
        // with it. It is removed at the end of the round to make room for the next.
        std::filesystem::rename(other.path, file);
        EXPECT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), E_FAIL) << other.kind;
        EXPECT_EQ(TakeError(), "Ошибка при загрузке в контроллер системной базы данных.") << other.kind;
        // Two texts for one failure: the first gives the full path that could not be opened, the
        // second the bare name of the database file.
        const Events expected = {"notify Не удается открыть файл " + file.string() + " .",
                                 "notify Ошибка загрузки в контроллер файла dis_fv.dat ."};
        EXPECT_EQ(sink->Take(), expected) << other.kind;
        std::filesystem::remove(file);
    }
    // What counts is the file a link leads to: a link to a regular file is loaded like the file
    // itself.
    std::filesystem::create_symlink(kept, file);
    peer->ClearRequests();
    ASSERT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), S_OK) << TakeError();
    std::ifstream local(kept, std::ios::binary);
    EXPECT_EQ(Uploaded(2, "dis_fv.dat"), std::string(std::istreambuf_iterator<char>(local), {}));
}

TEST_F(NetProbeTest, RestartStepAndCycleReportThePositions) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 9 0"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 10 0"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 11 0"}));
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"end", "file Котельная.lg", "pos 9 0"}));
}

TEST_F(NetProbeTest, StepsIntoOverAndOutOfAProcedure) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP_IN), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Горелка.lg", "pos 4 0"}));
    ASSERT_EQ(debugger->RunStep(RUN_STEP_OUT), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 16 0"}));

    // Over the call: from line 11 straight to the loop.
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK);
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 16 0"}));
}

TEST_F(NetProbeTest, BreakpointsStopTheCycleUntilRemoved) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    peer->ClearRequests();
    EXPECT_EQ(breakpoints->InsertBreakPoint(B("Котельная.lg").Get(), 99, 0), E_FAIL);
    EXPECT_EQ(TakeError(), "Невозможно установить точку останова.");
    EXPECT_EQ(breakpoints->InsertBreakPoint(B("котельная.lg").Get(), 16, 0), E_FAIL) << "file names match exactly";
    EXPECT_EQ(Without(peer->Requests(), 46), std::vector<std::uint16_t>{}) << "nothing sent for no instruction";

    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Горелка.lg").Get(), 5, 0), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    // A cycle that meets a breakpoint gives the position first and then "pause", with no "end",
    // since the cycle is not finished.
    EXPECT_EQ(sink->Take(), (Events{"file Горелка.lg", "pos 5 0", "pause"}));

    ASSERT_EQ(breakpoints->EnableBreakPoint(B("Горелка.lg").Get(), 5, 0, 0), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"end", "file Котельная.lg", "pos 9 0"}));
    ASSERT_EQ(breakpoints->EnableAllBreakPoints(1), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Горелка.lg", "pos 5 0", "pause"}));

    ASSERT_EQ(breakpoints->RemoveBreakPoint(B("Горелка.lg").Get(), 5, 0), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"end", "file Котельная.lg", "pos 9 0"}));
    // Inserted once more so that RemoveAllBreakPoints has something to remove; otherwise the
    // undisturbed cycle below would prove nothing.
    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Горелка.lg").Get(), 5, 0), S_OK) << TakeError();
    ASSERT_EQ(breakpoints->RemoveAllBreakPoints(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"end", "file Котельная.lg", "pos 9 0"}));
}

TEST_F(NetProbeTest, AutomaticCyclesRunUntilPaused) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->SetCycleTime(20), S_OK);
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK) << TakeError();
    // Counts in the recorded events without taking them, so the number only grows and can be
    // compared before and after Pause.
    const auto cycles = [&] { return std::count(sink->Events().begin(), sink->Events().end(), "end"); };
    EXPECT_TRUE(probetest::PumpUntil([&] { return cycles() >= 3; }));
    ASSERT_EQ(debugger->Pause(), S_OK) << TakeError();
    const auto after = cycles();
    // The condition is never true, so this simply pumps messages for 100 ms and lets a tick still
    // pending arrive.
    probetest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(cycles(), after) << "no tick after Pause";

    // A breakpoint met by the automatic run pauses it.
    ASSERT_EQ(breakpoints->InsertBreakPoint(B("Горелка.lg").Get(), 5, 0), S_OK) << TakeError();
    // The events of the first run are dropped, because the comparison below expects nothing but
    // the stop at the breakpoint.
    sink->Take();
    ASSERT_EQ(debugger->Run(RUN_BY_CYCLE), S_OK) << TakeError();
    EXPECT_TRUE(probetest::PumpUntil([&] { return !sink->Events().empty() && sink->Events().back() == "pause"; }));
    probetest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    // Exactly three events, even after another 100 ms of pumping: the run has not gone on past the
    // breakpoint.
    EXPECT_EQ(sink->Take(), (Events{"file Горелка.lg", "pos 5 0", "pause"}));
}

TEST_F(NetProbeTest, RealTimeRunPollsUntilPaused) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->Run(RUN_IN_REAL_TIME), S_OK) << TakeError();
    {
        // The lock is confined to this block. Held during the pumping below, it could keep the
        // peer's runtime from working while the test waits for its events.
        std::lock_guard lock(peer->Runtime().Mutex());
        EXPECT_TRUE(peer->Runtime().IsRunning());
    }
    EXPECT_TRUE(probetest::PumpUntil([&] { return sink->Events().size() >= 2; }, std::chrono::seconds(3)));
    ASSERT_EQ(debugger->Pause(), S_OK) << TakeError();
    std::lock_guard lock(peer->Runtime().Mutex());
    EXPECT_FALSE(peer->Runtime().IsRunning());
}

TEST_F(NetProbeTest, VariablesAreReadAndWrittenInTheirTypes) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    sink->Take();

    // System variables: the own value of an analog input, written and read back.
    ASSERT_EQ(variables->SetSystemVariableValue(0x200, 1, 0xFFFF, com::Variant(DOUBLE(42.5)).Get()), S_OK)
        << TakeError();
    com::Variant value;
    ASSERT_EQ(variables->GetSystemVariableValue(0x200, 1, 0xFFFF, value.Out()), S_OK) << TakeError();
    ASSERT_EQ(value.Type(), VT_R4);
    EXPECT_FLOAT_EQ(value.Get().fltVal, 42.5f);
    peer->ClearRequests();
    EXPECT_EQ(variables->GetSystemVariableValue(0x200, 0, 0xFFFF, value.Out()), E_FAIL) << "number 0";
    // The variant still held 42.5 from the read before; a failed read must empty it, so that no
    // old value is taken for a new one.
    EXPECT_EQ(value.Type(), VT_EMPTY);
    EXPECT_EQ(variables->GetInternalVariableValue(0x200, 1, value.Out()), E_FAIL) << "a system kind";
    EXPECT_EQ(Without(peer->Requests(), 46), std::vector<std::uint16_t>{}) << "refused without sending";

    // A global variable of the program, after one more cycle has copied the input into it.
    ASSERT_EQ(debugger->RunCycle(), S_OK) << TakeError();
    sink->Take();
    // Written in capitals on purpose: names of variables are found whatever their case, unlike the
    // file names of breakpoints.
    ASSERT_EQ(variables->GetVariableValue(B("ТЕМПЕРАТУРА").Get(), value.Out()), S_OK) << TakeError();
    ASSERT_EQ(value.Type(), VT_R4);
    EXPECT_FLOAT_EQ(value.Get().fltVal, 42.5f);
    ASSERT_EQ(variables->SetVariableValue(B("Температура").Get(), com::Variant(LONG(12)).Get()), S_OK) << TakeError();
    ASSERT_EQ(variables->GetVariableValue(B("Температура").Get(), value.Out()), S_OK) << TakeError();
    EXPECT_FLOAT_EQ(value.Get().fltVal, 12.0f) << "an integer written to a real is converted";

    // A value that does not convert is refused before anything is sent.
    peer->ClearRequests();
    EXPECT_EQ(variables->SetVariableValue(B("Температура").Get(), com::Variant("тепло").Get()), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при записи значения в переменную.");
    EXPECT_EQ(Without(peer->Requests(), 46), std::vector<std::uint16_t>{});
    // Reads the value back from the controller: the 12 of the previous write is untouched by the
    // refused one.
    ASSERT_EQ(variables->GetVariableValue(B("Температура").Get(), value.Out()), S_OK) << TakeError();
    EXPECT_FLOAT_EQ(value.Get().fltVal, 12.0f);

    // A constant is answered from the debug information.
    peer->ClearRequests();
    ASSERT_EQ(variables->GetVariableValue(B("Уставка").Get(), value.Out()), S_OK) << TakeError();
    EXPECT_EQ(Without(peer->Requests(), 46), std::vector<std::uint16_t>{});
    // The type in which a constant is returned is left open here; a copy is converted to a double
    // before it is compared.
    com::Variant setPoint(value);
    ASSERT_EQ(setPoint.ChangeType(VT_R8), S_OK);
    EXPECT_DOUBLE_EQ(setPoint.Get().dblVal, 70.0);

    EXPECT_EQ(variables->GetVariableValue(B("нет_такой").Get(), value.Out()), E_FAIL);
    EXPECT_EQ(TakeError(), "Ошибка при чтении значения переменной.");
    EXPECT_TRUE(sink->Take().empty());
}

TEST_F(NetProbeTest, VariableNamesOfTheCurrentPosition) {
    StartSession();
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    const auto names = [&](HRESULT (IVLVariables::*init)(), HRESULT (IVLVariables::*next)(BSTR*, LONG*)) {
        std::vector<std::string> list;
        if (((*variables).*init)() != S_OK) {
            return std::vector<std::string>{"<none>"};
        }
        BSTR name = nullptr;
        LONG done = 0;
        while (((*variables).*next)(&name, &done) == S_OK) {
            // Attach takes over the string just returned, so each name is freed before the next
            // one is fetched into the same pointer.
            list.push_back(com::Bstr::Attach(name).ToUtf8());
        }
        EXPECT_EQ(done, 1);
        return list;
    };
    EXPECT_EQ(names(&IVLVariables::InitGlobalVarsEnum, &IVLVariables::GetNextGlobalVar),
              (std::vector<std::string>{"горелка", "температура"}));
    BSTR name = nullptr;
    LONG done = 0;
    // Asking again after the end fails again and still sets done, which was reset to 0 just
    // before.
    EXPECT_EQ(variables->GetNextGlobalVar(&name, &done), E_FAIL);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(names(&IVLVariables::InitLocalVarsEnum, &IVLVariables::GetNextLocalVar),
              (std::vector<std::string>{"сумма"}));
    EXPECT_EQ(names(&IVLVariables::InitAutoVarsEnum, &IVLVariables::GetNextAutoVar),
              (std::vector<std::string>{"Горелка", "Температура", "ва1", "ва[k]", "дв1", "каналы[k]", "сумма", "тс1"}));
}

TEST_F(NetProbeTest, JournalMessagesFollowEachOperation) {
    StartSession();
    ASSERT_EQ(debugger->Init(VLTargetCode{3, 0x0101, 14}), S_OK) << TakeError();
    peer->Runtime().PostJournalMessage("Авария насоса");
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    // The message was posted before Restart but is reported after the position of the following
    // step, so the text comes last.
    EXPECT_EQ(sink->Take(),
              (Events{"file Котельная.lg", "pos 9 0", "file Котельная.lg", "pos 10 0", "rolling Авария насоса"}));
    // In mode 0 the message is held back, not lost: the step below reports its position alone.
    // Once mode 2 is set, the same message arrives while messages are pumped, without another
    // operation.
    ASSERT_EQ(settings->SetRollingOutputMode(0), S_OK);
    peer->Runtime().PostJournalMessage("Не показано");
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 11 0"}));
    ASSERT_EQ(settings->SetRollingOutputMode(2), S_OK);
    EXPECT_TRUE(probetest::PumpUntil([&] { return !sink->Events().empty(); }, std::chrono::seconds(3)));
    EXPECT_EQ(sink->Take(), (Events{"rolling Не показано"}));
}

TEST_F(NetProbeTest, KeepAliveGoesOutWhileIdle) {
    setenv("VELMOR_NETPROBE_KEEPALIVE_MS", "50", 1);
    CreateDebugger();
    unsetenv("VELMOR_NETPROBE_KEEPALIVE_MS");
    ASSERT_EQ(Connect(), S_OK);
    peer->ClearRequests();
    const auto keepAlives = [&] {
        const std::vector<std::uint16_t> requests = peer->Requests();
        return std::count(requests.begin(), requests.end(), 46);
    };
    EXPECT_TRUE(probetest::PumpUntil([&] { return keepAlives() >= 3; }, std::chrono::seconds(2)));
    ASSERT_EQ(settings->Disconnect(), S_OK);
    // A keep-alive already on its way when the connection was closed may still be logged; it gets
    // 100 ms to arrive before the count is taken. The 200 ms that follow are four periods of 50
    // ms, enough for a beat still going out to be seen.
    probetest::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    const auto after = keepAlives();
    probetest::PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(keepAlives(), after) << "none while no socket is open";
    // Releasing the object ends its worker at once.
    const auto released = std::chrono::steady_clock::now();
    ReleaseDebugger();
    EXPECT_LT(std::chrono::steady_clock::now() - released, std::chrono::seconds(1));
}

TEST_F(NetProbeTest, ControllerKilledMidRunAndBackAgain) {
    const Events lost = {"notify Нет соединения с контроллером.", "notify Восстановление соединения с контроллером.",
                         "notify Не удается восстановить соединение."};
    // The first vain restoration asks the IDE to end the session, once.
    const Events killed = {"notify Ошибка связи.", lost[0], lost[1], lost[2], "command 1", "pause"};
    const Events restored = {lost[0], lost[1], "notify Соединение восстановлено."};
    // Port 0 lets the system choose a free port. The number is read back and used for every later
    // start, since the session reconnects to the address it already knows.
    auto controller = std::make_unique<testing_peers::ControllerPeerProcess>(
        std::vector<std::string>{"--port", "0", "--cycle", "10"});
    const std::uint16_t port = controller->Port();
    ASSERT_NO_FATAL_FAILURE(StartSessionOn(port));
    // The controller comes back on the same port, empty as after a restart: the session reconnects and loads again.
    const auto restart = [&] {
        // The new process is started before the assignment destroys the old object, so this works
        // only after the old controller has been killed and the port is free again.
        controller = std::make_unique<testing_peers::ControllerPeerProcess>(
            std::vector<std::string>{"--port", std::to_string(port)});
        LONG flag = 7;
        // The first operation after the loss, so it is the one that reconnects and gives the three
        // restoration texts. Its answer is 0 because the new controller holds no programs yet.
        // Debugger Init is not repeated: what it set up belongs to the object, which has lived on.
        ASSERT_EQ(settings->ProgramListLoaded(&flag), S_OK) << TakeError();
        EXPECT_EQ(flag, 0);
        EXPECT_EQ(sink->Take(), restored);
        ASSERT_EQ(settings->LoadSystemDb(B(database_.Path()).Get()), S_OK) << TakeError();
        ASSERT_EQ(settings->LoadProgramList(1, 0), S_OK) << TakeError();
        ASSERT_EQ(settings->InitControllerRte(0), S_OK) << TakeError();
    };
    ASSERT_EQ(debugger->SetCycleTime(20), S_OK);

    for (const RunMode mode : {RUN_IN_REAL_TIME, RUN_BY_CYCLE}) {
        SCOPED_TRACE(mode);
        // The first round uses the controller started above; the second finds it killed and needs
        // a new one.
        if (mode != RUN_IN_REAL_TIME) {
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
        ASSERT_EQ(debugger->Run(mode), S_OK) << TakeError();
        sink->Take();
        // A controller killed before the run has reported anything would not show a loss in the
        // middle of a run.
        ASSERT_TRUE(probetest::PumpUntil([&] { return sink->Events().size() >= 2; }, std::chrono::seconds(3)))
            << "the run reports positions";
        sink->Take();
        controller->Kill(SIGKILL);

        // The next tick finds the controller dead: the run pauses after one vain attempt to reconnect.
        EXPECT_TRUE(probetest::PumpUntil([&] { return !sink->Events().empty() && sink->Events().back() == "pause"; },
                                         std::chrono::seconds(5)));
        // The loss is found by a command that fails ("Ошибка связи.") or, when the socket has already told it, by
        // the check before the command: the loss is told once either way.
        Events events = sink->Take();
        // Brings both cases to one form: if the check before the command found the loss, only five
        // events came, starting with the missing connection, and the error text is put in front to
        // make six.
        if (!events.empty() && events.front() != killed.front()) {
            events.insert(events.begin(), killed.front());
        }
        EXPECT_EQ(events, killed);
        probetest::PumpUntil([] { return false; }, std::chrono::milliseconds(1500));
        EXPECT_TRUE(sink->Take().empty()) << "no tick after the pause";

        // Every later operation tries to restore the connection, and fails while the controller is away; the IDE
        // has been told already.
        EXPECT_EQ(debugger->RunCycle(), E_FAIL);
        EXPECT_EQ(TakeError(), "Ошибка при выполнении цикла программы контроллера.");
        // The three texts alone: neither "command 1" nor "pause" comes a second time.
        EXPECT_EQ(sink->Take(), lost);
    }

    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_EQ(debugger->Restart(), S_OK) << TakeError();
    sink->Take();
    ASSERT_EQ(debugger->RunStep(RUN_STEP), S_OK) << TakeError();
    EXPECT_EQ(sink->Take(), (Events{"file Котельная.lg", "pos 10 0"}));
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
