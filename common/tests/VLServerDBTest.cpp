/*
 * Runs a database of server tables against a scripted peer and checks both what the calls return
 * and which requests the peer received. A typical test opens the database, which reads the table
 * layouts, pulls records into the cache with Exists, edits the cached images and sends them with
 * Commit. The peer is shared through the fixture, so its counts are reset after the setup traffic.
 * Failure tests limit how many exchanges the peer takes and then look at what stays flagged or
 * queued. The last test stands apart and reads journal messages back from their file.
 */
#include "common/VLServerDB.h"

#include "common/ServerBDVersionControl.h"
#include "common/tests/ServerPeerFixture.h"
#include "platform/dde/ServerCodes.h"
#include "platform/dde/TamoLink.h"
#include "platform/journal/RollClientSetMessage.h"
#include "platform/win/LittleEndian.h"
#include "testing/TemporaryFolder.h"

#include <bit>
#include <fstream>
#include <memory>

namespace {

// A field line gives the field id, the variant type and the size in bytes. A record starts with a
// 4-byte RecordID and the fields follow in order, so in table 0x20001 the name lies at 4 and the
// value at 4 + 16 = 20, and the record takes 24 bytes. Changing a size here moves the offsets
// written out in the tests below.
const char* const Fixture = R"(
# The five tables; ДВ answers its only column with a bad status, РВ is missing.
table 0x20001 1 "Аналоговые входы"
field 1 8 16 Имя
field 65 4 4 Значение
row 1 "ВА 1" 1.5
row 2 "ВА 2" 2.5
table 0x20003 3 "Дискретные входы"
field 45 11 1 Значение
row 5 1
table 0x20004 4 ДВ
field 46 11 1 Значение
fieldstatus 0 3
row 1 0
table 0x20002 2 АВ
field 0 3 4 пусто
field 45 4 4 Значение
row 1 7
)";

class VLServerDBTest : public ServerPeerFixture {
protected:
    // Tests that need other tables call Serve again with their own text before they open a
    // database.
    void SetUp() override { Serve(Fixture); }

    // The database on the peer with records 1 and 2 of the analog inputs cached.
    void Open(common::VLServerDB& db) {
        ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
        ASSERT_EQ(db.Exists(common::DbVarAnalogInput, 1), 1);
        ASSERT_EQ(db.Exists(common::DbVarAnalogInput, 2), 1);
        // Opening and caching have already caused traffic. Without the reset the exact exchange
        // lists in the tests would include it.
        peer_->ResetCounts();
    }

    float ValueOnPeer(std::uint32_t id) {
        // Reads the peer's own copy, not the cache, so a test can tell a sent value from one that
        // was just edited. The value starts at byte 20, and at() throws for a record the peer does
        // not have.
        return std::bit_cast<float>(
            win::LoadLittleEndian<std::uint32_t>(peer_->FindTable(0x20001)->records.at(id).data() + 20));
    }

    static void SetValue(common::VLServerDB& db, std::uint32_t id, float value) {
        VARIANT variant{};
        variant.vt = VT_R4;
        variant.fltVal = value;
        // Besides storing the value this sets the record's changed flag, which is what a normal
        // Commit goes by when it picks the records to write.
        ASSERT_EQ(db.GetTable(common::DbVarAnalogInput)->SetFieldValueMarked(id, 65, &variant), 1);
    }

    static void SetName(common::VLServerDB& db, std::uint32_t id, const std::u16string& name) {
        VARIANT variant{};
        variant.vt = VT_BSTR;
        // The length is passed explicitly, so the text does not depend on a terminating zero.
        variant.bstrVal = SysAllocStringLen(name.data(), static_cast<UINT>(name.size()));
        ASSERT_EQ(db.GetTable(common::DbVarAnalogInput)->SetFieldValueMarked(id, 1, &variant), 1);
    }
};

