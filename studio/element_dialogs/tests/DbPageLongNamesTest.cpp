// The long names of a controller's variables on the database page: read from the SCADA project's common database
// beside the controller's channel folder, and shown only when the file is there, has the names and counts the
// kind's variables as the controller's database does.
#include "platform/ui/ApplicationProfile.h"
#include "studio/debugging/ServerByDDEContr.h"
#include "studio/debugging/tests/StoreBuilder.h"
#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/element_dialogs/tests/DialogRun.h"
#include "studio/shell/CKeyWordsStore.h"
#include "testing/TemporaryFolder.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <filesystem>

namespace studio {
namespace {

using debugging::StoreBuilder;
using testing::RecordedMessages;
using testing::RunDialog;

// Matches the 4 in the folder name KANAL.4, so rows written for this channel belong to the
// controller under test; rows for the other channel do not.
constexpr std::int32_t LongNameChannel = 4;
constexpr std::int32_t OtherLongNameChannel = 8;

// What lies beside the channel folder.
enum class CommonContent { Names, FewerNames, NoNameField, OtherChannelOnly, None };

// The last two results are separate: shown is the state of the page after the click, flagKept the
// stored choice. With the file missing, nothing is shown yet the choice stays.
struct LongNameCase {
    const char* name;
    const char* channelFolder;
    CommonContent common;
    bool shown;
    // "{}" stands for the common database's path.
    std::vector<std::string> messages;
    bool flagKept;
};

// Each test gets its own temporary home, with the channel folder and the common database side by
// side in it. The page works on this object's members and its callback captures this, so the
// dialogs are locals of the tests and end before the fixture does.
class DbPageLongNamesTest : public ::testing::TestWithParam<LongNameCase> {
protected:
    DbPageLongNamesTest() { keywords_.Rebuild(14); }

    // The example's controller database in a channel folder of that name.
    std::string ChannelFolder(const std::string& name) const {
        // The name may be Cyrillic, and a narrow string given to a path directly would be read in
        // the platform's own encoding, hence u8path.
        const std::filesystem::path folder = home_.Path() / std::filesystem::u8path(name);
        std::filesystem::create_directories(folder);
        for (const auto& file :
             std::filesystem::directory_iterator(std::filesystem::u8path(EXAMPLES_DIR "/messages/База"))) {
            // copy_file throws if the target exists, so this helper can run once per folder name
            // in a test.
            std::filesystem::copy_file(file.path(), folder / file.path().filename());
        }
        return folder.string();
    }

    // Analog inputs 1 .. last of the channel, each with the long name "длинное <n>" unless the table has no field
    // for it.
    static void WriteCommon(const std::string& path, std::int32_t channel, std::int32_t last, bool nameField) {
        // Builds a store with the variables in group 2 and a single row for the channel in group
        // 3. With count 3 and channel 4 the variable rows carry 1, 4, 1 then 2, 4, 2 then 3, 4, 3
        // in their first three values.
        StoreBuilder store;
        store.AddGroup(2);
        store.AddGroup(3);
        // Values are indexed by field number from 0, so field 67 needs 68 of them. Without the
        // long name the table ends at field 30 and has 31.
        const std::int32_t fieldCount = nameField ? 68 : 31;
        std::vector<StoreBuilder::Values> rows;
        for (std::int32_t number = 1; number <= last; ++number) {
            StoreBuilder::Values values(static_cast<std::size_t>(fieldCount));
            values[0] = std::to_string(number);
            values[1] = std::to_string(channel);
            values[2] = std::to_string(number);
            if (nameField) {
                values[67] = "длинное " + std::to_string(number);
            }
            rows.push_back(values);
        }
        store.AddTable(2, 1,
                       nameField ? StoreBuilder::Numbered(67, {{67, StoreBuilder::Text(67, "Длинное имя")}})
                                 : StoreBuilder::Numbered(30),
                       rows);
        // The channel number has to agree with the one in the variable rows, so both are written
        // from the same argument.
        StoreBuilder::Values channelRow(31);
        channelRow[0] = "1";
        channelRow[1] = std::to_string(channel);
        channelRow[6] = "3";
        store.AddTable(3, 10, StoreBuilder::Numbered(30), {channelRow});
        store.Save(path);
    }

