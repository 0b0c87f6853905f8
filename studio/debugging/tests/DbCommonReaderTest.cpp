/*
 * Checks DbCommonReader against a small store that each test writes to a temporary folder and then
 * opens by path. The fixture turns plain variable and channel records into the tables of the
 * store, so a test states its data as short lists and expects record numbers or names back. The
 * store has to be written before the reader is constructed, since a reader made without a file
 * stays closed. The tests cover the walk over linked channels, the column built from that walk,
 * the field numbers per group, stores that cannot be opened and the conversion of stored values.
 */
#include "studio/debugging/DbCommonReader.h"

#include "studio/debugging/tests/StoreBuilder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace debugging {
namespace {

// DB_COMMON.DAT with analog inputs (group 1) over channels 4 to 7: channel 4 links to 5 and 6 and channel 6
// back to 4. Variable rows: record, channel, number in its channel, long name.
class DbCommonReaderTest : public ::testing::Test {
protected:
    // One row of the variable table; Write() puts these into fields 0, 1, 2 and 67, the numbers
    // that FindFieldId is expected to give for group 1.
    struct Variable {
        std::int32_t record;
        std::int32_t channel;
        std::int32_t number;
        std::string longName;
    };
    // One row of the channel table. A link of 0 means no link, and `count` bounds the variable
    // numbers that ReadChannelColumn keeps.
    struct Channel {
        std::int32_t channel;
        std::int32_t kind;
        std::int32_t count;
        std::int32_t link1;
        std::int32_t link2;
    };

    // Channel numbers of variables are written as texts when `textChannels` is given, the text standing for the
    // channel 0.
    void Write(const std::vector<Variable>& variables, const std::vector<Channel>& channels, bool channelGroup = true,
               const std::map<std::int32_t, std::string>& textChannels = {}) {
        StoreBuilder store;
        store.AddGroup(2);
        std::vector<StoreBuilder::Values> rows;
        for (const Variable& v : variables) {
            // A row holds one text per field, and the fields run from 0 to 67, hence 68 values;
            // those not set here stay empty.
            StoreBuilder::Values values(68);
            values[0] = std::to_string(v.record);
            // The map is keyed by record number, not by channel, so a single row can be given an
            // unreadable channel.
            const auto text = textChannels.find(v.record);
            values[1] = text != textChannels.end() ? text->second : std::to_string(v.channel);
            values[2] = std::to_string(v.number);
            values[67] = v.longName;
            rows.push_back(values);
        }
        std::map<std::int32_t, StoreBuilder::Field> special{{67, StoreBuilder::Text(67, "Длинное имя")}};
        // The type belongs to the whole column: one text entry makes field 1 a text field for all
        // rows, including those that keep their numeric channel.
        if (!textChannels.empty()) {
            special[1] = StoreBuilder::Text(1, "Канал");
        }
        store.AddTable(2, 1, StoreBuilder::Numbered(67, special), rows);
        if (channelGroup) {
            store.AddGroup(3);
            std::vector<StoreBuilder::Values> channelRows;
            // Channel rows get record numbers from 1 in list order; the channel number itself goes
            // to field 1, so record and channel differ, as in record 1 for channel 4.
            for (std::size_t i = 0; i < channels.size(); ++i) {
                const Channel& c = channels[i];
                StoreBuilder::Values values(31);
                values[0] = std::to_string(i + 1);
                values[1] = std::to_string(c.channel);
                values[6] = std::to_string(c.count);
                values[12] = std::to_string(c.kind);
                values[24] = std::to_string(c.link1);
                values[30] = std::to_string(c.link2);
                channelRows.push_back(values);
            }
            store.AddTable(3, 10, StoreBuilder::Numbered(30), channelRows);
        }
        store.Save(path_);
    }

