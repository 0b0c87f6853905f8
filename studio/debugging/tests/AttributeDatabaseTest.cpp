/*
 * Checks that LoadAttributeDatabase fills the registry's five controller attribute lists from
 * atrs.mdb, and leaves them as they were when it fails. The tests put a small database, a broken
 * one or none into a temporary folder, load it, and compare the registry with the messages
 * collected by the fixture. A missing file is reported by a message; a file that is there but
 * cannot be read only returns 0.
 */
#include "studio/debugging/AttributeDatabase.h"

#include "platform/dao/tests/DaoFixture.h"
#include "testing/TemporaryFolder.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>

namespace debugging {
namespace {

// AV_atr lists its columns in another order than the other tables, so the loader has to find them
// by name. HI_atr has no rows and must give an empty list.
const std::string AttributesSql = R"(
    CREATE TABLE VA_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER);
    INSERT INTO VA_atr VALUES (3, 'Недостоверность', 0);
    INSERT INTO VA_atr VALUES (1, 'Значение', 3);
    INSERT INTO VA_atr VALUES (7, 'Время', 4);
    CREATE TABLE AV_atr ("Type" INTEGER, "Имя" TEXT, "Номер" INTEGER);
    INSERT INTO AV_atr VALUES (1, 'Байт', 5);
    CREATE TABLE DI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER);
    INSERT INTO DI_atr VALUES (4, 'Имя состояния', 6);
    CREATE TABLE DO_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER);
    INSERT INTO DO_atr VALUES (150, 'Слово', 2);
    CREATE TABLE HI_atr ("Номер" INTEGER, "Имя" TEXT, "Type" INTEGER);
)";

class AttributeDatabaseTest : public ::testing::Test {
protected:
    int Load() {
        return LoadAttributeDatabase(registry_, folder_.Path().string() + "/",
                                     SourceReports{[this](const std::string& text) { messages_.push_back(text); }, {}});
    }

    testing_peers::TemporaryFolder folder_;
    CVariableList registry_;
    std::vector<std::string> messages_;
};

TEST_F(AttributeDatabaseTest, FillsTheFiveControllerAttributeListsInTableOrder) {
    dao::MakeDatabase(folder_, "atrs.mdb", AttributesSql);
    // The fifth list starts with an old entry, which shows that an empty table clears its list.
    registry_.controllerAttributes[4] = {{"Л", "1", "старый"}};
    ASSERT_EQ(Load(), 1);
    // The rows keep the table's order 3, 1, 7 and are not sorted by number.
    EXPECT_EQ(registry_.controllerAttributes[0],
              (std::vector<AttrEntry>{{"Л", "3", "Недостоверность"}, {"В", "1", "Значение"}, {"---", "7", "Время"}}));
    EXPECT_EQ(registry_.controllerAttributes[1], (std::vector<AttrEntry>{{"Ц", "5", "Байт"}}));
    EXPECT_EQ(registry_.controllerAttributes[2], (std::vector<AttrEntry>{{"С", "4", "Имя состояния"}}));
    EXPECT_EQ(registry_.controllerAttributes[3], (std::vector<AttrEntry>{{"Ц", "150", "Слово"}}));
    EXPECT_TRUE(registry_.controllerAttributes[4].empty());
    EXPECT_TRUE(messages_.empty());

    // A second load replaces the lists: appending would leave six entries here.
    ASSERT_EQ(Load(), 1);
    EXPECT_EQ(registry_.controllerAttributes[0].size(), 3u);
}

TEST_F(AttributeDatabaseTest, TypeLetters) {
    // 4 and 5 lie between known types but have no letter; -1 and 7 lie just outside them.
    const std::pair<long, const char*> cases[] = {{0, "Л"},   {1, "Ц"}, {2, "Ц"},    {3, "В"},  {4, "---"},
                                                  {5, "---"}, {6, "С"}, {-1, "---"}, {7, "---"}};
    for (const auto& [type, letter] : cases) {
        EXPECT_EQ(AttributeTypeLetter(type), letter) << type;
    }
}

TEST_F(AttributeDatabaseTest, AMissingFileIsReportedAndChangesNothing) {
    registry_.controllerAttributes[0] = {{"Л", "1", "старый"}};
    EXPECT_EQ(Load(), 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Не найден файл atrs.mdb"}));
    EXPECT_EQ(registry_.controllerAttributes[0].size(), 1u);
}

TEST_F(AttributeDatabaseTest, AnUnreadableFileChangesNothing) {
    struct Case {
        const char* what;
        std::string sql;
    };
    // In the first case VA_atr itself is complete, so its row must not reach the registry before
    // the other tables have been read.
    const Case cases[] = {
        {"a table missing", "CREATE TABLE VA_atr (\"Номер\" INTEGER, \"Имя\" TEXT, \"Type\" INTEGER);"
                            "INSERT INTO VA_atr VALUES (1, 'x', 0);"},
        {"a column missing", "CREATE TABLE VA_atr (\"Номер\" INTEGER, \"Имя\" TEXT);"
                             "INSERT INTO VA_atr VALUES (1, 'x');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_peers::TemporaryFolder folder;
        registry_.controllerAttributes[0] = {{"Л", "1", "старый"}};
        dao::MakeDatabase(folder, "atrs.mdb", c.sql);
        EXPECT_EQ(LoadAttributeDatabase(registry_, folder.Path().string() + "/", {}), 0);
        EXPECT_EQ(registry_.controllerAttributes[0], (std::vector<AttrEntry>{{"Л", "1", "старый"}}));
    }
    // The file exists but is no database, so the message about a missing file must not appear.
    WriteWholeFile(folder_.File("atrs.mdb"), Bytes{'n', 'o', 'n', 'e'});
    EXPECT_EQ(Load(), 0);
    EXPECT_TRUE(messages_.empty());
}

} // namespace
} // namespace debugging
