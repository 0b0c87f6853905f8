#include "testing/ScadaPeer.h"

#include "platform/dde/DdeSocketPath.h"
#include "platform/dde/TamoLink.h"
#include "platform/tablestore/ServedDatabase.h"
#include "platform/tablestore/TableStoreDb.h"
#include "platform/tablestore/TableStoreTable.h"
#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"
#include "testing/TemporaryFolder.h"
#include "testing/WaitUntil.h"

#include <bit>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Holds the client site, the last answer and the child process for a test. The destructor body
// runs before the members are destroyed, so the program is stopped while home_ still exists.
class ScadaPeerTest : public ::testing::Test {
protected:
    void SetUp() override { site_ = dde::InitSite("test", 0, nullptr); }
    void TearDown() override { dde::CloseSite(site_); }

    // One item {100, code} with the words as data; the answer's first item.
    std::vector<std::uint8_t> Ask(std::uint32_t service, std::uint32_t code, std::vector<std::uint32_t> words) {
        std::vector<std::uint8_t> request(256);
        dde::ConstructReq(request);
        std::vector<std::uint8_t> data(words.size() * 4);
        for (std::size_t i = 0; i < words.size(); ++i) {
            // Each word takes four bytes, so {0x20003, 7} becomes eight bytes of data.
            dde::DdeBlock::WriteWord(data, 4 * i, words[i]);
        }
        dde::AddRequest(request, dde::DdeRequestDescriptor{service, code, 0, static_cast<std::uint32_t>(data.size())},
                        data.data());
        // The answer is kept in a member and zeroed before each request: when Ask returns nothing,
        // a test can still read the refusal from it, and no bytes of an earlier answer are
        // mistaken for new ones.
        answer_.assign(4096, 0);
        const int length = dde::ServiceRequest_data(site_, "ZOZ", request, answer_, 2000);
        if (length <= 0) {
            return {};
        }
        // Only the received bytes are walked, not the zeros that fill the rest of the buffer.
        dde::DdeBlock block(dde::DdeConstBuffer(answer_).first(static_cast<std::size_t>(length)));
        const auto item = block.Next();
        // An empty result can mean a failed call, an answer without items or an item without data;
        // tests that need a refusal look into answer_ as well.
        return item ? std::vector<std::uint8_t>(item->data.begin(), item->data.end()) : std::vector<std::uint8_t>{};
    }

