#include "common/VLServerDB.h"

#include "common/ServerBDVersionControl.h"
#include "common/ServerDbBuffers.h"
#include "platform/dde/TamoLink.h"
#include "testing/PrivateHome.h"
#include "testing/ScadaPeer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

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

class VLServerDBTest : public ::testing::Test {
protected:
    void SetUp() override {
        peer_ = std::make_unique<ScadaPeer>(Fixture);
        peer_->Start();
    }

    PrivateHome home_;
    std::unique_ptr<ScadaPeer> peer_;
};

TEST_F(VLServerDBTest, OpenReadsTheTableLayouts) {
    VLServerDB db;
    ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
    const VLServerTable& analog = *db.GetTable(DbVarAnalogInput);
    EXPECT_EQ(analog.TableInfo().tableId, 1u);
    EXPECT_EQ(analog.TableInfo().name, "\xC0\xED\xE0\xEB\xEE\xE3\xEE\xE2\xFB\xE5 \xE2\xF5\xEE\xE4\xFB");
    EXPECT_EQ(analog.ColumnCount(), 3u);
    EXPECT_EQ(db.RecordSize(DbVarAnalogInput), 24);
    EXPECT_EQ(db.GetValueOffset(DbVarAnalogInput), 20);
    EXPECT_EQ(db.GetFieldOffset(DbVarAnalogInput, 1), 4);
    // A column of field id 0 is no column.
    EXPECT_EQ(db.GetTable(DbVarAnalogOutput)->ColumnCount(), 2u);
    // A bad column status leaves the whole kind without columns, and so does a missing table.
    EXPECT_EQ(db.GetTable(DbVarDiscreteOutput)->ColumnCount(), 0u);
    EXPECT_EQ(db.GetTable(DbVarManualInput)->ColumnCount(), 0u);
    EXPECT_EQ(peer_->Requests(101), 5);
    EXPECT_EQ(peer_->Requests(102), 2 + 1 + 1 + 2);
}

TEST_F(VLServerDBTest, ExistingRecordIsFetchedOnceAndMissingOneEveryTime) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    peer_->ResetCounts();
    EXPECT_EQ(db.GetRecordIndex(DbVarAnalogInput, 2), -1);
    EXPECT_EQ(db.GetRecord(DbVarAnalogInput, 2), nullptr);
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 2), 1);
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 2), 1);
    EXPECT_EQ(peer_->Requests(109), 1);
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 9), 0);
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 9), 0);
    EXPECT_EQ(peer_->Requests(109), 3);
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 0), 0);
    EXPECT_EQ(db.Exists(DbVarDiscreteOutput, 1), 0);
    EXPECT_EQ(db.Exists(0x700, 1), 0);
    EXPECT_EQ(peer_->Requests(109), 3);

    const std::uint8_t* image = db.GetRecord(DbVarAnalogInput, 2);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(image, image + 24), peer_->FindTable(0x20001)->records[2]);
    EXPECT_EQ(db.GetRecordIndex(DbVarAnalogInput, 2), 0);
    EXPECT_EQ(*db.GetChangedFlag(DbVarAnalogInput, 2), 0u);
}

TEST_F(VLServerDBTest, RecordAnswerForAnotherRecordIsRejected) {
    auto& records = peer_->FindTable(0x20001)->records;
    records[3] = records[1];
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 3), 0);
    EXPECT_EQ(db.GetTable(DbVarAnalogInput)->RowCount(), 0u);
}

TEST_F(VLServerDBTest, StructureAnswersOfOtherSizesLeaveTablesWithoutColumns) {
    for (const auto& [table, column] : {std::pair{98u, 102u}, std::pair{96u, 102u}, std::pair{97u, 103u}}) {
        peer_->GetFaults().tableDescriptionLength = table;
        peer_->GetFaults().columnDescriptionLength = column;
        VLServerDB db;
        ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
        for (const auto& info : DbVarKinds()) {
            EXPECT_EQ(db.GetTable(info.kind)->ColumnCount(), 0u) << table << " " << column;
            EXPECT_EQ(db.Exists(info.kind, 1), 0);
        }
    }
}

