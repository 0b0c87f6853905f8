/*
 * Runs whole translations of project folders and checks what reaches the sink and what is left on
 * disk. The golden tests replay recorded transcripts: FindGoldens turns each expected file into
 * one test parameter, and the file's name picks the driver call. The fixture-based tests set up
 * special disk states by hand and translate single programs. In both groups the fixture folder is
 * copied first, the sink and the driver are built on the copy, and the sink's lines are compared
 * afterwards.
 */
#include "compiler/driver/TranslationDriver.h"

#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"
#include "testing/FileSizeLimit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace driver {

using namespace frontend;
namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// A golden transcript: a folder of tests/data/translation holding "project.fbp" and its sources, and a file
// "project.expected" (TranslateProject) or "program.NAME.expected" (TranslateProgram of NAME) with the events
// the translation sends, ending with "=> success" or "=> failure".
struct Golden {
    // Ends with "/", so a file name can be appended directly.
    std::string folder;
    std::string expectedFile;
};

// Entries directly under the translation folder have to be folders themselves, because the inner
// iterator throws when it is opened on a plain file.
std::vector<Golden> FindGoldens() {
    std::vector<Golden> goldens;
    for (const auto& folder : fs::directory_iterator(fs::path(TRANSLATION_TEST_DATA) / "translation")) {
        for (const auto& file : fs::directory_iterator(folder.path())) {
            // extension() starts at the last dot, so "program.Main.expected" matches as well as
            // "project.expected".
            if (file.path().extension() == ".expected")
                goldens.push_back({folder.path().string() + "/", file.path().filename().string()});
        }
    }
    // Directory iteration has no defined order, and a golden's position becomes part of its test
    // name. Sorting keeps those names the same from run to run.
    std::sort(goldens.begin(), goldens.end(),
              [](const Golden& a, const Golden& b) { return a.folder + a.expectedFile < b.folder + b.expectedFile; });
    return goldens;
}

// A file that cannot be opened gives no lines. The golden test then fails, since its sink holds at
// least the closing "=>" line.
Lines ReadLines(const std::string& path) {
    Lines lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A translation writes its output files beside the sources: each test translates a private copy of its
// fixture, so that tests running side by side never see each other's files.
std::string CopyOfFixture(const std::string& fixture, const frontend::testing::SourceFolder& copy) {
    // Copying a folder onto an existing folder puts the contents there, not the folder itself, so
    // project.fbp lands directly in the copy.
    fs::copy(fixture, copy.Path(), fs::copy_options::recursive);
    return copy.Path();
}

class GoldenTranscriptTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTranscriptTest, MatchesTheEventsOfTheTranslation) {
    const Golden& golden = GetParam();
    // Declared before the sink and the driver, so it is destroyed after both.
    const frontend::testing::SourceFolder copy;
    const std::string folder = CopyOfFixture(golden.folder, copy);
    frontend::testing::TranscriptSink sink(folder);
    TranslationDriver driver(sink, folder + "project.fbp");
    // Cuts the extension off: "program.Main.expected" has 21 characters, ".expected" has 9, and
    // the 12 that remain are "program.Main".
    const std::string call =
        golden.expectedFile.substr(0, golden.expectedFile.size() - fs::path(".expected").string().size());
    bool succeeded = false;
    if (call == "project") {
        succeeded = driver.TranslateProject();
    } else {
        // A failed ASSERT leaves the test here, so a misnamed expected file never reaches substr
        // with a wrong prefix.
        ASSERT_TRUE(call.starts_with("program."));
        succeeded = driver.TranslateProgram(call.substr(std::string("program.").size()));
    }
    sink.lines.push_back(succeeded ? "=> success" : "=> failure");
    // The expected lines come from the original folder, not from the copy that was translated.
    EXPECT_EQ(sink.lines, ReadLines(golden.folder + golden.expectedFile));
}

INSTANTIATE_TEST_SUITE_P(Translation, GoldenTranscriptTest, ::testing::ValuesIn(FindGoldens()),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             // The folder's trailing "/" makes its own filename() empty;
                             // parent_path() drops the slash first.
                             std::string name = fs::path(info.param.folder).parent_path().filename().string() + "_" +
                                                info.param.expectedFile;
                             // GoogleTest rejects punctuation in parameter names. "version-5" with
                             // "program.Main.expected" at index 3 becomes
                             // "version_5_program_Main_expected_3".
                             for (char& c : name) {
                                 // The cast is needed because bytes of Cyrillic names can be
                                 // negative as char, which isalnum does not accept.
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             // Names that differ only in replaced characters would collide; the
                             // index keeps them unique.
                             return name + "_" + std::to_string(info.index);
                         });

class TranslationDriverTest : public ::testing::Test {
protected:
    // Call it once per test: all calls copy into the same folder, and fs::copy reports an error
    // for a file that already exists.
    std::string Folder(const std::string& name) const {
        return CopyOfFixture((fs::path(TRANSLATION_TEST_DATA) / "translation" / name).string() + "/", copy_);
    }

private:
    // GoogleTest builds a new fixture object for each test, so each test gets its own copy.
    frontend::testing::SourceFolder copy_;
};