    // Channel 4 gets numbers 0 and 4, just outside its count of 3, while numbers 2 and 3 come from
    // its links 5 and 6. Channel 7 is linked from nowhere, so its row must not turn up under
    // channel 4.
    void WriteLinkedChannels() {
        Write(
            {
                {1, 4, 1, "первый"},
                {2, 5, 2, "из пятого"},
                {3, 7, 1, "чужой"},
                {4, 6, 3, "из шестого"},
                {5, 4, 0, "нулевой"},
                {6, 4, 4, "за счётом"},
            },
            {{4, 16, 3, 5, 6}, {5, 0, 1, 0, 0}, {6, 16, 1, 4, 0}, {7, 0, 1, 0, 0}});
    }

    testing_peers::TemporaryFolder folder_;
    // Built from `folder_`, so it has to be declared after it: members are initialised in the
    // order of declaration.
    std::string path_ = (folder_.Path() / "DB_COMMON.DAT").string();
};

TEST_F(DbCommonReaderTest, ALinkingChannelCollectsItsOwnRowsAndThoseOfItsLinksOnce) {
    WriteLinkedChannels();
    const DbCommonReader reader(path_);
    ASSERT_TRUE(reader.IsOpen());
    // The stale 99 shows that the call replaces the contents of the vector instead of appending to
    // them.
    std::vector<std::int32_t> rows{99};
    std::set<std::int32_t> visited;
    ASSERT_TRUE(reader.CollectChannelRows(4, 1, rows, visited));
    // Own rows come first, then those of each link: 1, 5 and 6 from channel 4, 2 from channel 5, 4
    // from channel 6. The link from 6 back to 4 adds nothing, because 4 has been visited.
    EXPECT_EQ(rows, (std::vector<std::int32_t>{1, 5, 6, 2, 4}));
    // The set only guards a walk in progress and is empty again afterwards. If it kept its
    // entries, the walk from channel 6 below would skip channels already seen here.
    EXPECT_TRUE(visited.empty());

    ASSERT_TRUE(reader.CollectChannelRows(7, 1, rows, visited));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{3}));
    // Channel 6 reaches 4 through its link, and 4 reaches 5 and 6.
    ASSERT_TRUE(reader.CollectChannelRows(6, 1, rows, visited));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{4, 1, 5, 6, 2}));
}

TEST_F(DbCommonReaderTest, TheColumnOfAChannelKeepsTheNumbersWithinItsCount) {
    WriteLinkedChannels();
    const DbCommonReader reader(path_);
    std::map<std::int32_t, StoreValue> names;
    ASSERT_TRUE(reader.ReadChannelColumn(4, 1, DbCommonReader::LongName, names));
    // The walk gives rows 1, 5, 6, 2 and 4 with the numbers 1, 0, 4, 2 and 3. With a count of 3
    // the numbers 1 to 3 stay, so "нулевой" (0) and "за счётом" (4) drop out.
    EXPECT_EQ(names, (std::map<std::int32_t, StoreValue>{
                         {1, std::string("первый")}, {2, std::string("из пятого")}, {3, std::string("из шестого")}}));

    std::int32_t count = 0;
    ASSERT_TRUE(reader.GetChannelVariableCount(4, 1, count));
    EXPECT_EQ(count, 3);
    // Channel 8 has no row in the channel table; in the next call the channel exists, but group 5
    // is not one the reader knows.
    EXPECT_FALSE(reader.GetChannelVariableCount(8, 1, count));
    EXPECT_FALSE(reader.GetChannelVariableCount(4, 5, count));

    DbCommonReader::ChannelInfo info;
    ASSERT_TRUE(reader.GetChannelInfo(6, info));
    EXPECT_EQ(info.kind, 16);
    EXPECT_EQ(info.link1, 4);
    EXPECT_EQ(info.link2, 0);
    EXPECT_FALSE(reader.GetChannelInfo(8, info));
}