TEST_F(VLServerDBTest, OpenReadsTheTableLayouts) {
    common::VLServerDB db;
    ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
    const common::VLServerTable& analog = *db.GetTable(common::DbVarAnalogInput);
    EXPECT_EQ(analog.TableInfo().tableId, 1u);
    // The peer's text arrives as single-byte Windows-1251, and the table keeps those bytes: 0xC0
    // is А, 0xED is н.
    EXPECT_EQ(analog.TableInfo().name, "\xC0\xED\xE0\xEB\xEE\xE3\xEE\xE2\xFB\xE5 \xE2\xF5\xEE\xE4\xFB");
    // RecordID counts as a column of its own, so two served fields give three columns.
    EXPECT_EQ(analog.ColumnCount(), 3u);
    EXPECT_EQ(db.RecordSize(common::DbVarAnalogInput), 24);
    EXPECT_EQ(db.GetValueOffset(common::DbVarAnalogInput), 20);
    EXPECT_EQ(db.GetFieldOffset(common::DbVarAnalogInput, 1), 4);
    // A column of field id 0 is no column.
    EXPECT_EQ(db.GetTable(common::DbVarAnalogOutput)->ColumnCount(), 2u);
    // A bad column status leaves the whole kind without columns, and so does a missing table.
    EXPECT_EQ(db.GetTable(common::DbVarDiscreteOutput)->ColumnCount(), 0u);
    // Open still returned 1 although two of the kinds ended up without columns. Callers find such
    // a kind by its column count, not by the result of Open.
    EXPECT_EQ(db.GetTable(common::DbVarManualInput)->ColumnCount(), 0u);
    EXPECT_EQ(peer_->Requests(101), 5);
    // The four tables that exist have 2, 1, 1 and 2 columns. The column of field id 0 is still
    // asked for and dropped afterwards, and the missing table causes no column request.
    EXPECT_EQ(peer_->Requests(102), 2 + 1 + 1 + 2);
}

TEST_F(VLServerDBTest, ExistingRecordIsFetchedOnceAndMissingOneEveryTime) {
    common::VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    peer_->ResetCounts();
    // GetRecordIndex and GetRecord look at the cache alone. The single request counted below comes
    // from the first Exists, and the second one is answered from the cache.
    EXPECT_EQ(db.GetRecordIndex(common::DbVarAnalogInput, 2), -1);
    EXPECT_EQ(db.GetRecord(common::DbVarAnalogInput, 2), nullptr);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 2), 1);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 2), 1);
    EXPECT_EQ(peer_->Requests(109), 1);
    // A miss is not remembered, so a record created on the server later can still be found. Two
    // checks of record 9 bring the count from 1 to 3.
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 9), 0);
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 9), 0);
    EXPECT_EQ(peer_->Requests(109), 3);
    // RecordID 0, a kind without columns and an unknown kind are turned down before a request is
    // made, so the count stays at 3.
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 0), 0);
    EXPECT_EQ(db.Exists(common::DbVarDiscreteOutput, 1), 0);
    EXPECT_EQ(db.Exists(0x700, 1), 0);
    EXPECT_EQ(peer_->Requests(109), 3);

    const std::uint8_t* image = db.GetRecord(common::DbVarAnalogInput, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(image, image + 24), peer_->FindTable(0x20001)->records[2]);
    // The index counts cached rows from zero and has nothing to do with the RecordID: record 2 is
    // the first one cached and gets index 0.
    EXPECT_EQ(db.GetRecordIndex(common::DbVarAnalogInput, 2), 0);
    EXPECT_EQ(*db.GetChangedFlag(common::DbVarAnalogInput, 2), 0u);
}

TEST_F(VLServerDBTest, FieldCountWhoseAnswerCannotFitIsRefused) {
    // A column description is 102 bytes, and with the 16 bytes around each answer it takes 118.
    // After the 73-byte head, 2220 columns end at 261960 + 73 = 262033, inside the 262144-byte
    // answer, while 2221 would end at 262151.
    for (const std::uint32_t count : {2220u, 2221u}) {
        std::string text = "table 0x20009 9 РВ\n";
        for (std::uint32_t i = 1; i <= count; ++i) {
            text += "field " + std::to_string(i) + " 17 1 f\n";
        }
        Serve(text);
        common::VLServerDB db;
        ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
        const bool fits = count == 2220;
        // The extra column is RecordID. One field too many costs the table its whole structure,
        // not just the last column.
        EXPECT_EQ(db.GetTable(common::DbVarManualInput)->ColumnCount(), fits ? count + 1 : 0u);
        // Zero requests show that the size is worked out from the announced field count before the
        // columns are asked for.
        EXPECT_EQ(peer_->Requests(102), fits ? static_cast<int>(count) : 0);
    }
}