    // scada-peer serving the fixture of this folder, until the test ends; once the table store finds its copy.
    void StartProgram() {
        const char* bin = std::getenv("VELMOR_BIN");
        ASSERT_NE(bin, nullptr);
        // Both paths are built before the fork, which leaves the child nothing to do but exec.
        const std::string program = std::string(bin) + "/scada-peer";
        const std::string fixture = std::string(FIXTURES) + "/zoz.txt";
        program_ = fork();
        ASSERT_GE(program_, 0);
        if (program_ == 0) {
            execl(program.c_str(), "scada-peer", fixture.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit ends the child at once, so it neither runs on as a
            // second copy of the test nor flushes the parent's buffered output again.
            _exit(127);
        }
        // The fork returns long before the program is ready, so tests may send requests only after
        // this wait.
        ASSERT_TRUE(testing_peers::WaitUntil([] { return !tablestore::FindServedDatabase("ZOZ").empty(); }));
    }
    void StopProgram(int signal) {
        // Guards kill against -1, which would signal every process the user may signal. Resetting
        // program_ afterwards makes the destructor's call do nothing when a test has already
        // stopped the program.
        if (program_ > 0) {
            kill(program_, signal);
            waitpid(program_, nullptr, 0);
            program_ = -1;
        }
    }
    // Runs also when a failed assertion cuts the test short, so the child does not outlive it.
    ~ScadaPeerTest() override { StopProgram(SIGKILL); }

    // The record of the table in the copy the table store finds; empty when there is none.
    static std::vector<std::uint8_t> StoredRow(std::int32_t group, std::int32_t table, std::int32_t record) {
        // The database is looked up and opened anew on each call, so repeated calls can see rows
        // written in between.
        tablestore::TableStoreDb store;
        const std::string path = tablestore::FindServedDatabase("ZOZ");
        const tablestore::TableStoreTable* stored = !path.empty() && store.Open(path) ? store.OpenTable(group, table)
                                                                                     : nullptr;
        std::vector<std::uint8_t> row(stored ? static_cast<std::size_t>(stored->RecordSize()) : 0);
        return stored && stored->ReadRow(record, row) ? row : std::vector<std::uint8_t>{};
    }

    testing_peers::TemporaryHome home_;
    std::uint32_t site_ = 0;
    std::vector<std::uint8_t> answer_;
    pid_t program_ = -1;
};

TEST_F(ScadaPeerTest, DescriptionsAreLaidOutByteForByte) {
    testing_peers::ScadaPeer peer("table 0x20003 0x10002 ВД\nfield 0 3 4 x\nfield 45 11 1 Значение\nrow 7 1\n");
    peer.Start();
    const auto table = Ask(100, 101, {0x20003});
    ASSERT_EQ(table.size(), 97u);
    EXPECT_EQ(table[0], 2);
    EXPECT_EQ(table[1], 1);
    EXPECT_EQ(dde::DdeBlock::ReadWord(table, 2), 0x20003u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&table[6])), "\xC2\xC4");
    // The table has two fields, a record of 5 bytes (4 for the number, 1 for the value) and one
    // row.
    EXPECT_EQ(dde::DdeBlock::ReadWord(table, 70), 2u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(table, 78), 5u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(table, 82), 1u);

    // Columns are asked for by position from 0, so 1 gives the second field, the one with id 45.
    // Its name comes in Windows-1251, one byte per letter.
    const auto column = Ask(100, 102, {0x20003, 1});
    ASSERT_EQ(column.size(), 102u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(column, 0), 45u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&column[4])), "\xC7\xED\xE0\xF7\xE5\xED\xE8\xE5");
    EXPECT_EQ(dde::DdeBlock::ReadWord(column, 68), 11u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(column, 72), 1u);
    // The field starts at byte 4 of the record, behind the four bytes of the first field.
    EXPECT_EQ(dde::DdeBlock::ReadWord(column, 98), 4u);

    const auto record = Ask(100, 109, {0x20003, 7});
    // Table code 0x20003 and record id 7 as little-endian words, then the 5-byte record itself: 7
    // and 1.
    EXPECT_EQ(record, (std::vector<std::uint8_t>{3, 0, 2, 0, 7, 0, 0, 0, 7, 0, 0, 0, 1}));
    EXPECT_TRUE(Ask(100, 109, {0x20003, 8}).empty());
    EXPECT_EQ(dde::DdeBlock::ReadWord(answer_, 73 + 8), 1u);
    // The refused request for record 8 is counted as well.
    EXPECT_EQ(peer.Requests(109), 2);
}

TEST_F(ScadaPeerTest, TablesOfAGroupAndRowsByNumber) {
    testing_peers::ScadaPeer peer("table 0x70001 1 Т\nfield 1 3 4 Номер\nrow 9 5\nrow 3 7\n"
                                  "table 0x7012C 300 С\nfield 1 3 4 Номер\ntable 0x20001 1 ВА\nfield 1 3 4 Номер\n");
    peer.Start();
    // The group is the upper half of the table code: 0x70001 and 0x7012C belong to 7, while
    // 0x20001 is left out.
    const auto tables = Ask(100, 11, {7});
    // A count in four bytes, then one 97-byte description per table, which is why the second one
    // is read from 4 + 97.
    ASSERT_EQ(tables.size(), 4u + 2 * 97);
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 0), 2u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 2), 0x70001u);
    // The record is 8 bytes although only one field of 4 is described: with no field 0, the record
    // id takes four bytes in front.
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 78), 8u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 82), 2u);
    EXPECT_EQ(dde::DdeBlock::ReadWord(tables, 4 + 97 + 2), 0x7012Cu);
    EXPECT_EQ(Ask(100, 11, {5}), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Rows are numbered from 1 in the order of their RecordIDs.
    EXPECT_EQ(Ask(100, 118, {0x70001, 1}), (std::vector<std::uint8_t>{1, 0, 7, 0, 1, 0, 0, 0, 3, 0, 0, 0, 7, 0, 0, 0}));
    // Table code, row number 2, record id 9 and value 5; the fixture lists record 9 first, but
    // record 3 comes before it.
    EXPECT_EQ(Ask(100, 118, {0x70001, 2}), (std::vector<std::uint8_t>{1, 0, 7, 0, 2, 0, 0, 0, 9, 0, 0, 0, 5, 0, 0, 0}));
    // The table has two rows, so 0 and 3 lie just outside the valid numbers on either side.
    for (const std::uint32_t row : {0u, 3u}) {
        EXPECT_TRUE(Ask(100, 118, {0x70001, row}).empty());
        EXPECT_EQ(dde::DdeBlock::ReadWord(answer_, 73 + 8), 1u) << "row " << row << " is refused";
    }
    EXPECT_EQ(peer.Requests(118), 4);
}

