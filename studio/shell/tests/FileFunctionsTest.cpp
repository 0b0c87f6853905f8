/*
 * Exercises the shell's file helpers on a real temporary folder: lookup by name or pattern,
 * emptying a folder, resolving a stored path and finding the module's folder. The fixture fills a
 * new folder for each of its tests, so a test may delete what it finds there. The path and module
 * folder tests need no prepared files and stand apart from the fixture.
 */
#include "studio/shell/FileFunctions.h"

#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace studio {

namespace {

class FileFunctionsTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "Вложенная");
        // The streams are temporaries, so each file is written and closed by the end of its
        // statement, before a test deletes it.
        std::ofstream(folder_ / "Насос.dfb") << "x";
        std::ofstream(folder_ / "demo.fbp") << "x";
        std::ofstream(folder_ / "Вложенная" / "inner.lg") << "x";
    }
    std::string Path(const std::string& name) const { return folder_.File(name); }

    testing_peers::TemporaryFolder folder_;
};

TEST_F(FileFunctionsTest, FileExistsWithWildCards) {
    EXPECT_TRUE(FileExists(Path("Насос.dfb")));
    EXPECT_TRUE(FileExists(Path("Вложенная")));
    EXPECT_FALSE(FileExists(Path("Насос.lg")));
    // The upper-case pattern finds demo.fbp: letter case does not count.
    EXPECT_TRUE(FileExists(Path("*.FBP")));
    EXPECT_TRUE(FileExists(Path("dem?.fbp")));
    EXPECT_FALSE(FileExists(Path("*.deb")));
    // A backslash also works as the separator.
    EXPECT_TRUE(FileExists(folder_.Path().string() + "\\demo.fbp"));
}

TEST_F(FileFunctionsTest, DeleteFolderFilesKeepsSubFolders) {
    // The result 1 is no count: two files go here, and the missing folder below gives 1 as well.
    EXPECT_EQ(DeleteFolderFiles(folder_.Path().string()), 1);
    EXPECT_FALSE(FileExists(Path("Насос.dfb")));
    EXPECT_FALSE(FileExists(Path("demo.fbp")));
    EXPECT_TRUE(FileExists(Path("Вложенная/inner.lg")));
    EXPECT_EQ(DeleteFolderFiles(Path("missing")), 1);
}

// A stored folder names the same place whatever the IDE's working folder: relative ones hang under the project.
TEST(ResolveProjectPathTest, TakesRelativePathsFromTheProjectFolder) {
    struct Case {
        const char* stored;
        const char* resolved;
    };
    // "./" is dropped, ".." climbs out of the project folder, a closing slash stays, and an empty
    // path stays empty instead of becoming the project folder.
    const Case cases[] = {
        {"", ""},
        {"db", "/p/my project/db"},
        {"./db/", "/p/my project/db/"},
        {"../shared/db", "/p/shared/db"},
        {"..\\shared\\db", "/p/shared/db"},
        {"/data/db", "/data/db"},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(ResolveProjectPath("/p/my project", item.stored), item.resolved) << item.stored;
    }
}

TEST(ModuleFolderTest, EndsWithASlash) {
    const std::string folder = GetModuleFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace

} // namespace studio
