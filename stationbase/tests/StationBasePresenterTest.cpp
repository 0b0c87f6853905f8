/*
 * Runs a StationBasePresenter against real database folders in a temporary directory and checks
 * what reaches the user, the records and the files. A fake view stores the last thing shown in
 * plain fields and answers dialogs from prepared values, while a scripted message service records
 * message boxes and supplies their answers. A test usually makes a folder, opens it, selects a
 * tree item, issues a command, then compares view fields, record bytes and file sizes. The message
 * service is a global pointer shared by all of this, so it must point to a living object while a
 * presenter works.
 */
#include "stationbase/StationBasePresenter.h"

#include "platform/ui/MessageService.h"
#include "stationbase/tests/FakeAttributeTable.h"
#include "testing/TemporaryFolder.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace stationbase {
namespace {

namespace fs = std::filesystem;
using stationbase_tests::FakeAttributeTable;
using FileBytes = std::vector<std::uint8_t>;

// Returns the whole file as bytes. A file that cannot be opened gives an empty result instead of
// an error.
FileBytes ReadRecordFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Keeps what the presenter shows, as a window would, and answers its dialogs from a script.
class FakeView : public StationBaseView {
public:
    void SetTitle(const std::string& text) override { title = text; }
    void EnableDatabaseCommands(bool enabled) override { commandsEnabled = enabled; }
    void ShowTree(const std::vector<TreeGroup>& shown) override { groups = shown; }
    void SelectRoot() override { ++rootSelections; }
    // `first` is the one-based number of the first variable to go, so what stays is `first - 1`
    // entries: lowering 10 to 7 passes 8 and keeps 7. It must be at least 1, because 0 would wrap
    // to a huge size.
    void RemoveVariables(int code, std::size_t first) override { Group(code).variables.resize(first - 1); }
    void AppendVariables(int code, const std::vector<std::string>& texts) override {
        auto& variables = Group(code).variables;
        variables.insert(variables.end(), texts.begin(), texts.end());
    }
    void ShowPage(Page shown) override { page = shown; }
    void ShowOptions(bool longPositions, bool eventProtocolV2) override { options = {longPositions, eventProtocolV2}; }
    void ShowCount(const std::string& label, std::int64_t count) override {
        countLabel = label;
        countValue = count;
    }
    void ShowAttributes(const std::string& title, const std::vector<AttributeRow>& shown) override {
        attributeTitle = title;
        rows = shown;
    }
    // `at` throws for a row that the last ShowAttributes did not deliver, so a wrong row number
    // fails the test instead of going unnoticed.
    void UpdateAttributeRow(std::size_t row, const AttributeRow& content) override { rows.at(row) = content; }
    // Hands out the prepared folders front first, one per call, and an empty string once they run
    // out. The purpose of the call is recorded before that, so it is kept even when no folder is
    // left.
    std::string BrowseForDbFolder(bool forSaving) override {
        browsedForSaving.push_back(forSaving);
        if (folders.empty()) {
            return {};
        }
        std::string folder = folders.front();
        folders.pop_front();
        return folder;
    }
    // The request is not used up, so a second New gets the same answer as the first.
    std::optional<CreateDbRequest> AskNewDatabase() override { return newDatabase; }
    // Counts the calls, and the returned flag tells the presenter whether to stop warning from now
    // on.
    bool WarnOfTypeChange() override {
        ++warnings;
        return stopWarning;
    }

    // Use only with a code that the last ShowTree delivered, as the search result is dereferenced
    // unchecked. The reference points into `groups` and dies when the next ShowTree replaces them.
    TreeGroup& Group(int code) {
        return *std::find_if(groups.begin(), groups.end(), [code](const TreeGroup& g) { return g.code == code; });
    }
    std::vector<std::string> GroupTexts() const {
        std::vector<std::string> texts;
        for (const auto& group : groups) {
            texts.push_back(group.text);
        }
        return texts;
    }