TEST_F(VLServerDBTest, NoServerOrNoSite) {
    peer_->Stop();
    common::VLServerDB db;
    EXPECT_THROW(db.Open("VLCompiler", "ZOZ"), common::VLServerTable::ServerNotFoundError);
    common::VLServerDB noSite;
    // The peer is stopped here as well, yet the error is the one about the site: the site has to
    // open before a server is looked for.
    EXPECT_THROW(noSite.Open("", "ZOZ"), common::VLServerDB::InitSiteDDEError);
}

TEST_F(VLServerDBTest, ServerGoneDuringChecks) {
    common::VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    ASSERT_EQ(db.Exists(common::DbVarAnalogInput, 1), 1);
    peer_->Stop();
    // A cached record is confirmed without the server, so this works after the stop. The next
    // check needs a request and throws, which keeps "cannot tell" apart from the 0 that means "no
    // such record".
    EXPECT_EQ(db.Exists(common::DbVarAnalogInput, 1), 1);
    EXPECT_THROW(db.Exists(common::DbVarAnalogInput, 2), common::VLServerTable::ServerNotFoundError);
}

TEST_F(VLServerDBTest, SiteIsClosedByTheDatabaseThatOpenedIt) {
    std::vector<std::uint8_t> request(128);
    // An empty request is enough as a probe, because the test cares just about whether the site
    // still accepts a call.
    dde::ConstructReq(request);
    std::vector<std::uint8_t> answer(1024);
    std::uint32_t site = 0;
    {
        auto db = std::make_unique<common::VLServerDB>();
        db->Open("VLCompiler", "ZOZ");
        // The site number is kept outside the block, since it has to be tried once more after the
        // database is gone.
        site = db->Site();
        db->Exists(common::DbVarAnalogInput, 1);
        {
            // The copy uses the same site but has its own record images. It is destroyed at the
            // end of this block, and the probe that follows proves that this did not close the
            // site.
            common::VLServerDB snapshot(*db);
            EXPECT_NE(snapshot.GetRecord(common::DbVarAnalogInput, 1), db->GetRecord(common::DbVarAnalogInput, 1));
        }
        EXPECT_GT(dde::ServiceRequest_data(site, "ZOZ", request, answer, 1000), 0);
        // Close empties the tables but leaves the site open. Destroying the database is what
        // closes it, after which the same call gives BadCall.
        db->Close();
        EXPECT_EQ(db->GetTable(common::DbVarAnalogInput)->ColumnCount(), 0u);
        EXPECT_GT(dde::ServiceRequest_data(site, "ZOZ", request, answer, 1000), 0);
    }
    EXPECT_EQ(dde::ServiceRequest_data(site, "ZOZ", request, answer, 1000), dde::BadCall);
}

TEST_F(VLServerDBTest, BatchAnswersAreCheckedBeforeTheyAreApplied) {
    common::VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    db.Exists(common::DbVarAnalogInput, 1);
    common::VLServerTable& table = *db.GetTable(common::DbVarAnalogInput);
    std::vector<std::uint8_t> answer(1024);
    dde::ConstructReq(answer);
    // Eight bytes of table code and RecordID, then the 24-byte image. The code 0x20001 is
    // little-endian, so byte 0 is 0x01 and byte 2 is 0x02. The image repeats the RecordID at byte
    // 8, and its value at offset 20 lands at 8 + 20 = 28.
    std::vector<std::uint8_t> data(8 + 24, 0);
    data[0] = 0x01;
    data[2] = 0x02;
    data[4] = 1;
    data[8] = 1;
    data[28] = 0x55;
    // An item with a nonzero fourth argument and no data comes first. It must be passed over
    // without stopping the batch, as the record behind it is still applied and the result is 1.
    dde::AddRequest(answer, dde::ServerCodes::TableService, dde::ServerCodes::RecordRead, 2, 0, nullptr);
    dde::AddRequest(answer, dde::ServerCodes::TableService, dde::ServerCodes::RecordRead, 0,
                    static_cast<std::uint32_t>(data.size()), data.data());
    EXPECT_EQ(table.ApplyRecordsAnswer(answer), 1);
    EXPECT_EQ(db.GetRecord(common::DbVarAnalogInput, 1)[20], 0x55);
    // Now the image claims record 2 while the head still says 1. Applying it would put a foreign
    // image into the row of record 1, so the answer is refused.
    data[8] = 2;
    dde::ConstructReq(answer);
    dde::AddRequest(answer, dde::ServerCodes::TableService, dde::ServerCodes::RecordRead, 0,
                    static_cast<std::uint32_t>(data.size()), data.data());
    EXPECT_EQ(table.ApplyRecordsAnswer(answer), 0);
}

