/*
 * Tests the path from a file on disk to an open recordset: recognising the file by its head,
 * opening it through the workspace, querying it, and the error code given at each stage that can
 * fail. Databases are built from SQL text in a temporary folder, while damaged and foreign files
 * are written byte by byte. Failures are caught as DaoError and compared by code, in places also
 * by text.
 */
#include "platform/dao/AccessImport.h"
#include "platform/dao/CdbDBEngine.h"
#include "platform/dao/DatabaseFormat.h"
#include "platform/dao/tests/DaoFixture.h"
#include "testing/NonRegularFiles.h"
#include "testing/Unprivileged.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dao {

namespace {

using namespace std::string_literals;

// The second table's name contains quotes, written doubled in SQL; its real name is Say "when".
constexpr const char* LinkTables = R"(
    CREATE TABLE "ВА Связи" ("Номер" INTEGER, "ID" INTEGER, "Имя атрибута" TEXT);
    INSERT INTO "ВА Связи" VALUES (1, 101, 'Значение');
    CREATE TABLE "Say ""when""" (x INTEGER);
    INSERT INTO "Say ""when""" VALUES (7);
)";

struct Failure {
    long code = 0;
    std::string text;
};

// Code 0 means that nothing was thrown, as no DaoError code is 0. An exception of another kind
// passes through and fails the test.
Failure Catch(const std::function<void()>& action) {
    try {
        action();
    } catch (const DaoError& error) {
        return {error.GetCode(), error.what()};
    }
    return {};
}

class CdbDatabaseTest : public testing::Test {
protected:
    CdbWorkspace& workspace = engine.GetWorkspace(0);
    testing_peers::TemporaryFolder folder;
    CdbDBEngine engine;
};

TEST(DatabaseFormatTest, TellsTheKindOfFileByItsHead) {
    struct Case {
        std::string head;
        DatabaseFormat format;
    };
    // The s suffix keeps the zeros inside the literals. The second head lacks the closing zero,
    // and the fifth has its signature at byte 0 instead of 4, so both are Unknown.
    const Case cases[] = {
        {"SQLite format 3\0rest"s, DatabaseFormat::Sqlite},
        {"SQLite format 3"s, DatabaseFormat::Unknown},
        {"\0\1\0\0Standard Jet DB\0\1"s, DatabaseFormat::Access},
        {"\0\1\0\0Standard ACE DB\0\2"s, DatabaseFormat::Access},
        {"Standard Jet DB"s, DatabaseFormat::Unknown},
        {"\0\1\0\0Standard Jet"s, DatabaseFormat::Unknown},
        {""s, DatabaseFormat::Unknown},
        {"[Section]\nkey=value\n"s, DatabaseFormat::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectDatabaseFormat(c.head), c.format) << c.head;
    }
}

TEST_F(CdbDatabaseTest, OpensTablesByNameWhateverTheirCharacters) {
    CdbDatabase db = workspace.OpenDatabase(MakeDatabase(folder, "Gbd_sys.mde", LinkTables));
    CdbRecordset links = db.OpenRecordset("ВА Связи");
    EXPECT_EQ(links.GetLong("Номер"), 1);
    // Column names ignore case for Cyrillic letters too.
    EXPECT_EQ(links.GetString("имя АТРИБУТА"), "Значение");
    EXPECT_EQ(db.OpenRecordset("Say \"when\"").GetLong("x"), 7);
    // A source that starts with a blank and a lower-case "select" still counts as a query and not
    // as a table name.
    EXPECT_EQ(db.OpenRecordset(" select x from \"Say \"\"when\"\"\"").GetLong("x"), 7);
    db.Close();
    EXPECT_EQ(links.GetLong("ID"), 101) << "a snapshot outlives its database";
}

TEST_F(CdbDatabaseTest, MissingTablesColumnsAndBadQueriesAreTheEnginesErrors) {
    CdbDatabase db = workspace.OpenDatabase(MakeDatabase(folder, "Gbd_sys.mde", LinkTables));
    struct Case {
        const char* source;
        DaoError::Code code;
    };
    // An empty source is looked up as a table name, and a table missing inside a query gives the
    // same code as one missing by name.
    const Case cases[] = {
        {"АВ Связи", DaoError::TableNotFound},
        {"SELECT * FROM _Property", DaoError::TableNotFound},
        {"SELECT Len FROM \"ВА Связи\"", DaoError::UnknownColumnInQuery},
        {"SELECT FROM WHERE", DaoError::SyntaxErrorInQuery},
        {"", DaoError::TableNotFound},
    };
    // One database serves all the cases, so a failed open must leave it usable for the next.
    for (const Case& c : cases) {
        EXPECT_EQ(Catch([&] { db.OpenRecordset(c.source); }).code, c.code) << c.source;
    }
    const Failure missing = Catch([&] { db.OpenRecordset("АВ Связи"); });
    EXPECT_NE(missing.text.find("АВ Связи"), std::string::npos) << missing.text;
    db.Close();
    EXPECT_EQ(Catch([&] { db.OpenRecordset("ВА Связи"); }).code, DaoError::ObjectClosed);
    EXPECT_EQ(Catch([&] { db.Close(); }).code, DaoError::ObjectClosed);
}