// The tables as the table store keeps a server's database: group and table id from the code and the table line,
// the columns in order, the first column without a field id holding the record id.
TEST_F(ScadaPeerTest, WritesItsTablesAsTheTableStoreKeepsThem) {
    testing_peers::TemporaryFolder folder;
    testing_peers::ScadaPeer peer("table 0x20003 3 ВД\nfield 0 3 4 Номер\nfield 45 11 1 Значение\nreserve 1\n"
                                  "field 5 8 8 Имя\nrow 7 1 НАСОС\nrow 2 0 КРАН\n"
                                  "table 0x7012C 300 Словари\nfield 1 3 4 Номер\nrow 1 40000\n");
    // The peer was never started: writing the file needs no running server.
    ASSERT_TRUE(peer.WriteTableStore(folder.File("zoz.tsdb")));
    tablestore::TableStoreDb store;
    ASSERT_TRUE(store.Open(folder.File("zoz.tsdb")));
    const tablestore::TableStoreTable* inputs = store.OpenTable(2, 3);
    ASSERT_NE(inputs, nullptr);
    std::vector<std::string> fields;
    for (const tablestore::TableFieldDescriptor& field : inputs->GetFieldIds()) {
        fields.push_back(std::to_string(field.id) + " " + std::to_string(field.typeCode) + " " +
                         std::to_string(field.size) + " " + win::AnsiToUtf8(field.name));
    }
    // The reserve line becomes a column of its own with id 0 and four bytes, so the field after it
    // keeps its right offset.
    EXPECT_EQ(fields, (std::vector<std::string>{"0 3 4 Номер", "45 11 1 Значение", "0 3 4 Резерв", "5 8 8 Имя"}));
    EXPECT_EQ(inputs->GetRowIds(), (std::vector<std::int32_t>{2, 7}));
    // 17 bytes are the four columns together: 4 + 1 + 4 + 8.
    std::vector<std::uint8_t> row(17);
    ASSERT_TRUE(inputs->ReadRow(7, row));
    // Record id 7, the value 1 and four zero bytes of reserve; the name begins at byte 9 and its
    // five letters take five bytes.
    EXPECT_EQ(std::vector<std::uint8_t>(row.begin(), row.begin() + 9),
              (std::vector<std::uint8_t>{7, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(win::AnsiToUtf8(std::string(row.begin() + 9, row.begin() + 14)), "НАСОС");
    EXPECT_NE(store.OpenTable(7, 300), nullptr);
}

TEST_F(ScadaPeerTest, FixtureErrorsNameTheLine) {
    try {
        testing_peers::ScadaPeer peer("table 0x20001 1 A\nfield 1 x 4 B\n");
        FAIL();
    } catch (const testing_peers::ScadaPeer::Error& e) {
        // Only the line number is looked for, so the rest of the message may change freely.
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    // The constructor parses the fixture, so a row without a table and an open quote are refused
    // before any Start.
    EXPECT_THROW(testing_peers::ScadaPeer("row 1 2\n"), testing_peers::ScadaPeer::Error);
    EXPECT_THROW(testing_peers::ScadaPeer("table 1 1 \"open\n"), testing_peers::ScadaPeer::Error);
}

// A server that was killed could not remove its copy: the table store does not take it for a running server's.
TEST_F(ScadaPeerTest, AKilledProgramLeavesNoDatabaseThatLooksServed) {
    StartProgram();
    // SIGKILL cannot be caught, so the program gets no chance to clean up. StopProgram also waits
    // for the child, so the process is gone when the lookup below runs.
    StopProgram(SIGKILL);
    EXPECT_TRUE(std::filesystem::exists(tablestore::ServedDatabasePath("ZOZ"))) << "the copy is left behind";
    EXPECT_EQ(tablestore::FindServedDatabase("ZOZ"), "");
}

// A record written to the server after its start is in the copy the table store finds, and a hang-up ends the
// program as a termination does.
TEST_F(ScadaPeerTest, ProgramKeepsItsCopyCurrent) {
    StartProgram();
    // Group 2 and table 9 are the two halves of the code 0x20009 used in the requests below.
    const std::vector<std::uint8_t> before = StoredRow(2, 9, 1);
    ASSERT_FALSE(before.empty());
    auto record = Ask(100, 109, {0x20009, 1});
    ASSERT_EQ(record.size(), 8u + 32);
    // Behind the 8 bytes of table code and record id comes a 32-byte row, whose last four bytes,
    // from 28, are overwritten with the bits of 56.0f. The fixture must hold another value there,
    // or the wait below would see no change.
    win::StoreLittleEndian(record.data() + 8 + 28, std::bit_cast<std::uint32_t>(56.0f));
    std::vector<std::uint8_t> request(256);
    dde::ConstructReq(request);
    // The write request takes the record in the layout the read returned, with table code and
    // record id still in front.
    dde::AddRequest(request, dde::DdeRequestDescriptor{100, 117, 0, static_cast<std::uint32_t>(record.size())},
                    record.data());
    ASSERT_EQ(dde::ServicePoke_data(site_, "ZOZ", request, 2000), 1);
    // The stored copy may follow the write with a delay, so it is polled until it differs. An
    // empty row does not count as a change, since the file might just be unreadable for a moment.
    EXPECT_TRUE(testing_peers::WaitUntil([&before] {
        const std::vector<std::uint8_t> now = StoredRow(2, 9, 1);
        return !now.empty() && now != before;
    }));
    StopProgram(SIGHUP);
    EXPECT_FALSE(std::filesystem::exists(tablestore::ServedDatabasePath("ZOZ")));
}

TEST_F(ScadaPeerTest, ProgramServesAFixtureUntilTerminated) {
    const char* bin = std::getenv("VELMOR_BIN");
    ASSERT_NE(bin, nullptr);
    const std::string program = std::string(bin) + "/scada-peer";
    const std::string fixture = std::string(FIXTURES) + "/zoz.txt";
    // Started by hand instead of through StartProgram, because this test needs the exit status
    // that StopProgram throws away.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl(program.c_str(), "scada-peer", fixture.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Both paths are taken now and checked again after the exit, when neither file may be left.
    const std::string socket = dde::DdeSocketPath("ZOZ");
    const std::string served = tablestore::ServedDatabasePath("ZOZ");
    EXPECT_TRUE(testing_peers::WaitUntil([] { return !tablestore::FindServedDatabase("ZOZ").empty(); }))
        << "the table store finds the served database";
    const auto version = Ask(1000, 10, {0, 0});
    EXPECT_EQ(version, (std::vector<std::uint8_t>{4, 0, 0, 0, 0x90, 1, 1, 0}));
    const auto record = Ask(100, 109, {0x20009, 1});
    EXPECT_EQ(record.size(), 8u + 4 + 24 + 4);
    kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A process that SIGTERM simply killed would not count as exited, so this and the status 0
    // show that the program handles the signal and ends by itself.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(std::filesystem::exists(socket));
    EXPECT_FALSE(std::filesystem::exists(served));
}

} // namespace