    std::string title;
    bool commandsEnabled = false;
    std::vector<TreeGroup> groups;
    int rootSelections = 0;
    Page page = Page::Empty;
    // Long positions first, event protocol second, so (true, false) means long positions alone.
    std::pair<bool, bool> options;
    std::string countLabel;
    // Stays -1 until a count is shown, a value no real count has.
    std::int64_t countValue = -1;
    std::string attributeTitle;
    std::vector<AttributeRow> rows;
    std::deque<std::string> folders;
    std::vector<bool> browsedForSaving;
    std::optional<CreateDbRequest> newDatabase;
    int warnings = 0;
    bool stopWarning = false;
};

// Gives each test its own folder, message service, view, attribute table and presenter, with
// nothing open yet.
class StationBasePresenterTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so `messages` already exists here. The
    // presenter's constructor has therefore run before this service was set.
    StationBasePresenterTest() { ui::SetMessageService(&messages); }
    // Runs before the members are destroyed, so the global pointer is cleared while `messages` is
    // still alive.
    ~StationBasePresenterTest() override { ui::SetMessageService(nullptr); }

    // A folder made as New makes it: АВ 10, ВА 5, ДВ 1, ВД 1, РВ 2.
    std::string MakeFolder(const std::string& name = "db") {
        // A separate database object writes the folder, so the presenter under test knows nothing
        // of it until OpenDb.
        CControllerDataBase maker;
        maker.Create(temporary.File(name), {10, 5, 1, 1, 2}, false, false);
        return temporary.File(name);
    }
    // Throws when fewer messages were shown, which is why the tests assert the number of messages
    // first. Messages add up over a test, so the index counts from its start.
    std::string Shown(std::size_t index) const { return messages.shown.at(index).text; }

    // The order of the members matters: the presenter refers to the view and the attributes, and
    // those point to the table. Declared last, it is built last and destroyed first.
    testing_peers::TemporaryFolder temporary;
    ui::ScriptedMessageService messages;
    FakeView view;
    FakeAttributeTable table;
    TamoVarAttrInfo attributes{&table};
    StationBasePresenter presenter{view, attributes};
};

// Without a database the title has a capital К in "Контроллера"; the title of an open one has a
// small к. The texts are compared exactly, so the two spellings must not be unified in passing.
TEST_F(StationBasePresenterTest, StartsWithNothingOpen) {
    EXPECT_EQ(view.title, "Редактор БД Контроллера");
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_EQ(view.page, Page::Empty);
    // With nothing open these commands must do nothing and stay silent, and closing asks no
    // question.
    presenter.Copy();
    presenter.Paste();
    presenter.ApplyCount("3");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(presenter.CanClose());
}

TEST_F(StationBasePresenterTest, OpeningShowsTheGroupsAndTheirVariables) {
    const std::string folder = MakeFolder();
    ASSERT_TRUE(presenter.OpenDb(folder));

    EXPECT_EQ(view.GroupTexts(), (std::vector<std::string>{"Переменные АВ", "Переменные ВA", "Переменные ДВ",
                                                           "Переменные ВД", "Переменные РВ"}));
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables.size(), 10u);
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables.back(), "АВ10");
    EXPECT_EQ(view.Group(AnalogInputGroup).variables, (std::vector<std::string>{"ВА1", "ВА2", "ВА3", "ВА4", "ВА5"}));
    EXPECT_EQ(view.Group(ManualInputGroup).variables, (std::vector<std::string>{"РВ1", "РВ2"}));
    EXPECT_EQ(view.rootSelections, 1);
    // SelectRoot of the fake only counts and sends no selection event back, so the options page
    // must have been shown by the presenter itself.
    EXPECT_EQ(view.page, Page::Options);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(view.title, "Редактор БД контроллера: " + folder);
    EXPECT_FALSE(presenter.IsModified());
    EXPECT_TRUE(messages.shown.empty());
}

