/*
 * Tests one server table at a time over a real site and the scripted peer: reading its structure,
 * reading records singly or in batches, and writing changed records back. A table must have a site
 * and a server name before its structure is read, and it needs the structure before it can hold
 * rows. Rows carry a changed flag that selects them for writing and is cleared once the peer has
 * taken their batch. The peer's recorded exchanges show how work is split into batches, and its
 * faults show what a table keeps when an answer is malformed or the server goes away.
 */
#include "common/VLServerTable.h"

#include "common/tests/ServerPeerFixture.h"
#include "platform/dde/ServerCodes.h"
#include "platform/dde/TamoLink.h"
#include "platform/win/LittleEndian.h"

#include <functional>

namespace {

constexpr std::uint32_t AnalogInputs = 0x20001;

// The fixture owns the site: it is opened before a test and closed after it, while the tables
// merely use its number. Tests serve their own tables, as SetUp serves none.
class VLServerTableTest : public ServerPeerFixture {
protected:
    void SetUp() override {
        site_ = dde::InitSite("VLCompiler", 0, nullptr);
        // InitSite reports failure with 0, and a table without a site could not read anything.
        ASSERT_NE(site_, 0u);
    }
    void TearDown() override { dde::CloseSite(site_); }

    // A table of the analog inputs with its structure read from the peer.
    common::VLServerTable Open() {
        common::VLServerTable table;
        table.SetSite(site_);
        table.SetServerName("ZOZ");
        EXPECT_EQ(table.ReadStructure(AnalogInputs), 1);
        // Forgets the structure requests, so the tests count just the record traffic that follows.
        peer_->ResetCounts();
        return table;
    }

    std::uint32_t ValueOf(const common::VLServerTable& table, std::uint32_t id) const {
        // Rows are numbered from 1, and 0 means not found. The helper also returns 0 for a row
        // that exists but has not been filled, so tests that need the difference check RowCount as
        // well. Byte 96 starts the last four bytes of the 100-byte records.
        const std::uint32_t rowNo = table.FindRowById(id);
        return rowNo == 0 ? 0 : win::LoadLittleEndian<std::uint32_t>(table.GetRow(rowNo) + 96);
    }

    std::uint32_t ValueOnPeer(std::uint32_t id) {
        return win::LoadLittleEndian<std::uint32_t>(peer_->FindTable(AnalogInputs)->records.at(id).data() + 96);
    }

