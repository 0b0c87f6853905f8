/*
 * Checks how CProjectManager brings project files of version 2 to version 4 and of version 4 to
 * version 7, comparing the rewritten file byte for byte with an expected text. The fixture puts
 * its own hooks in place of the scheme converters: they log the call, overwrite the scheme and can
 * report failure at a chosen call, which makes the restoring of files observable. A test writes
 * the project with WriteProject, then either runs a single step through Convert or goes through
 * OpenProject, where scripted answers to the messages decide. Each step leaves the previous state
 * in a backup folder of its own.
 */
#include "ProjectFixture.h"
#include "studio/project/TransactedProfileFile.h"

#include <fstream>

namespace studio {

namespace {

using ui::MessageAnswer;

// Lines joined with CR LF, as the old IDE wrote them.
std::string Lines(std::initializer_list<const char*> lines) {
    // The last line gets its CR LF as well, so the result can be compared with a whole file.
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Covers the cases of the first step in one project. The diagram in FILE1 becomes the program and
// is listed under [PROGRAMS], the diagram in FILE2 becomes a procedure, and the text in FILE3 gets
// type=program without being listed. FILE1 already has bp_count, so its 2 turns into 0 in place,
// ahead of the new type key; FILE2 has none and gets it after type.
const std::string Version2 = Lines({
    "[PROJECT]",      "version=2",   "target=controller", "files=3",        "path=C:\\DB\\KANAL.1",
    "ip=10.0.0.1",    "port=4000",   "[FILE1]",           "name=Котёл.dfb", "language=fbd",
    "bp_count=2",     "[FILE2]",     "name=Насос.dfb",    "language=fbd",   "[FILE3]",
    "name=Расчёт.lg", "language=st", "[DEBUG_SETTINGS]",  "cyclecount=5",
});

// Existing keys change in place, new keys go to the end of their section and new sections to the end of the file.
const std::string Version2Converted = Lines({
    "[PROJECT]",
    "version=4",
    "target=controller",
    "files=3",
    "path=C:\\DB\\KANAL.1",
    "ip=10.0.0.1",
    "port=4000",
    "variablecontrol=0",
    "[FILE1]",
    "name=Котёл.dfb",
    "language=fbd",
    "bp_count=0",
    "type=program",
    "[FILE2]",
    "name=Насос.dfb",
    "language=fbd",
    "type=procedure",
    "bp_count=0",
    "[FILE3]",
    "name=Расчёт.lg",
    "language=st",
    "type=program",
    "bp_count=0",
    "[DEBUG_SETTINGS]",
    "cyclecount=1000",
    "cycletime=1000",
    "steptime=500",
    "[VARIABLES]",
    "table_id=320",
    "count=0",
    "[CONSTANTS]",
    "table_id=321",
    "count=0",
    "[PROGRAMS]",
    "count=1",
    "program1_name=Котёл",
    "program1_line=0",
    "program1_filename=Котёл.dfb",
    "[DEBUG_VARIABLES]",
    "count=0",
    "[BREAKPOINTS]",
    "file_count=0",
});

// A value of 70 characters is cut to 63 by the conversion. Both strings must stay above the
// project texts built from them, because globals of one source file are initialized in the order
// of their definitions.
const std::string Value70 = std::string(70, '7');
const std::string Value63 = std::string(63, '7');

// The strings joined with Value70 are temporaries that live until the whole initializer has been
// evaluated, so the c_str() pointers stay valid while Lines copies them. The long value appears as
// a variable's value, a window name and a watch name, the three places where the cut is checked.
const std::string Version4 = Lines({
    "[PROJECT]",
    "version=4",
    "target=controller",
    "files=2",
    "path=C:\\DB",
    "variablecontrol=1",
    "[FILE1]",
    "name=Котёл.dfb",
    "type=program",
    "bp_count=1",
    "[FILE2]",
    "name=Расчёт.lg",
    "type=program",
    "[VARIABLES]",
    "table_id=7",
    "count=2",
    "var1_name=Уровень",
    "var1_type=Вещ",
    ("var1_value=" + Value70).c_str(),
    "var1_comment=уровень в баке",
    "var2_name=Счёт",
    "var2_type=Цел",
    "var2_value=3",
    "[CONSTANTS]",
    "count=1",
    "const1_name=Предел",
    "const1_type=Цел",
    "const1_value=100",
    "const1_comment=",
    "[PROGRAMS]",
    "count=2",
    "program1_name=Котёл",
    "program2_name=Расчёт",
    "[DEBUG_VARIABLES]",
    "window_count=2",
    ("1_window_name=" + Value70).c_str(),
    "2_window_name=Насосы",
    "count=5",
    "1_name=Уровень",
    "1_window=1",
    "2_name=Счёт",
    "2_window=1",
    "3_name=Предел",
    "3_window=2",
    ("4_name=" + Value70).c_str(),
    "4_window=2",
    "5_name=a",
    "5_window=2",
    "[DEBUG_SETTINGS]",
    "cyclecount=7",
    "cycletime=70",
    "steptime=700",
    "handmode=2",
    "[BREAKPOINTS]",
    "file_count=1",
    "file_name1=Котёл.dfb",
    "bp_count1=1",
    "bp_type1=3",
    "bp_num1=4",
});

// Counts are set to 0 under [PROGRAMS] and [BREAKPOINTS], but the numbered keys behind them stay
// in the file, so the count alone says how many entries are valid. The table_id of [VARIABLES]
// changes from 7 to 320 in place, while [CONSTANTS] had none and gets 321 at its end. The debug
// times return to 1000, 1000 and 500, whereas handmode keeps its 2.
const std::string Version4Converted = Lines({
    "[PROJECT]",
    "version=7",
    "target=controller",
    "files=2",
    "path=C:\\DB",
    "variablecontrol=0",
    "[FILE1]",
    "name=Котёл.dfb",
    "type=program",
    "bp_count=0",
    "[FILE2]",
    "name=Расчёт.lg",
    "type=program",
    "bp_count=0",
    "[VARIABLES]",
    "table_id=320",
    "count=2",
    "var1_name=Уровень",
    "var1_type=Вещ",
    ("var1_value=" + Value63).c_str(),
    "var1_comment=уровень в баке",
    "var2_name=Счёт",
    "var2_type=Цел",
    "var2_value=3",
    "[CONSTANTS]",
    "count=1",
    "const1_name=Предел",
    "const1_type=Цел",
    "const1_value=100",
    "const1_comment=",
    "table_id=321",
    "[PROGRAMS]",
    "count=0",
    "program1_name=Котёл",
    "program2_name=Расчёт",
    "[DEBUG_VARIABLES]",
    "window_count=2",
    ("1_window_name=" + Value63).c_str(),
    "2_window_name=Насосы",
    "count=5",
    "1_name=Уровень",
    "1_window=1",
    "2_name=Счёт",
    "2_window=1",
    "3_name=Предел",
    "3_window=2",
    ("4_name=" + Value63).c_str(),
    "4_window=2",
    "5_name=a",
    "5_window=2",
    "[DEBUG_SETTINGS]",
    "cyclecount=1000",
    "cycletime=1000",
    "steptime=500",
    "handmode=2",
    "[BREAKPOINTS]",
    "file_count=0",
    "file_name1=Котёл.dfb",
    "bp_count1=1",
    "bp_type1=3",
    "bp_num1=4",
});

// One logged hook call. A reset of the constant replacement is logged as the file name "reset"
// with kind 0, so that its place in the order can be checked along with the schemes.
struct SchemeCall {
    std::string fileName;
    std::int32_t unitKind;
    bool operator==(const SchemeCall&) const = default;
};

class ProjectConversionTest : public ProjectFixture {
protected:
    // The base SetUp runs first, and the manager is then built from the environment with the hooks
    // already in it.
    void SetUp() override {
        ProjectFixture::SetUp();
        ProjectEnvironment environment = BaseEnvironment();
        // Each scheme is rewritten before the answer, as a converter that was broken off half-way leaves it.
        const auto convert = [this](const std::string& path, std::int32_t unitKind) {
            const std::string name = std::filesystem::path(path).filename().string();
            schemeCalls_.push_back({name, unitKind});
            std::ofstream(path, std::ios::binary | std::ios::trunc) << "converted";
            // The call has been logged before this comparison, so the size is the number of the
            // current call, counted from 1.
            return schemeCalls_.size() != breakOffAt_;
        };
        environment.schemes.convertOldScheme = convert;
        // This hook receives no unit kind, so it logs 0, unlike the 2 and 4 expected from
        // convertOldScheme. It holds its own copy of convert, since the local one is gone once
        // SetUp returns.
        environment.schemes.openScheme = [convert](const std::string& path) { return convert(path, 0); };
        environment.schemes.resetConstantReplacement = [this] { schemeCalls_.push_back({"reset", 0}); };
        manager_ = std::make_unique<CProjectManager>(environment);
    }

    // Writes the same three program files whatever the project text lists. Their short, distinct
    // contents show later whether a scheme is untouched, converted or put back.
    void WriteProject(const std::string& text) {
        WriteFile("old.fbp", text);
        WriteFile("Котёл.dfb", "scheme 1");
        WriteFile("Насос.dfb", "scheme 2");
        WriteFile("Расчёт.lg", "Программа Расчёт\r\n");
    }

    // Converts the project file as OpenProject would, with the manager pointed at it.
    bool Convert(bool version2) {
        EXPECT_TRUE(manager_->SetProjectFilePath(Path("old.fbp")));
        TransactedProfileFile reader;
        reader.Open(Path("old.fbp"));
        return version2 ? manager_->ConvertProjectV2(reader) : manager_->ConvertProjectV4V5(reader);
    }

    // Sends the text through the same WriteFile as the project itself, so that both sides of a
    // comparison have been encoded alike. Each call overwrites the file "expected" in the test's
    // folder.
    std::string Ansi(const std::string& text) const {
        WriteFile("expected", text);
        return ReadFile("expected");
    }

    std::vector<SchemeCall> schemeCalls_;
    // Number of the logged call that reports failure, with the reset counted as the first. For
    // Version2 the calls are reset, Котёл.dfb, Насос.dfb, so 3 breaks off at the second scheme.
    // With 0 no call fails, because the count is at least 1 when it is compared.
    std::size_t breakOffAt_ = 0;
};

TEST_F(ProjectConversionTest, VersionTwoBecomesVersionFourKeyByKey) {
    WriteProject(Version2);
    ASSERT_TRUE(Convert(true));
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version2Converted));
    // The reset comes before the schemes. The program's diagram is passed with kind 2 and the
    // procedure's with 4; the text file is not passed to a converter.
    const std::vector<SchemeCall> expected{{"reset", 0}, {"Котёл.dfb", 2}, {"Насос.dfb", 4}};
    EXPECT_EQ(schemeCalls_, expected);
    EXPECT_EQ(ReadFile("Версия для ФБД 2.0/old.fbp"), Ansi(Version2));
    // The hook has overwritten the working scheme with "converted", so the old content here shows
    // that the copy was taken before the schemes were touched.
    EXPECT_EQ(ReadFile("Версия для ФБД 2.0/Котёл.dfb"), "scheme 1");
}

TEST_F(ProjectConversionTest, VersionTwoWithATextProgramFirstHasNoProgramAndOnlyProcedureSchemes) {
    // The diagram is not the first file here, and that makes it a procedure, although it is the
    // first diagram of the project.
    WriteProject(Lines({"[PROJECT]", "version=2", "target=so", "files=2", "[FILE1]", "name=Расчёт.lg", "language=st",
                        "[FILE2]", "name=Котёл.dfb", "language=fbd"}));
    ASSERT_TRUE(Convert(true));
    const std::string converted = ReadFile("old.fbp");
    EXPECT_NE(converted.find(Ansi("[FILE2]\r\nname=Котёл.dfb\r\nlanguage=fbd\r\ntype=procedure\r\n")),
              std::string::npos);
    // The bracket at the end of the pattern belongs to the next section, so no program1_ key can
    // stand behind the count.
    EXPECT_NE(converted.find("[PROGRAMS]\r\ncount=0\r\n["), std::string::npos);
    const std::vector<SchemeCall> expected{{"reset", 0}, {"Котёл.dfb", 4}};
    EXPECT_EQ(schemeCalls_, expected);
}

// A value the conversion cannot take refuses the project before anything is written: the file keeps its
// version 2, so the next open does not take it for a converted one.
TEST_F(ProjectConversionTest, RefusedVersionTwoKeepsItsFileAsItWas) {
    // The allowed words are matched with their case: "SO" is refused, while "so" is accepted in
    // the test above. A name with a folder in it is refused too. With files=4 the section [FILE4]
    // does not exist, so its language reads as empty.
    const struct {
        const char* from;
        const char* to;
        const char* shown;
    } cases[] = {
        {"target=controller", "target=SO", "\"SO\" ключа \"target\" секции [PROJECT]"},
        {"target=controller", "target=", "\"\" ключа \"target\" секции [PROJECT]"},
        {"language=st", "language=ST", "\"ST\" ключа \"language\" секции [FILE3]"},
        {"language=fbd\r\n[FILE3]", "language=pascal\r\n[FILE3]", "\"pascal\" ключа \"language\" секции [FILE2]"},
        {"name=Расчёт.lg", "name=..\\Расчёт.lg", "\"..\\Расчёт.lg\" ключа \"name\" секции [FILE3]"},
        {"files=3", "files=4", "\"\" ключа \"language\" секции [FILE4]"},
    };
    for (const auto& refused : cases) {
        std::string text = Version2;
        // Only the first match is replaced. That is why the "pascal" row includes the following
        // [FILE3] header in its pattern: a plain language=fbd would hit FILE1 instead of FILE2.
        text.replace(text.find(refused.from), std::string(refused.from).size(), refused.to);
        WriteProject(text);
        // The recorded messages outlive a pass of the loop, so without clearing them the count of
        // one below would hold for the first row alone.
        messages_.shown.clear();
        EXPECT_FALSE(Convert(true)) << refused.to;
        EXPECT_EQ(ReadFile("old.fbp"), Ansi(text)) << refused.to;
        // Not even the reset has been logged, so the refusal comes before the first hook call.
        EXPECT_TRUE(schemeCalls_.empty());
        ASSERT_EQ(messages_.shown.size(), 1u);
        EXPECT_NE(messages_.shown[0].text.find(refused.shown), std::string::npos) << messages_.shown[0].text;
    }
}

TEST_F(ProjectConversionTest, BreakingOffTheSecondSchemePutsBackTheFirstAndTheProjectFile) {
    WriteProject(Version2);
    std::filesystem::create_directory(Path("Версия для ФБД 2.0"));
    // A leftover in the backup folder must be gone before files are put back from it; otherwise it
    // would land among the project's files, which the last check rules out.
    WriteFile("Версия для ФБД 2.0/stale.dfb", "from an earlier conversion");
    breakOffAt_ = 3;
    EXPECT_FALSE(Convert(true));
    EXPECT_EQ(schemeCalls_.size(), 3u);
    // Both schemes were overwritten by the hook, the second one by the very call that failed, so
    // the old contents prove that each was restored.
    EXPECT_EQ(ReadFile("Котёл.dfb"), "scheme 1");
    EXPECT_EQ(ReadFile("Насос.dfb"), "scheme 2");
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version2));
    EXPECT_FALSE(std::filesystem::exists(Path("Версия для ФБД 2.0/stale.dfb")));
    EXPECT_FALSE(std::filesystem::exists(Path("stale.dfb")));
}

