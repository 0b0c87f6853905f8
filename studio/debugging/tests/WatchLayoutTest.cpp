/*
 * Checks how the tabs and names of the watch pane are stored in the [DEBUG_VARIABLES] section of a
 * project file and read back from it. Each test works on a file of its own in the temporary
 * directory, named after the test and removed before and after it. The path and the opened profile
 * are shared by the fixture: tests either let WriteWatchLayout fill the file and compare its
 * bytes, or put a text there themselves and look at what the two read functions make of it.
 */
#include "studio/debugging/watch/WatchLayout.h"

#include "platform/win/CodePage.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace studio {
namespace {

class WatchLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = std::filesystem::path(testing::TempDir()) /
                (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".fbp");
        std::filesystem::remove(path_);
        file_.Open(path_.string(), 0);
    }
    void TearDown() override { std::filesystem::remove(path_); }

    // The stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the profile is opened again on the new text.
    void Write(const std::string& text) {
        std::ofstream(path_, std::ios::binary) << text;
        file_.Open(path_.string(), 0);
    }
    std::string Read() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path path_;
    common::CPrivateProfileFile file_;
};

TEST_F(WatchLayoutTest, TabsAndNamesGoBackAndForthWithLabelsTrimmed) {
    const std::vector<WatchTab> tabs = {{"  Насос ", {"x", "ва12.а5"}}, {"Окно 2", {}}, {"клапан", {"a[i]"}}};
    ASSERT_TRUE(WriteWatchLayout(file_, tabs));
    // Names are numbered through across all tabs, and each carries the one-based number of its
    // tab: the empty second tab adds no entry, so the third name points at window 3.
    EXPECT_EQ(Read(),
              win::Utf8ToAnsi("[DEBUG_VARIABLES]\r\nwindow_count=3\r\n1_window_name=Насос\r\n2_window_name=Окно 2\r\n"
                              "3_window_name=клапан\r\ncount=3\r\n1_name=x\r\n1_window=1\r\n2_name=ва12.а5\r\n"
                              "2_window=1\r\n3_name=a[i]\r\n3_window=3\r\n"));
    common::CPrivateProfileFile reread;
    reread.Open(path_.string(), 0);
    EXPECT_EQ(ReadWatchTabLabels(&reread), (std::vector<std::string>{"Насос", "Окно 2", "клапан"}));
    EXPECT_EQ(ReadWatchNames(reread, 3), (std::vector<std::vector<std::string>>{{"x", "ва12.а5"}, {}, {"a[i]"}}));
}

TEST_F(WatchLayoutTest, TheTabCountFollowsTheFile) {
    const struct {
        const char* section;
        std::size_t tabs;
    } cases[] = {
        {"window_count=0\r\n", 8},   {"count=0\r\n", 1},        {"window_count=-3\r\n", 1},
        {"window_count=40\r\n", 16}, {"window_count=2\r\n", 2},
    };
    for (const auto& c : cases) {
        Write(std::string("[DEBUG_VARIABLES]\r\n") + c.section);
        // A window_count of 0 gives the default of 8 tabs, a section without that key 1, a
        // negative count 1, and 40 is cut to the limit of 16.
        EXPECT_EQ(ReadWatchTabLabels(&file_).size(), c.tabs) << c.section;
    }
    EXPECT_EQ(ReadWatchTabLabels(nullptr), std::vector<std::string>(8));
}

// Every tab the pane can hold keeps its names, the ninth to the sixteenth too; a name of a tab that is not there
// is left out.
TEST_F(WatchLayoutTest, NamesOfEveryExistingTabAreReadBack) {
    Write("[DEBUG_VARIABLES]\r\nwindow_count=12\r\ncount=4\r\n1_name=a\r\n1_window=1\r\n2_name=b\r\n2_window=9\r\n"
          "3_name=c\r\n3_window=12\r\n4_name=d\r\n4_window=13\r\n");
    // Window numbers start at 1 and the lists at 0, so b of window 9 is expected in names[8]; d
    // names window 13 of 12 and appears nowhere.
    const std::vector<std::vector<std::string>> names = ReadWatchNames(file_, 12);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[0], std::vector<std::string>{"a"});
    EXPECT_EQ(names[8], std::vector<std::string>{"b"});
    EXPECT_EQ(names[11], std::vector<std::string>{"c"});
}

} // namespace
} // namespace studio
