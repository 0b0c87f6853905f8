/*
 * Checks how ServerByDDEContr serves controller variables from files on disk. The fixture writes
 * one binary file per kind into a temporary folder, with texts that encode their kind and record
 * number, then opens the folder and compares what the source returns for the selected group. The
 * same texts also check the lists that LoadFromFiles and Reopen put into the registry handed to
 * the source. Further cases cover long names from a separate common database, folders that cannot
 * be read, and repeated loads.
 */
#include "studio/debugging/ServerByDDEContr.h"

#include "common/DbVarKind.h"
#include "platform/win/CodePage.h"
#include "studio/debugging/tests/StoreBuilder.h"
#include "testing/ControllerFolder.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace debugging {
namespace {

// Holds UTF-8, the form the source is expected to return; Put converts each text to the OEM code
// page on its way into a record.
struct Texts {
    std::string position;
    std::string name;
    std::string purpose;
};

// The offsets of position, name and purpose in each kind's record.
struct KindLayout {
    common::DbVarKind kind;
    std::uint32_t group;
    std::size_t position;
    std::size_t name;
    std::size_t purpose;
};
// The order matters: an entry's index is also the position of its list in controllerVariables and
// the first digit of its texts, so group 0x20004 at index 3 has names such as "И31". In each
// layout the three texts start nine bytes apart, so position and name can take at most nine OEM
// bytes before the next text overwrites them.
constexpr KindLayout ControllerLayouts[] = {
    {0x200, 0x20001, 4, 13, 22}, {0x500, 0x20002, 4, 13, 22}, {0x300, 0x20003, 4, 13, 22},
    {0x400, 0x20004, 5, 14, 23}, {0x600, 0x20009, 0, 9, 18},
};

class ServerByDDEContrTest : public ::testing::Test {
protected:
    // A controller-database folder whose record n of each kind holds "П<k><n>", "И<k><n>", "Н<k><n>" (k the
    // kind's position in ControllerLayouts) at the kind's offsets, `count` records a kind.
    void WriteFolder(const std::string& path, std::uint16_t count, char mark = ' ') {
        testing_peers::ControllerFolder folder(path);
        folder.WriteAll({});
        for (std::size_t k = 0; k < std::size(ControllerLayouts); ++k) {
            const KindLayout& layout = ControllerLayouts[k];
            // Ten header bytes come before the records. Byte 0 takes only the low byte of the
            // count, so count must stay below 256; byte 2 takes the mark, and '$' there makes the
            // source report long names.
            std::vector<std::uint8_t> bytes(10, 0);
            bytes[0] = static_cast<std::uint8_t>(count);
            bytes[2] = static_cast<std::uint8_t>(mark);
            for (std::uint16_t n = 1; n <= count; ++n) {
                std::vector<std::uint8_t> record(common::FindDbVarKind(layout.kind)->recordSize, 0);
                const Texts texts = Expected(k, n);
                Put(record, layout.position, texts.position);
                Put(record, layout.name, texts.name);
                Put(record, layout.purpose, texts.purpose);
                bytes.insert(bytes.end(), record.begin(), record.end());
            }
            folder.WriteFile(common::FindDbVarKind(layout.kind)->controllerFile, bytes);
        }
    }
    static Texts Expected(std::size_t k, std::uint32_t n) {
        const std::string suffix = std::to_string(k) + std::to_string(n);
        return {"П" + suffix, "И" + suffix, "Н" + suffix};
    }
    // Writes no terminator and relies on the record being zero-filled already. The length that
    // counts is the converted one: a Cyrillic letter takes two bytes in UTF-8 but one in a
    // single-byte OEM page.
    static void Put(std::vector<std::uint8_t>& record, std::size_t offset, const std::string& utf8) {
        const std::string oem = win::Utf8ToOem(utf8);
        std::copy(oem.begin(), oem.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
    }

    // The order of these members matters: folder_ is built from home_, and source_ takes a
    // reference to registry_, so each must come after the one it uses.
    testing_peers::TemporaryFolder home_;
    std::string folder_ = home_.File("Контроллер");
    CVariableList registry_;
    ServerByDDEContr source_{registry_};
};

TEST_F(ServerByDDEContrTest, EachGroupReadsItsTextsAtItsKindsOffsets) {
    WriteFolder(folder_, 2);
    source_.Open(folder_);
    EXPECT_EQ(source_.HasLongNames(), 0);
    for (std::size_t k = 0; k < std::size(ControllerLayouts); ++k) {
        SCOPED_TRACE(ControllerLayouts[k].group);
        source_.SelectGroup(ControllerLayouts[k].group);
        ASSERT_EQ(source_.GetCount(), 2);
        // Indexes start at 0 and variable numbers at 1. Byte 2 of the files is a space here, so
        // the position stands alone and the long name is an empty text, not nullopt.
        for (std::int32_t i = 0; i < 2; ++i) {
            const Texts texts = Expected(k, static_cast<std::uint32_t>(i + 1));
            EXPECT_EQ(source_.GetNumber(i), i + 1);
            EXPECT_EQ(source_.GetName(i), texts.name);
            EXPECT_EQ(source_.GetPurpose(i), texts.purpose);
            EXPECT_EQ(source_.GetPosition(i), texts.position);
            EXPECT_EQ(source_.GetLongName(i), "");
        }
        // Index 2 is one past the two records: the name is nullopt, while the number falls back to
        // 0.
        EXPECT_EQ(source_.GetName(2), std::nullopt);
        EXPECT_EQ(source_.GetNumber(2), 0);
        std::vector<int> indexes;
        EXPECT_EQ(source_.GetIndexList(indexes), 2u);
    }
}

TEST_F(ServerByDDEContrTest, WithLongNamesThePositionRunsPositionNameAndPurposeTogether) {
    WriteFolder(folder_, 1, '$');
    source_.Open(folder_);
    EXPECT_EQ(source_.HasLongNames(), 1);
    // This group is index 3 in ControllerLayouts, so record 1 holds "П31", "И31" and "Н31". The
    // position joins all three without separators, and the name can still be read alone.
    source_.SelectGroup(0x20004);
    EXPECT_EQ(source_.GetPosition(0), "П31И31Н31");
    EXPECT_EQ(source_.GetName(0), "И31");
}

TEST_F(ServerByDDEContrTest, AnotherCodeKeepsTheSelectedGroup) {
    WriteFolder(folder_, 2);
    source_.Open(folder_);
    // Opening a folder selects no group, so the count is 0 until SelectGroup is called.
    EXPECT_EQ(source_.GetCount(), 0);
    source_.SelectGroup(0x20009);
    // A kind's own code such as 0x600 does not select a group. The selection stays at index 4,
    // where index 1 is record 2 and so "И42".
    for (const std::uint32_t code : {0x20005u, 9u, 0x600u, 0u}) {
        source_.SelectGroup(code);
        EXPECT_EQ(source_.GetName(1), "И42") << code;
    }
}

TEST_F(ServerByDDEContrTest, LongNamesComeFromTheCommonDatabaseForTheProjectsChannel) {
    WriteFolder(folder_, 2);
    const std::string common = home_.File("DB_COMMON.DAT");
    StoreBuilder store;
    store.AddGroup(2);
    store.AddGroup(3);
    const auto variables = StoreBuilder::Numbered(67, {{67, StoreBuilder::Text(67, "Длинное имя")}});
    std::vector<StoreBuilder::Values> rows;
    // Only the first row can match. The second names variable 3, which a folder of two records
    // does not have, and the third names variable 2 but carries channel 8 instead of 4, so
    // variable 2 must end up without a long name.
    for (const auto& [record, channel, number, name] : std::vector<std::tuple<int, int, int, std::string>>{
             {1, 4, 1, "длинное первое"}, {2, 4, 3, "длинное третье"}, {3, 8, 2, "другого канала"}}) {
        StoreBuilder::Values values(68);
        values[0] = std::to_string(record);
        values[1] = std::to_string(channel);
        values[2] = std::to_string(number);
        values[67] = name;
        rows.push_back(values);
    }
    store.AddTable(2, 1, variables, rows);
    StoreBuilder::Values channel(31);
    channel[0] = "1";
    channel[1] = "4";
    channel[6] = "3";
    store.AddTable(3, 10, StoreBuilder::Numbered(30), {channel});
    store.Save(common);

    // Database and group are both chosen before Open, which must keep the selection and have the
    // long names in place when it returns.
    source_.SetCommonDatabase(common, 4);
    source_.SelectGroup(0x20001);
    source_.Open(folder_);
    ASSERT_EQ(source_.GetCount(), 2);
    EXPECT_EQ(source_.GetLongName(0), "длинное первое");
    EXPECT_EQ(source_.GetLongName(1), "");
    // The store has no table for this group, so its variables get empty long names.
    source_.SelectGroup(0x20002);
    EXPECT_EQ(source_.GetLongName(0), "");

    // A missing common database costs only the long names; the controller lists still load.
    source_.SetCommonDatabase(home_.File("нет.DAT"), 4);
    source_.Open(folder_);
    source_.SelectGroup(0x20001);
    EXPECT_EQ(source_.GetCount(), 2);
    EXPECT_EQ(source_.GetLongName(0), "");
}

TEST_F(ServerByDDEContrTest, AFolderThatCannotBeReadLeavesTheGroupsEmptyAndTheRegistryAsItWas) {
    WriteFolder(folder_, 2);
    source_.SelectGroup(0x20001);
    source_.Open(folder_);
    ASSERT_EQ(source_.GetCount(), 2);
    // A failed Open must drop the rows of the folder opened before it.
    source_.Open(home_.File("нет"));
    EXPECT_EQ(source_.GetCount(), 0);

    // LoadFromFiles fills the registry, so a failed load must leave the lists there alone. The
    // entry planted here would vanish if they were cleared before reading.
    registry_.controllerVariables[1] = {{7, "старое", "", ""}};
    EXPECT_EQ(source_.LoadFromFiles(home_.File("нет")), 0);
    EXPECT_EQ(source_.AreControllerListsLoaded(), 0);
    EXPECT_EQ(registry_.controllerVariables[1], (std::vector<DbVariable>{{7, "старое", "", ""}}));
}

TEST_F(ServerByDDEContrTest, RefillingTheRegistryTwiceGivesTheSameLists) {
    WriteFolder(folder_, 2, '$');
    ASSERT_EQ(source_.LoadFromFiles(folder_), 1);
    // The second load must replace the lists: appending would give four entries a kind instead of
    // two. Because of '$' the position is the joined text, "П01И01Н01" for the first record of
    // index 0.
    ASSERT_EQ(source_.LoadFromFiles(folder_), 1);
    EXPECT_EQ(source_.AreControllerListsLoaded(), 1);
    for (std::size_t k = 0; k < std::size(ControllerLayouts); ++k) {
        const Texts first = Expected(k, 1);
        const Texts second = Expected(k, 2);
        EXPECT_EQ(
            registry_.controllerVariables[k],
            (std::vector<DbVariable>{{1, first.name, first.purpose, first.position + first.name + first.purpose},
                                     {2, second.name, second.purpose, second.position + second.name + second.purpose}}))
            << k;
    }
}

TEST_F(ServerByDDEContrTest, ReopenReadsOnlyAnotherFolder) {
    WriteFolder(folder_, 1);
    source_.SelectGroup(0x20001);
    source_.Reopen(folder_);
    ASSERT_EQ(registry_.controllerVariables[0].size(), 1u);
    EXPECT_EQ(source_.GetCount(), 1);

    // The folder now holds three records, but a path that differs only in letter case counts as
    // the same folder, so nothing is read again and one record remains.
    WriteFolder(folder_, 3);
    source_.Reopen(home_.File("КОНТРОЛЛЕР"));
    EXPECT_EQ(registry_.controllerVariables[0].size(), 1u);
    EXPECT_EQ(source_.GetCount(), 1);

    // A really different path is read, and both the registry and the selected group show its two
    // records.
    const std::string other = home_.File("другой");
    WriteFolder(other, 2);
    source_.Reopen(other);
    EXPECT_EQ(registry_.controllerVariables[0].size(), 2u);
    EXPECT_EQ(source_.GetCount(), 2);
}

} // namespace
} // namespace debugging
