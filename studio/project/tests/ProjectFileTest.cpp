/*
 * Checks what the manager writes into a project file and what it makes of one on reading.
 * BuildGoldenProject fills a project through the manager; one test compares the file written from
 * it with a stored golden file, another reads the golden file into a second manager and writes it
 * back. Further tests open small INI texts and look at values, dictionary rows, messages or the
 * bytes written again. These texts are put together with bare line feeds and go through Lines
 * once, just before they are stored or compared. The last two tests limit the file size to make a
 * write fail.
 */
#include "ProjectFixture.h"
#include "platform/win/CodePage.h"
#include "studio/project/TransactedProfileFile.h"
#include "testing/FileSizeLimit.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

namespace studio {

namespace {

// Takes a full path, unlike the fixture's ReadFile, which looks in the test's own folder. Binary
// mode keeps CR LF pairs as they are, which a byte-for-byte comparison needs.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// An INI text with CR LF line ends.
std::string Lines(const std::string& text) {
    std::string out;
    // Going byte by byte is enough for UTF-8, because no multi-byte character contains the line
    // feed byte. The input must use bare line feeds: a CR LF pair already there would come out as
    // CR CR LF.
    for (char c : text) {
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    return out;
}

// Ends inside the [PROJECT] section, so text added to it has to begin with the files key before it
// opens further sections.
const std::string ProjectHead = "[PROJECT]\nversion=7\ntarget_rts=4\ntarget_os=257\ntarget_ver=13\n";

class ProjectFileTest : public ProjectFixture {
protected:
    // The model of the golden file, built through the manager's own operations.
    void BuildGoldenProject() {
        // The two programs here and the diagram make up the three units asserted below. The second
        // header is in capitals, so the keyword has to be found in either spelling.
        WriteFile("Программы.lg", Lines("Программа Первая\nНачало\nКонец\n\nПРОГРАММА Вторая\nНачало\nКонец\n"));
        WriteFile("Схема.dfb", "");
        CProjectManager& m = *manager_;
        ASSERT_TRUE(m.SetProjectFilePath(Path("golden.fbp")));
        // The first argument packs two 16-bit numbers, the run-time system low and the operating
        // system high: 4 + 257 * 65536 = 16842756. It is the same target that ProjectHead names.
        m.SetTargetCode(4 | (257u << 16), 13);
        m.SetDbPath("Контроллер");
        m.SetDbIp("10.0.0.5");
        m.SetDbPort(4000);
        m.SetVariableControl(1);
        m.SetControllerIp("10.0.0.9");
        m.SetControllerPort(3490);
        m.SetShowGrid(1);
        m.SetAttachToGrid(1);
        m.SetDebugContrStop(1);
        m.SetStepMode(2);
        // at() finds an entry the manager already has and does not add one, so the name must be
        // one of those it starts with.
        m.ValuesForReading().dbCommon.at("Входные аналоговые").flag = 1;
        m.AddFileEntry("Схема.dfb", {FbdDocument, FrameState::Program, 0});
        m.AddFileEntry("Программы.lg", {TextDocument, 0, 0});
        ProjectFileEntry& text = *m.GetModel().GetFiles()[1];
        text.leftMargin = 150;
        text.orientation = 2;
        m.GetDictionaries().Create();
        // Rows are passed with id 0 and the table numbers them itself, starting from 1.
        m.GetDictionaries().AddVariable({0, "Уровень", "Вещ32", "0.5", 0, "Уровень воды"});
        m.GetDictionaries().AddVariable({0, "Замеры", "Цел16", "", 8, ""});
        m.GetDictionaries().AddConstant({0, "Предел", "Цел16", "100", "Верхний предел"});
        // Has to come after both files are added and before the flag is set below, since
        // GetUnits()[1] exists only once the units have been built.
        m.GetModel().RebuildUnits(1);
        ASSERT_EQ(m.GetModel().GetUnitCount(), 3);
        m.GetModel().GetUnits()[1]->loadToStationBase = 1;
        // The diagram's name differs in case from the one in the file list. The test that reads
        // the golden file asks for the same breakpoints as "Схема.dfb", so a difference in case
        // must not lose them.
        m.GetModel().SetFileBreakpoints(
            {{"схема.DFB", {{0, 301, 5, 0, 1, 0}, {0, 306, 2, 0, 0, 0}}}, {"Программы.lg", {{3, 0, 0, 0, 1, 0}}}});
    }
};

TEST_F(ProjectFileTest, WritesTheGoldenFileByteForByte) {
    BuildGoldenProject();
    ASSERT_TRUE(manager_->WriteProjectFile(0));
    // The comparison covers key order, line ends and code page as well as values, so a change to
    // the written format needs a new golden file too.
    EXPECT_EQ(ReadFile("golden.fbp"), ReadBytes(PROJECT_TEST_DATA "/golden.fbp"));
    EXPECT_FALSE(manager_->IsModified());
}

TEST_F(ProjectFileTest, ReadsTheGoldenFileBack) {
    // Run for the source files it leaves in the folder. The golden file is then read by a second
    // manager, so no value checked can be left over from the model built here.
    BuildGoldenProject();
    std::filesystem::copy_file(PROJECT_TEST_DATA "/golden.fbp", Path("golden.fbp"),
                               std::filesystem::copy_options::overwrite_existing);
    CProjectManager reader(BaseEnvironment());
    ASSERT_TRUE(reader.OpenProject(Path("golden.fbp")));
    const ProjectValues& v = reader.Values();
    EXPECT_EQ(v.target.m_rts, 4);
    EXPECT_EQ(v.target.m_os, 257);
    EXPECT_EQ(v.target.m_ver, 13u);
    EXPECT_EQ(v.dbPath, "Контроллер");
    EXPECT_EQ(v.ipController, "10.0.0.9");
    EXPECT_EQ(v.stepMode, 2);
    EXPECT_EQ(v.dbCommon.at("Входные аналоговые").flag, 1);
    const CProjectModel& model = reader.GetModel();
    ASSERT_EQ(model.GetFileCount(), 2);
    EXPECT_EQ(model.GetFiles()[1]->leftMargin, 150);
    EXPECT_EQ(model.GetFiles()[1]->frameState, (FrameState{TextDocument, 0, 0}));
    ASSERT_EQ(model.GetUnitCount(), 3);
    EXPECT_EQ(model.GetUnits()[1]->name, "Первая");
    // The units are rebuilt from the sources on opening, and the sources do not state this flag,
    // so its value has to be carried over from the project file.
    EXPECT_EQ(model.GetUnits()[1]->loadToStationBase, 1);
    EXPECT_EQ(model.GetFileBreakpoints("Схема.dfb"),
              (std::vector<BreakpointEntry>{{0, 301, 5, 0, 1, 0}, {0, 306, 2, 0, 0, 0}}));
    EXPECT_EQ(model.GetFileBreakpoints("Программы.lg"), (std::vector<BreakpointEntry>{{3, 0, 0, 0, 1, 0}}));
    EXPECT_EQ(reader.GetDictionaries().ReadConstantRow(1)->comment, "Верхний предел");
    EXPECT_FALSE(reader.IsModified());
    // Writing back what was read must give the golden bytes again, so nothing the file holds may
    // be dropped or reformatted on its way through the model.
    ASSERT_TRUE(reader.WriteProjectFile(0));
    EXPECT_EQ(ReadFile("golden.fbp"), ReadBytes(PROJECT_TEST_DATA "/golden.fbp"));
}

// One project file: the text that follows ProjectHead, whether it opens, and the first message
// expected. With an empty message the boxes are not checked.
struct ReaderCase {
    // Becomes the test's name suffix through the lambda below, so it must be unique and free of
    // spaces and punctuation.
    const char* name;
    std::string files;
    bool opens;
    std::string message;
};

// TestWithParam would bring in testing::Test a second time, next to the one ProjectFixture has, so
// just the parameter interface is added.
class ProjectReaderTest : public ProjectFixture, public testing::WithParamInterface<ReaderCase> {};

TEST_P(ProjectReaderTest, ChecksTheFileSections) {
    const ReaderCase& c = GetParam();
    WriteFile("p.fbp", Lines(ProjectHead + c.files));
    EXPECT_EQ(manager_->OpenProject(Path("p.fbp")), c.opens);
    EXPECT_EQ(manager_->IsProjectOpen(), c.opens);
    if (!c.message.empty()) {
        ASSERT_FALSE(messages_.shown.empty());
        // Just the first box is compared, so others may follow it without failing the case.
        EXPECT_EQ(messages_.shown.front().text, c.message);
        EXPECT_EQ(messages_.shown.front().caption, "ИСР VELMOR");
        EXPECT_EQ(messages_.shown.front().icon, ui::MessageIcon::Error);
    }
}

// A type is required of a diagram but not of a text file. "X.DFB" has a valid type and still
// fails, because the extension is matched in small letters. With files=3 and two sections the
// message names FILE3, the first section that cannot be found. "A.lg" is not on disk in the first
// case, and the project opens all the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectReaderTest,
    testing::Values(ReaderCase{"TextWithoutType", "files=1\n[FILE1]\nname=A.lg\n", true, ""},
                    ReaderCase{"DiagramWithoutType", "files=1\n[FILE1]\nname=A.dfb\n", false,
                               "Неверный тип файла \"\"."},
                    ReaderCase{"DiagramOfUnknownType", "files=1\n[FILE1]\nname=A.dfb\ntype=macro\n", false,
                               "Неверный тип файла \"macro\"."},
                    ReaderCase{"CapitalExtension", "files=1\n[FILE1]\nname=X.DFB\ntype=program\n", false,
                               "Неверный язык программирования для файла \"X.DFB\"."},
                    ReaderCase{"MoreFilesThanSections", "files=3\n[FILE1]\nname=A.lg\n[FILE2]\nname=B.lg\n", false,
                               "Не задано имя файла для файла\"FILE3\"."}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// A project file is Windows-1251: one stored in UTF-8 with a byte-order mark would open as an empty project with
// garbled names, so it is refused with a message that names it and says why.
TEST_F(ProjectFileTest, AFileStoredInUtf8IsRefused) {
    const std::string text = Lines(ProjectHead + "files=1\n[FILE1]\nname=Программы.lg\ntype=program\n");
    WriteFile("Программы.lg", Lines("Программа Первая\nНачало\nКонец\n"));
    // The false argument stores the bytes as they are; by default WriteFile would convert the text
    // to code page 1251.
    WriteFile("p.fbp", "\xEF\xBB\xBF" + text, false);
    EXPECT_FALSE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_FALSE(manager_->IsProjectOpen());
    ASSERT_EQ(ShownTexts(), std::vector<std::string>{"Файл проекта \"" + Path("p.fbp") +
                                                     "\" сохранён в кодировке UTF-8, а не в кодировке Windows-1251 "
                                                     "файлов проекта."});
    EXPECT_EQ(messages_.shown.front().icon, ui::MessageIcon::Error);
    EXPECT_EQ(ReadFile("p.fbp"), "\xEF\xBB\xBF" + text);

    // The same text, now converted and without the mark, opens, so the refusal above comes from
    // the encoding and not from the content.
    WriteFile("p.fbp", text);
    EXPECT_TRUE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_EQ(manager_->GetModel().GetFileNames(), std::vector<std::string>{"Программы.lg"});
}

TEST_F(ProjectFileTest, MissingControllerPortReadsAsZero) {
    // No port key is written here, so the value checked is the one the reader puts in its place.
    WriteFile("p.fbp", Lines(ProjectHead + "files=0\n"));
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_EQ(manager_->Values().portController, 0);
}

TEST_F(ProjectFileTest, DictionaryValuesAreCutTo63Characters) {
    // One character over the limit, so losing exactly one shows that the limit is 63. An overlong
    // value is shortened and does not stop the project from opening.
    const std::string long64(64, 'x');
    WriteFile("p.fbp", Lines(ProjectHead + "files=0\n[VARIABLES]\ncount=1\nvar1_name=" + long64 +
                             "\nvar1_comment=" + long64 + "\n[CONSTANTS]\ncount=1\nconst1_value=" + long64 + "\n"));
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    EXPECT_EQ(manager_->GetDictionaries().ReadVariableRow(1)->name, std::string(63, 'x'));
    EXPECT_EQ(manager_->GetDictionaries().ReadVariableRow(1)->comment, std::string(63, 'x'));
    EXPECT_EQ(manager_->GetDictionaries().ReadConstantRow(1)->value, std::string(63, 'x'));
}

// The section's lines as the file holds them, from its header up to the next section.
std::string SectionOf(const std::string& file, const std::string& section) {
    const std::size_t start = file.find("[" + section + "]\r\n");
    // Finds the line break before the next header; adding 2 below keeps that CR LF in the result.
    // For the last section end is npos, and end + 2 - start wraps to a huge count when start is
    // above 1, which substr cuts at the end of the file.
    const std::size_t end = file.find("\r\n[", start);
    return start == std::string::npos ? std::string() : file.substr(start, end + 2 - start);
}

// n is the entry's place in the file and id the row's number in the table; the two part once rows
// are skipped or deleted, as in VariableKeys(2, 3, "b"), which gives var2_id=3. Line ends are
// bare, so the result has to go through Lines.
std::string VariableKeys(int n, int id, const std::string& name) {
    const std::string key = "var" + std::to_string(n) + "_";
    return key + "id=" + std::to_string(id) + "\n" + key + "name=" + name + "\n" + key + "type=\n" + key + "value=\n" +
           key + "dimension=0\n" + key + "comment=\n";
}

// The grid's empty rows stay out of the file, whose readers refuse an entry without a name or type; a row with only
// a comment is kept.
TEST_F(ProjectFileTest, EmptyDictionaryRowsAreNotWritten) {
    WriteFile("Программы.lg", Lines("Программа Первая\nНачало\nКонец\n"));
    ASSERT_TRUE(manager_->SetProjectFilePath(Path("p.fbp")));
    ProjectDictionaries& dictionaries = manager_->GetDictionaries();
    dictionaries.Create();
    dictionaries.AddVariable({0, "", "", "", 0, ""});
    dictionaries.AddVariable({0, "b", "", "", 0, ""});
    dictionaries.AddVariable({0, "", "", "", 0, "note"});
    dictionaries.AddConstant({0, "", "", "", ""});
    ASSERT_TRUE(manager_->WriteProjectFile(0));
    const std::string file = ReadFile("p.fbp");
    // The four rows added got ids 1, 2 and 3 in the variables and 1 in the constants. Variable row
    // 1 is empty and skipped, so entry var1 holds id 2 and var2 holds id 3: entries are numbered
    // without gaps while the ids stay. The count is that of the entries written, not of the rows.
    EXPECT_EQ(SectionOf(file, "VARIABLES"),
              Lines("[VARIABLES]\ntable_id=320\ncount=2\n" + VariableKeys(1, 2, "b") +
                    "var2_id=3\nvar2_name=\nvar2_type=\nvar2_value=\nvar2_dimension=0\nvar2_comment=note\n"));
    EXPECT_EQ(SectionOf(file, "CONSTANTS"), Lines("[CONSTANTS]\ntable_id=321\ncount=0\n"));
}

// Counts beyond the entries a file holds are not trusted: reading stops at the last entry there is, and a count of
// two thousand million opens as fast as a sound file.
TEST_F(ProjectFileTest, CountsBeyondTheEntriesStopAtTheLastEntry) {
    WriteFile("Программы.lg", Lines("Программа Первая\nНачало\nКонец\n"));
    // Both counts fit a signed 32-bit number, so it is the end of the entries and not an overflow
    // that has to stop the reading. The number of files and of breakpoint files stays exact; the
    // four lists inside are overstated.
    for (const std::string count : {"5", "2000000000"}) {
        WriteFile("p.fbp", Lines(ProjectHead + "files=1\n[FILE1]\nname=Программы.lg\ntype=program\n" +
                                 "[VARIABLES]\ntable_id=320\ncount=" + count + "\n" + VariableKeys(1, 1, "a") +
                                 "[CONSTANTS]\ntable_id=321\ncount=" + count + "\nconst1_id=1\nconst1_name=k\n" +
                                 "[PROGRAMS]\ncount=" + count +
                                 "\nprogram1_name=Первая\nprogram1_line=1\nprogram1_filename=Программы.lg\n"
                                 "program1_loadtostationbase=1\n[BREAKPOINTS]\nfile_name1=Программы.lg\nbp_count1=" +
                                 count + "\nbp_line1=3\nbp_state1=1\nfile_count=1\n"));
        // Without a header reader the program list is the file's: no rebuild from the sources hides what was read.
        ProjectEnvironment environment = BaseEnvironment();
        environment.headers = nullptr;
        CProjectManager reader(environment);
        ASSERT_TRUE(reader.OpenProject(Path("p.fbp"))) << count;
        EXPECT_EQ(reader.GetDictionaries().GetVariableTable()->GetRowIds(), std::vector<std::int32_t>{1}) << count;
        EXPECT_EQ(reader.GetDictionaries().GetConstantTable()->GetRowIds(), std::vector<std::int32_t>{1}) << count;
        ASSERT_EQ(reader.GetModel().GetUnitCount(), 1) << count;
        EXPECT_EQ(reader.GetModel().GetUnits().front()->loadToStationBase, 1) << count;
        // bp_line1=3 arrives in the first field and bp_state1=1 in the fifth; the fields without a
        // key in the file read as 0.
        EXPECT_EQ(reader.GetModel().GetFileBreakpoints("Программы.lg"),
                  (std::vector<BreakpointEntry>{{3, 0, 0, 0, 1, 0}}))
            << count;
    }
}

// The ids a file holds (gaps, out of order, repeated) are not kept: rows are numbered in file order. A save
// writes the table's ids as they are, gaps left by deleted rows included, and the next read numbers them
// afresh.
TEST_F(ProjectFileTest, DictionaryIdsAreRenumberedInFileOrder) {
    WriteFile("p.fbp", Lines(ProjectHead + "files=0\n[VARIABLES]\ntable_id=320\ncount=3\nvar1_id=17\nvar1_name=c\n"
                                           "var2_id=3\nvar2_name=a\nvar3_id=900\nvar3_name=b\n[CONSTANTS]\n"
                                           "count=2\nconst1_id=5\nconst1_name=k2\nconst2_id=5\nconst2_name=k1\n"));
    ASSERT_TRUE(manager_->OpenProject(Path("p.fbp")));
    ProjectDictionaries& dictionaries = manager_->GetDictionaries();
    // Ids 17, 3 and 900 from the file have become 1, 2 and 3 in the order of the entries, not of
    // the old numbers. The two constants that share id 5 become rows 1 and 2.
    ASSERT_EQ(dictionaries.GetVariableTable()->GetRowIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(dictionaries.ReadVariableRow(1)->name, "c");
    EXPECT_EQ(dictionaries.ReadVariableRow(2)->id, 2u);
    EXPECT_EQ(dictionaries.ReadConstantRow(2)->name, "k1");
    ASSERT_TRUE(manager_->WriteProjectFile(0));
    const std::string written = ReadFile("p.fbp");
    // Keys the file did not have, such as the type and the dimension, are written out with empty
    // or zero values, and [CONSTANTS] gains its table_id.
    EXPECT_EQ(SectionOf(written, "VARIABLES"), Lines("[VARIABLES]\ntable_id=320\ncount=3\n" + VariableKeys(1, 1, "c") +
                                                     VariableKeys(2, 2, "a") + VariableKeys(3, 3, "b")));
    EXPECT_EQ(SectionOf(written, "CONSTANTS"),
              Lines("[CONSTANTS]\ntable_id=321\ncount=2\nconst1_id=1\nconst1_name=k2\nconst1_type=\nconst1_value=\n"
                    "const1_comment=\nconst2_id=2\nconst2_name=k1\nconst2_type=\nconst2_value=\nconst2_comment=\n"));

    ASSERT_TRUE(dictionaries.GetVariableTable()->DeleteRow(2));
    // The new row gets 4 and not the freed 2, so the table now holds ids 1, 3 and 4, which go into
    // entries var1 to var3.
    EXPECT_EQ(dictionaries.AddVariable({0, "d", "", "", 0, ""}), 4);
    ASSERT_TRUE(manager_->WriteProjectFile(0));
    EXPECT_EQ(SectionOf(ReadFile("p.fbp"), "VARIABLES"),
              Lines("[VARIABLES]\ntable_id=320\ncount=3\n" + VariableKeys(1, 1, "c") + VariableKeys(2, 3, "b") +
                    VariableKeys(3, 4, "d")));
    CProjectManager reader(BaseEnvironment());
    ASSERT_TRUE(reader.OpenProject(Path("p.fbp")));
    // Reading closes the gap: ids 1, 3 and 4 become 1, 2 and 3. A row id therefore cannot serve as
    // a reference that outlasts a save and an open.
    ASSERT_EQ(reader.GetDictionaries().GetVariableTable()->GetRowIds(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(reader.GetDictionaries().ReadVariableRow(2)->name, "b");
    EXPECT_EQ(reader.GetDictionaries().ReadVariableRow(3)->name, "d");
}

TEST_F(ProjectFileTest, FailedWriteKeepsTheOldFile) {
    BuildGoldenProject();
    const std::string old = Lines("[PROJECT]\nversion=7\n");
    // These 22 bytes differ from what the manager would write, so an untouched file can be told
    // from a rewritten one.
    WriteFile("golden.fbp", old, false);
    // By default this signal ends the process when a write goes past the limit. Ignored, it lets
    // the write fail with an error the code under test can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, since an ordinary process can raise that again up to the
    // hard one. The old file fits into 200 bytes and the golden project does not.
    small.rlim_cur = 200;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = manager_->WriteProjectFile(0);
    // The limit applies to the whole process, the test's own output files included, so it is
    // lifted before any check can report or return.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadFile("golden.fbp"), old);
    // The changes are still unsaved, so the project has to stay marked for a later save.
    EXPECT_TRUE(manager_->IsModified());
    ASSERT_FALSE(messages_.shown.empty());
    EXPECT_EQ(messages_.shown.back().text, "Нет доступа к файлу проекта \"" + Path("golden.fbp") + "\".");
    // No partly written file may stay behind under a name that begins with the project file's name
    // and a further dot. "golden.fbp" itself has no dot at its end and does not match.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("golden.fbp."), std::string::npos) << entry.path();
    }
}

// Closing writes the breakpoints into the project file; a disk that is full by then is told, as a failed save is.
TEST_F(ProjectFileTest, AFailedBreakpointWriteIsReported) {
    BuildGoldenProject();
    ASSERT_TRUE(manager_->WriteProjectFile(0));
    // Opening the file just saved gives a project without unsaved changes, so closing it has no
    // reason to ask about saving.
    ASSERT_TRUE(manager_->OpenProject(Path("golden.fbp")));
    const std::string before = ReadFile("golden.fbp");
    manager_->GetModel().SetFileBreakpoints({{"Программы.lg", {{3, 0, 0, 0, 1, 0}, {7, 0, 0, 0, 1, 0}}}});
    messages_.shown.clear();
    {
        // The inner block ends the limit's life before the checks, which run under normal
        // conditions again.
        const testing_peers::FileSizeLimit fullDisk(200);
        // The close succeeds although the breakpoints could not be stored: the failure is shown in
        // a box and does not keep the project open.
        EXPECT_TRUE(manager_->CloseProject());
    }
    EXPECT_EQ(ReadFile("golden.fbp"), before);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Нет доступа к файлу проекта \"" + Path("golden.fbp") + "\".");
    EXPECT_EQ(messages_.shown[0].icon, ui::MessageIcon::Error);
}

} // namespace

} // namespace studio