TEST_F(VLServerDBTest, FieldCountWhoseAnswerCannotFitIsRefused) {
    for (const std::uint32_t count : {2220u, 2221u}) {
        std::string text = "table 0x20009 9 РВ\n";
        for (std::uint32_t i = 1; i <= count; ++i) {
            text += "field " + std::to_string(i) + " 17 1 f\n";
        }
        peer_ = std::make_unique<ScadaPeer>(text);
        peer_->Start();
        VLServerDB db;
        ASSERT_EQ(db.Open("VLCompiler", "ZOZ"), 1);
        const bool fits = count == 2220;
        EXPECT_EQ(db.GetTable(DbVarManualInput)->ColumnCount(), fits ? count + 1 : 0u);
        EXPECT_EQ(peer_->Requests(102), fits ? static_cast<int>(count) : 0);
    }
}

TEST_F(VLServerDBTest, NoServerOrNoSite) {
    peer_->Stop();
    VLServerDB db;
    EXPECT_THROW(db.Open("VLCompiler", "ZOZ"), VLServerTable::ServerNotFoundError);
    VLServerDB noSite;
    EXPECT_THROW(noSite.Open("", "ZOZ"), VLServerDB::InitSiteDDEError);
}

TEST_F(VLServerDBTest, ServerGoneDuringChecks) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    ASSERT_EQ(db.Exists(DbVarAnalogInput, 1), 1);
    peer_->Stop();
    EXPECT_EQ(db.Exists(DbVarAnalogInput, 1), 1);
    EXPECT_THROW(db.Exists(DbVarAnalogInput, 2), VLServerTable::ServerNotFoundError);
}

TEST_F(VLServerDBTest, SiteIsClosedByTheDatabaseThatOpenedIt) {
    std::vector<std::uint8_t> request(128);
    ConstructReq(request);
    std::vector<std::uint8_t> answer(1024);
    std::uint32_t site = 0;
    {
        auto db = std::make_unique<VLServerDB>();
        db->Open("VLCompiler", "ZOZ");
        site = db->Site();
        db->Exists(DbVarAnalogInput, 1);
        {
            VLServerDB snapshot(*db);
            EXPECT_NE(snapshot.GetRecord(DbVarAnalogInput, 1), db->GetRecord(DbVarAnalogInput, 1));
        }
        EXPECT_GT(ServiceRequest_data(site, "ZOZ", request, answer, 1000), 0);
        db->Close();
        EXPECT_EQ(db->GetTable(DbVarAnalogInput)->ColumnCount(), 0u);
        EXPECT_GT(ServiceRequest_data(site, "ZOZ", request, answer, 1000), 0);
    }
    EXPECT_EQ(ServiceRequest_data(site, "ZOZ", request, answer, 1000), BadCall);
}

TEST_F(VLServerDBTest, CachedRecordsAreReadAgainAndChangedOnesWrittenWhole) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    db.Exists(DbVarAnalogInput, 1);
    db.Exists(DbVarAnalogInput, 2);
    peer_->FindTable(0x20001)->records[2][20] = 0x42;
    peer_->ResetCounts();
    VLServerTable& table = *db.GetTable(DbVarAnalogInput);
    EXPECT_EQ(table.ReadAllRecords(), 1);
    EXPECT_EQ(peer_->Requests(109), 2);
    EXPECT_EQ(db.GetRecord(DbVarAnalogInput, 2)[20], 0x42);

    table.GetRecord(1, 1)[20] = 0x99;
    EXPECT_EQ(table.WriteChangedRecords(), 1);
    const auto pokes = peer_->Pokes();
    ASSERT_EQ(pokes.size(), 1u);
    EXPECT_EQ(pokes[0].command, 117u);
    ASSERT_EQ(pokes[0].data.size(), 8u + 24);
    EXPECT_EQ(pokes[0].data[4], 1);
    EXPECT_EQ(pokes[0].data[8 + 20], 0x99);
    EXPECT_EQ(*table.GetChangedFlagById(1), 0u);
}

TEST_F(VLServerDBTest, BatchAnswersAreCheckedBeforeTheyAreApplied) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    db.Exists(DbVarAnalogInput, 1);
    VLServerTable& table = *db.GetTable(DbVarAnalogInput);
    std::vector<std::uint8_t> answer(1024);
    ConstructReq(answer);
    std::vector<std::uint8_t> data(8 + 24, 0);
    data[0] = 0x01;
    data[2] = 0x02;
    data[4] = 1;
    data[8] = 1;
    data[28] = 0x55;
    AddRequest(answer, 100, 109, 2, 0, nullptr);
    AddRequest(answer, 100, 109, 0, static_cast<std::uint32_t>(data.size()), data.data());
    EXPECT_EQ(table.ApplyRecordsAnswer(answer), 1);
    EXPECT_EQ(db.GetRecord(DbVarAnalogInput, 1)[20], 0x55);
    data[8] = 2;
    ConstructReq(answer);
    AddRequest(answer, 100, 109, 0, static_cast<std::uint32_t>(data.size()), data.data());
    EXPECT_EQ(table.ApplyRecordsAnswer(answer), 0);
}

} // namespace