    std::uint32_t site_ = 0;
};

TEST_F(VLServerTableTest, StructureIsReadWithOneRequestForAllColumns) {
    // The id 0x30002 differs from the code 0x20001 on purpose, to show that the two are kept
    // apart.
    Serve("table 0x20001 0x30002 ВА\nfield 1 8 16 Имя\nfield 0 3 4 пусто\nfield 65 4 4 Значение\n");
    common::VLServerTable table;
    EXPECT_EQ(table.ReadStructure(AnalogInputs), 0) << "no site";
    table.SetSite(site_);
    table.SetServerName("ZOZ");
    ASSERT_EQ(table.ReadStructure(AnalogInputs), 1);

    const auto exchanges = peer_->Exchanges();
    ASSERT_EQ(exchanges.size(), 2u);
    ASSERT_EQ(exchanges[0].size(), 1u);
    EXPECT_EQ(exchanges[0][0].service, dde::ServerCodes::TableService);
    EXPECT_EQ(exchanges[0][0].command, dde::ServerCodes::TableDescription);
    EXPECT_EQ(exchanges[0][0].data, Words({AnalogInputs}));
    ASSERT_EQ(exchanges[1].size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(exchanges[1][i].command, dde::ServerCodes::ColumnDescription);
        // Columns are asked for by their position from zero, not by field id, since the ids are
        // known only from the answers.
        EXPECT_EQ(exchanges[1][i].data, Words({AnalogInputs, i}));
    }

    EXPECT_EQ(table.TableInfo().tableId, 0x30002u);
    EXPECT_EQ(table.TableInfo().tableCode, AnalogInputs);
    EXPECT_EQ(table.TableInfo().name, "\xC2\xC0");
    // Three columns were asked for, but these three are others: the one of field id 0 is dropped
    // and RecordID is added. The row length is 4 + 16 + 4 = 24.
    EXPECT_EQ(table.ColumnCount(), 3u);
    EXPECT_EQ(table.RowLength(), 24u);
    EXPECT_EQ(table.GetColumn(1)->name, "\xC8\xEC\xFF");
    EXPECT_EQ(table.GetColumn(65)->offset, 20u);
    EXPECT_EQ(table.GetColumn(65)->type, static_cast<std::uint32_t>(VT_R4));

    peer_->ResetCounts();
    // A table that has its structure refuses a second read with 0 and sends nothing.
    EXPECT_EQ(table.ReadStructure(AnalogInputs), 0) << "the structure is read once";
    EXPECT_TRUE(peer_->Exchanges().empty());
}

TEST_F(VLServerTableTest, MalformedStructureAnswersLeaveNoColumns) {
    struct Case {
        const char* what;
        std::uint32_t command;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
    };
    // A table description must be exactly 97 bytes and a column description exactly 102, so the
    // cases lie one byte to either side.
    const Case cases[] = {
        {"short table description", 101, [](auto& data) { data.resize(96); }},
        {"long table description", 101, [](auto& data) { data.resize(98); }},
        {"another table code", 101, [](auto& data) { data[2] = 2; }},
        {"short column description", 102, [](auto& data) { data.resize(101); }},
        {"long column description", 102, [](auto& data) { data.resize(103); }},
    };
    for (const Case& c : cases) {
        Serve(WideTable(1));
        peer_->GetFaults().spoil = [&](std::uint32_t command, std::vector<std::uint8_t>& data) {
            // The hook sees the answers to both kinds of request. Filtering by command leaves the
            // other one intact, so the intended check is the one that fails.
            if (command == c.command) {
                c.spoil(data);
            }
        };
        common::VLServerTable table;
        table.SetSite(site_);
        table.SetServerName("ZOZ");
        EXPECT_EQ(table.ReadStructure(AnalogInputs), 0) << c.what;
        EXPECT_EQ(table.ColumnCount(), 0u) << c.what;
        // Without columns there is no row length to make rows with, so adding records fails too.
        EXPECT_EQ(table.AddRecords(1, 1), 0) << c.what;
    }
    Serve("table 0x20001 1 ВА\nfield 1 8 16 Имя\nfieldstatus 0 3\n");
    common::VLServerTable table;
    table.SetSite(site_);
    table.SetServerName("ZOZ");
    EXPECT_EQ(table.ReadStructure(AnalogInputs), 0) << "a column with a bad status";
    EXPECT_EQ(table.ColumnCount(), 0u);
}

TEST_F(VLServerTableTest, ServerGoneWhileTheColumnsAreReadLeavesTheTableEmpty) {
    Serve(WideTable(1));
    // The table description gets through and the exchange for the columns does not. The exception
    // must not leave a half-read structure behind.
    peer_->GetFaults().exchangesBeforeStop = 1;
    common::VLServerTable table;
    table.SetSite(site_);
    table.SetServerName("ZOZ");
    EXPECT_THROW(table.ReadStructure(AnalogInputs), common::VLServerTable::ServerNotFoundError);
    EXPECT_EQ(table.ColumnCount(), 0u);
}

TEST_F(VLServerTableTest, ReadRecordTakesOnlyTheRecordAskedFor) {
    // Record answer data: table code (0), RecordID (4), then the image whose RecordID is at 8.
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> spoil;
        int result;
    };
    // The table code, the RecordID in the head and the RecordID in the image must all match the
    // request, and the length must be exact. Changing byte 0 from 1 to 2 turns code 0x20001 into
    // 0x20002.
    const Case cases[] = {
        {"as served", [](auto&) {}, 1},
        {"the image holds another RecordID", [](auto& data) { data[8] = 3; }, 0},
        {"the answer names another RecordID", [](auto& data) { data[4] = 3; }, 0},
        {"another table code", [](auto& data) { data[0] = 2; }, 0},
        {"one byte short", [](auto& data) { data.pop_back(); }, 0},
        {"one byte long", [](auto& data) { data.push_back(0); }, 0},
    };
    for (const Case& c : cases) {
        Serve(WideTable(3));
        common::VLServerTable table = Open();
        peer_->GetFaults().spoil = [&](std::uint32_t command, std::vector<std::uint8_t>& data) {
            if (command == 109) {
                c.spoil(data);
            }
        };
        EXPECT_EQ(table.ReadRecord(2), c.result) << c.what;
        EXPECT_EQ(table.HasRecord(2), c.result == 1) << c.what;
        // An answer naming record 3 must not be stored under that id either; a refused answer
        // leaves the cache as it was.
        EXPECT_EQ(table.HasRecord(3), false) << c.what;
        EXPECT_EQ(table.RowCount(), c.result == 1 ? 1u : 0u) << c.what;
        const auto exchanges = peer_->Exchanges();
        ASSERT_EQ(exchanges.size(), 1u);
        EXPECT_EQ(exchanges[0][0].command, dde::ServerCodes::RecordRead);
        EXPECT_EQ(exchanges[0][0].data, Words({AnalogInputs, 2}));
    }
    Serve(WideTable(3));
    common::VLServerTable table = Open();
    // A record the server lacks gives 0 and no exception, which is kept for a server that cannot
    // be reached or a failed batch.
    EXPECT_EQ(table.ReadRecord(7), 0) << "a record the server does not have";
    EXPECT_EQ(table.RowCount(), 0u);
    ASSERT_EQ(table.ReadRecord(2), 1);
    EXPECT_EQ(ValueOf(table, 2), 2u);
    EXPECT_EQ(*table.GetChangedFlagById(2), 0u);
}