// Opening only reads: a folder whose long-position mark stands in another head than the editor's own keeps its
// files byte for byte, and its option shows.
TEST_F(StationBasePresenterTest, OpeningWritesNothing) {
    const std::string folder = MakeFolder();
    FileBytes head = ReadRecordFile(fs::path(folder) / "AN_INPUT.dat");
    // This byte in the head of AN_INPUT.dat is the mark that makes the long-position option show
    // as set further down.
    head[2] = '$';
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before OpenDb reads them.
    std::ofstream(fs::path(folder) / "AN_INPUT.dat", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // A time is compared for AN_OUT.dat because rewriting it with equal content would not show in
    // its bytes.
    const auto before = fs::last_write_time(fs::path(folder) / "AN_OUT.dat");

    ASSERT_TRUE(presenter.OpenDb(folder));
    EXPECT_EQ(ReadRecordFile(fs::path(folder) / "AN_INPUT.dat"), head);
    EXPECT_EQ(fs::last_write_time(fs::path(folder) / "AN_OUT.dat"), before);
    EXPECT_EQ(view.options, std::make_pair(true, false));
}

// A folder that does not load is reported and changes nothing: the database that was open stays open with its
// title, tree and commands, and its unsaved changes; with none open, the title still says none is.
TEST_F(StationBasePresenterTest, AFolderThatCannotBeReadLeavesTheOpenDatabaseOpen) {
    // Makes sure the folder does not exist; removing a path that is not there is no error.
    fs::remove(temporary / "other");
    ASSERT_FALSE(presenter.OpenDb(temporary.File("other")));
    EXPECT_EQ(view.title, "Редактор БД Контроллера");
    EXPECT_FALSE(view.commandsEnabled);
    EXPECT_FALSE(presenter.IsOpen());

    const std::string folder = MakeFolder();
    ASSERT_TRUE(presenter.OpenDb(folder));
    presenter.SetLongPositions(true);
    // The open database has changes, so OpenDb first asks whether to save them. No lets the
    // attempt go on to the load that fails, and even then the changes must not be dropped.
    messages.answers = {ui::MessageAnswer::No};
    ASSERT_FALSE(presenter.OpenDb(temporary.File("other")));
    // The first failed opening, the question about saving and the second failed opening make three
    // messages, so the last has index 2.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(Shown(2), "Файл " + temporary.File("other") + "/AN_OUT.dat не найден.");
    EXPECT_EQ(messages.shown[2].caption, "Редактор БД контроллера");
    EXPECT_TRUE(presenter.IsOpen());
    EXPECT_TRUE(presenter.IsModified());
    EXPECT_EQ(presenter.Database().GetFolder(), folder);
    EXPECT_EQ(view.title, "Редактор БД контроллера: " + folder);
    EXPECT_TRUE(view.commandsEnabled);
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables.size(), 10u);
    // Saving still works after the failed opening, which shows that the old database was not half
    // replaced.
    EXPECT_TRUE(presenter.Save());
    EXPECT_FALSE(presenter.IsModified());
}

TEST_F(StationBasePresenterTest, AMissingStateNameFileIsAnnouncedAndWrittenBySave) {
    const std::string folder = MakeFolder();
    fs::remove(fs::path(folder) / "LOG_NAME.CFG");
    ASSERT_TRUE(presenter.OpenDb(folder));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Shown(0), "Файл " + folder +
                            "/LOG_NAME.CFG не найден.\nПри сохранении БД файл будет создан с настройками поумолчанию");
    // Opening only announces the file; nothing is created before Save.
    EXPECT_FALSE(fs::exists(fs::path(folder) / "LOG_NAME.CFG"));
    ASSERT_TRUE(presenter.Save());
    EXPECT_EQ(fs::file_size(fs::path(folder) / "LOG_NAME.CFG"), 2305u);
}

TEST_F(StationBasePresenterTest, SelectingAGroupShowsItsCount) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    // Index 0 selects the group itself, and variables count from 1.
    presenter.OnTreeSelChanged(DiscreteOutputGroup, 0);
    EXPECT_EQ(view.page, Page::Count);
    EXPECT_EQ(view.countLabel, "ДВ:");
    EXPECT_EQ(view.countValue, 1);
    // A code that belongs to no group leads to the empty page, not to an error.
    presenter.OnTreeSelChanged(7, 0);
    EXPECT_EQ(view.page, Page::Empty);
}