// A refresh reads the records of every table in one exchange while they fit one answer, and each image reaches
// the table of its code.
TEST_F(VLServerDBTest, RefreshReadsTheRecordsOfAllTablesInOneExchange) {
    common::VLServerDB db;
    Open(db);
    ASSERT_EQ(db.Exists(common::DbVarAnalogOutput, 1), 1);
    ASSERT_EQ(db.Exists(common::DbVarDiscreteInput, 5), 1);
    // The peer's records are altered behind the cache. In table 0x20002 the value lies at 4,
    // directly after RecordID, because the column of field id 0 takes no room in the record.
    peer_->FindTable(0x20001)->records.at(2)[20] = 0x11;
    peer_->FindTable(0x20002)->records.at(1)[4] = 0x22;
    peer_->FindTable(0x20003)->records.at(5)[4] = 0x33;
    peer_->ResetCounts();
    ASSERT_EQ(db.Refresh(), 1);
    const std::vector<testing_peers::ScadaPeer::Exchange> exchanges = peer_->Exchanges();
    ASSERT_EQ(exchanges.size(), 1u);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> read;
    for (const testing_peers::ScadaPeer::Item& item : exchanges[0]) {
        // The data of a read item is the table code followed by the RecordID, four bytes each.
        read.emplace_back(win::LoadLittleEndian<std::uint32_t>(item.data.data()),
                          win::LoadLittleEndian<std::uint32_t>(item.data.data() + 4));
    }
    // The order is that of the database's own tables. It is neither the numeric order of the codes
    // nor the order of caching, since the analog output was cached before the discrete input.
    EXPECT_EQ(read, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                        {0x20001, 1}, {0x20001, 2}, {0x20003, 5}, {0x20002, 1}}));
    EXPECT_EQ(db.GetRecord(common::DbVarAnalogInput, 2)[20], 0x11);
    EXPECT_EQ(db.GetRecord(common::DbVarAnalogOutput, 1)[4], 0x22);
    EXPECT_EQ(db.GetRecord(common::DbVarDiscreteInput, 5)[4], 0x33);
}