    // The path of the common database and the channel number are worked out from the folder when
    // this runs, so the tests lay out the files first.
    DbPageSettings Settings(const std::string& folder) {
        return DbPageSettings{3,
                              folder,
                              registry_,
                              keywords_,
                              {},
                              longNames_,
                              [this] { ++projectWrites_; },
                              true,
                              FindDbCommonFile(folder),
                              ChannelNumber(folder),
                              &profile_};
    }

    // The list is addressed by position, so the kind code is translated first. The result is
    // dereferenced unchecked: pass a kind that the list contains.
    static void SelectKind(CDlgVariable& dialog, std::int32_t kindCode) {
        dialog.GetKindList()->setCurrentIndex(*KindEntryPosition(kindCode));
    }
    // Column 2 is the one whose heading and texts switch between the ordinary and the long name.
    static std::string Header(const CDlgVariableDB2& page) {
        return page.GetVariableList()->model()->headerData(2, Qt::Horizontal).toString().toStdString();
    }

    // Members are initialised in this order, so sources_ must stay after project_, scheme_ and
    // keywords_, from which it is built.
    testing_peers::TemporaryHome home_;
    ui::ApplicationProfile profile_{"Tamo\\VelmorTest"};
    CKeyWordsStore keywords_;
    debugging::CVariableList registry_;
    std::array<bool, 5> longNames_{};
    int projectWrites_ = 0;
    std::vector<VariableDeclaration> project_;
    SchemeDeclarationLists scheme_;
    VariableSources sources_{project_, scheme_, keywords_};
};

TEST_P(DbPageLongNamesTest, TheCheckShowsLongNamesOnlyWhenTheCommonDatabaseAnswersForTheKind) {
    const LongNameCase& c = GetParam();
    const std::string folder = ChannelFolder(c.channelFolder);
    // The count is read from the copied database instead of being written as a constant, so the
    // test follows the example data when that changes.
    debugging::ServerByDDEContr expected;
    expected.Open(folder);
    expected.SelectGroup(0x20001);
    const std::int32_t count = expected.GetCount();
    // FewerNames writes one row less than this, and a count of 1 would leave it with an empty
    // table, which is a different case.
    ASSERT_GT(count, 1);
    const std::string common = (home_.Path() / DbCommonFileName).string();
    switch (c.common) {
    case CommonContent::Names:
        WriteCommon(common, LongNameChannel, count, true);
        break;
    case CommonContent::FewerNames:
        WriteCommon(common, LongNameChannel, count - 1, true);
        break;
    case CommonContent::NoNameField:
        WriteCommon(common, LongNameChannel, count, false);
        break;
    case CommonContent::OtherChannelOnly:
        WriteCommon(common, OtherLongNameChannel, count, true);
        break;
    case CommonContent::None:
        break;
    }

    // Created before the page and the dialog so that messages from their first steps are recorded
    // as well.
    RecordedMessages messages;
    auto* page = new CDlgVariableDB2(Settings(folder));
    CDlgVariable dialog(sources_, page);
    // The kind is selected first, because the check box acts on the kind that is open. A click
    // that cannot be honoured leaves the box unchecked, so the box and the heading must agree.
    RunDialog(dialog, [&] {
        SelectKind(dialog, 0);
        QTest::mouseClick(page->GetLongNameCheck(), Qt::LeftButton);
        EXPECT_EQ(page->GetLongNameCheck()->isChecked(), c.shown);
        EXPECT_EQ(Header(*page), c.shown ? "Длинное имя" : "Имя 1");
        if (c.shown) {
            // The number in column 0 has to reappear in the long name, as in 1 and "длинное 1",
            // which proves that names are joined to the right variables.
            EXPECT_EQ(page->RowTexts(0).at(2), "длинное " + page->RowTexts(0).at(0));
        }
    });
    std::vector<std::string> wanted;
    // Taken by value because the parameter is const and the path of the temporary folder is known
    // only at run time.
    for (std::string text : c.messages) {
        if (const std::size_t at = text.find("{}"); at != std::string::npos) {
            text.replace(at, 2, common);
        }
        wanted.push_back(text);
    }
    EXPECT_EQ(messages.Texts(), wanted);
    for (const auto& shown : messages.Shown()) {
        EXPECT_EQ(shown.caption, "ИСР VELMOR");
        EXPECT_EQ(shown.icon, ui::MessageIcon::Exclamation);
    }
    // Of the cases listed, only the count mismatch clears the flag; the other refusals leave the
    // choice set.
    EXPECT_EQ(longNames_[0], c.flagKept);
    EXPECT_EQ(projectWrites_, 1) << "the click writes the choice; a mismatch clears it only in memory";
}

// A missing file is reported once across openings of the kind, and again on each click of the check box.
TEST_F(DbPageLongNamesTest, AMissingFileIsReportedOnceUntilTheNextClick) {
    const std::string folder = ChannelFolder("KANAL.4");
    RecordedMessages messages;
    auto* page = new CDlgVariableDB2(Settings(folder));
    CDlgVariable dialog(sources_, page);
    std::vector<std::size_t> counts;
    RunDialog(dialog, [&] {
        SelectKind(dialog, 0);
        QTest::mouseClick(page->GetLongNameCheck(), Qt::LeftButton);
        counts.push_back(messages.Shown().size());
        for (int opening = 0; opening < 2; ++opening) {
            // Going to another kind first is necessary: setting a combo box to the index it
            // already has signals no change, so the kind would not be opened again.
            SelectKind(dialog, 1);
            SelectKind(dialog, 0);
            counts.push_back(messages.Shown().size());
        }
        QTest::mouseClick(page->GetLongNameCheck(), Qt::LeftButton);
        counts.push_back(messages.Shown().size());
        EXPECT_FALSE(page->GetLongNameCheck()->isChecked());
    });
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 2, 3}));
    // The default of -1 tells a stored 1 from an entry that was never written.
    EXPECT_EQ(profile_.GetProfileInt("DB_COMMON", "FileNotFound", -1), 1) << "a click keeps what the pickers remember";
}