TEST_F(StationBasePresenterTest, LoweringACountAsksAndRemovesTheLastVariables) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    presenter.OnTreeSelChanged(AnalogOutputGroup, 0);

    // Cancel must leave the tree, the records and the modified flag alone. Tree and records are
    // checked separately because the view holds its own copy of the names.
    messages.answers = {ui::MessageAnswer::Cancel};
    presenter.ApplyCount("7");
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables.size(), 10u);
    EXPECT_EQ(presenter.Database().RecordCount(common::DbVarAnalogOutput), 10u);
    EXPECT_FALSE(presenter.IsModified());

    messages.answers = {ui::MessageAnswer::Ok};
    presenter.ApplyCount("7");
    ASSERT_EQ(messages.shown.size(), 2u);
    // From 10 down to 7 removes 3. This is the second question, as the cancelled one is counted
    // too.
    EXPECT_EQ(Shown(1), "Внимание! Будут удалены 3 переменных с конца списка.\nПродолжить?");
    EXPECT_EQ(messages.shown[1].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables,
              (std::vector<std::string>{"АВ1", "АВ2", "АВ3", "АВ4", "АВ5", "АВ6", "АВ7"}));
    EXPECT_EQ(presenter.Database().RecordCount(common::DbVarAnalogOutput), 7u);
    EXPECT_TRUE(presenter.IsModified());
}

TEST_F(StationBasePresenterTest, CountsOnTheCountPage) {
    // Raising a count needs no confirmation. Applying the same count still marks the database
    // modified. Text that is no number gets the same message as zero, and a number too long for 64
    // bits is reported as out of range instead of wrapping round to a valid count.
    const struct {
        const char* name;
        const char* text;
        std::size_t count;   // of ВА afterwards, from 5
        const char* message; // shown, or empty
        bool modified;
    } cases[] = {
        {"Raise", "7", 7, "", true},
        {"Unchanged", "5", 5, "", true},
        {"Zero", "0", 5, "Количество переменных всегда должно быть больше нуля", false},
        {"NoNumber", "abc", 5, "Количество переменных всегда должно быть больше нуля", false},
        {"BeyondAHead", "70000", 5, "Количество переменных ВА должно быть в диапазоне от 1 до 65535", false},
        {"Huge", "99999999999999999999", 5, "Количество переменных ВА должно быть в диапазоне от 1 до 65535", false},
    };
    for (const auto& c : cases) {
        // Each case has its own service, so `shown` starts empty. It is declared before the case's
        // presenter and thus outlives it.
        ui::ScriptedMessageService local;
        ui::SetMessageService(&local);
        FakeView caseView;
        StationBasePresenter casePresenter(caseView, attributes);
        // The case name serves as the folder name, which keeps the cases from sharing files.
        ASSERT_TRUE(casePresenter.OpenDb(MakeFolder(c.name)));
        casePresenter.OnTreeSelChanged(AnalogInputGroup, 0);
        casePresenter.ApplyCount(c.text);
        EXPECT_EQ(casePresenter.Database().RecordCount(common::DbVarAnalogInput), c.count) << c.name;
        EXPECT_EQ(caseView.Group(AnalogInputGroup).variables.size(), c.count) << c.name;
        EXPECT_EQ(caseView.Group(AnalogInputGroup).variables.back(), "ВА" + std::to_string(c.count)) << c.name;
        EXPECT_EQ(local.shown.empty() ? "" : local.shown.front().text, c.message) << c.name;
        EXPECT_EQ(casePresenter.IsModified(), c.modified) << c.name;
    }
    // The last case's service went away with the loop, so the global pointer has to return to the
    // fixture's.
    ui::SetMessageService(&messages);
}

TEST_F(StationBasePresenterTest, OptionsMarkTheDatabaseModified) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    presenter.SetLongPositions(true);
    EXPECT_TRUE(presenter.IsModified());
    // Cancel in answer to the question about saving means that the window must stay open.
    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(presenter.CanClose());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Shown(0), "База данных контроллера была изменена. Сохранить изменения?");
}

