/*
 * Exercises the recent file list through a profile whose values end up in the registry. One test
 * follows the order of entries in memory, one reads the stored values back directly and through a
 * second list, and one checks the menu texts. The fixture gives each test a new home, so entries
 * left by one test do not reach another.
 */
#include "platform/ui/RecentFileList.h"

#include "platform/win/Registry.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// Each test keeps its profile in a registry of its own.
class RecentFileListTest : public testing::Test {
protected:
    // Declared before profile_, so it is constructed first and destroyed last.
    testing_peers::TemporaryHome home_;
    ui::ApplicationProfile profile_{"Tamo\\Velmor\\FBD\\v2.0"};
};

std::vector<std::string> Paths(const ui::RecentFileList& list) {
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        paths.push_back(list.GetPath(i));
    }
    return paths;
}

// Repeats are matched without regard to case, Cyrillic included, and the newest spelling wins:
// "/p/A.FBP" replaces "/p/a.fbp" and moves to the front. Adding "/p/d.fbp" to a full list of four
// drops the oldest, "/p/b.fbp".
TEST_F(RecentFileListTest, NewestFirstAtMostFourAndRepeatsMoveUp) {
    ui::RecentFileList list(profile_, 4);
    const struct {
        const char* added;
        std::vector<std::string> expected;
    } steps[] = {
        {"/p/a.fbp", {"/p/a.fbp"}},
        {"/p/b.fbp", {"/p/b.fbp", "/p/a.fbp"}},
        {"/p/c.fbp", {"/p/c.fbp", "/p/b.fbp", "/p/a.fbp"}},
        {"/p/A.FBP", {"/p/A.FBP", "/p/c.fbp", "/p/b.fbp"}},
        {"/p/Проект.fbp", {"/p/Проект.fbp", "/p/A.FBP", "/p/c.fbp", "/p/b.fbp"}},
        {"/p/d.fbp", {"/p/d.fbp", "/p/Проект.fbp", "/p/A.FBP", "/p/c.fbp"}},
        {"/p/ПРОЕКТ.fbp", {"/p/ПРОЕКТ.fbp", "/p/d.fbp", "/p/A.FBP", "/p/c.fbp"}},
    };
    for (const auto& step : steps) {
        list.Add(step.added);
        EXPECT_EQ(Paths(list), step.expected) << step.added;
    }
}

TEST_F(RecentFileListTest, ListOutlivesTheProgramAndRemovalsAreKept) {
    {
        // The block ends this list's life before the registry is read.
        ui::RecentFileList list(profile_, 4);
        list.Add("/p/a.fbp");
        list.Add("/p/b.fbp");
        list.Add("/p/c.fbp");
        // The order here is c, b, a, so index 1 is b.fbp. Index 7 is past the end and must change
        // nothing.
        list.Remove(1);
        list.Remove(7);
    }
    const auto key =
        win::RegistryKey::Open(win::RegistryHive::CurrentUser, "Software\\Tamo\\Velmor\\FBD\\v2.0\\Recent File List");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->QueryString("File1"), "/p/c.fbp");
    EXPECT_EQ(key->QueryString("File2"), "/p/a.fbp");
    // The entries left are renumbered without a gap, so no third value may remain.
    EXPECT_FALSE(key->QueryString("File3"));

    ui::RecentFileList again(profile_, 4);
    again.ReadList();
    EXPECT_EQ(Paths(again), (std::vector<std::string>{"/p/c.fbp", "/p/a.fbp"}));
}

// Leading folders are dropped whole and replaced by "/...", while the file name stays complete
// even when it is long by itself.
TEST_F(RecentFileListTest, MenuTextsNumberTheEntriesAndShortenLongPaths) {
    ui::RecentFileList list(profile_, 4);
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/u/demo.fbp", "&1 /home/u/demo.fbp"},
        {"/home/user/Проекты/Насосная станция/demo.fbp", "&1 /.../Насосная станция/demo.fbp"},
        {"/home/user/projects/pump/demo.fbp", "&1 /.../projects/pump/demo.fbp"},
        {"/a/very-long-folder-name-of-forty-characters/x.fbp", "&1 /.../x.fbp"},
        {"relative-but-a-very-long-name-of-a-project.fbp", "&1 relative-but-a-very-long-name-of-a-project.fbp"},
    };
    for (const auto& c : cases) {
        list.Add(c.path);
        EXPECT_EQ(list.GetDisplayName(0), c.shown) << c.path;
    }
    // The last path added pushed x.fbp to the second place, and its number follows the place.
    EXPECT_EQ(list.GetDisplayName(1), "&2 /.../x.fbp");
}

} // namespace