namespace {

TEST_F(VLServerDBTest, ServerVersionIsReadAndChecked) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    std::uint16_t version[4] = {};
    ASSERT_EQ(db.GetServerVersion(version[0], version[1], version[2], version[3]), 1);
    EXPECT_EQ(std::vector<std::uint16_t>(version, version + 4), (std::vector<std::uint16_t>{4, 0, 400, 1}));

    peer_ = std::make_unique<ScadaPeer>("version 5 1 2 0\n");
    peer_->Start();
    EXPECT_EQ(db.GetServerVersion(version[0], version[1], version[2], version[3]), 0);
    peer_->Stop();
    EXPECT_THROW(db.GetServerVersion(version[0], version[1], version[2], version[3]),
                 VLServerTable::ServerNotFoundError);

    const ServerBDVersionControl control;
    EXPECT_TRUE(control.IsSupported(1, 4, 0, 400, 1));
    EXPECT_FALSE(control.IsSupported(1, 4, 5, 399, 7));
    EXPECT_FALSE(control.IsSupported(2, 9, 9, 999, 9));
    EXPECT_FALSE(control.IsSupported(1, 5, 0, 100, 1));
    EXPECT_FALSE(control.IsSupported(1, 4, 0, 400, 0));
}

TEST_F(VLServerDBTest, QueuedSendsWaitForTheCommitThatSendsThem) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    db.Exists(DbVarAnalogInput, 1);
    db.QueueSend(DbVarAnalogInput, 1);
    db.QueueSend(DbVarAnalogInput, 2);
    peer_->ResetCounts();
    ASSERT_EQ(db.Commit(0, nullptr), 1);
    EXPECT_EQ(db.PendingSends().size(), 2u);

    peer_->ResetCounts();
    ASSERT_EQ(db.Commit(1, nullptr), 1);
    EXPECT_TRUE(db.PendingSends().empty());
    EXPECT_EQ(peer_->Requests(105), 1);
    std::vector<std::uint32_t> commands;
    for (const auto& poke : peer_->Pokes()) {
        commands.push_back(poke.command);
    }
    // Record 2 is not cached: its RecordID is read and sent back at once; record 1 goes whole with its id after.
    EXPECT_EQ(commands, (std::vector<std::uint32_t>{106, 117, 106}));
    const auto pokes = peer_->Pokes();
    ASSERT_EQ(pokes[0].data.size(), 28u);
    EXPECT_EQ(pokes[0].data[8], 2);
    EXPECT_EQ(pokes[0].data[12], VT_I4);
    EXPECT_EQ(pokes[0].data[20], 2);
    EXPECT_EQ(pokes[2].data[20], 1);
}

TEST_F(VLServerDBTest, AttributeModeWritesTheFieldsThatDifferFromTheSnapshot) {
    VLServerDB db;
    db.Open("VLCompiler", "ZOZ");
    db.SetAttributeMode(true);
    db.Exists(DbVarAnalogInput, 1);
    db.Exists(DbVarAnalogInput, 2);
    VLServerDB snapshot(db);
    peer_->ResetCounts();
    ASSERT_EQ(db.Commit(0, &snapshot), 1);
    EXPECT_TRUE(peer_->Pokes().empty());

    VLServerTable& table = *db.GetTable(DbVarAnalogInput);
    VARIANT value{};
    value.vt = VT_R4;
    value.fltVal = 9.5f;
    table.SetFieldValueMarked(2, 65, &value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(u"Новое");
    table.SetFieldValueMarked(2, 1, &value);
    ASSERT_EQ(db.Commit(0, &snapshot), 1);
    // One poke after each differing field, of the same request: the first field goes twice.
    const auto pokes = peer_->Pokes();
    ASSERT_EQ(pokes.size(), 3u);
    for (const auto& poke : pokes) {
        EXPECT_EQ(poke.command, 125u);
        EXPECT_EQ(poke.data[8], 2);
    }
    EXPECT_EQ(pokes[0].data[4], 1);
    EXPECT_EQ(pokes[0].data[12], VT_BSTR);
    EXPECT_EQ(pokes[0].data.size(), 12u + 16 + 2 * 6);
    EXPECT_EQ(pokes[2].data[4], 65);
    EXPECT_EQ(pokes[2].data[12], VT_R4);
}

} // namespace