TEST_F(StationBasePresenterTest, CopyAndPaste) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    // Copies the bytes, so a later comparison is not made against the live record. Record indexes
    // count from 0 while tree indexes count from 1: tree item 3 is record 2.
    auto record = [&](common::DbVarKind kind, int index) {
        const auto bytes = presenter.Database().GetRecord(kind, index);
        return FileBytes(bytes.begin(), bytes.end());
    };
    // GetRecord gives access to the stored bytes themselves, so this write changes the database
    // and makes the source record recognizable.
    presenter.Database().GetRecord(common::DbVarAnalogInput, 2)[0] = 'X';

    presenter.OnTreeSelChanged(AnalogInputGroup, 3);
    presenter.Copy();
    presenter.OnTreeSelChanged(AnalogInputGroup, 5);
    presenter.Paste();
    EXPECT_EQ(record(common::DbVarAnalogInput, 4), record(common::DbVarAnalogInput, 2));
    // Pasting also refreshes the rows on show, not just the record.
    EXPECT_EQ(view.rows.at(0).value, "X");
    EXPECT_TRUE(presenter.IsModified());

    // A record fits only its own kind: pasting an analog input into an analog output is refused
    // with an error and leaves the target as it was.
    const FileBytes analogOutput = record(common::DbVarAnalogOutput, 0);
    presenter.OnTreeSelChanged(AnalogOutputGroup, 1);
    presenter.Paste();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Shown(0), "Не возможно вставить данные из Буфера обмена");
    EXPECT_EQ(messages.shown[0].caption, "Редактор БД контроллера");
    EXPECT_EQ(messages.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_EQ(record(common::DbVarAnalogOutput, 0), analogOutput);

    presenter.OnTreeSelChanged(DiscreteOutputGroup, 1);
    presenter.Copy();
    presenter.OnTreeSelChanged(AnalogInputGroup, 1);
    presenter.Paste();
    EXPECT_EQ(messages.shown.size(), 2u);

    // Copy on a group has no record to take and must keep what was copied before. That is still
    // the discrete output, so the paste below is accepted and the number of messages stays at 2.
    presenter.OnTreeSelChanged(AnalogInputGroup, 0);
    presenter.Copy();
    presenter.OnTreeSelChanged(DiscreteOutputGroup, 1);
    presenter.Paste();
    EXPECT_EQ(messages.shown.size(), 2u);
}

// Numbers of the rows open for editing, in the order shown.
std::vector<std::int32_t> EnabledNumbers(const std::vector<AttributeRow>& rows) {
    std::vector<std::int32_t> numbers;
    for (const auto& row : rows) {
        if (row.enabled) {
            numbers.push_back(row.number);
        }
    }
    return numbers;
}

TEST_F(StationBasePresenterTest, AManualInputShowsTheRowsOfItsType) {
    // `enabled` lists attribute numbers from 1, while `view.rows` counts from 0. Type 5 is no
    // known type: no row is enabled and the list falls back to its first entry.
    const struct {
        std::uint8_t type;
        std::vector<std::int32_t> enabled;
        int listIndex;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
        {1, {1, 2, 3, 4, 10, 11, 12, 13}, 1},
        {2, {1, 2, 3, 4, 10, 11, 14, 15, 16, 17, 18, 19}, 2},
        {5, {}, 0},
    };
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    for (const auto& c : cases) {
        const auto record = presenter.Database().GetRecord(common::DbVarManualInput, 1);
        // With every byte non-zero, the "0" and the cleared check box of a disabled row cannot
        // have come from the record.
        std::fill(record.begin(), record.end(), 0xFF);
        // Byte 27 of a manual input holds its type, which row 3, attribute 4, shows as a list.
        record[27] = c.type;
        // The record was changed behind the presenter's back; selecting the same variable again
        // makes it read the bytes anew.
        presenter.OnTreeSelChanged(ManualInputGroup, 2);
        EXPECT_EQ(view.attributeTitle, "РВ2");
        ASSERT_EQ(view.rows.size(), 19u);
        EXPECT_EQ(EnabledNumbers(view.rows), c.enabled) << int{c.type};
        const AttributeRow& type = view.rows[3];
        EXPECT_EQ(type.kind, CellKind::List);
        EXPECT_EQ(type.listIndex, c.listIndex) << int{c.type};
        for (const auto& row : view.rows) {
            if (!row.enabled) {
                EXPECT_EQ(row.value, "0") << row.number;
                EXPECT_FALSE(row.checked) << row.number;
            }
        }
        EXPECT_EQ(view.rows[9].kind, CellKind::CheckBox);
        EXPECT_EQ(view.rows[0].typeName, "Строковый");
    }
    EXPECT_EQ(CControllerDataBase::ManualTypeAttributes(5), nullptr);
    EXPECT_NE(CControllerDataBase::ManualTypeAttributes(2), nullptr);
}