// A lower-case folder name is accepted like the upper-case one, while a folder not named after a
// channel gets the message that long names are not supported. Rows for another channel alone are
// refused silently. Each case name becomes part of a test name, so it must be unique and made of
// ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    CommonDatabases, DbPageLongNamesTest,
    ::testing::Values(
        LongNameCase{"Names", "KANAL.4", CommonContent::Names, true, {}, true},
        LongNameCase{"LowerCaseChannelFolder", "kanal.4", CommonContent::Names, true, {}, true},
        LongNameCase{"FewerNames",
                     "KANAL.4",
                     CommonContent::FewerNames,
                     false,
                     {"Несовпадение количества переменных в БД канала и в файле db_common.dat"},
                     false},
        LongNameCase{
            "NoNameField", "KANAL.4", CommonContent::NoNameField, false, {"Ошибка чтения Файла db_common.dat"}, true},
        LongNameCase{"OtherChannelOnly", "KANAL.4", CommonContent::OtherChannelOnly, false, {}, true},
        LongNameCase{"NoFile", "KANAL.4", CommonContent::None, false, {"файл {} не найден"}, true},
        LongNameCase{"NoChannelFolder",
                     "База",
                     CommonContent::Names,
                     false,
                     {"В данном проекте не поддерживается работа с \"Длинным именем\""},
                     true}),
    [](const ::testing::TestParamInfo<LongNameCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace studio
