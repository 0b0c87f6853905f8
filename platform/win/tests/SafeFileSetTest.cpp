#include "platform/win/SafeFileSet.h"

#include "platform/win/tests/FolderFixture.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SafeFileSetTest : public win_tests::FolderFixture {};

// A rename that fails gives the files already renamed their old contents back, removes a file that was not there
// before, and leaves nothing of the attempt behind.
TEST_F(SafeFileSetTest, ASetOfFilesIsReplacedWhollyOrNotAtAll) {
    WriteBytes(Path("a.dat"), "old a");
    WriteBytes(Path("c.dat"), "old c");
    const std::vector<win::FileToWrite> files = {
        {Path("a.dat"), "new a"}, {Path("b.dat"), "new b"}, {Path("c.dat"), "new c"}};
    for (std::size_t refused = 0; refused < files.size(); ++refused) {
        std::size_t renames = 0;
        std::size_t failed = 99;
        EXPECT_FALSE(win::WriteFilesSafely(files, failed, [&](const std::string& temporary, const std::string& target) {
            if (renames++ == refused) {
                errno = EBUSY;
                return false;
            }
            return win::RenameOver(temporary, target);
        }));
        EXPECT_EQ(errno, EBUSY);
        EXPECT_EQ(failed, refused);
        EXPECT_EQ(ReadBytes(Path("a.dat")), "old a") << refused;
        EXPECT_EQ(ReadBytes(Path("c.dat")), "old c") << refused;
        EXPECT_EQ(Names(), (std::set<std::string>{"a.dat", "c.dat"})) << refused;
    }
    std::size_t failed = 99;
    ASSERT_TRUE(win::WriteFilesSafely(files, failed));
    EXPECT_EQ(ReadBytes(Path("a.dat")), "new a");
    EXPECT_EQ(ReadBytes(Path("b.dat")), "new b");
    EXPECT_EQ(ReadBytes(Path("c.dat")), "new c");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.dat", "b.dat", "c.dat"}));
}

// A folder where a file of the set should be cannot be replaced: nothing is, and the cause is said.
TEST_F(SafeFileSetTest, AFolderInAFilesPlaceStopsTheSetBeforeAnyFileIsReplaced) {
    WriteBytes(Path("a.dat"), "old a");
    fs::create_directory(Path("b.dat"));
    const std::vector<win::FileToWrite> files = {{Path("a.dat"), "new a"}, {Path("b.dat"), "new b"}};
    std::size_t failed = 99;
    EXPECT_FALSE(win::WriteFilesSafely(files, failed));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(failed, 1u);
    EXPECT_EQ(ReadBytes(Path("a.dat")), "old a");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.dat", "b.dat"}));
}

} // namespace
