// Find in files over a small project: a text program, a scheme with captions and dictionaries, and the project's
// dictionaries; the matching rules, the hit lines and their places, and "Найти далее"'s ordered places.

#include "platform/win/CodePage.h"
#include "studio/dictionaries/IDictionaryOwner.h"
#include "studio/dictionaries/SchemeDictionaries.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"
#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/project/tests/RecordingOutput.h"
#include "studio/xref/CInFilesFinder.h"
#include "studio/xref/FinderProject.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace studio {
namespace {

namespace fs = std::filesystem;

// In the expected hits, rows count from 1 within each dictionary: "Пуск" is variable 1, "abcd"
// variable 2 and "abc" argument 1. The constants share FBDTop=50 but stand left to right against
// the order of their RecordID, so sorting by place differs from sorting by id. The comment element
// holds both search words, yet no expected result has an entry for it.
constexpr const char* Scheme = R"(scheme FBDSchemeType=1
FbdDictionaryVariable FBDDictName="Пуск" FBDDictType="LOGICAL"
FbdDictionaryVariable FBDDictName="abcd" FBDDictType="LOGICAL"
FbdDictionaryArgument FBDDictName="abc" FBDDictType="REAL32"
FbdElementVariable RecordID=1 FBDLevel=1 FBDRunOrder=1 FBDVariablePattern=3 FBDVariableName="пуск" FBDValueType=3 FBDLeft=200 FBDTop=100
FbdElementConstant RecordID=1 FBDLevel=1 FBDRunOrder=2 FBDText="ABC" FBDValueType=1 FBDLeft=300 FBDTop=50
FbdElementConstant RecordID=2 FBDLevel=1 FBDRunOrder=3 FBDText="abc1" FBDValueType=1 FBDLeft=100 FBDTop=50
FbdElementComment RecordID=1 FBDText="abc пуск" FBDLeft=10 FBDTop=10
)";

class FolderProject : public FinderProject {
public:
    std::vector<FinderFile> Files() const override { return files; }
    std::string ProjectFolder() const override { return folder; }
    std::string ProjectFileName() const override { return "проект.fbp"; }
    std::uint32_t PlatformVersionId() const override { return 0; }
    // A scheme counts as open only when a test has filled in open and the name equals openName
    // exactly; otherwise the finder gets nullopt.
    std::optional<OpenScheme> FindOpenScheme(const std::string& fileName) override {
        if (open && fileName == openName)
            return open;
        return std::nullopt;
    }
    // Both project-wide dictionaries are null, so the dictionary hits expected below come from the
    // scheme's own.
    IDictionaryInt* ProjectVariables() override { return nullptr; }
    IDictionaryInt* ProjectConstants() override { return nullptr; }

    std::string folder;
    std::vector<FinderFile> files;
    std::string openName;
    std::optional<OpenScheme> open;
};

class NoOwner : public IDictionaryOwner {
public:
    void SetModifiedFlag(bool) override {}
};

class InFilesFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        project.folder = folder.Path().string();
        WriteText("Пуск.lg", {"Пуск:=1;", "x=abc", "x = abc;", "y:=abcd abc", "abc, d", "abc abc abc"});
        testing_peers::FbdSchemeDescription::Write(Scheme, (folder.Path() / "Схема.dfb").string());
        // The last three are listed but never created, so the exact hit lists also show that
        // absent files and a file of language Other add no line.
        project.files = {{"Пуск.lg", FinderFile::Language::Text},
                         {"Схема.dfb", FinderFile::Language::Scheme},
                         {"пропавший.lg", FinderFile::Language::Text},
                         {"пропавшая.dfb", FinderFile::Language::Scheme},
                         {"база.dat", FinderFile::Language::Other}};
    }

    // Binary mode keeps the CR LF pairs as written, and the text goes to disk in the ANSI code
    // page. Opening the stream truncates, so a test can write "Пуск.lg" again to replace what
    // SetUp put there.
    void WriteText(const std::string& name, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        std::ofstream(folder.Path() / name, std::ios::binary) << win::Utf8ToAnsi(text);
    }

    // Each call starts with an emptied recording and a new finder, so a second search in one test
    // holds nothing of the first.
    std::vector<std::string> Find(bool wholeWord, const std::string& text) {
        output = {};
        CInFilesFinder finder(wholeWord, text);
        finder.FindInProject(project, output);
        return output.Texts();
    }

    testing_peers::TemporaryFolder folder;
    FolderProject project;
    RecordingOutput output;
};

TEST_F(InFilesFinderTest, CaseNeverMattersAndHitsShowTheLowerCasedText) {
    EXPECT_EQ(Find(false, "ПУСК"), (std::vector<std::string>{"Пуск.lg: пуск(1)", "Схема.dfb: пуск(1)",
                                                             "Словарь Схема.dfb: пуск(1)", "Найдено 3 совпадений"}));
    EXPECT_EQ(output.events.front(), "clear 4");
    ASSERT_EQ(output.lines.size(), 4u);
    EXPECT_EQ(output.lines[0].file, "Пуск.lg");
    EXPECT_EQ(output.lines[0].first, 1) << "the line number";
    EXPECT_EQ(output.lines[1].first, 302) << "the element's kind and id";
    EXPECT_EQ(output.lines[1].second, 1);
    EXPECT_EQ(output.lines[2].first, 320) << "the dictionary and the row";
    EXPECT_EQ(output.lines[3].file, "");
}