TEST_F(VLServerDBTest, ServerVersionIsReadAndNewerServersTakeAttributes) {
    struct Case {
        std::uint16_t version[4];
        int read;
        bool supported;
    };
    // The first three numbers are compared from the left against 4.0.400, so 4.5.399 passes on its
    // second number and 4.0.399 fails on its third. A last number of 0 counts as no version at
    // all, whatever stands before it.
    const Case cases[] = {
        {{4, 0, 400, 1}, 1, true},      {{4, 0, 400, 2}, 1, true},   {{4, 0, 401, 1}, 1, true},
        {{4, 5, 399, 7}, 1, true},      {{5, 0, 100, 1}, 1, true},   {{65535, 0, 0, 1}, 1, true},
        {{4, 0, 399, 65535}, 1, false}, {{3, 99, 999, 9}, 1, false}, {{0, 0, 0, 1}, 1, false},
        {{4, 0, 400, 0}, 0, false},     {{9, 9, 9, 0}, 0, false},
    };
    common::VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    const common::ServerBDVersionControl control;
    for (const Case& c : cases) {
        peer_->SetVersion(c.version[0], c.version[1], c.version[2], c.version[3]);
        std::uint16_t version[4] = {};
        ASSERT_EQ(db.GetServerVersion(version[0], version[1], version[2], version[3]), c.read) << c.version[0];
        if (c.read == 1) {
            EXPECT_EQ(std::vector<std::uint16_t>(version, version + 4),
                      std::vector<std::uint16_t>(c.version, c.version + 4));
        }
        EXPECT_EQ(c.read == 1 && control.IsSupported(1, version[0], version[1], version[2], version[3]), c.supported)
            << c.version[0] << "." << c.version[1] << "." << c.version[2] << "." << c.version[3];
    }
    const auto exchanges = peer_->Exchanges();
    ASSERT_FALSE(exchanges.empty());
    EXPECT_EQ(exchanges.back()[0].service, 1000u);
    EXPECT_EQ(exchanges.back()[0].command, 10u);
    // The query carries eight zero bytes, the same length as the four 16-bit numbers of the
    // answer.
    EXPECT_EQ(exchanges.back()[0].data, std::vector<std::uint8_t>(8, 0));
    // The first argument must be 1. With 2 or 0 even a high enough version is turned down.
    EXPECT_FALSE(control.IsSupported(2, 9, 9, 999, 9));
    EXPECT_FALSE(control.IsSupported(0, 4, 0, 400, 1));

    // Answers of another length are no version.
    for (const std::size_t length : {7u, 9u}) {
        // The lambda refers to the loop's own length, so it has to be replaced before a query is
        // made after the loop.
        peer_->GetFaults().spoil = [&](std::uint32_t, std::vector<std::uint8_t>& data) { data.resize(length); };
        std::uint16_t version[4] = {};
        EXPECT_EQ(db.GetServerVersion(version[0], version[1], version[2], version[3]), 0) << length;
    }
    // An answer larger than the 2000 bytes the query has room for is refused, not written past the buffer.
    peer_->GetFaults().spoil = [](std::uint32_t, std::vector<std::uint8_t>& data) { data.resize(2000); };
    std::uint16_t unread[4] = {};
    EXPECT_THROW(db.GetServerVersion(unread[0], unread[1], unread[2], unread[3]),
                 common::VLServerTable::ServerNotFoundError);
    // With the altered answers switched off, the exception below can come only from the stopped
    // peer.
    peer_->GetFaults().spoil = nullptr;
    peer_->Stop();
    std::uint16_t version[4] = {};
    EXPECT_THROW(db.GetServerVersion(version[0], version[1], version[2], version[3]),
                 common::VLServerTable::ServerNotFoundError);
}

TEST_F(VLServerDBTest, QueuedSendsWaitForTheCommitThatSendsThem) {
    common::VLServerDB db;
    Open(db);
    // Removing record 2 from the cache forces the other way of sending: there is no image to send
    // whole, so a field has to be read from the server first.
    ASSERT_EQ(db.GetTable(common::DbVarAnalogInput)->DeleteRecord(2), 1);
    db.QueueSend(common::DbVarAnalogInput, 1);
    db.QueueSend(common::DbVarAnalogInput, 2);
    db.QueueSend(0x700, 1);
    ASSERT_EQ(db.Commit(0, nullptr), 1);
    // The queue takes entries unchecked. The unknown kind 0x700 waits with the others and is
    // dropped, without an exchange, by the commit that sends.
    EXPECT_EQ(db.PendingSends().size(), 3u);

    peer_->ResetCounts();
    ASSERT_EQ(db.Commit(1, nullptr), 1);
    EXPECT_TRUE(db.PendingSends().empty());
    // Five empty pokes of the changed records, one per table with a site; then record 2, not cached, has its
    // RecordID read and sent straight back; record 1 goes whole with its RecordID after it.
    std::vector<std::vector<std::uint32_t>> commands;
    for (const auto& exchange : peer_->Exchanges()) {
        commands.emplace_back();
        for (const auto& item : exchange) {
            commands.back().push_back(item.command);
        }
    }
    EXPECT_EQ(commands, (std::vector<std::vector<std::uint32_t>>{{}, {}, {}, {}, {}, {105}, {106}, {117, 106}}));
    const auto exchanges = peer_->Exchanges();
    EXPECT_EQ(exchanges[5][0].data, Words({0x20001, 0, 2}));
    // Three words of address (table code, field id, RecordID) are followed by a 16-byte VARIANT:
    // the type, four bytes of padding, the value 2 and a zero word. RecordID is addressed as field
    // id 0.
    std::vector<std::uint8_t> sentBack = Words({0x20001, 0, 2, VT_I4, 0, 2, 0});
    EXPECT_EQ(exchanges[6][0].data, sentBack);
    std::vector<std::uint8_t> whole = Words({0x20001, 1});
    const std::uint8_t* image = db.GetRecord(common::DbVarAnalogInput, 1);
    whole.insert(whole.end(), image, image + 24);
    EXPECT_EQ(exchanges[7][0].data, whole);
    EXPECT_EQ(exchanges[7][1].data, Words({0x20001, 0, 1, VT_I4, 0, 1, 0}));
}