TEST_F(CdbDatabaseTest, AFileThatIsNoDatabaseOfEitherKindIsRefusedAndNeverCreated) {
    const std::string absent = folder.File("atrs.mdb");
    const Failure failure = Catch([&] { workspace.OpenDatabase(absent); });
    EXPECT_EQ(failure.code, DaoError::FileNotFound);
    EXPECT_NE(failure.text.find(absent), std::string::npos);
    // Opening must not leave a new file behind, which SQLite would make if it were allowed to
    // create one.
    EXPECT_FALSE(std::filesystem::exists(absent));

    const testing_peers::HangGuard guard;
    // A path that exists but is not a regular file gives the same code as a missing one.
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "atrs", ".mdb")) {
        EXPECT_EQ(Catch([&] { workspace.OpenDatabase(file.path); }).code, DaoError::FileNotFound) << file.kind;
    }

    // The file exists but has no head to recognise, so the code differs from that of a missing
    // file.
    WriteWholeFile(folder.File("empty.mdb"), {});
    EXPECT_EQ(Catch([&] { workspace.OpenDatabase(folder.File("empty.mdb")); }).code,
              DaoError::UnrecognizedDatabaseFormat);
    WriteWholeFile(folder.File("text.mdb"), Bytes(100, 'x'));
    EXPECT_EQ(Catch([&] { workspace.OpenDatabase(folder.File("text.mdb")); }).code,
              DaoError::UnrecognizedDatabaseFormat);
}

// Only the 16-byte signature is valid here; the rest is 0xA5. Opening therefore succeeds, and the
// damage shows when the first recordset is asked for.
TEST_F(CdbDatabaseTest, ADamagedSqliteFileFailsAtItsFirstQuery) {
    Bytes damaged(4096, 0xA5);
    const std::string head = "SQLite format 3";
    std::copy(head.begin(), head.end(), damaged.begin());
    // Completes the signature: the 15 letters fill bytes 0 to 14 and the zero is byte 15.
    damaged[15] = 0;
    WriteWholeFile(folder.File("atrs.mdb"), damaged);
    CdbDatabase db = workspace.OpenDatabase(folder.File("atrs.mdb"));
    EXPECT_EQ(Catch([&] { db.OpenRecordset("VA_atr"); }).code, DaoError::CannotOpenDatabase);
}

TEST_F(CdbDatabaseTest, AnUnreadableAccessFileGivesAClearError) {
    // A Jet head followed by nothing the reader can use: no Access writer exists here to make a real one.
    struct Case {
        const char* name;
        std::size_t size;
    };
    // Even the shortest size holds the whole signature, which ends at byte 19, so each file is
    // recognised as Access and fails later, in the reading.
    for (const Case c : {Case{"short.mde", 24}, Case{"zeros.mde", 4096}, Case{"pages.mde", 3 * 4096}}) {
        Bytes file(c.size, 0);
        const std::string signature = "Standard Jet DB";
        file[1] = 1;
        std::copy(signature.begin(), signature.end(), file.begin() + 4);
        WriteWholeFile(folder.File(c.name), file);
        const Failure failure = Catch([&] { workspace.OpenDatabase(folder.File(c.name)); });
        EXPECT_EQ(failure.code, DaoError::CannotOpenDatabase) << c.name;
        // The message must name the file, so that a user can tell which database is at fault.
        EXPECT_NE(failure.text.find(folder.File(c.name)), std::string::npos) << failure.text;
    }
}

TEST_F(CdbDatabaseTest, AFileTheUserMayNotWriteStillOpens) {
    const std::string path = MakeDatabase(folder, "Gbd_sys.mde", LinkTables);
    testing_peers::RunUnprivileged(folder.Path(), [&] {
        chmod(path.c_str(), 0444);
        // The folder is closed to writing too, so SQLite cannot create a journal beside the file.
        chmod(folder.Path().c_str(), 0555);
        // Checks that the modes really take effect, since root may write whatever they say.
        ASSERT_NE(access(path.c_str(), W_OK), 0) << "the file is writable all the same";
        // Asking for write access must not fail either, so both values of the flag have to open
        // the file and read the same row.
        for (const bool readOnly : {false, true}) {
            CdbDatabase db = workspace.OpenDatabase(path, readOnly);
            EXPECT_EQ(db.OpenRecordset("ВА Связи").GetLong("ID"), 101);
        }
        // Gives write access back, without which the folder's files could not be deleted.
        chmod(folder.Path().c_str(), 0755);
    });
}

TEST_F(CdbDatabaseTest, TheEngineHasOneWorkspaceWhichCanBeClosed) {
    EXPECT_EQ(Catch([&] { engine.GetWorkspace(1); }).code, DaoError::ItemNotFound);
    // The file is made first, so the closed workspace is the one reason for the failure below.
    const std::string path = MakeDatabase(folder, "Gbd_sys.mde", LinkTables);
    workspace.Close();
    EXPECT_EQ(Catch([&] { workspace.OpenDatabase(path); }).code, DaoError::ObjectClosed);
}

} // namespace

} // namespace dao