TEST_F(InFilesFinderTest, WholeWordsInLinesCaptionsAndNames) {
    // In lines only the first occurrence counts, and ';' belongs to the word; a line counts once.
    const std::vector<std::string> hits = Find(true, "abc");
    EXPECT_EQ(hits,
              (std::vector<std::string>{"Пуск.lg: abc(2)", "Пуск.lg: abc(5)", "Пуск.lg: abc(6)", "Схема.dfb: abc(1)",
                                        "Словарь Схема.dfb: abc(1)", "Найдено 5 совпадений"}));
    EXPECT_EQ(output.lines[4].first, 322) << "an input parameter";
}

TEST_F(InFilesFinderTest, SubstringSearchFindsEveryOccurrenceOnceALine) {
    const std::vector<std::string> hits = Find(false, "abc");
    EXPECT_EQ(std::count_if(hits.begin(), hits.end(), [](const auto& line) { return line.starts_with("Пуск.lg"); }), 5);
    EXPECT_EQ(hits.back(), "Найдено 9 совпадений") << "5 lines, ABC and abc1, abcd and abc in the dictionaries";
}

TEST_F(InFilesFinderTest, NothingFoundGivesOneClosingLine) {
    EXPECT_EQ(Find(false, "нет такого"), (std::vector<std::string>{"Ничего не найдено"}));
    project.files.clear();
    EXPECT_EQ(Find(false, ""), (std::vector<std::string>{"Ничего не найдено"}));
}

TEST_F(InFilesFinderTest, TheDelimitersOfAWholeWord) {
    CInFilesFinder finder(true, "abc");
    struct Case {
        const char* line;
        bool hit;
    };
    // Either end of the line, '=', '[', ']', ':', ',', tab and carriage return bound a word; ';',
    // '_', '.' and parentheses don't. The last case fails on its first occurrence, which 'a'
    // follows, although a separate "abc" comes later.
    for (const Case& c : {Case{"abc", true},
                          {"x=abc", true},
                          {"[abc]", true},
                          {"a:abc,", true},
                          {"\tabc\r", true},
                          {"abc;", false},
                          {"_abc", false},
                          {"abc.x", false},
                          {"(abc)", false},
                          {"abcabc abc", false}}) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(finder.MatchWholeWord(c.line), c.hit);
    }
}

TEST_F(InFilesFinderTest, AnOpenSchemeIsSearchedAsTheEditorHoldsIt) {
    CFbdSchemeBuilder builder((folder.Path() / "Схема.dfb").string(), false, CFbdTypeConverter(0),
                              [](std::string_view) {});
    ASSERT_TRUE(builder.Open());
    NoOwner owner;
    SchemeDictionaries dictionaries(builder, owner);
    IDictionaryInt& variables = dictionaries.GetVariableDictionary();
    // The test doesn't save the new row, so the hit on it can come only from this dictionary
    // object and not from the file on disk.
    const std::int32_t row = variables.InsertRow();
    const auto& columns = variables.GetColumns();
    // SetValue takes a column index; finding it by kind keeps the test independent of the column
    // order.
    const auto name = std::find_if(columns.begin(), columns.end(),
                                   [](const auto& column) { return column.GetKind() == DictionaryColumnKind::Name; });
    ASSERT_NE(name, columns.end());
    ASSERT_TRUE(variables.SetValue(row, static_cast<std::uint32_t>(name - columns.begin()),
                                   DictionaryValue(std::string("ПускНовый"))));
    // Must equal the name in project.files, since FindOpenScheme compares the two.
    project.openName = "Схема.dfb";
    project.open.emplace(OpenScheme{builder, dictionaries});

    const std::vector<std::string> hits = Find(false, "пуск");
    EXPECT_NE(std::find(hits.begin(), hits.end(), "Словарь Схема.dfb: пуск(" + std::to_string(row) + ")"), hits.end());
}

TEST_F(InFilesFinderTest, LongLinesKeepTheLineNumbersOfTheLinesAfterThem) {
    // The first line is 30003 characters long and has its match at the very end. The next line
    // must still be number 2, which would fail if a long line were counted as several.
    WriteText("Пуск.lg", {std::string(30000, 'x') + "abc", "abc"});
    EXPECT_EQ(Find(false, "abc"), (std::vector<std::string>{"Пуск.lg: abc(1)", "Пуск.lg: abc(2)", "Схема.dfb: abc(1)",
                                                            "Схема.dfb: abc(2)", "Словарь Схема.dfb: abc(2)",
                                                            "Словарь Схема.dfb: abc(1)", "Найдено 6 совпадений"}));
}

TEST_F(InFilesFinderTest, FindNextPlacesRunTopToBottomThenLeftToRightThenDictionaries) {
    CFbdSchemeBuilder builder((folder.Path() / "Схема.dfb").string(), true, CFbdTypeConverter(0),
                              [](std::string_view) {});
    ASSERT_TRUE(builder.Open());
    NoOwner owner;
    SchemeDictionaries dictionaries(builder, owner);
    CInFilesFinder finder(false, "abc");
    // Both constants have top 50, so left decides: record 2 at 100 comes before record 1 at 300.
    // The dictionaries follow, variable row 2 ("abcd") before argument row 1 ("abc").
    const std::vector<SearchPlace> expected = {{300, 303, 2}, {300, 303, 1}, {320, 2, 0}, {322, 1, 0}};
    EXPECT_EQ(finder.CollectSchemeTexts(builder, dictionaries), expected);
    // Collecting places doesn't count as finding hits.
    EXPECT_EQ(finder.GetHitCount(), 0);
}

} // namespace
} // namespace studio
