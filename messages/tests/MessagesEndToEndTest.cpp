// A workstation project whose programs call the message functions, translated by velmorc with the default data
// folder and run by the kernel and by the local debugger: the messages reach the journal, events with the texts
// of the SCADA server's dictionaries, and the kernel starts without an error in its log.

#include "engine/tests/KernelStation.h"
#include "interfaces/IVLDataBase.h"
#include "interfaces/IVLDebugger.h"
#include "messages/tests/DictionaryServer.h"
#include "messages/tests/JournalLines.h"
#include "platform/com/Com.h"
#include "platform/win/CodePage.h"
#include "testing/RunCommand.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace {

namespace fs = std::filesystem;
using messagestest::JournalLines;
using messagestest::Line;

// The messages go out in the first cycle only, so that the journal holds them once however many cycles run.
const char* const MessageProgram = R"((* Сообщения по форматной строке. *)
Программа Журнал
Начало
    Переменные
    Начало
        Цел16 насос = 2
        Вещ32 уровень = 2.5
        Цел16 циклов
    Конец
    циклов = циклов + 1
    Если циклов < 2 {
        Сообщение("Насос %d включен, уровень %5.1f м", насос, уровень)
        message("Режим %s: 100%%", "авто")
        Квит(6, 1)
    }
Конец
)";

// The three calls cover a variable given by kind and number, a variable given by name, and an
// event that dictionary 1 does not have. Event 5 leads to text 10, "Насос %d включен", which takes
// the 3; event 6 leads to text 11, which takes 2.5 and "ручной"; event 77 has no row and falls
// back to its numbers.
const char* const EventProgram = R"((* События словарей сервера. *)
Программа События
Начало
    Переменные
    Начало
        Цел16 насос = 3
        Цел16 циклов
    Конец
    циклов = циклов + 1
    Если циклов < 2 {
        Сообщение2(1, 5, 6, 1, насос)
        Сообщение3(1, 6, "НАСОС", 2.5, "ручной")
        Сообщение2(1, 77, 0, 0, насос)
    }
Конец
)";

// Both hosts must produce this same list. The first three lines come from Журнал and the last
// three from События, so the order also checks that the programs run in the order in which they
// are listed. Kind 6 with number 1 appears as "дв1", while kind 0 with number 0 leaves the event
// without a prefix.
const std::vector<std::string> ExpectedJournal = {
    Line("Насос 2 включен, уровень   2.5 м"),
    Line("Режим авто: 100%"),
    Line("Квитирование дв1"),
    Line("дв1: Насос 3 включен"),
    Line("НАСОС: Уровень   2.5 м, режим ручной"),
    Line("Событие 77 словаря 1: 3"),
};

// The stream is a temporary that closes at the end of the statement, so the file is complete on
// disk before the translator reads it.
void WriteAnsi(const fs::path& path, const std::string& utf8) {
    std::ofstream(path, std::ios::binary) << win::Utf8ToAnsi(utf8);
}

class MessagesEndToEndTest : public ::testing::Test {
protected:
    // Prepares what both tests share: a translated project and a running server. A fatal failure
    // here keeps the test body from running, so the tests may rely on the station and the peer
    // being there.
    void SetUp() override {
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr);
        bin_ = bin;
        station_ = std::make_unique<kerneltest::KernelStation>(home_.Path(), bin_);
        WriteAnsi(station_->Folder() / "messages.fbp", "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=257\n"
                                                       "target_ver=13\ntarget_name=Станция оператора\nfiles=2\n"
                                                       "path=\n[FILE1]\nname=Журнал.lg\ntype=program\n"
                                                       "[FILE2]\nname=События.lg\ntype=program\n");
        WriteAnsi(station_->Folder() / "Журнал.lg", MessageProgram);
        WriteAnsi(station_->Folder() / "События.lg", EventProgram);
        try {
            // The error is caught to report its own text as a fatal failure.
            station_->Translate("messages.fbp");
        } catch (const kerneltest::KernelStation::Error& error) {
            FAIL() << error.what();
        }
        // The peer must be listening before a test starts its host, because the events go out in
        // the first cycle and are not repeated.
        peer_ = std::make_unique<testing_peers::ScadaPeer>(std::string(kerneltest::StationServer) +
                                                           messagestest::DictionaryTables);
        peer_->Start();
    }

    // Declared first and so destroyed last: the peer and the station, which was given this folder,
    // are gone before the folder is.
    testing_peers::TemporaryHome home_;
    std::string bin_;
    std::unique_ptr<kerneltest::KernelStation> station_;
    std::unique_ptr<testing_peers::ScadaPeer> peer_;
};