TEST_F(VLServerDBTest, QueuedSendsStayQueuedUntilTheServerTakesThem) {
    // The commit's five empty pokes come first; then the read of record 2, its send, and the batch with record 1.
    struct Case {
        int exchanges;
        int result;
        std::size_t left;
    };
    // The number of exchanges the peer takes picks the step that fails. After 5 the read of record
    // 2 fails, after 6 its send fails, and both entries remain. After 7 record 2 has been sent and
    // the batch with record 1 fails; -1 stands for the exception.
    const Case cases[] = {{5, common::VLServerDB::NotReadCode, 2}, {6, 0, 2}, {7, -1, 1}};
    for (const Case& c : cases) {
        common::VLServerDB db;
        Open(db);
        db.GetTable(common::DbVarAnalogInput)->DeleteRecord(2);
        db.QueueSend(common::DbVarAnalogInput, 1);
        db.QueueSend(common::DbVarAnalogInput, 2);
        peer_->GetFaults().exchangesBeforeStop = c.exchanges;
        if (c.result == -1) {
            EXPECT_THROW(db.Commit(1, nullptr), common::VLServerTable::ServerNotFoundError);
        } else {
            EXPECT_EQ(db.Commit(1, nullptr), c.result) << c.exchanges;
        }
        ASSERT_EQ(db.PendingSends().size(), c.left) << c.exchanges;
        EXPECT_EQ(db.PendingSends()[0], std::make_pair(common::DbVarAnalogInput, std::uint32_t{1}));

        peer_->GetFaults().exchangesBeforeStop = -1;
        peer_->ResetCounts();
        ASSERT_EQ(db.Commit(1, nullptr), 1);
        EXPECT_TRUE(db.PendingSends().empty());
        // Record 1 takes two pokes, the whole image and its RecordID, and record 2 takes one. So
        // two entries left give 3 pokes and one entry left gives 2; reads are not counted.
        EXPECT_EQ(peer_->Pokes().size(), c.left + 1) << c.exchanges;
    }
    // An answer to the read that does not fit the 2048 bytes of the exchange keeps the send queued.
    common::VLServerDB db;
    Open(db);
    // Record 7 is not cached, so its send has to begin with a read. It is added to the peer so
    // that the size of the answer is the sole reason for failure.
    db.QueueSend(common::DbVarAnalogInput, 7);
    peer_->FindTable(0x20001)->records[7] = peer_->FindTable(0x20001)->records[1];
    peer_->GetFaults().spoil = [](std::uint32_t, std::vector<std::uint8_t>& data) { data.resize(2048); };
    EXPECT_EQ(db.Commit(1, nullptr), common::VLServerDB::NotReadCode);
    EXPECT_EQ(db.PendingSends().size(), 1u);

    // A database that was never opened returns 0 from Commit and keeps its queue.
    common::VLServerDB closed;
    closed.QueueSend(common::DbVarAnalogInput, 1);
    EXPECT_EQ(closed.Commit(1, nullptr), 0);
    EXPECT_EQ(closed.PendingSends().size(), 1u);
}