TEST_F(DbCommonReaderTest, FieldsAndRolesPerGroup) {
    WriteLinkedChannels();
    const DbCommonReader reader(path_);
    struct Case {
        std::int32_t group;
        DbCommonReader::Role role;
        std::int32_t field; // -1: no such role
    };
    // Field numbers differ by group even for the same role. The last row has 1 in its low 16 bits
    // and must still not be taken for group 1.
    const Case cases[] = {
        {1, DbCommonReader::NumberInChannel, 2},
        {1, DbCommonReader::Channel, 1},
        {1, DbCommonReader::CountInChannelTable, 6},
        {1, DbCommonReader::LongName, 67},
        {2, DbCommonReader::LongName, 125},
        {3, DbCommonReader::LongName, 47},
        {4, DbCommonReader::CountInChannelTable, 9},
        {4, DbCommonReader::LongName, 48},
        {9, DbCommonReader::CountInChannelTable, 10},
        {9, DbCommonReader::LongName, 37},
        {5, DbCommonReader::LongName, -1},
        {0x20001, DbCommonReader::LongName, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group * 10 + c.role);
        // Starts at -1 so that the comparison below also holds for a failed lookup, which must not
        // leave another number here.
        std::int32_t field = -1;
        EXPECT_EQ(DbCommonReader::FindFieldId(c.group, c.role, field), c.field >= 0);
        EXPECT_EQ(field, c.field);
    }
    // Knowing a field number is not enough: group 2 has one for the long name, 125, but this store
    // contains no table for that group.
    EXPECT_TRUE(reader.HasField(1, DbCommonReader::LongName));
    EXPECT_FALSE(reader.HasField(2, DbCommonReader::LongName));
}

TEST_F(DbCommonReaderTest, AFileWithoutTheChannelGroupOrNoFileAtAllIsNotOpen) {
    const DbCommonReader missing(path_);
    EXPECT_FALSE(missing.IsOpen());
    std::map<std::int32_t, StoreValue> names;
    EXPECT_FALSE(missing.ReadChannelColumn(4, 1, DbCommonReader::LongName, names));

    // The variable table is there this time and only the group with the channel table is left out,
    // which is enough for the reader to count as not open.
    Write({{1, 4, 1, "первый"}}, {}, false);
    const DbCommonReader noChannels(path_);
    EXPECT_FALSE(noChannels.IsOpen());
    std::vector<std::int32_t> rows;
    std::set<std::int32_t> visited;
    EXPECT_FALSE(noChannels.CollectChannelRows(4, 1, rows, visited));
}

TEST_F(DbCommonReaderTest, AChannelThatIsNoNumberEndsTheWalkKeepingWhatWasCollected) {
    // Record 2 has a word for its channel. The walk takes record 1, fails at record 2 and never
    // gets to record 3, although that one reads as channel 4 again.
    Write({{1, 4, 1, "первый"}, {2, 4, 2, "второй"}, {3, 4, 3, "третий"}}, {{4, 0, 3, 0, 0}}, true,
          {{1, "4"}, {2, "четыре"}, {3, "4"}});
    const DbCommonReader reader(path_);
    std::vector<std::int32_t> rows;
    std::set<std::int32_t> visited;
    EXPECT_FALSE(reader.CollectChannelRows(4, 1, rows, visited));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{1}));
    std::map<std::int32_t, StoreValue> names;
    EXPECT_FALSE(reader.ReadChannelColumn(4, 1, DbCommonReader::LongName, names));
}

TEST_F(DbCommonReaderTest, ValueConversions) {
    // Integers must fit 32 bits, and a text must be a number to its last character, so "1x" and
    // the empty text fail. A floating-point value is refused even when it is whole, like 2.0.
    const std::pair<StoreValue, std::optional<std::int32_t>> cases[] = {
        {std::int64_t{7}, 7},
        {std::int64_t{-2147483648LL}, -2147483647 - 1},
        {std::int64_t{2147483648LL}, std::nullopt},
        {std::string("12"), 12},
        {std::string("-3"), -3},
        {std::string("1x"), std::nullopt},
        {std::string(""), std::nullopt},
        {2.0, std::nullopt},
        {StoreValue{}, std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ToInt32(value), expected) << value.index();
    }
}

} // namespace
} // namespace debugging