TEST_F(VLServerTableTest, CachedRecordsAreReadAgainInBatchesThatFitTheAnswer) {
    // 100-byte records take 124 bytes of answer each: 2113 fit 262144 bytes after the 73-byte head.
    Serve(WideTable(2300));
    common::VLServerTable table = Open();
    EXPECT_EQ(table.ReadAllRecords(), 1);
    EXPECT_TRUE(peer_->Exchanges().empty()) << "a table without rows sends nothing";

    // AddRecords makes the rows without asking the server. ReadAllRecords then fills just those
    // rows, so 2200 records are read although the peer has 2300.
    ASSERT_EQ(table.AddRecords(1, 2200), 1);
    ASSERT_EQ(table.ReadAllRecords(), 1);
    // 2113 records end at 2113 * 124 + 73 = 262085, and one more would reach 262209. The remaining
    // 2200 - 2113 = 87 go in a second exchange.
    EXPECT_EQ(ExchangeSizes(), (std::vector<std::size_t>{2113, 87}));
    EXPECT_EQ(peer_->Exchanges()[1][86].data, Words({AnalogInputs, 2200}));
    EXPECT_EQ(ValueOf(table, 1), 1u);
    EXPECT_EQ(ValueOf(table, 2200), 2200u);
}

TEST_F(VLServerTableTest, ServerGoneBetweenReadBatchesKeepsTheBatchesRead) {
    Serve(WideTable(2200));
    common::VLServerTable table = Open();
    table.AddRecords(1, 2200);
    peer_->GetFaults().exchangesBeforeStop = 1;
    EXPECT_THROW(table.ReadAllRecords(), common::VLServerTable::ServerNotFoundError);
    EXPECT_EQ(ValueOf(table, 2113), 2113u);
    // Record 2114 is the first of the batch that failed. Its row stays, still holding the zeros it
    // was added with.
    EXPECT_EQ(ValueOf(table, 2114), 0u);
    EXPECT_EQ(table.RowCount(), 2200u);
}

TEST_F(VLServerTableTest, BatchAnswerThatCannotBeAppliedIsAnError) {
    Serve(WideTable(2));
    common::VLServerTable table = Open();
    table.AddRecords(1, 2);
    // Byte 8 is the RecordID inside the image, which now contradicts the head. ReadRecord returns
    // 0 for such an answer, but a batch throws, even though the server is there.
    peer_->GetFaults().spoil = [](std::uint32_t, std::vector<std::uint8_t>& data) { data[8] = 9; };
    EXPECT_THROW(table.ReadAllRecords(), common::VLServerTable::ServerNotFoundError);
}

TEST_F(VLServerTableTest, ChangedRecordsAreWrittenWholeInBatches) {
    Serve(WideTable(2200));
    common::VLServerTable table = Open();
    table.AddRecords(1, 2200);
    table.ReadAllRecords();

    peer_->ResetCounts();
    ASSERT_EQ(table.WriteChangedRecords(), 1);
    EXPECT_EQ(ExchangeSizes(), (std::vector<std::size_t>{0})) << "nothing flagged: one empty poke";

    for (std::uint32_t id = 1; id <= 2200; ++id) {
        // The second argument 1 marks the record as changed while handing out its image. Writing
        // through the pointer alone would not get the record sent.
        win::StoreLittleEndian(table.GetRecord(id, 1) + 96, id + 10000);
    }
    peer_->ResetCounts();
    ASSERT_EQ(table.WriteChangedRecords(), 1);
    // A written record carries the same 8 + 100 bytes as a read one, so the batches split at the
    // same place.
    EXPECT_EQ(ExchangeSizes(), (std::vector<std::size_t>{2113, 87}));
    const auto pokes = peer_->Pokes();
    ASSERT_EQ(pokes.size(), 2200u);
    EXPECT_EQ(pokes[5].command, dde::ServerCodes::RecordWrite);
    // Table code, RecordID, then the image byte for byte.
    std::vector<std::uint8_t> expected = Words({AnalogInputs, 6});
    expected.insert(expected.end(), table.GetRowById(6), table.GetRowById(6) + 100);
    EXPECT_EQ(pokes[5].data, expected);
    EXPECT_EQ(ValueOnPeer(2200), 12200u);
    for (std::uint32_t rowNo = 1; rowNo <= 2200; ++rowNo) {
        ASSERT_EQ(*table.GetChangedFlag(rowNo), 0u);
    }
}

