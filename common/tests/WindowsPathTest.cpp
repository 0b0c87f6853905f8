/*
 * Checks the handling of Windows-style paths: turning backslashes into slashes, taking the file
 * name off a path, and finding an existing file whose spelling differs only in case. The lookup
 * tests run on real files in a temporary folder that the fixture fills before each test.
 */
#include "common/WindowsPath.h"

#include "testing/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class WindowsPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folders come first because an ofstream does not create missing ones. The mixed case
        // of the names is what the lookups have to recover.
        std::filesystem::create_directories(folder.Path() / "Программы" / "Sub");
        std::ofstream(folder.File("Программы/Sub/Main.LG")) << "x";
        std::ofstream(folder.File("demo.fbp")) << "x";
    }

    std::string Under(const std::string& relative) const { return folder.File(relative); }

    // GoogleTest builds a new fixture for each test, so a file that one test adds is not seen by
    // another.
    testing_peers::TemporaryFolder folder;
};

TEST(WindowsPathSeparators, BackslashesBecomeSlashes) {
    EXPECT_EQ(common::ToPosixSeparators("Программы\\Sub\\main.lg"), "Программы/Sub/main.lg");
    EXPECT_EQ(common::ToPosixSeparators("plain.lg"), "plain.lg");
}

TEST(WindowsPathFileName, TheNameAfterTheLastSeparatorOfEitherKind) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Проекты\\demo\\Main.lg", "Main.lg"},
        {"/home/user/Насос.lg", "Насос.lg"},
        {"Sub\\dir/main.lg", "main.lg"},
        {"Sub/dir\\main.lg", "main.lg"},
        {"plain.lg", "plain.lg"},
        {"folder\\", ""},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::FileNameOf(c.path), c.name) << c.path;
    }
}

TEST_F(WindowsPathTest, EveryLevelIsMatchedIgnoringCaseCyrillicIncluded) {
    EXPECT_EQ(common::FindPathIgnoringCase(Under("ПРОГРАММЫ/sub/main.lg")), Under("Программы/Sub/Main.LG"));
    EXPECT_EQ(common::FindPathIgnoringCase(Under("программы/SUB/MAIN.lg")), Under("Программы/Sub/Main.LG"));
}

TEST_F(WindowsPathTest, ExactSpellingIsKept) {
    EXPECT_EQ(common::FindPathIgnoringCase(Under("demo.fbp")), Under("demo.fbp"));
}

TEST_F(WindowsPathTest, ExactSpellingWinsOverAnotherCase) {
    std::ofstream(folder.File("DEMO.fbp")) << "y";
    EXPECT_EQ(common::FindPathIgnoringCase(Under("DEMO.fbp")), Under("DEMO.fbp"));
    // Neither file matches "Demo.fbp" exactly, yet the answer is fixed: "DEMO.fbp", which also
    // sorts first by bytes.
    EXPECT_EQ(common::FindPathIgnoringCase(Under("Demo.fbp")), Under("DEMO.fbp"));
}

TEST_F(WindowsPathTest, MissingNameKeepsTheRestAsGiven) {
    // The first level exists and gets its spelling from the disk; from "Missing" on, nothing can
    // be matched and the text stays as asked for.
    EXPECT_EQ(common::FindPathIgnoringCase(Under("программы/Missing/Main.lg")), Under("Программы/Missing/Main.lg"));
    EXPECT_EQ(common::FindPathIgnoringCase(Under("nothing.lg")), Under("nothing.lg"));
}

} // namespace