// Without a complete backup nothing could be put back, so the conversion does not start.
TEST_F(ProjectConversionTest, ABackupThatCannotBeMadeStopsTheConversion) {
    WriteProject(Version2);
    // A regular file already has the folder's name, so the folder cannot be created.
    WriteFile("Версия для ФБД 2.0", "a file where the backup folder belongs", false);
    EXPECT_FALSE(Convert(true));
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version2));
    EXPECT_TRUE(schemeCalls_.empty());
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, "Не удалось сохранить копию файлов проекта в папке \"" +
                                           Path("Версия для ФБД 2.0") + "\".\nПроект не преобразован.");
}

TEST_F(ProjectConversionTest, ProjectWithSchemesIsNotConvertedWithoutASchemeConverter) {
    // Replaces the manager made by SetUp with one whose environment lacks the hooks that SetUp
    // adds.
    manager_ = std::make_unique<CProjectManager>(BaseEnvironment());
    WriteProject(Version2);
    EXPECT_FALSE(Convert(true));
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version2));
}

TEST_F(ProjectConversionTest, VersionFourKeepsDictionariesAndWatchesAndCutsLongValues) {
    WriteProject(Version4);
    ASSERT_TRUE(Convert(false));
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version4Converted));
    // Kind 0 is what the openScheme hook logs. The program Расчёт.lg is a text and causes no call.
    const std::vector<SchemeCall> expected{{"reset", 0}, {"Котёл.dfb", 0}};
    EXPECT_EQ(schemeCalls_, expected);
    EXPECT_EQ(ReadFile("Версия для ИСР 2.0/old.fbp"), Ansi(Version4));
}