TEST_F(VLServerDBTest, ServerStoppedMidSessionLosesNothingItTook) {
    common::VLServerDB db;
    Open(db);
    SetValue(db, 1, 11.5f);
    ASSERT_EQ(db.Commit(1, nullptr), 1);
    EXPECT_EQ(ValueOnPeer(1), 11.5f);

    SetValue(db, 2, 12.5f);
    db.QueueSend(common::DbVarAnalogInput, 1);
    peer_->Stop();
    EXPECT_THROW(db.Refresh(), common::VLServerTable::ServerNotFoundError);
    EXPECT_THROW(db.Commit(1, nullptr), common::VLServerTable::ServerNotFoundError);
    // Record 5 is not cached, so the check has to reach the server.
    EXPECT_THROW(db.Exists(common::DbVarAnalogInput, 5), common::VLServerTable::ServerNotFoundError);
    EXPECT_EQ(*db.GetChangedFlag(common::DbVarAnalogInput, 2), 1u);
    EXPECT_EQ(db.PendingSends().size(), 1u);

    // The peer returns under the same name and the database goes on without being opened again.
    // The flag of record 2 and the queued send survived three failed calls, so one Commit delivers
    // both.
    peer_->Start();
    ASSERT_EQ(db.Commit(1, nullptr), 1);
    EXPECT_EQ(ValueOnPeer(2), 12.5f);
    EXPECT_EQ(*db.GetChangedFlag(common::DbVarAnalogInput, 2), 0u);
    EXPECT_TRUE(db.PendingSends().empty());
}

