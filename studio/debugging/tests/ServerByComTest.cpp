/*
 * Checks how ServerByCom fills the shared variable registry from the server's database, which is
 * replaced here by a store file in a temporary folder. The loader gets the registry, a function
 * that finds the file by database name, and two callbacks for reporting, all tied to members of
 * the fixture. A test writes the file or leaves it out, runs the loads and then looks at the
 * registry and at the counted reports. Variables and attributes are loaded by separate calls, and
 * a failed load must leave earlier registry contents in place.
 */
#include "studio/debugging/ServerByCom.h"

#include "studio/debugging/tests/StoreBuilder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace debugging {
namespace {

using Field = StoreBuilder::Field;

// Per group: its table id and the field numbers of name, purpose and position.
struct GroupLayout {
    std::int32_t table;
    std::int32_t name;
    std::int32_t purpose;
    std::int32_t position;
};
// The order is that of the registry's groups: Layouts[g] is compared with serverVariables[g], so
// index 3 stands for table 4. In every row the purpose is the highest field number, which the
// builder below relies on.
constexpr GroupLayout Layouts[] = {{1, 6, 7, 5}, {2, 6, 7, 5}, {3, 6, 7, 5}, {4, 7, 8, 6}, {9, 4, 5, 3}};

class ServerByComTest : public ::testing::Test {
protected:
    // "ZOZ": two variables per group, records 10 and 20 of table t named "и<t>-<record>", "н..." and "п...";
    // the analog inputs' fields carry every type letter, and their map turns field 7 into attribute 120.
    void WriteServerDatabase() {
        StoreBuilder store;
        store.AddGroup(2);
        store.AddGroup(3);
        for (const GroupLayout& layout : Layouts) {
            const std::string t = std::to_string(layout.table);
            // Numbering up to the purpose field covers name and position too, since both have
            // lower numbers.
            auto fields = StoreBuilder::Numbered(layout.purpose,
                                                 {{layout.name, StoreBuilder::Text(layout.name, "Имя")},
                                                  {layout.purpose, StoreBuilder::Text(layout.purpose, "Назначение")},
                                                  {layout.position, StoreBuilder::Text(layout.position, "Позиция")}});
            if (layout.table == 1) {
                fields[1] = {1, 2, 2, "Цел16"};
                fields[2] = {2, 17, 1, "Байт"};
                fields[3] = {3, 4, 4, "Вещ"};
                fields[4] = {4, 11, 2, "Лог"};
                // Number 8 follows directly on 7, so the position in the vector still equals the
                // field number, and the rows below get a ninth value.
                fields.push_back({8, 5, 8, "Двойное"});
            }
            std::vector<StoreBuilder::Values> rows;
            for (const std::string record : {"10", "20"}) {
                StoreBuilder::Values values(fields.size());
                values[0] = record;
                values[static_cast<std::size_t>(layout.name)] = "и" + t + "-" + record;
                values[static_cast<std::size_t>(layout.purpose)] = "н" + t + "-" + record;
                values[static_cast<std::size_t>(layout.position)] = "п" + t + "-" + record;
                rows.push_back(values);
            }
            store.AddTable(2, layout.table, fields, rows);
        }
        // Field 7 is mapped twice, to 120 and 121, and the first row wins. Field 2 becomes 55;
        // fields without a row keep their own number.
        store.AddTable(3, 30, StoreBuilder::Numbered(3),
                       {{"1", "7", "0", "120"}, {"2", "7", "0", "121"}, {"3", "2", "0", "55"}});
        store.Save(path_);
    }

    // The callbacks capture the fixture, so the loader must not outlive it. Any name but "ZOZ"
    // yields an empty path, and the dialog callback answers the current `tickBox_`, which a test
    // can change after the loader was made.
    ServerByCom Loader() {
        return ServerByCom(
            registry_, [this](const std::string& name) { return name == "ZOZ" ? path_ : std::string(); },
            SourceReports{[this](const std::string& text) { messages_.push_back(text); },
                          [this] {
                              ++dialogs_;
                              return tickBox_;
                          }});
    }