TEST_F(StationBasePresenterTest, AnEditedValueIsReadBack) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    presenter.OnTreeSelChanged(AnalogInputGroup, 2);
    ASSERT_EQ(view.rows.size(), 5u);
    EXPECT_EQ(view.rows[2].value, "100.000000");
    EXPECT_EQ(view.rows[3].typeName, "Целый");

    // Rows are passed by position from 0. A whole-number attribute drops the fraction, and the row
    // is updated with what was stored: "12.9" is shown as "12" and byte 62 holds 12.
    presenter.AttributeChanged(3, "12.9");
    EXPECT_EQ(view.rows[3].value, "12");
    EXPECT_TRUE(presenter.IsModified());
    EXPECT_EQ(presenter.Database().GetRecord(common::DbVarAnalogInput, 1)[62], 12);

    // Text is cut to the length of its attribute, here from ten characters to eight.
    presenter.AttributeChanged(0, "ABCDEFGHIJ");
    EXPECT_EQ(view.rows[0].value, "ABCDEFGH");
    // A check box sends "-1" for set and "0" for cleared; setting it gives 0x08 in byte 107.
    presenter.AttributeChanged(4, "-1");
    EXPECT_TRUE(view.rows[4].checked);
    EXPECT_EQ(presenter.Database().GetRecord(common::DbVarAnalogInput, 1)[107], 0x08);
    presenter.AttributeChanged(4, "0");
    EXPECT_FALSE(view.rows[4].checked);
    // A row past the end must be ignored. If it were passed on to the view, `rows.at` would throw
    // and fail the test.
    presenter.AttributeChanged(99, "1");
}

// The rows are the attributes the table has, so a number missing from the table shifts the rows after it: an edit
// reaches the attribute its row shows, not the one its position would name.
TEST_F(StationBasePresenterTest, ARowEditsTheAttributeItShowsWhenTheTableHasAGap) {
    // The attributes and the presenter already exist and hold on to the table, so the gap takes
    // effect when the rows are built later.
    table.rows.erase({0x200, 2});
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    presenter.OnTreeSelChanged(AnalogInputGroup, 1);
    ASSERT_EQ(view.rows.size(), 4u);
    // With number 2 gone the rows are 1, 3, 4 and 5, so row 2 shows attribute 4.
    EXPECT_EQ(view.rows[2].number, 4);
    presenter.AttributeChanged(2, "7");
    EXPECT_EQ(view.rows[2].value, "7");
    const auto record = presenter.Database().GetRecord(common::DbVarAnalogInput, 0);
    EXPECT_EQ(record[62], 7);
    // An edit placed by position would have hit attribute 3. Its value 100 is 0x42C80000 as a
    // 32-bit float, and the 0xC8 still standing here shows that it was not touched.
    EXPECT_EQ(record[40], 0xC8);
}