TEST_F(ProjectConversionTest, BreakingOffAVersionFourSchemePutsTheProjectBack) {
    WriteProject(Version4);
    // The reset is call 1 and Котёл.dfb, the one diagram listed in Version4, is call 2.
    breakOffAt_ = 2;
    EXPECT_FALSE(Convert(false));
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version4));
    EXPECT_EQ(ReadFile("Котёл.dfb"), "scheme 1");
}

TEST_F(ProjectConversionTest, OpeningVersionTwoAsksTwiceAndEndsAsVersionSeven) {
    WriteProject(Version2);
    // The first two answers accept the steps from 2 to 4 and from 4 to 7. The third is for a
    // question that may follow them, which is also why the number of messages is checked only for
    // a minimum of two.
    messages_.answers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::No};
    ASSERT_TRUE(manager_->OpenProject(Path("old.fbp")));
    const std::vector<std::string> shown = ShownTexts();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Формат проекта\n" + Path("old.fbp") +
                            "\nне соответствует текущему.\nДанный проект версии 2 (ФБД 2.0).\n"
                            "Преобразовать в новый формат версии 4 (ИСР VELMOR 2.0) ?");
    EXPECT_EQ(shown[1], "Формат проекта\n" + Path("old.fbp") +
                            "\n не соответствует текущему.\nДанный проект версии 4 (ИСР 2.0).\n"
                            "Преобразовать в новый формат версии 7 (ИСР VELMOR 2.2) ?");
    EXPECT_EQ(manager_->GetFileVersion(), 7);
    EXPECT_NE(ReadFile("old.fbp").find("version=7\r\n"), std::string::npos);
    const auto& files = manager_->GetModel().GetFiles();
    ASSERT_EQ(files.size(), 3u);
    // The types written by the first step must survive the second and reach the model: the first
    // diagram opens as a program, the other as a procedure.
    EXPECT_EQ(files[0]->name, "Котёл.dfb");
    EXPECT_EQ(files[0]->frameState, (FrameState{FbdDocument, FrameState::Program, 0}));
    EXPECT_EQ(files[1]->frameState, (FrameState{FbdDocument, FrameState::Procedure, 0}));
    EXPECT_EQ(files[2]->frameState.documentKind, TextDocument);
    // Two folders, one for each step, so the project can be found in both of its earlier versions.
    EXPECT_TRUE(std::filesystem::is_directory(Path("Версия для ФБД 2.0")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("Версия для ИСР 2.0")));
}