TEST_F(VLServerTableTest, ServerGoneBetweenWriteBatchesKeepsTheFlagsOfWhatWasNotTaken) {
    Serve(WideTable(2200));
    common::VLServerTable table = Open();
    table.AddRecords(1, 2200);
    table.ReadAllRecords();
    for (std::uint32_t id = 1; id <= 2200; ++id) {
        win::StoreLittleEndian(table.GetRecord(id, 1) + 96, id + 10000);
    }
    peer_->ResetCounts();
    peer_->GetFaults().exchangesBeforeStop = 1;
    EXPECT_THROW(table.WriteChangedRecords(), common::VLServerTable::ServerNotFoundError);
    // Flags are cleared batch by batch after the peer has taken the batch. Record 2113 ends the
    // first one and is clean, while 2114 keeps its flag for the next attempt.
    EXPECT_EQ(*table.GetChangedFlagById(2113), 0u);
    EXPECT_EQ(*table.GetChangedFlagById(2114), 1u);
    EXPECT_EQ(*table.GetChangedFlagById(2200), 1u);
    EXPECT_EQ(ValueOnPeer(2113), 12113u);
    EXPECT_EQ(ValueOnPeer(2114), 2114u);

    // Back again, the server gets what it missed and only that.
    peer_->GetFaults().exchangesBeforeStop = -1;
    peer_->ResetCounts();
    ASSERT_EQ(table.WriteChangedRecords(), 1);
    EXPECT_EQ(ExchangeSizes(), (std::vector<std::size_t>{87}));
    EXPECT_EQ(ValueOnPeer(2200), 12200u);
    EXPECT_EQ(*table.GetChangedFlagById(2200), 0u);

    // Even the closing empty poke must be taken.
    peer_->GetFaults().exchangesBeforeStop = 0;
    // Called just to set the changed flag; the image is left as it is.
    table.GetRecord(1, 1);
    EXPECT_THROW(table.WriteChangedRecords(), common::VLServerTable::ServerNotFoundError);
    EXPECT_EQ(*table.GetChangedFlagById(1), 1u);
}

TEST_F(VLServerTableTest, RecordsBeyondTheAssemblyAreaAreRefused) {
    // The message is 8 bytes of table code and RecordID plus the row. A row of 1992 fills the
    // 2000-byte assembly area exactly, and 1993 is one byte too many.
    for (const std::uint32_t rowLength : {1992u, 1993u}) {
        Serve("table 0x20001 1 ВА\nfield 1 17 " + std::to_string(rowLength - 4) + " Данные\nrow 1 5\n");
        common::VLServerTable table = Open();
        ASSERT_EQ(table.RowLength(), rowLength);
        // Reading works for both lengths, as the limit applies to the write.
        ASSERT_EQ(table.ReadRecord(1), 1);
        table.GetRecord(1, 1);
        peer_->ResetCounts();
        if (rowLength == 1992) {
            ASSERT_EQ(table.WriteChangedRecords(), 1);
            ASSERT_EQ(peer_->Pokes().size(), 1u);
            EXPECT_EQ(peer_->Pokes()[0].data.size(), common::VLServerTable::AssemblySize);
            EXPECT_EQ(*table.GetChangedFlagById(1), 0u);
        } else {
            // The refusal comes before anything is sent, and the flag stays set, so the change is
            // not mistaken for one that was written.
            EXPECT_THROW(table.WriteChangedRecords(), common::VLServerTable::RecordTooLargeError);
            EXPECT_TRUE(peer_->Exchanges().empty());
            EXPECT_EQ(*table.GetChangedFlagById(1), 1u);
        }
    }
}

} // namespace
