/*
 * Checks how ControllerDb and ServerDb answer whether a system variable of a given prefix kind and
 * number exists. The first reads record files from a controller folder, the second exchanges
 * requests with a ScadaPeer that serves a table fixture. The tests prepare the folder or peer
 * first, since both classes are judged right after construction, and then compare the lookups and
 * the messages in the sink. The peer also counts requests and can be stopped or made to misbehave,
 * which shows what is remembered and how failures are reported.
 */
#include "compiler/analysis/ControllerDb.h"
#include "compiler/analysis/ServerDb.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "testing/ControllerFolder.h"
#include "testing/ScadaPeer.h"
#include "testing/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace analysis {
namespace {

const std::string ControllerUnavailable = "message: Недоступна база данных системных переменных контроллера.";
const std::string ServerNotRunning = "message: Не запущен сервер базы данных.";

// Messages of the checks go to a transcript; the socket folder and the controller folders are the test's own.
class SysDatabaseTest : public ::testing::Test {
protected:
    // Declared first because root_ is taken from it, and destroyed last, after everything that may
    // still use the folder.
    testing_peers::TemporaryHome home_;
    const std::string root_ = home_.Path().string();
    frontend::testing::TranscriptSink sink_;
    frontend::TranslationContext context_{&sink_};
    frontend::TranslationContext::Scope scope_{context_};
};

TEST_F(SysDatabaseTest, PrefixKindsNameTheirControllerFiles) {
    testing_peers::ControllerFolder folder(root_ + "/db");
    // Prefix kind k has k records, so a kind read from the wrong file shows.
    folder.WriteAll({{common::DbVarAnalogInput, 1},
                     {common::DbVarAnalogOutput, 2},
                     {common::DbVarManualInput, 3},
                     {common::DbVarDiscreteInput, 4},
                     {common::DbVarDiscreteOutput, 5}});
    ControllerDb db(folder.Path());
    ASSERT_TRUE(db.IsLoaded());
    // Both bounds are needed. Were kind 2 read from the file with one record, number 2 would be
    // missing; were it read from the file with three, number 3 would exist. Numbers start at 1, so
    // 0 is never a variable.
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_TRUE(db.Exists(kind, static_cast<std::uint32_t>(kind))) << kind;
        EXPECT_FALSE(db.Exists(kind, static_cast<std::uint32_t>(kind) + 1)) << kind;
        EXPECT_FALSE(db.Exists(kind, 0)) << kind;
    }
    // Kinds outside 1 to 5 have no file and count as missing, without a message.
    EXPECT_FALSE(db.Exists(0, 1));
    EXPECT_FALSE(db.Exists(6, 1));
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(SysDatabaseTest, ControllerFolderChecks) {
    struct Case {
        const char* what;
        std::string path; // relative to the folder
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*prepare)(testing_peers::ControllerFolder&);
        bool loads;
    };
    const Case cases[] = {
        {"empty tables", "", [](testing_peers::ControllerFolder& f) { f.WriteAll({}); }, true},
        {"trailing separator", "/",
         [](testing_peers::ControllerFolder& f) {
             f.WriteAll({{common::DbVarAnalogInput, 2}});
         },
         true},
        {"trailing backslash", "\\",
         [](testing_peers::ControllerFolder& f) {
             f.WriteAll({{common::DbVarAnalogInput, 2}});
         },
         true},
        {"count larger than the file", "",
         [](testing_peers::ControllerFolder& f) {
             // A complete set is written first and one file is then replaced, so this file alone
             // makes the whole folder fail to load.
             f.WriteAll({});
             f.WriteRecordFile(common::DbVarDiscreteInput, 4, ' ', 3);
         },
         false},
        {"state names missing", "",
         [](testing_peers::ControllerFolder& f) {
             f.WriteAll({});
             f.Remove("log_name.cfg");
         },
         false},
        {"no folder", "/missing", [](testing_peers::ControllerFolder&) {}, false},
    };
    for (const auto& c : cases) {
        sink_.lines.clear();
        // Each case gets a folder named after it, so files left by one case cannot help another to
        // load.
        testing_peers::ControllerFolder folder(root_ + "/" + c.what);
        c.prepare(folder);
        ControllerDb db(folder.Path() + c.path);
        EXPECT_EQ(db.IsLoaded(), c.loads) << c.what;
        EXPECT_EQ(sink_.lines, c.loads ? std::vector<std::string>{} : std::vector{ControllerUnavailable}) << c.what;
        EXPECT_FALSE(db.Exists(1, 0)) << c.what;
        EXPECT_FALSE(db.Exists(4, 1)) << c.what;
        // Only the two "trailing" cases write analog inputs, two of them, so number 2 proves that
        // the files were really read through such a path. The check depends on the wording of the
        // labels.
        EXPECT_EQ(db.Exists(1, 2), std::string(c.what).starts_with("trailing")) << c.what;
    }
}