// A change of a manual input's type clears every attribute after the type in the record itself, as the warning
// says; the warning can be switched off for the rest of the run.
TEST_F(StationBasePresenterTest, ChangingAManualTypeClearsItsValues) {
    ASSERT_TRUE(presenter.OpenDb(MakeFolder()));
    const auto record = presenter.Database().GetRecord(common::DbVarManualInput, 0);
    // 0x31 is the character '1', so bytes that were cleared stand out from bytes that were left
    // alone.
    std::fill(record.begin(), record.end(), 0x31);
    record[27] = 0;
    presenter.OnTreeSelChanged(ManualInputGroup, 1);

    view.stopWarning = true;
    // The list sends its entry as text, and the number in front of the dashes is the new type.
    presenter.AttributeChanged(3, "1--Строковый\n");
    EXPECT_EQ(view.warnings, 1);
    EXPECT_EQ(record[27], 1);
    // The parentheses matter: 27 copies of 0x31, covering bytes 0 to 26 in front of the type.
    EXPECT_EQ(FileBytes(record.begin(), record.begin() + 27), FileBytes(27, 0x31));
    // Bytes 28 and 46 are set to the character '0', not to a zero byte. The 17 bytes between them,
    // 29 to 45, become zero, and byte 47 keeps its 0x31, so the clearing ends at 46.
    EXPECT_EQ(record[28], 0x30);
    EXPECT_EQ(FileBytes(record.begin() + 29, record.begin() + 46), FileBytes(17, 0));
    EXPECT_EQ(record[46], 0x30);
    EXPECT_EQ(record[47], 0x31);
    EXPECT_EQ(EnabledNumbers(view.rows), (std::vector<std::int32_t>{1, 2, 3, 4, 10, 11, 12, 13}));
    EXPECT_EQ(view.rows[11].value, "");
    EXPECT_FALSE(view.rows[12].checked);
    EXPECT_EQ(view.rows[0].value, "111111111");
    EXPECT_TRUE(presenter.IsModified());

    presenter.AttributeChanged(11, "Текст");
    // Choosing the type the record already has is no change: nothing is cleared, so the text
    // entered just before survives.
    presenter.AttributeChanged(3, "1--Строковый\n");
    EXPECT_EQ(view.warnings, 1);
    EXPECT_EQ(view.rows[11].value, "Текст");
}

TEST_F(StationBasePresenterTest, ClosingAsksAboutUnsavedChanges) {
    const struct {
        const char* name;
        ui::MessageAnswer answer;
        bool mayClose;
        bool saved;
    } cases[] = {
        {"Cancel", ui::MessageAnswer::Cancel, false, false},
        {"No", ui::MessageAnswer::No, true, false},
        {"Yes", ui::MessageAnswer::Yes, true, true},
    };
    for (const auto& c : cases) {
        ui::ScriptedMessageService local;
        ui::SetMessageService(&local);
        FakeView caseView;
        StationBasePresenter casePresenter(caseView, attributes);
        const std::string folder = MakeFolder(c.name);
        ASSERT_TRUE(casePresenter.OpenDb(folder));
        casePresenter.OnTreeSelChanged(AnalogOutputGroup, 0);
        casePresenter.ApplyCount("11");
        // Set after the count was raised, since raising asks nothing and the answer is meant for
        // CanClose.
        local.answers = {c.answer};
        EXPECT_EQ(casePresenter.CanClose(), c.mayClose) << c.name;
        // The file is a head of 10 bytes plus 204 for each record: 2254 bytes with the saved 11,
        // 2050 with the old 10.
        EXPECT_EQ(fs::file_size(fs::path(folder) / "AN_OUT.dat"), c.saved ? 10u + 11 * 204 : 10u + 10 * 204) << c.name;
    }
    ui::SetMessageService(&messages);
}