TEST_F(ProjectConversionTest, OpeningVersionFourLosesNoVariableOrConstant) {
    WriteProject(Version4);
    messages_.answers = {MessageAnswer::Yes, MessageAnswer::No};
    ASSERT_TRUE(manager_->OpenProject(Path("old.fbp")));
    const std::string saved = ReadFile("old.fbp");
    // These keys must still be in the file after the project has been opened, beyond the
    // conversion step that the tests above check by itself.
    for (const char* key : {"var1_name=Уровень", "var2_name=Счёт", "const1_name=Предел", "const1_value=100"}) {
        EXPECT_NE(saved.find(Ansi(key)), std::string::npos) << key;
    }
    // The line end in the pattern matters: an uncut value of 70 digits also begins with these 63,
    // but is followed by another 7 instead of CR LF.
    EXPECT_NE(saved.find("var1_value=" + Value63 + "\r\n"), std::string::npos);
}

TEST_F(ProjectConversionTest, DecliningTheConversionTouchesNothing) {
    WriteProject(Version2);
    messages_.answers = {MessageAnswer::No};
    EXPECT_FALSE(manager_->OpenProject(Path("old.fbp")));
    EXPECT_FALSE(manager_->IsProjectOpen());
    EXPECT_EQ(ReadFile("old.fbp"), Ansi(Version2));
    // The backup belongs to the accepted conversion, so a refusal must not leave a folder behind
    // either.
    EXPECT_FALSE(std::filesystem::exists(Path("Версия для ФБД 2.0")));
}

} // namespace

} // namespace studio
