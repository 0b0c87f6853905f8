#include "compiler/driver/TranslationDriver.h"

#include "compiler/frontend/tests/SourceFolder.h"
#include "compiler/frontend/tests/TranscriptSink.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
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
    std::string folder;
    std::string expectedFile;
};

std::vector<Golden> FindGoldens() {
    std::vector<Golden> goldens;
    for (const auto& folder : fs::directory_iterator(fs::path(TRANSLATION_TEST_DATA) / "translation")) {
        for (const auto& file : fs::directory_iterator(folder.path())) {
            if (file.path().extension() == ".expected")
                goldens.push_back({folder.path().string() + "/", file.path().filename().string()});
        }
    }
    std::sort(goldens.begin(), goldens.end(),
              [](const Golden& a, const Golden& b) { return a.folder + a.expectedFile < b.folder + b.expectedFile; });
    return goldens;
}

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
    fs::copy(fixture, copy.Path(), fs::copy_options::recursive);
    return copy.Path();
}

class GoldenTranscriptTest : public ::testing::TestWithParam<Golden> {};

TEST_P(GoldenTranscriptTest, MatchesTheEventsOfTheTranslation) {
    const Golden& golden = GetParam();
    const frontend::testing::SourceFolder copy;
    const std::string folder = CopyOfFixture(golden.folder, copy);
    frontend::testing::TranscriptSink sink(folder);
    TranslationDriver driver(sink, folder + "project.fbp");
    const std::string call =
        golden.expectedFile.substr(0, golden.expectedFile.size() - fs::path(".expected").string().size());
    bool succeeded = false;
    if (call == "project") {
        succeeded = driver.TranslateProject();
    } else {
        ASSERT_TRUE(call.starts_with("program."));
        succeeded = driver.TranslateProgram(call.substr(std::string("program.").size()));
    }
    sink.lines.push_back(succeeded ? "=> success" : "=> failure");
    EXPECT_EQ(sink.lines, ReadLines(golden.folder + golden.expectedFile));
}

INSTANTIATE_TEST_SUITE_P(Translation, GoldenTranscriptTest, ::testing::ValuesIn(FindGoldens()),
                         [](const ::testing::TestParamInfo<Golden>& info) {
                             std::string name = fs::path(info.param.folder).parent_path().filename().string() + "_" +
                                                info.param.expectedFile;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name + "_" + std::to_string(info.index);
                         });

class TranslationDriverTest : public ::testing::Test {
protected:
    std::string Folder(const std::string& name) const {
        return CopyOfFixture((fs::path(TRANSLATION_TEST_DATA) / "translation" / name).string() + "/", copy_);
    }

private:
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

} // namespace
} // namespace driver
