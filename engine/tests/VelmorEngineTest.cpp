// The kernel program as a workstation runs it: a station folder with "ProgDesc.dat" and code files, the SCADA
// server peer serving the server database, cycles until SIGTERM; and the starts that fail, each with its log
// line and exit code 1.

#include "common/InstructionSet.h"
#include "common/OutfileCoder.h"
#include "engine/tests/KernelStation.h"
#include "engine/tests/WindowsLibraryFile.h"
#include "platform/dde/DdeBlock.h"
#include "platform/dde/TamoLink.h"
#include "platform/win/CodePage.h"
#include "platform/win/NamedEvent.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/tests/TestProgram.h"
#include "testing/ScadaPeer.h"
#include "testing/SourceProject.h"
#include "testing/TemporaryFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using kerneltest::StationServer;

// Each test gets a fresh temporary home with a station folder in it, and the fixture wraps the
// kernel process that runs there. A test first fills the folder with program files and the program
// list, then brings up a server peer, starts the kernel, watches it through its log, journal and
// site, and stops it. The files must be in place before the start, since a missing list or program
// makes the kernel exit with 1.
class VelmorEngineTest : public ::testing::Test {
protected:
    // VELMOR_BIN names the folder that holds the kernel binary. A fatal failure here makes the
    // framework skip the test body, so the tests can use kernel_ without a null check.
    void SetUp() override {
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr);
        kernel_ = std::make_unique<kerneltest::KernelStation>(home_.Path(), bin);
        station_ = kernel_->Folder();
    }

    // Turns the station's exception into a fatal failure. FAIL returns from this method only, so a
    // caller has to wrap the call in ASSERT_NO_FATAL_FAILURE or its test would run on without the
    // translated programs.
    void TranslateDemo() {
        try {
            kernel_->TranslateDemo(EXAMPLES_DIR);
        } catch (const kerneltest::KernelStation::Error& e) {
            FAIL() << e.what();
        }
    }

    void WriteProgramList(const std::vector<std::string>& names) const { kernel_->WriteProgramList(names); }
    void StartKernel(const char* argument = nullptr) { kernel_->Start(argument); }
    // Gives the kernel's exit code: 0 after a requested close, 1 after a failed start, and -1 when
    // a signal killed it. Tests pass false for a kernel that is expected to end by itself.
    int StopKernel(bool close) { return kernel_->Stop(close); }
    std::string Log() const { return kernel_->Log(); }
    std::string Journal() const { return kerneltest::ReadFile(home_.Path() / "SPC TAMO/Tamoplex/LOG/Journal.log"); }
    fs::path DataFolder() const { return home_.Path() / "SPC TAMO/Tamoplex"; }
    // A code file as the translator codes the station's.
    void SaveProgram(const interpretertest::TestProgram& program, const std::string& name) const {
        // Save returns the path without its extension, so the code file to be coded is that base
        // plus ".out".
        const std::string base = program.Save((station_ / name).string());
        ASSERT_TRUE(common::OutfileCoder(base + ".out").CodeSection(0, 1, 4));
    }
    // The station's only program, "Отправка", registers ДВ2 for sending through the library function named.
    void SaveSendingProgram(const std::string& function) const {
        interpretertest::TestProgram program;
        // The two arguments are stored as data of the program and passed by their place there.
        // 0x400 is 1024, which is why the library's trace shows the call as "Send 1024 2".
        const std::uint32_t kind = program.AddDword(0x400), number = program.AddDword(2);
        // The first argument list holds the call's destinations and the second its inputs; this
        // call has no destination.
        program.CallNamed(function, 0,
                          {{}, {{VT_I4, interpretertest::Op::Local(kind)}, {VT_I4, interpretertest::Op::Local(number)}}});
        program.Emit(tic::END);
        ASSERT_NO_FATAL_FAILURE(SaveProgram(program, "Отправка"));
        WriteProgramList({"Отправка"});
    }

    // Polls up to 1000 times with 10 ms between tries, so it gives up after about ten seconds plus
    // the time the condition itself takes. A condition that asks the kernel's site can stretch
    // this, because each unanswered request waits for its own timeout.
    static bool WaitFor(const std::function<bool()>& condition) {
        for (int i = 0; i < 1000; ++i) {
            if (condition()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Declared before kernel_ because members are destroyed in reverse order: the kernel wrapper
    // goes first, while its folder still exists.
    testing_peers::TemporaryHome home_;
    std::unique_ptr<kerneltest::KernelStation> kernel_;
    fs::path station_;
};

TEST_F(VelmorEngineTest, RunsTheDemoStationUntilAskedToClose) {
    ASSERT_NO_FATAL_FAILURE(TranslateDemo());
    WriteProgramList({"Насосная", "Освещение", "Сигнализация", "Накопление"});

    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    // The level (1.0) is below the pump's start level, so the pump program switches ДВ1 on; it is not dark, so
    // the lighting program switches ДВ2 off. Both reach the server in the write-back.
    // Several cycles' write-backs, then the table is read once the kernel has stopped sending.
    ASSERT_TRUE(WaitFor([&] { return !peer.Pokes().empty(); })) << Log();
    // The first poke may come from a cycle that has not yet written both outputs, so a few more
    // cycles are let through before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(StopKernel(true), 0);
    const testing_peers::ScadaPeer::Table* outputs = peer.FindTable(0x20004);
    ASSERT_NE(outputs, nullptr);
    // The table is looked up by its field description: the second field's offset says which byte
    // of a record holds the output's value.
    const std::size_t at = outputs->fields.at(1).offset;
    EXPECT_EQ(outputs->records.at(1).at(at), 1) << "ДВ1, the pump";
    EXPECT_EQ(outputs->records.at(2).at(at), 0) << "ДВ2, the light";
    const std::string log = Log();
    EXPECT_NE(log.find("] ===== ЗАПУСК ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Режим передачи атрибутов переменных на сервер включен\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Переменная ДВ8 отсутствует в базе данных сервера БД.\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] Добавлена виртуальная переменная ДВ8.\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("] ===== ОСТАНОВ ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    // The virtual variable reaches the operators' journal too, stamped with the time and the kernel's source,
    // type, priority and count.
    const std::string journal = Journal();
    // The second search starts where this entry was found, so the test also fixes the order: the
    // variable is reported missing before it is reported as added.
    const std::size_t missing = journal.find("\t5\t5\t300\t1\tПеременная ДВ8 отсутствует в базе данных сервера БД.\n");
    EXPECT_NE(missing, std::string::npos) << journal;
    EXPECT_NE(journal.find("\t5\t5\t300\t1\tДобавлена виртуальная переменная ДВ8.\n", missing), std::string::npos)
        << journal;
    // The timestamp "dd.mm.yyyy hh:mm:ss.mmm" takes 10 + 1 + 12 = 23 characters, so the first
    // entry's tab must stand at index 23 of the file.
    EXPECT_EQ(journal.find("\t5\t5\t300\t1\t"), 23u) << "dd.mm.yyyy hh:mm:ss.mmm first: " << journal;
}

TEST_F(VelmorEngineTest, LossOfTheServerIsLoggedOnceAndItsReturnOnce) {
    // The pump program keeps ВА1 and ДВ1 in the local copy, so every cycle exchanges with the server.
    ASSERT_NO_FATAL_FAILURE(TranslateDemo());
    WriteProgramList({"Насосная"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    // The server may vanish while the kernel refreshes or while it writes back: either loss line, once.
    const std::string lostAtRefresh = "] Обрыв связи с сервером БД при обновлении локальной БД.\r\n";
    const std::string lostAtWrite = "] Обрыв связи с сервером БД при записи изменений в сервер БД.\r\n";
    const std::string restored = "] Восстановление связи с сервером БД.\r\n";
    // Picks whichever loss line the log holds. With neither present it returns the write-back
    // line, which the caller then fails to find, so the wait below simply goes on.
    const auto lost = [&](const std::string& log) {
        return log.find(lostAtRefresh) != std::string::npos ? lostAtRefresh : lostAtWrite;
    };
    // The server is taken away only after the start has got this far. A server absent from the
    // beginning is a failed start with exit code 1, which is a different case from a lost
    // connection.
    ASSERT_TRUE(WaitFor([&] { return Log().find("Режим передачи атрибутов") != std::string::npos; })) << Log();
    peer.Stop();
    ASSERT_TRUE(WaitFor([&] { return Log().find(lost(Log())) != std::string::npos; })) << Log();
    // The kernel keeps retrying while the server is away, but reports the loss only once.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peer.Start();
    ASSERT_TRUE(WaitFor([&] { return Log().find(restored) != std::string::npos; })) << Log();
    EXPECT_EQ(StopKernel(true), 0);
    const std::string log = Log();
    // Each comparison counts as 0 or 1, so a sum of 1 means that exactly one of the two loss lines
    // occurs. The checks below then compare the first and last position of a line: equal positions
    // mean a single occurrence, but they would also be equal for a line that is absent.
    const std::size_t losses =
        (log.find(lostAtRefresh) != std::string::npos) + (log.find(lostAtWrite) != std::string::npos);
    EXPECT_EQ(losses, 1u) << log;
    EXPECT_EQ(log.find(lost(log)), log.rfind(lost(log))) << log;
    EXPECT_EQ(log.find(restored), log.rfind(restored)) << log;
    EXPECT_LT(log.find(lost(log)), log.find(restored)) << log;
}

// One item of a request to the kernel's site: the table and record number, then the record for a write.
struct SiteItem {
    // A read leaves the record empty, so its data is just the 8 bytes of table and number. A write
    // appends the whole record, including the record's own leading number.
    std::uint32_t command, table, number;
    std::vector<std::uint8_t> record;
};

// The answer items of one request block sent to "VBD": command, status, data.
std::vector<std::tuple<std::uint32_t, std::uint32_t, std::vector<std::uint8_t>>>
AskKernel(const std::vector<SiteItem>& items) {
    const std::uint32_t site = dde::InitSite("engine-test", 0, nullptr);
    // The request is built in a fixed buffer and cut to its real length before sending; all items
    // of one call have to fit into these 4096 bytes.
    std::vector<std::uint8_t> request(4096), answer(65536);
    dde::ConstructReq(request);
    for (const SiteItem& item : items) {
        // Table number at byte 0, record number at byte 4, then the record's bytes if there are
        // any. The answers to reads begin with the same 8 bytes.
        std::vector<std::uint8_t> data(8);
        dde::DdeBlock::WriteWord(data, 0, item.table);
        dde::DdeBlock::WriteWord(data, 4, item.number);
        data.insert(data.end(), item.record.begin(), item.record.end());
        dde::AddRequest(request, dde::DdeRequestDescriptor{7, item.command, 0, static_cast<std::uint32_t>(data.size())},
                        data.data());
    }
    // The block keeps its total length in its own header, and AddRequest has brought it up to date
    // by now. Without the cut the unused rest of the buffer would be sent too.
    request.resize(dde::DdeBlock::ReadWord(request, dde::DdeBlock::TotalLengthOffset));
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::vector<std::uint8_t>>> result;
    // When the kernel does not answer in time, the result stays empty instead of failing the test.
    // Callers therefore check the number of answers before they index into them, or poll again.
    if (dde::ServiceRequest_data(site, "VBD", request, answer, 2000) > 0) {
        dde::DdeBlock block(answer);
        while (const auto item = block.Next()) {
            // The bytes are copied out because the answer buffer ends with this function.
            result.emplace_back(item->command, item->status,
                                std::vector<std::uint8_t>(item->data.begin(), item->data.end()));
        }
    }
    dde::CloseSite(site);
    return result;
}

TEST_F(VelmorEngineTest, ClientsReadAndWriteTheKernelTablesThroughItsSite) {
    ASSERT_NO_FATAL_FAILURE(TranslateDemo());
    WriteProgramList({"Насосная", "Освещение"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    ASSERT_TRUE(WaitFor([&] { return Log().find("Режим передачи атрибутов") != std::string::npos; })) << Log();
    // The items are handled in order, so the read of integer 5 sees the write in front of it. The
    // two writes (119) give no answer item, which leaves 11 answers for 13 requests: answers[0]
    // belongs to the second item, answers[3] to program 2, answers[6] to ВА1 and answers[8] to the
    // table list.
    const auto answers = AskKernel({
        {119, 3, 5, {5, 0, 0, 0, 0xD2, 0x04}}, // integer 5 = 1234
        {118, 3, 5, {}},
        {118, 3, 10241, {}}, // one past the integers
        {118, 3, 0, {}},
        {119, 2, 0xFFFFFFFF, {0, 0, 0, 0, 1, 2, 3, 4}}, // ignored, not written anywhere
        {118, 1, 2, {}},
        {118, 1, 3, {}},       // one past the programs
        {118, 5, 1, {}},       // no such table
        {118, 0x20001, 1, {}}, // ВА1, which the pump program keeps in the local copy
        {118, 0x20001, 2, {}}, // past the rows of the local copy
        {11, 0, 0, {}},
        {3, 3, 0, {}},
        {101, 0x20004, 0, {}},
    });
    EXPECT_EQ(StopKernel(true), 0);
    ASSERT_EQ(answers.size(), 11u);
    // Table 3, number 5, then the 6-byte record: its number 5 and the value, low byte first.
    // 0x04D2 is 1234, so the bytes are D2 04.
    EXPECT_EQ(answers[0],
              std::make_tuple(118u, 0u, std::vector<std::uint8_t>{3, 0, 0, 0, 5, 0, 0, 0, 5, 0, 0, 0, 0xD2, 0x04}));
    // These are the reads outside a table's range and the read of the unknown table; each carries
    // status 1 while the other items of the same block are still answered.
    for (const std::size_t refused : {1u, 2u, 4u, 5u, 7u}) {
        EXPECT_EQ(std::get<1>(answers[refused]), 1u) << refused;
    }
    const std::vector<std::uint8_t>& program = std::get<2>(answers[3]);
    // 8 bytes of table and number, the 4-byte record number and a 64-byte name. The name therefore
    // starts at byte 12, and the record alone is the 68 bytes that the table list gives as record
    // size.
    ASSERT_EQ(program.size(), 8u + 4 + 64);
    EXPECT_EQ(win::AnsiToUtf8(reinterpret_cast<const char*>(program.data() + 12)), "Освещение");
    // The table list: twelve records of 97 bytes, table 5 left out, the programs table counting the programs.
    const std::vector<std::uint8_t>& tables = std::get<2>(answers[8]);
    // A 4-byte count followed by 12 records of 97 bytes: 4 + 1164 = 1168. Record i starts at 4 +
    // 97 * i, with the table's number at its byte 2 and the name at its byte 6.
    ASSERT_EQ(tables.size(), 1168u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 0), 12u);
    std::vector<std::uint32_t> ids;
    for (std::size_t i = 0; i < 12; ++i) {
        ids.push_back(dde::DdeBlock::ReadWord(tables, 4 + 97 * i + 2));
    }
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 7, 8, 0x20001, 0x20002, 0x20003, 0x20004, 0x20009}));
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(tables[4 + 97 * i], 0) << i;
        EXPECT_EQ(tables[4 + 97 * i + 1], 1) << i;
    }
    EXPECT_EQ(win::AnsiToUtf8(reinterpret_cast<const char*>(tables.data() + 4 + 6)), "Описание программ");
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 70), 2u) << "fields";
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 78), 68u) << "record size";
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 82), 2u) << "programs";
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 89), 2u);
    // The fields of the integers: RecordID, then the 16-bit value at offset 4.
    const std::vector<std::uint8_t>& fields = std::get<2>(answers[9]);
    // Here the records are 102 bytes long, again behind a 4-byte count. The second field starts at
    // 4 + 102 = 106, has its index 1 in front and its name 4 bytes further on.
    ASSERT_EQ(fields.size(), 4u + 2 * 102);
    EXPECT_EQ(dde::DdeBlock::ReadWord(fields, 0), 2u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fields.data() + 8)), "RecordID");
    EXPECT_EQ(dde::DdeBlock::ReadWord(fields, 4 + 102), 1u);
    EXPECT_EQ(win::AnsiToUtf8(reinterpret_cast<const char*>(fields.data() + 4 + 102 + 4)), "Значение");
    EXPECT_EQ(dde::DdeBlock::ReadWord(fields, 4 + 102 + 68), 2u) << "type";
    EXPECT_EQ(dde::DdeBlock::ReadWord(fields, 4 + 102 + 72), 2u) << "size";
    EXPECT_EQ(dde::DdeBlock::ReadWord(fields, 4 + 102 + 98), 4u) << "offset";
    // A server table as the server described it.
    const std::vector<std::uint8_t>& outputs = std::get<2>(answers[10]);
    // A single table description comes without the count in front, so the offsets are those of a
    // list record without the leading 4.
    ASSERT_EQ(outputs.size(), 97u);
    EXPECT_EQ(outputs[0], 0);
    EXPECT_EQ(outputs[1], 1);
    EXPECT_EQ(dde::DdeBlock::ReadWord(outputs, 2), 0x20004u);
    EXPECT_EQ(win::AnsiToUtf8(reinterpret_cast<const char*>(outputs.data() + 6)), "Дискретные выходы");
    const std::vector<std::uint8_t>& level = std::get<2>(answers[6]);
    ASSERT_EQ(level.size(), 8u + 4 + 24 + 4) << "RecordID, position, value";
    EXPECT_EQ(dde::DdeBlock::ReadWord(level, 8), 1u);
    float value = 0;
    // The value follows 8 bytes of table and number, 4 of RecordID and 24 of position, thus at
    // byte 36. It is copied out because the byte buffer must not be read through a float pointer.
    std::memcpy(&value, level.data() + 8 + 28, 4);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(VelmorEngineTest, AnIntegerDivisionByZeroIsReportedOnceAndTheProgramsGoOn) {
    // d = a / 0, then the program ends; it runs in every cycle.
    interpretertest::TestProgram program;
    // The destination, the dividend 7 and the divisor 0 are separate words of the program's data,
    // handed to the instruction in this order.
    const std::uint32_t d = program.AddWords(1), a = program.AddWord(7), b = program.AddWord(0);
    program.Emit(tic::DIV_I16,
                 {interpretertest::Op::Local(d), interpretertest::Op::Local(a), interpretertest::Op::Local(b)});
    program.Emit(tic::END);
    const std::string base = program.Save((station_ / "Деление").string());
    ASSERT_TRUE(common::OutfileCoder(base + ".out").CodeSection(0, 1, 4))
        << "coded as the translator codes the station's";
    // The program stands in the list twice, so the division fails twice in a cycle as well as in
    // every later cycle. One log line must still be all that comes of it.
    WriteProgramList({"Деление", "Деление"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    ASSERT_TRUE(WaitFor([&] { return Log().find("Режим передачи атрибутов") != std::string::npos; })) << Log();
    // Leaves time for further cycles, in which a repeated message would show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(StopKernel(true), 0) << "the kernel survived its cycles";
    const std::string log = Log();
    const std::string line = "] Исключительная ситуация в ПрП - деление на 0 (\"Деление\")\r\n";
    EXPECT_NE(log.find(line), std::string::npos) << log;
    // The first and the last occurrence are the same one, so the message was logged once for both
    // positions and all cycles.
    EXPECT_EQ(log.find(line), log.rfind(line)) << log;
    // The operators' journal gets the message once, without the program's name.
    const std::string journal = Journal();
    const std::string entry = "\t5\t5\t300\t1\tИсключительная ситуация в ПрП - деление на 0\n";
    EXPECT_NE(journal.find(entry), std::string::npos) << journal;
    EXPECT_EQ(journal.find(entry), journal.rfind(entry)) << journal;
}

// A damaged program whose code calls its own first instruction never ends its cycle: the kernel stops that cycle where
// the interpreter's bound meets it, tells it once, and goes on with the other programs and the next cycles.
TEST_F(VelmorEngineTest, ACycleThatNeverEndsIsStoppedAndTheKernelGoesOn) {
    testing_project::WriteSourceProject(station_, "count.fbp", 4,
                                        {{"Счет.lg", "program", "Программа Счет\nНачало\n    ПЦ1 = ПЦ1 + 1\nКонец\n"}});
    try {
        kernel_->Translate("count.fbp");
    } catch (const kerneltest::KernelStation::Error& e) {
        FAIL() << e.what();
    }
    ASSERT_NO_FATAL_FAILURE(SaveProgram(interpretertest::EndlessCycleProgram(true), "Петля"));
    // The endless program stands first on purpose: ПЦ1 can only grow if the kernel abandons that
    // program's cycle and moves on to the next one in the list.
    WriteProgramList({"Петля", "Счет"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    const std::string line = "] Исключительная ситуация в ПрП - цикл программы не завершается (\"Петля\")\r\n";
    ASSERT_TRUE(WaitFor([&] { return Log().find(line) != std::string::npos; })) << Log();
    // ПЦ1 as the site answers it; -1 while the kernel, busy with a cycle, does not answer.
    const auto counter = [&] {
        const auto answers = AskKernel({{118, 3, 1, {}}});
        const std::vector<std::uint8_t>* record = answers.empty() ? nullptr : &std::get<2>(answers[0]);
        return record != nullptr && record->size() == 14u
                   ? static_cast<std::int16_t>((*record)[12] | (*record)[13] << 8)
                   : std::int16_t{-1};
    };
    std::int16_t counted = -1;
    // The assignment inside the condition keeps the value that ended the wait. The next wait needs
    // a strictly greater one, which takes at least one more cycle of the counting program.
    EXPECT_TRUE(WaitFor([&] { return (counted = counter()) > 0; })) << "the program after the endless one ran";
    EXPECT_TRUE(WaitFor([&] { return counter() > counted; })) << "the cycles go on";
    EXPECT_EQ(StopKernel(true), 0);
    const std::string log = Log();
    EXPECT_EQ(log.find(line), log.rfind(line)) << "once per kernel run";
    const std::string journal = Journal();
    const std::string entry = "\t5\t5\t300\t1\tИсключительная ситуация в ПрП - цикл программы не завершается\n";
    EXPECT_NE(journal.find(entry), std::string::npos) << journal;
    EXPECT_EQ(journal.find(entry), journal.rfind(entry)) << journal;
}

// A translated program: nested calls of one function, a division by zero that leaves its destination, and the
// most negative Цел32 divided by -1, which is an overflow and no division by zero. The results are read as
// internal integers through the site.
TEST_F(VelmorEngineTest, TranslatedProgramsComputeNestedCallsAndKeepTheDestinationOfADivisionByZero) {
    // F(a, b) is a * 100 + b, so the inner calls give 102 and 304 and the outer one 102 * 100 +
    // 304 = 10504. Mixing up the two inner results or the arguments would give another number. In
    // the second program m becomes -2147483648, and its quotient by -1, 2147483648, does not fit
    // into 32 bits.
    testing_project::WriteSourceProject(
        station_, "results.fbp", 4,
        {{"Расчет.lg", "program",
          "Программа Расчет\nНачало\n    Переменные\n    Начало\n        Цел16 d\n        Цел16 z\n"
          "    Конец\n"
          "    ПЦ1 = F(F(1, 2), F(3, 4))\n    d = 7\n    z = 0\n    d = d / z\n    ПЦ2 = d\nКонец\n"},
         {"Переполнение.lg", "program",
          "Программа Переполнение\nНачало\n    Переменные\n    Начало\n        Цел32 m\n        Цел32 z\n"
          "    Конец\n    z = -1\n    m = -2147483647 - 1\n    m = m / z\nКонец\n"},
         {"Функции.lg", "function",
          "Функция F\nВходные_Переменные\nНачало\n    Цел16 a\n    Цел16 b\nКонец\n"
          "Выходные_Переменные\nНачало\n    Цел16 r\nКонец\nНачало\n    r = a * 100 + b\nКонец\n"}});
    try {
        kernel_->Translate("results.fbp");
    } catch (const kerneltest::KernelStation::Error& e) {
        FAIL() << e.what();
    }
    WriteProgramList({"Расчет", "Переполнение"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    // The overflow comes from the second program of the list, so by the time it is logged the
    // first program has already set ПЦ1 and ПЦ2.
    ASSERT_TRUE(WaitFor([&] { return Log().find("переполнение при делении") != std::string::npos; })) << Log();
    const auto answers = AskKernel({{118, 3, 1, {}}, {118, 3, 2, {}}});
    EXPECT_EQ(StopKernel(true), 0);
    ASSERT_EQ(answers.size(), 2u);
    // 10504 is the nested call. The 7 is the value d had before the division by zero: the failed
    // instruction leaves it alone and the program still goes on to copy it into ПЦ2.
    const std::vector<std::int16_t> expected{10504, 7};
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::uint8_t>& record = std::get<2>(answers[i]);
        ASSERT_EQ(record.size(), 14u) << i;
        EXPECT_EQ(static_cast<std::int16_t>(record[12] | record[13] << 8), expected[i]) << "ПЦ" << i + 1;
    }
    const std::string log = Log();
    const std::string zero = "] Исключительная ситуация в ПрП - деление на 0 (\"Расчет\")\r\n";
    const std::string overflow =
        "] Исключительная ситуация в ПрП - переполнение при делении (\"Переполнение\")\r\n";
    EXPECT_NE(log.find(zero), std::string::npos) << log;
    EXPECT_NE(log.find(overflow), std::string::npos) << log;
    EXPECT_EQ(log.find(overflow), log.rfind(overflow)) << "once per kernel run";
}

TEST_F(VelmorEngineTest, AttributeTransmissionFollowsTheCommandLineAndTheServerVersion) {
    // One start of the kernel: its argument (null for none), the version the server reports, and
    // the log lines expected in this order. The last line is the one waited for, so it must be the
    // last that the kernel writes of them.
    struct Case {
        const char* argument;
        std::uint16_t version[4]; // revision 0: the server answers no version
        std::vector<std::string> lines;
    };
    const std::string on = "] Режим передачи атрибутов переменных на сервер включен\r\n";
    const std::string off = "] Режим передачи атрибутов переменных на сервер выключен\r\n";
    const std::string unsupported =
        "] SCADA Tamoplex не поддерживает режим передачи атрибутов переменных на сервер\r\n";
    // Without an argument the mode is on. The third case hides TransmitAttribOff inside a longer
    // word, and it still switches the mode off. In the last two cases the server is the obstacle:
    // it gives no version, or one below 4, and then the mode is off although the argument asks for
    // it.
    const std::vector<Case> cases = {
        {nullptr, {4, 0, 400, 1}, {on}},
        {"TransmitAttribOn", {4, 0, 400, 1}, {on}},
        {"NoTransmitAttribOffAtAll", {4, 0, 400, 1}, {off}},
        {"TransmitAttribOn", {4, 0, 400, 0}, {unsupported, off}},
        {"TransmitAttribOn", {3, 9, 500, 2}, {unsupported, off, "] Версия СКАДА Tamoplex:  3.9.500.2\r\n"}},
    };
    WriteProgramList({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument != nullptr ? c.argument : "no argument");
        // The log of the previous case would satisfy the wait at once, so each case starts without
        // one.
        fs::remove(home_.Path() / "SPC TAMO/Tamoplex/LOG/velmorengine.log");
        testing_peers::ScadaPeer peer(StationServer);
        peer.SetVersion(c.version[0], c.version[1], c.version[2], c.version[3]);
        peer.Start();
        StartKernel(c.argument);
        ASSERT_TRUE(WaitFor([&] { return Log().find(c.lines.back()) != std::string::npos; })) << Log();
        EXPECT_EQ(StopKernel(true), 0);
        const std::string log = Log();
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            // Each search begins where the previous line was found, which checks the order along
            // with the presence. Once a line is missing, the position stays at npos and the
            // following lines fail too.
            at = log.find(line, at);
            EXPECT_NE(at, std::string::npos) << line << log;
        }
        // The opposite mode must not be reported. A case that begins with the unsupported line
        // ends with the mode off, so there it is the "on" line that must be absent.
        EXPECT_EQ(log.find(c.lines[0] == on ? off : on), std::string::npos) << log;
        EXPECT_EQ(log.find("Версия СКАДА") != std::string::npos, c.version[3] != 0 && c.version[0] < 4) << log;
    }
}

// One start that must fail. The folder is emptied and the program list written before prepare
// runs, so prepare adds just what is special to the case. The line is a fragment searched for in
// the log, not necessarily a whole log line.
struct FailedStart {
    const char* name;
    std::function<void(const fs::path& station)> prepare;
    bool serve;
    const char* line;
};

// A code file head: magic words, version, run-time-system code and the two coder fields.
void WriteHead(const fs::path& path, std::uint32_t version, std::uint32_t fieldA, std::uint32_t fieldB) {
    std::string head(256, '\0');
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            // Writes the lowest byte first, whatever the byte order of the machine: 0xFFFFFFFE
            // becomes FE FF FF FF, and version 3 becomes 03 00 00 00.
            head[at + i] = static_cast<char>(value >> (8 * i));
        }
    };
    put(0, 0xFFFFFFFE);
    put(4, version);
    put(12, 4);
    put(16, fieldA);
    put(20, fieldB);
    std::ofstream(path, std::ios::binary) << head;
}

TEST_F(VelmorEngineTest, FailedStartsAreLoggedAndExitNonZero) {
    // The platform case differs from the expected head in its last field, 7 instead of 0, and the
    // version case in the version, 3 instead of 4. The last case is a file of 40 bytes, shorter
    // than a head; its fragment ends before the platform that is expected.
    const std::vector<FailedStart> cases = {
        {"absent server", [](const fs::path&) {}, false, "] Нет доступа к БД сервера.\r\n"},
        {"missing program list", [](const fs::path&) {}, true, "ProgDesc.dat\" не найден.\r\n"},
        {"missing program", [](const fs::path&) {}, true, "] Ошибка. Файл \"Нет.out\" не найден.\r\n"},
        {"other platform", [](const fs::path& s) { WriteHead(s / "Нет.out", 4, 1, 7); }, true,
         "] Ошибка. Программа \"Нет.out\" создана для платформы \"7\". Ожидается программа для платформы \"0\".\r\n"},
        {"old version", [](const fs::path& s) { WriteHead(s / "Нет.out", 3, 1, 0); }, true,
         "] Invalid file \"Нет.out\" version 3\r\n"},
        {"cut head", [](const fs::path& s) { std::ofstream(s / "Нет.out", std::ios::binary) << std::string(40, 'x'); },
         true, "] Ошибка. Программа \"Нет.out\" создана для платформы \"0\"."},
    };
    for (const FailedStart& c : cases) {
        SCOPED_TRACE(c.name);
        // The code files that an earlier case left under the same name would change the outcome of
        // this one, so the station starts empty each time.
        fs::remove_all(station_);
        fs::create_directories(station_);
        fs::remove(home_.Path() / "SPC TAMO/Tamoplex/LOG/velmorengine.log");
        // This case is recognised by its name, so renaming it in the table above would give it a
        // program list and make it fail.
        if (std::string(c.name) != "missing program list") {
            WriteProgramList({"Нет"});
        }
        c.prepare(station_);
        std::unique_ptr<testing_peers::ScadaPeer> peer;
        if (c.serve) {
            peer = std::make_unique<testing_peers::ScadaPeer>(StationServer);
            peer->Start();
        }
        StartKernel();
        // The kernel has to end by itself here, and even then it logs its closing line, which is
        // checked below.
        EXPECT_EQ(StopKernel(false), 1);
        const std::string log = Log();
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_NE(log.find("] ===== ОСТАНОВ ЯДРА VELMORА =====\r\n"), std::string::npos) << log;
    }
}

TEST_F(VelmorEngineTest, LibrariesOfTheDataFolderAreLoadedAndCallTheKernelBack) {
    const fs::path trace = home_.Path() / "trace.txt";
    // The variable is set before the start because the kernel process takes over the environment
    // it is started with. The test library writes its calls to this file.
    setenv("VELMOR_KERNEL_TRACE", trace.c_str(), 1);
    // The temporary stream is closed at the end of the statement, so the description is complete
    // on disk before the kernel starts.
    std::ofstream(DataFolder() / "Ядро_wn.kls", std::ios::binary) << kerneltest::Description(
        "Ядро", "KernelTestLibrary.dll", {{0, "Отправить", "send", "KernelSendVariable", 0, {3, 3}}});
    // A description whose module does not exist. The kernel must log it and still run with the
    // other library.
    std::ofstream(DataFolder() / "Missing_wn.kls", std::ios::binary)
        << kerneltest::Description("Нет", "NoSuchModule.dll", {{1, "f", "", "Init", kerneltest::Numbered}});
    // Registers ДВ2 for sending in every cycle, and changes nothing else.
    ASSERT_NO_FATAL_FAILURE(SaveSendingProgram("SEND"));
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    const auto traced = [&] { return kerneltest::ReadFile(trace); };
    ASSERT_TRUE(WaitFor([&] { return traced().find("Send 1024 2 = 1\n") != std::string::npos; })) << Log();
    // The attribute mode sends only differences, so every poke is the registered variable's.
    ASSERT_TRUE(WaitFor([&] { return !peer.Pokes().empty(); })) << Log();
    EXPECT_EQ(StopKernel(true), 0);
    // The environment belongs to the whole test process; left set, the variable would reach the
    // kernels of later tests.
    unsetenv("VELMOR_KERNEL_TRACE");
    const std::string calls = traced();
    // Searching backwards from position 0 can match only at the start, so this tests the prefix:
    // both initialisations come before the first call. The check after it shows that Done comes
    // last, with no call behind it.
    EXPECT_EQ(calls.rfind("Init 4\nInitSendVariable\nSend 1024 2 = 1\n", 0), 0u) << calls;
    EXPECT_TRUE(calls.ends_with("Send 1024 2 = 1\nDone\n")) << calls;
    const std::string log = Log();
    EXPECT_NE(log.find("] Ядро_wn.kls\r\n"), std::string::npos) << log;
    // The module is looked for beside the kernel binary, not in the data folder where its
    // description lies.
    const std::string missing =
        "] Ошибка. Файл \"" + std::string(std::getenv("VELMOR_BIN")) + "/NoSuchModule.dll\" не найден.\r\n";
    EXPECT_NE(log.find(missing), std::string::npos) << log;
}

TEST_F(VelmorEngineTest, AProgramCallingAFunctionOfAFailedLibraryDoesNotStart) {
    // The description breaks after its only function: the function was read, but must not stay callable.
    const std::string broken = kerneltest::Description(
        "Ядро", "KernelTestLibrary.dll", {{0, "send", "", "KernelSendVariable", 0, {3, 3}}, {7, "x", "", "Done", 4}});
    // Dropping the last two bytes damages the second function's entry and leaves the first one
    // whole, so the reader has already taken in "send" when it meets the break.
    std::ofstream(DataFolder() / "Broken_wn.kls", std::ios::binary) << broken.substr(0, broken.size() - 2);
    ASSERT_NO_FATAL_FAILURE(SaveSendingProgram("send"));
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    // The broken description is logged, but it is the program's use of the lost function that
    // stops the start.
    EXPECT_EQ(StopKernel(false), 1);
    const std::string log = Log();
    EXPECT_NE(log.find("] Ошибка. Нарушена структура файла \"" + DataFolder().string() + "/Broken_wn.kls\".\r\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("] Ошибка. Пользовательская функция \"send\", используемая в программе \"Отправка\", "
                       "отсутствует в пользовательских библиотеках.\r\n"),
              std::string::npos)
        << log;
}

TEST_F(VelmorEngineTest, TheStartIsAnnouncedToTheStarterAndToTheMonitoringModule) {
    // A kernel in a folder of its own, with a monitoring module beside it.
    const fs::path bin = home_.Path() / "bin";
    fs::create_directories(bin);
    // The binary is copied so that the monitoring module can lie beside this kernel alone; the
    // kernels of the other tests run from the common folder and must not find it.
    fs::copy_file(std::string(std::getenv("VELMOR_BIN")) + "/velmorengine", bin / "velmorengine");
    fs::copy_file(WATCHPOST_MODULE, bin / "Watchpost.so");
    const fs::path trace = home_.Path() / "trace.txt";
    setenv("VELMOR_KERNEL_TRACE", trace.c_str(), 1);
    auto started = win::NamedEvent::Create("TamoProcessStarted");
    // The wait has to be under way before the kernel starts, or a short signal could pass
    // unnoticed. It therefore runs on a thread of its own, and the pause after it gives that
    // thread time to begin waiting.
    auto pulsed = std::async(std::launch::async, [&] { return started.Wait(std::chrono::seconds(20)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    WriteProgramList({});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    // A second wrapper with its own binary folder but the same home, so the program list written
    // through the fixture serves this kernel too.
    kerneltest::KernelStation kernel(home_.Path(), bin.string());
    kernel.Start();
    EXPECT_TRUE(pulsed.get()) << kernel.Log();
    // Compares the whole file and not just a part of it: while the kernel runs, the module has
    // been connected once and not yet disconnected.
    ASSERT_TRUE(WaitFor([&] { return kerneltest::ReadFile(trace) == "ConnectWatchpost\n"; })) << kernel.Log();
    EXPECT_EQ(kernel.Stop(true), 0);
    unsetenv("VELMOR_KERNEL_TRACE");
    EXPECT_EQ(kerneltest::ReadFile(trace), "ConnectWatchpost\nDisconnectWatchpost\n");
}

TEST_F(VelmorEngineTest, AKernelDyingOfAFaultLeavesItsReportBesideTheProgram) {
    const fs::path bin = home_.Path() / "bin";
    fs::create_directories(bin);
    // The report is written beside the binary, so a private copy keeps it inside the temporary
    // home.
    fs::copy_file(std::string(std::getenv("VELMOR_BIN")) + "/velmorengine", bin / "velmorengine");
    WriteProgramList({});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    kerneltest::KernelStation kernel(home_.Path(), bin.string());
    // A sanitized kernel would hand the fault on to the sanitizer's handler, which exits instead of dying of it.
    setenv("ASAN_OPTIONS", "handle_segv=0", 1);
    kernel.Start();
    // The started kernel has its own copy of the environment, so the setting can be taken back at
    // once.
    unsetenv("ASAN_OPTIONS");
    ASSERT_TRUE(WaitFor([&] { return Log().find("Режим передачи атрибутов") != std::string::npos; })) << Log();
    kernel.Signal(SIGSEGV);
    // The kernel dies of the signal after writing its report, instead of exiting with a code, and
    // Stop gives -1 for that.
    EXPECT_EQ(kernel.Stop(false), -1);
    const std::string report = kerneltest::ReadFile(bin / "velmorengine.RPT");
    EXPECT_NE(report.find("  Name: " + (bin / "velmorengine").string() + "\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception code: C0000005 ACCESS_VIOLATION\r\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Call stack:\r\n"), std::string::npos) << report;
}

// A program that restores an Цел16 algoblock state (initial 5) under the keys (1, 2, 3), counts it up by one and
// saves it; it shows the state in ПЦ`shown` and counts its runs in ПЦ`runs`. Then it draws a number for the
// algoblock keys (1, 2, 3, 4) into ПЦ`numbered`, and counts a one-word block state (keys 1, instance 1, 2) into
// ПЦ`block`. With `save` unset the states are restored and never saved.
void SaveStateProgram(const std::string& base, std::uint16_t shown, std::uint16_t runs, std::uint16_t numbered,
                      std::uint16_t block, bool save) {
    using interpretertest::Op;
    interpretertest::TestProgram program;
    // The block counter starts at -1 so that loading is visible: a block that was never saved
    // loads as 0 and then counts to 1, while a load that left the word alone would give 0 in the
    // first run.
    const std::uint32_t keys = program.AddWords(4), state = program.AddWords(1), one = program.AddWord(1),
                        initial = program.AddWord(5), counted = program.AddWord(-1);
    program.Data()[keys] = 1;
    program.Data()[keys + 1] = 2;
    program.Data()[keys + 2] = 3;
    program.Data()[keys + 3] = 4;
    // The keys are passed last first, as 3, 2, 1. Restore and save share this list, so both
    // address the same state.
    const std::vector<interpretertest::Argument> stateKeys = {
        {VT_I2, Op::Local(keys + 2)}, {VT_I2, Op::Local(keys + 1)}, {VT_I2, Op::Local(keys)}};
    // The value to fall back on goes in front of the keys. Save has the same layout, with the
    // state to be stored in that place.
    std::vector<interpretertest::Argument> restore = {{VT_I2, Op::Local(initial)}};
    restore.insert(restore.end(), stateKeys.begin(), stateKeys.end());
    program.CallNamed("_#restore_algoblock_int16_state_val#_", 0, {{{VT_I2, Op::Local(state)}}, restore});
    program.Emit(tic::ADD_I16, {Op::Local(state), Op::Local(state), Op::Local(one)});
    if (save) {
        std::vector<interpretertest::Argument> saved = {{VT_I2, Op::Local(state)}};
        saved.insert(saved.end(), stateKeys.begin(), stateKeys.end());
        program.CallNamed("_#save_algoblock_int16_state_val#_", 0, {{}, saved});
    }
    // The state is shown after it was counted up, so a first run that restores 5 shows 6.
    program.Emit(tic::MOV_I16_DD, {Op::Internal(25, shown), Op::Local(state)});
    // This counter lives in the internal integers, not in a saved state, so it goes on from cycle
    // to cycle and is shared by all positions that run the program.
    program.Emit(tic::ADD_I16, {Op::Internal(25, runs), Op::Internal(25, runs), Op::Local(one)});
    program.CallNamed("_#get_unique_algoblock_num#_", 0,
                      {{{VT_I2, Op::Internal(25, numbered)}},
                       {{VT_I2, Op::Local(keys + 3)},
                        {VT_I2, Op::Local(keys + 2)},
                        {VT_I2, Op::Local(keys + 1)},
                        {VT_I2, Op::Local(keys)}}});
    // Loading and saving use the same operands, so the block that is loaded, counted and saved is
    // one and the same.
    program.Block(tic::LOAD_BLOCK, {1, 2, keys, 0, counted, 1});
    program.Emit(tic::ADD_I16, {Op::Local(counted), Op::Local(counted), Op::Local(one)});
    if (save) {
        program.Block(tic::SAVE_BLOCK, {1, 2, keys, 0, counted, 1});
    }
    program.Emit(tic::MOV_I16_DD, {Op::Internal(25, block), Op::Local(counted)});
    program.Emit(tic::END);
    const std::string saved = program.Save(base);
    ASSERT_TRUE(common::OutfileCoder(saved + ".out").CodeSection(0, 1, 4));
}

TEST_F(VelmorEngineTest, AlgoblockStatesBelongToTheProgramsPositionAndNumbersRunAcrossPrograms) {
    // "Счёт" runs at positions 0 and 1, "Чтение" at 2 with the same keys but no save.
    ASSERT_NO_FATAL_FAILURE(SaveStateProgram((station_ / "Счёт").string(), 1, 2, 4, 7, true));
    ASSERT_NO_FATAL_FAILURE(SaveStateProgram((station_ / "Чтение").string(), 3, 5, 6, 8, false));
    WriteProgramList({"Счёт", "Счёт", "Чтение"});
    testing_peers::ScadaPeer peer(StationServer);
    peer.Start();
    StartKernel();
    // An incomplete or refused answer becomes -1, which none of the expected values below can
    // match.
    const auto integer = [](const auto& answer) {
        const auto& data = std::get<2>(answer);
        // Table and record number, then the record: its number and the 16-bit value.
        return data.size() == 14 ? static_cast<std::int16_t>(data[12] | data[13] << 8) : std::int16_t{-1};
    };
    // The site's requests wait for the cycle's lock, so the values come from between two cycles.
    std::vector<std::int16_t> values;
    ASSERT_TRUE(WaitFor([&] {
        const auto answers = AskKernel({{118, 3, 1, {}},
                                        {118, 3, 2, {}},
                                        {118, 3, 3, {}},
                                        {118, 3, 4, {}},
                                        {118, 3, 5, {}},
                                        {118, 3, 6, {}},
                                        {118, 3, 7, {}},
                                        {118, 3, 8, {}}});
        // The values of an earlier try are dropped, so those kept at the end all come from one
        // answer block.
        values.clear();
        for (const auto& answer : answers) {
            values.push_back(integer(answer));
        }
        // Ten runs of the counting program are five cycles. Fewer would hardly tell a state that
        // is kept from one that starts anew in each cycle.
        return values.size() == 8 && values[1] >= 10;
    })) << Log();
    EXPECT_EQ(StopKernel(true), 0);
    // The other expectations are derived from this number, as the test cannot know how many cycles
    // will have run. With ПЦ2 at 10 there were 5 cycles: ПЦ1 is 10, ПЦ5 and ПЦ7 are 5, while ПЦ3
    // stays at 6 and ПЦ8 at 1.
    const std::int16_t cycles = static_cast<std::int16_t>(values[1] / 2);
    // The division drops a remainder, so an odd count, read in the middle of a cycle, fails here.
    EXPECT_EQ(values[1], 2 * cycles) << "two runs of the counting program per cycle";
    EXPECT_EQ(values[0], 5 + cycles) << "each position counts its own state from the initial 5";
    EXPECT_EQ(values[2], 6) << "the same keys at another position restore the initial 5 in every cycle";
    EXPECT_EQ(values[4], cycles);
    // Position 0 drew 1 and wrote it to the same integer before position 1 replaced it with 2.
    // Drawing a new number in each run would make this value grow with the cycles.
    EXPECT_EQ(values[3], 2) << "position 1 drew the second number of the shared counter, and keeps it";
    EXPECT_EQ(values[5], 3) << "the third program the third";
    EXPECT_EQ(values[6], cycles) << "a block never saved at a position loads as zeros, then counts there";
    EXPECT_EQ(values[7], 1) << "the same block keys at another position";
}

} // namespace