TEST_F(TranslationDriverTest, EachTranslationStartsItsCountsAfresh) {
    const std::string folder = Folder("version-5");
    frontend::testing::TranscriptSink sink(folder);
    TranslationDriver driver(sink, folder + "project.fbp");
    EXPECT_FALSE(driver.TranslateProgram("Main"));
    EXPECT_FALSE(driver.TranslateProgram("Main"));
    EXPECT_EQ(sink.lines[2], sink.lines[5]);
    EXPECT_EQ(sink.lines[2], "message: \\nТрансляция прошла неудачно. Количество ошибок - 1\\n");
    EXPECT_EQ(driver.Context().ErrorCount(), 1u);
}

// Names of the direct entries only, sorted so that two listings of the folder can be compared.
Lines FolderNames(const std::string& folder) {
    Lines names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the bytes are written out before
// the function returns. An existing file is overwritten.
void WriteWhole(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Contains(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A disk that fills up while the code file is written: the old code and debug files stay whole, nothing of the new
// ones is left, and the failure names the file and the reason.
TEST_F(TranslationDriverTest, AFullDiskKeepsTheOldOutputFilesAndSaysWhy) {
    const std::string folder = Folder("selection");
    WriteWhole(folder + "Другая.out", "old code");
    WriteWhole(folder + "Другая.deb", "old debug information");
    // Taken after the old files are in place, so a leftover temporary file would show up as an
    // extra name in the later comparison.
    const Lines before = FolderNames(folder);
    frontend::testing::TranscriptSink sink(folder);
    TranslationDriver driver(sink, folder + "project.fbp");
    {
        // The block bounds the limit's lifetime: it has to end before the second translation,
        // which must be able to write its files.
        const testing_peers::FileSizeLimit full(16);
        EXPECT_FALSE(driver.TranslateProgram("Другая"));
    }
    EXPECT_TRUE(Contains(sink.lines, "message: Не удается записать файл $DIR/Другая.out: File too large"))
        << ::testing::PrintToString(sink.lines);
    EXPECT_TRUE(sink.lines.back().starts_with("message: \\nТрансляция прошла неудачно.")) << sink.lines.back();
    EXPECT_EQ(ReadWhole(folder + "Другая.out"), "old code");
    EXPECT_EQ(ReadWhole(folder + "Другая.deb"), "old debug information");
    EXPECT_EQ(FolderNames(folder), before);

    // The same driver succeeds once there is room, so the earlier failure leaves nothing behind
    // that blocks a retry.
    ASSERT_TRUE(driver.TranslateProgram("Другая"));
    EXPECT_NE(ReadWhole(folder + "Другая.out"), "old code");
    EXPECT_NE(ReadWhole(folder + "Другая.deb"), "old debug information");
}

// What stands under an output file's name and is no plain file: a link gets the new file at the place it points to
// and stays a link; a pipe or a folder is never replaced, and the failure names it.
TEST_F(TranslationDriverTest, AnOutputNameThatIsNoPlainFileIsNeverReplacedByOne) {
    const std::string folder = Folder("selection");
    const std::string out = folder + "Другая.out";
    {
        // The relative target is resolved against the link's own folder. kept.out does not exist
        // yet, so its size below shows that the translation created it through the link.
        fs::create_symlink("kept.out", out);
        frontend::testing::TranscriptSink sink(folder);
        ASSERT_TRUE(TranslationDriver(sink, folder + "project.fbp").TranslateProgram("Другая"));
        EXPECT_TRUE(fs::is_symlink(out));
        EXPECT_GT(fs::file_size(folder + "kept.out"), 0u);
        // Removes the link and not its target, which frees the name for the cases below.
        fs::remove(out);
    }
    struct Case {
        const char* kind;
        // Returns void because ASSERT_EQ, used for the pipe, can only leave a function without a
        // result. A failed ASSERT ends just this function, not the test.
        std::function<void()> make;
        // Uses symlink_status, which does not follow links, so a link put in the place of the pipe
        // or folder would not pass.
        std::function<bool()> stays;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"pipe", [&] { ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0); },
         [&] { return fs::is_fifo(fs::symlink_status(out)); }, "не обычный файл"},
        {"folder", [&] { fs::create_directory(out); }, [&] { return fs::is_directory(fs::symlink_status(out)); },
         "это папка, а не файл"},
    };
    for (const Case& c : cases) {
        c.make();
        frontend::testing::TranscriptSink sink(folder);
        EXPECT_FALSE(TranslationDriver(sink, folder + "project.fbp").TranslateProgram("Другая")) << c.kind;
        EXPECT_TRUE(Contains(sink.lines, "message: Не удается записать файл $DIR/Другая.out: " + c.reason))
            << ::testing::PrintToString(sink.lines);
        EXPECT_TRUE(c.stays()) << c.kind;
        // Clears the name for the next case. fs::remove deletes a folder only while it is empty,
        // so it throws if something was written inside.
        fs::remove(out);
    }
}

} // namespace
} // namespace driver