    testing_peers::TemporaryFolder folder_;
    std::string path_ = (folder_.Path() / "zoz.tsdb").string();
    CVariableList registry_;
    std::vector<std::string> messages_;
    int dialogs_ = 0;
    // What the dialog answers: true stands for the ticked box that stops further dialogs.
    bool tickBox_ = false;
};

TEST_F(ServerByComTest, FillsTheFiveServerVariableLists) {
    WriteServerDatabase();
    ServerByCom loader = Loader();
    // The state is asked before and after, so that the 1 below is known to come from the load.
    EXPECT_EQ(loader.AreServerListsLoaded(), 0);
    ASSERT_EQ(loader.LoadVariableLists(), 1);
    EXPECT_EQ(loader.AreServerListsLoaded(), 1);
    for (std::size_t g = 0; g < DbGroupCount; ++g) {
        const std::string t = std::to_string(Layouts[g].table);
        SCOPED_TRACE(t);
        EXPECT_EQ(registry_.serverVariables[g],
                  (std::vector<DbVariable>{{10, "и" + t + "-10", "н" + t + "-10", "п" + t + "-10"},
                                           {20, "и" + t + "-20", "н" + t + "-20", "п" + t + "-20"}}));
    }
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(dialogs_, 0);
}

TEST_F(ServerByComTest, AttributesAreTheFieldsWithTheNumbersTheMapGivesThem) {
    WriteServerDatabase();
    ServerByCom loader = Loader();
    ASSERT_EQ(loader.LoadAttributeLists(), 1);
    EXPECT_EQ(loader.AreAttributeListsLoaded(), 1);
    // Each entry is type letter, attribute number and field name. The order follows the fields and
    // not the numbers, which is why 55 stands between 1 and 3, and 120 before 8.
    EXPECT_EQ(registry_.serverAttributes[0], (std::vector<AttrEntry>{
                                                 {"Ц", "0", "f0"},
                                                 {"Ц", "1", "Цел16"},
                                                 {"Ц", "55", "Байт"},
                                                 {"В", "3", "Вещ"},
                                                 {"Л", "4", "Лог"},
                                                 {"С", "5", "Позиция"},
                                                 {"С", "6", "Имя"},
                                                 {"С", "120", "Назначение"},
                                                 {"---", "8", "Двойное"},
                                             }));
    // Discrete outputs have no map: the field ids stand.
    ASSERT_EQ(registry_.serverAttributes[3].size(), 9u);
    EXPECT_EQ(registry_.serverAttributes[3][8], (AttrEntry{"С", "8", "Назначение"}));

    // A reload of the variables leaves the attributes loaded as they are.
    ASSERT_EQ(loader.LoadVariableLists(), 1);
    EXPECT_EQ(registry_.serverAttributes[0].size(), 9u);
}

TEST_F(ServerByComTest, TypeLetters) {
    // Types without a letter of their own, such as 5, 0 and 16, give "---" instead of an error.
    const std::pair<std::int32_t, const char*> cases[] = {{2, "Ц"},  {3, "Ц"},   {17, "Ц"},  {4, "В"},   {8, "С"},
                                                          {11, "Л"}, {5, "---"}, {0, "---"}, {16, "---"}};
    for (const auto& [type, letter] : cases) {
        EXPECT_EQ(ServerByCom::TypeLetter(type), letter) << type;
    }
}

TEST_F(ServerByComTest, AnUnavailableServerLeavesTheRegistryAndReportsOnce) {
    // Older entries are planted so that a failed load which cleared the lists would be noticed.
    registry_.serverVariables[2] = {{5, "старое", "", ""}};
    registry_.serverAttributes[1] = {{"Л", "1", "старый"}};
    ServerByCom loader = Loader();

    // The first failed load shows the dialog and gets the ticked box as its answer; the second,
    // though for attributes, then shows none.
    tickBox_ = true;
    EXPECT_EQ(loader.LoadVariableLists(), 0);
    EXPECT_EQ(loader.LoadAttributeLists(), 0);
    EXPECT_EQ(loader.AreServerListsLoaded(), 0);
    EXPECT_EQ(registry_.serverVariables[2], (std::vector<DbVariable>{{5, "старое", "", ""}}));
    EXPECT_EQ(registry_.serverAttributes[1], (std::vector<AttrEntry>{{"Л", "1", "старый"}}));
    // The engineer asked not to see the dialog again.
    EXPECT_EQ(dialogs_, 1);
    EXPECT_TRUE(messages_.empty());

    // In quiet mode the failure goes out as a message instead of a dialog, and the box ticked
    // earlier does not hold it back.
    loader.SetQuiet();
    EXPECT_EQ(loader.LoadVariableLists(), 0);
    EXPECT_EQ(messages_, (std::vector<std::string>{"Не загружен сервер БД."}));
    EXPECT_EQ(dialogs_, 1);
}

// `tickBox_` keeps its false here, so two failed loads give two dialogs.
TEST_F(ServerByComTest, TheDialogComesBackUntilTheEngineerTicksItsBox) {
    ServerByCom loader = Loader();
    EXPECT_EQ(loader.LoadVariableLists(), 0);
    EXPECT_EQ(loader.LoadVariableLists(), 0);
    EXPECT_EQ(dialogs_, 2);
}

TEST_F(ServerByComTest, AFileThatIsNoStoreIsAnUnavailableServer) {
    std::FILE* file = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("no store", file);
    // Closing writes out the buffered text, so the loader finds a file with contents that are no
    // store, not an empty one.
    std::fclose(file);
    ServerByCom loader = Loader();
    loader.SetQuiet();
    EXPECT_EQ(loader.LoadVariableLists(), 0);
    EXPECT_EQ(messages_.size(), 1u);
}

} // namespace
} // namespace debugging