TEST_F(VLServerDBTest, AttributeModeWritesTheFieldsThatDifferFromTheSnapshot) {
    common::VLServerDB db;
    Open(db);
    db.SetAttributeMode(true);
    // The copy must be taken before the edits, because a commit in attribute mode finds its work
    // by comparing fields with it.
    common::VLServerDB snapshot(db);
    ASSERT_EQ(db.Commit(0, &snapshot), 1);
    EXPECT_TRUE(peer_->Exchanges().empty()) << "equal records send nothing";
    // Attribute mode has nothing to compare with when no snapshot is given, so Commit returns 0.
    EXPECT_EQ(db.Commit(0, nullptr), 0);

    SetName(db, 2, u"Новое");
    SetValue(db, 2, 9.5f);
    ASSERT_EQ(db.Commit(0, &snapshot), 1);
    // A poke after each differing field, of the same request: the field of the higher id goes with the first.
    EXPECT_EQ(ExchangeSizes(), (std::vector<std::size_t>{1, 2}));
    const auto exchanges = peer_->Exchanges();
    // For a text the value part of the VARIANT is zero. The characters follow it as UTF-16, low
    // byte first, and two zero bytes end them.
    std::vector<std::uint8_t> name = Words({0x20001, 1, 2, VT_BSTR, 0, 0, 0});
    for (const char16_t c : std::u16string(u"Новое")) {
        name.push_back(static_cast<std::uint8_t>(c));
        name.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    name.insert(name.end(), {0, 0});
    EXPECT_EQ(exchanges[1][0].data, name);
    EXPECT_EQ(exchanges[1][1].command, dde::ServerCodes::FieldDifference);
    EXPECT_EQ(exchanges[1][1].data, Words({0x20001, 65, 2, VT_R4, 0, std::bit_cast<std::uint32_t>(9.5f), 0}));
    EXPECT_EQ(ValueOnPeer(2), 9.5f);
    const auto& record = peer_->FindTable(0x20001)->records.at(2);
    // The text travels as UTF-16 but is stored in the record as Windows-1251, one byte per
    // character.
    EXPECT_EQ(std::string(record.begin() + 4, record.begin() + 9), "\xCD\xEE\xE2\xEE\xE5");
}

TEST_F(VLServerDBTest, AttributeModeSkipsFieldsTheSnapshotLacks) {
    // The reference has no name column and holds 0 as the value of record 2. Both fields differ in
    // the test database, but the name has no counterpart, so the value 2.5 is the one field sent.
    testing_peers::ScadaPeer other("table 0x20001 1 ВА\nfield 65 4 4 Значение\nrow 2 0\n");
    other.Start("ZOZ2");
    common::VLServerDB reference;
    ASSERT_EQ(reference.Open("VLCompiler2", "ZOZ2"), 1);
    ASSERT_EQ(reference.Exists(common::DbVarAnalogInput, 2), 1);
    common::VLServerDB db;
    Open(db);
    db.SetAttributeMode(true);
    SetName(db, 2, u"Другое");
    ASSERT_EQ(db.Commit(0, &reference), 1);
    const auto exchanges = peer_->Exchanges();
    ASSERT_EQ(ExchangeSizes(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(exchanges[0][0].data, Words({0x20001, 65, 2, VT_R4, 0, std::bit_cast<std::uint32_t>(2.5f), 0}));
}

TEST_F(VLServerDBTest, AttributeModeStoppedMidCommitKeepsWhatWasTaken) {
    common::VLServerDB db;
    Open(db);
    db.SetAttributeMode(true);
    common::VLServerDB snapshot(db);
    SetValue(db, 1, 31.5f);
    SetValue(db, 2, 32.5f);
    // The peer takes one exchange, which is the value of record 1. The next one fails, and the
    // peer keeps 2.5 for record 2.
    peer_->GetFaults().exchangesBeforeStop = 1;
    EXPECT_THROW(db.Commit(0, &snapshot), common::VLServerTable::ServerNotFoundError);
    EXPECT_EQ(ValueOnPeer(1), 31.5f);
    EXPECT_EQ(ValueOnPeer(2), 2.5f);

    peer_->GetFaults().exchangesBeforeStop = -1;
    // The same snapshot is passed again. Record 2 still differs from it, so the new value is found
    // and sent.
    ASSERT_EQ(db.Commit(0, &snapshot), 1);
    EXPECT_EQ(ValueOnPeer(2), 32.5f);
}

TEST_F(VLServerDBTest, AttributeModeTextsBeyondTheAssemblyAreaAreRefused) {
    Serve("table 0x20001 1 ВА\nfield 1 8 990 Имя\nrow 1 a\n");
    // The message needs 12 bytes of address, 16 of VARIANT, two per character and two for the end.
    // For 985 characters that is 28 + 1970 + 2 = 2000, exactly the assembly area; 986 need 2002.
    // The field is 990 bytes wide, so neither text is limited by the column.
    for (const std::size_t length : {985u, 986u}) {
        common::VLServerDB db;
        ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
        ASSERT_EQ(db.Exists(common::DbVarAnalogInput, 1), 1);
        db.SetAttributeMode(true);
        common::VLServerDB snapshot(db);
        SetName(db, 1, std::u16string(length, u'x'));
        peer_->ResetCounts();
        if (length == 985) {
            ASSERT_EQ(db.Commit(0, &snapshot), 1);
            ASSERT_EQ(peer_->Pokes().size(), 1u);
            EXPECT_EQ(peer_->Pokes()[0].data.size(), common::VLServerTable::AssemblySize);
        } else {
            EXPECT_THROW(db.Commit(0, &snapshot), common::VLServerTable::RecordTooLargeError);
            // The size is checked before sending, so a refused text leaves no partial message on
            // the server.
            EXPECT_TRUE(peer_->Exchanges().empty());
        }
    }
}

} // namespace

namespace {

// Returns what follows the last tab of the last line. Without a tab, rfind gives npos and adding 1
// wraps to 0, so the whole line is returned; an empty or unreadable file gives an empty string.
std::string LastJournalText() {
    std::ifstream file(journal::RollClientJournalPath(), std::ios::binary);
    std::string line;
    std::string last;
    while (std::getline(file, line)) {
        last = line;
    }
    return last.substr(last.rfind('\t') + 1);
}

TEST(VLServerDBJournalTest, MessagesAreCutToTheRecordOnACharacterBoundary) {
    testing_peers::TemporaryHome home;
    struct Case {
        std::string text;
        std::string written;
    };
    const std::string cyrillic128 = [] {
        std::string text;
        for (int i = 0; i < 128; ++i) {
            text += "Ж";
        }
        return text;
    }();
    // The limit is 254 bytes, and Ж takes two in UTF-8. After a leading "a", 126 letters end at
    // byte 253 and the next would be split, so 253 bytes are written. Without the "a", 127 letters
    // fill the 254 exactly.
    const Case cases[] = {
        {"Перезапуск программы", "Перезапуск программы"},
        {std::string(300, 'a'), std::string(254, 'a')},
        {"a" + cyrillic128, "a" + cyrillic128.substr(0, 252)},
        {cyrillic128, cyrillic128.substr(0, 254)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(common::VLServerDB::WriteJournalMessage(c.text), 1);
        EXPECT_EQ(LastJournalText(), c.written) << c.text;
    }
}

} // namespace