// The first number of a row is the variable's number, so numbers may have gaps: table 0x20002
// holds one row, numbered 3, and therefore has no variable 1. The last table does have a row 1, so
// its absence in the lookups comes from the field status and not from missing data.
const char* const ServerFixture = R"(
table 0x20001 1 ВА
field 1 8 16 Имя
field 65 4 4 Значение
row 1 "ВА 1" 1.5
row 2 "ВА 2" 2.5
table 0x20002 2 АВ
field 45 4 4 Значение
row 3 7
table 0x20009 9 РВ
field 11 4 4 Значение
row 1 1
table 0x20003 3 ВД
field 45 11 1 Значение
row 1 1
table 0x20004 4 ДВ
field 46 11 1 Значение
field 47 11 1 Квитирование
fieldstatus 1 5
row 1 0
)";

class ServerDbTest : public SysDatabaseTest {
protected:
    void SetUp() override {
        // The peer is created after the base class has set up the temporary home, and as a member
        // of the derived class it is destroyed before that home.
        peer_ = std::make_unique<testing_peers::ScadaPeer>(ServerFixture);
        peer_->Start();
    }

    std::unique_ptr<testing_peers::ScadaPeer> peer_;
};

TEST_F(ServerDbTest, PrefixKindsNameTheirServerTables) {
    ServerDb db;
    ASSERT_TRUE(db.IsUsable());
    EXPECT_TRUE(db.Exists(1, 2));
    EXPECT_TRUE(db.Exists(2, 3));
    EXPECT_FALSE(db.Exists(2, 1));
    EXPECT_TRUE(db.Exists(3, 1));
    EXPECT_TRUE(db.Exists(4, 1));
    // A bad status in the field list leaves the whole kind without variables.
    EXPECT_FALSE(db.Exists(5, 1));
    EXPECT_FALSE(db.Exists(6, 1));
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(ServerDbTest, ExistingVariableUsedTwiceCostsOneExchange) {
    ServerDb db;
    // These five requests come from the constructor alone; the counts are then reset so that the
    // lookups are measured by themselves.
    EXPECT_EQ(peer_->Requests(101), 5);
    peer_->ResetCounts();
    EXPECT_TRUE(db.Exists(1, 1));
    EXPECT_TRUE(db.Exists(1, 1));
    EXPECT_EQ(peer_->Requests(109), 1);
    EXPECT_FALSE(db.Exists(1, 7));
    EXPECT_FALSE(db.Exists(1, 7));
    // Only a found variable is remembered. The two lookups of number 7 cost one exchange each,
    // which raises the count from 1 to 3.
    EXPECT_EQ(peer_->Requests(109), 3);
    // Number 0 and a kind without usable fields are answered without asking the server, so the
    // count stays at 3.
    EXPECT_FALSE(db.Exists(1, 0));
    EXPECT_FALSE(db.Exists(5, 1));
    EXPECT_EQ(peer_->Requests(109), 3);
}

TEST_F(ServerDbTest, AnswersOfOtherSizesLeaveTheVariablesMissing) {
    for (const auto& [table, column] : {std::pair{97u, 101u}, std::pair{186u, 102u}}) {
        // The faults have to be set before the constructor runs, because it already exchanges
        // requests with the peer.
        peer_->GetFaults().tableDescriptionLength = table;
        peer_->GetFaults().columnDescriptionLength = column;
        ServerDb db;
        // Descriptions of an unexpected size do not make the database unusable; they leave every
        // kind empty, and no message is raised.
        EXPECT_TRUE(db.IsUsable());
        for (int kind = 1; kind <= 5; ++kind) {
            EXPECT_FALSE(db.Exists(kind, 1)) << kind;
        }
    }
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(ServerDbTest, NoServerIsReported) {
    peer_->Stop();
    ServerDb db;
    EXPECT_FALSE(db.IsUsable());
    EXPECT_FALSE(db.Exists(1, 1));
    EXPECT_EQ(sink_.lines, std::vector{ServerNotRunning});
    // The message carries no id but still counts as an error of the translation. The lookup after
    // the failed connection does not report it again.
    EXPECT_EQ(context_.ErrorCount(), 1u);
}

TEST_F(ServerDbTest, ServerStoppingDuringTheCheckFailsItOnce) {
    ServerDb db;
    ASSERT_TRUE(db.Exists(1, 1));
    peer_->Stop();
    // Variable 1 was remembered before the stop and needs no exchange. Variable 2 exists in the
    // fixture but has to be asked for, which fails and reports the lost server; from then on even
    // the remembered variable 1 is denied, without a second message.
    EXPECT_TRUE(db.Exists(1, 1));
    EXPECT_FALSE(db.Exists(1, 2));
    EXPECT_FALSE(db.Exists(1, 1));
    EXPECT_EQ(sink_.lines, std::vector{ServerNotRunning});
}

TEST_F(ServerDbTest, SilentServerIsNoServer) {
    // The peer keeps running but does not answer, and the result must be the same as with a
    // stopped one.
    peer_->GetFaults().silent = true;
    ServerDb db;
    EXPECT_FALSE(db.IsUsable());
    EXPECT_EQ(sink_.lines, std::vector{ServerNotRunning});
}

} // namespace
} // namespace analysis