// A save that fails says why and keeps the changes marked, so that closing still asks and does not close.
TEST_F(StationBasePresenterTest, AFailedSaveKeepsTheChangesAndTheWindow) {
    const std::string folder = MakeFolder();
    ASSERT_TRUE(presenter.OpenDb(folder));
    presenter.SetEventProtocolV2(true);
    // Done after opening, so that loading succeeds and only the save fails. A folder of the same
    // name cannot be opened as a file, whatever rights the user running the test has.
    fs::remove(fs::path(folder) / "DIS_OUT.dat");
    fs::create_directory(fs::path(folder) / "DIS_OUT.dat");
    messages.answers = {ui::MessageAnswer::Yes};
    EXPECT_FALSE(presenter.CanClose());
    // The question about saving comes first, then the reason for the failure.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(Shown(1), "Не возможно создать файл " + folder +
                            "/DIS_OUT.dat\nПричина: это папка, а не файл.\nФайлы базы данных остались прежними.");
    EXPECT_TRUE(presenter.IsModified());
    EXPECT_FALSE(presenter.Save());
    EXPECT_TRUE(presenter.IsModified());
}

TEST_F(StationBasePresenterTest, OpeningAnotherDatabaseAsksFirst) {
    const std::string first = MakeFolder("first");
    const std::string second = MakeFolder("second");
    ASSERT_TRUE(presenter.OpenDb(first));
    presenter.SetLongPositions(true);

    messages.answers = {ui::MessageAnswer::Cancel};
    EXPECT_FALSE(presenter.OpenDb(second));
    EXPECT_EQ(presenter.Database().GetFolder(), first);
    EXPECT_TRUE(presenter.IsModified());

    // No gives up the changes, and the second database opens unmodified.
    messages.answers = {ui::MessageAnswer::No};
    EXPECT_TRUE(presenter.OpenDb(second));
    EXPECT_EQ(presenter.Database().GetFolder(), second);
    EXPECT_FALSE(presenter.IsModified());
}

TEST_F(StationBasePresenterTest, SaveAsWritesTheOtherFolderAndKeepsTheTitle) {
    const std::string folder = MakeFolder();
    ASSERT_TRUE(presenter.OpenDb(folder));
    // SaveAs needs a folder that exists, as the attempt with "missing" shows.
    fs::create_directory(temporary / "copy");
    view.folders = {temporary.File("copy")};
    ASSERT_TRUE(presenter.SaveAs());
    EXPECT_EQ(view.browsedForSaving, std::vector<bool>{true});
    EXPECT_EQ(ReadRecordFile(temporary / "copy" / "AN_OUT.dat"), ReadRecordFile(fs::path(folder) / "AN_OUT.dat"));
    EXPECT_EQ(fs::file_size(temporary / "copy" / "LOG_NAME.CFG"), 2305u);
    // The title keeps the folder that was opened, although the database now reports the copy as
    // its folder.
    EXPECT_EQ(view.title, "Редактор БД контроллера: " + folder);

    view.folders = {temporary.File("missing")};
    EXPECT_FALSE(presenter.SaveAs());
    // A failed SaveAs must not move the database: its folder is still the one of the last
    // successful save.
    EXPECT_EQ(presenter.Database().GetFolder(), temporary.File("copy"));
}

TEST_F(StationBasePresenterTest, NewCreatesAndOpens) {
    // Only two of the counts are set. The rest, and both options, keep the defaults of the
    // request.
    CreateDbRequest request;
    request.path = temporary.Path().string();
    request.name = "new";
    request.analogOutputs = 3;
    request.analogInputs = 2;
    view.newDatabase = request;
    presenter.New();
    EXPECT_TRUE(presenter.IsOpen());
    EXPECT_EQ(view.Group(AnalogOutputGroup).variables, (std::vector<std::string>{"АВ1", "АВ2", "АВ3"}));
    EXPECT_EQ(view.Group(AnalogInputGroup).variables, (std::vector<std::string>{"ВА1", "ВА2"}));
    EXPECT_EQ(view.page, Page::Options);
    EXPECT_EQ(view.options, std::make_pair(true, true));

    // The same request again names a folder that now exists, so creating is refused. The open
    // database is unmodified, hence no question about saving comes before this message.
    presenter.New();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(Shown(0), "Не возможно создать файл " + temporary.File("new") + "/AN_OUT.dat");
    EXPECT_EQ(messages.shown[0].caption, "Редактор БД Контроллера");
}

} // namespace
} // namespace stationbase