TEST_F(MessagesEndToEndTest, TheKernelLoadsTheProgramsAndWritesTheirMessagesOnce) {
    station_->WriteProgramList({"Журнал", "События"});
    station_->Start();
    // Waits in steps of 10 ms, at most 500 of them, so about 5 seconds, and stops as soon as six
    // lines are there. A timeout is not reported here but by the comparison below.
    for (int i = 0; i < 500 && JournalLines().size() < ExpectedJournal.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Further cycles add nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The log is read only after the kernel has stopped, so that errors written during the
    // shutdown count as well.
    EXPECT_EQ(station_->Stop(true), 0);
    EXPECT_EQ(JournalLines(), ExpectedJournal);
    const std::string log = station_->Log();
    EXPECT_NE(log.find("Сообщения_wn.kls"), std::string::npos) << log;
    EXPECT_EQ(log.find("Ошибка"), std::string::npos) << log;
}

TEST_F(MessagesEndToEndTest, TheDebuggerRunsTheProgramsWithTheModuleBesideItsHost) {
    // Registers the debugger's module under the test's home, without which the ProgID lookup below
    // could not find the class. The error stream is joined to the output so that a failed
    // registration explains itself.
    const auto [status, output] = testing_peers::RunCommand("VELMOR_HOME='" + home_.Path().string() + "' '" + bin_ +
                                                            "/velmorreg' '" + bin_ + "/VelmorProbe.so' 2>&1");
    ASSERT_EQ(status, 0) << output;
    CLSID clsid = GUID_NULL;
    ASSERT_EQ(CLSIDFromProgID(u"VelmorProbe.VLDebugger", &clsid), S_OK);
    com::ComPtr<IVLDebugger> debugger;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IVLDebugger, debugger.VoidOut()), S_OK);
    com::ComPtr<IVLDataBase> database;
    // The database interface is asked from the debugger object itself, so the server and exchange
    // mode set through it apply to the same session.
    ASSERT_EQ(debugger->QueryInterface(IID_IVLDataBase, database.VoidOut()), S_OK);
    ASSERT_EQ(database->OpenServerDB(com::Bstr::FromUtf8("VelmorProbe").Get(), com::Bstr::FromUtf8("ZOZ").Get()), S_OK);
    ASSERT_EQ(database->SetExchangeMode(NOEXCHANGE), S_OK);
    ASSERT_EQ(debugger->Init(VLTargetCode{4, 0x0202, 8}), S_OK);
    for (const char* program : {"Журнал", "События"}) {
        // The path carries no extension: the program is named as in the project, without ".lg".
        ASSERT_EQ(debugger->Load(com::Bstr::FromUtf8((station_->Folder() / program).string()).Get()), S_OK) << program;
    }
    ASSERT_EQ(debugger->Restart(), S_OK);
    // The counter циклов reaches 3, but its condition "< 2" holds only in the first cycle, so the
    // later two would reveal repeated messages.
    for (int cycle = 0; cycle < 3; ++cycle) {
        ASSERT_EQ(debugger->RunCycle(), S_OK);
    }
    // There is no waiting here, unlike in the kernel test: the lines must be in the journal by the
    // time RunCycle returns.
    EXPECT_EQ(JournalLines(), ExpectedJournal);
}

} // namespace
