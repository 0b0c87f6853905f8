/*
 * Saves through win::WriteFileSafely into the fixture's folder, then compares the bytes,
 * permissions and names found there with what a whole replacement or an untouched target should
 * leave. Several tests pass their own rename step, a callable given the temporary and the target
 * path: it either records the temporary path and hands on to win::RenameOver, or refuses. The
 * cause of a failed save is read from errno, which is set to 0 before such a save so that an older
 * value cannot pass for the result.
 */
#include "platform/win/SafeFileWrite.h"

#include "platform/win/tests/FolderFixture.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class SafeFileWriteTest : public win_tests::FolderFixture {};

TEST_F(SafeFileWriteTest, ReplacesTheFileWholeKeepingItsPermissionsAndLeavesNothingElse) {
    WriteBytes(Path("prog.lg"), "old text that is longer");
    ASSERT_EQ(::chmod(Path("prog.lg").c_str(), 0640), 0);
    ASSERT_TRUE(win::WriteFileSafely(Path("prog.lg"), "new\r\n"));
    EXPECT_EQ(ReadBytes(Path("prog.lg")), "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(Path("prog.lg").c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, setuid, setgid and
    // sticky bits, so 0640 must match exactly.
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // The target does not exist yet and the text is empty: the save must still create a file of no
    // bytes.
    ASSERT_TRUE(win::WriteFileSafely(Path("new.lg"), ""));
    EXPECT_EQ(ReadBytes(Path("new.lg")), "");
    EXPECT_EQ(Names(), (std::set<std::string>{"new.lg", "prog.lg"}));
}

TEST_F(SafeFileWriteTest, TheTemporaryFileIsNamedAfterItsDocumentBesideIt) {
    std::string seen;
    ASSERT_TRUE(
        win::WriteFileSafely(Path("Главная.lg"), "text", [&](const std::string& temporary, const std::string& target) {
            // The rename step is where the temporary name can be seen; once RenameOver succeeds,
            // that name is gone from the folder.
            seen = temporary;
            return win::RenameOver(temporary, target);
        }));
    const fs::path temporary(seen);
    EXPECT_EQ(temporary.parent_path(), folder_.Path());
    const std::string prefix = ".Главная.lg.velmor-save-";
    EXPECT_TRUE(temporary.filename().string().starts_with(prefix)) << seen;
    // Six characters follow the prefix. Both sizes count bytes, so the Cyrillic letters weigh the
    // same on either side.
    EXPECT_EQ(temporary.filename().string().size(), prefix.size() + 6) << seen;
}

TEST_F(SafeFileWriteTest, AFailedReplaceLeavesTheTargetAndNoTemporaryBehind) {
    WriteBytes(Path("keep.lg"), "old");
    errno = 0;
    EXPECT_FALSE(win::WriteFileSafely(Path("keep.lg"), "new", [](const std::string&, const std::string&) {
        // The refusing step leaves the temporary file in place, so the save has to remove it, and
        // that cleanup must not overwrite the ENOSPC set here.
        errno = ENOSPC;
        return false;
    }));
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(ReadBytes(Path("keep.lg")), "old");
    EXPECT_EQ(Names(), std::set<std::string>{"keep.lg"});
}

// Root writes anywhere, so a folder that is a file stands in for a folder the user may not write to.
TEST_F(SafeFileWriteTest, AFolderThatCannotHoldTheFileFailsTheSave) {
    WriteBytes(Path("plain"), "a file");
    errno = 0;
    EXPECT_FALSE(win::WriteFileSafely(Path("plain") + "/prog.lg", "text"));
    EXPECT_EQ(errno, ENOTDIR);
    EXPECT_EQ(ReadBytes(Path("plain")), "a file");
}

TEST_F(SafeFileWriteTest, ASaveThroughALinkWritesTheFileItPointsToAndTheLinkStays) {
    fs::create_directory(folder_ / "real");
    fs::create_directory(folder_ / "links");
    WriteBytes(Path("real/prog.lg"), "old");
    WriteBytes(Path("real/other.lg"), "old");
    // A relative link is resolved from the folder of the link, not from the working directory.
    // chain.lg takes two steps: links/prog.lg, then real/prog.lg. dangling.lg names a file that
    // the save has to create.
    fs::create_symlink("../real/prog.lg", folder_ / "links/prog.lg");
    fs::create_symlink(Path("real/other.lg"), folder_ / "links/absolute.lg");
    fs::create_symlink("prog.lg", folder_ / "links/chain.lg");
    fs::create_symlink("../real/new.lg", folder_ / "links/dangling.lg");
    struct Case {
        const char* link;
        const char* file;
    };
    for (const Case& link : {Case{"links/prog.lg", "real/prog.lg"}, Case{"links/absolute.lg", "real/other.lg"},
                             Case{"links/chain.lg", "real/prog.lg"}, Case{"links/dangling.lg", "real/new.lg"}}) {
        SCOPED_TRACE(link.link);
        std::string temporary;
        const std::string text = std::string("saved through ") + link.link;
        ASSERT_TRUE(
            win::WriteFileSafely(Path(link.link), text, [&](const std::string& written, const std::string& target) {
                temporary = written;
                return win::RenameOver(written, target);
            }));
        EXPECT_TRUE(fs::is_symlink(folder_ / link.link));
        EXPECT_EQ(ReadBytes(Path(link.file)), text);
        // The temporary file belongs beside the real file, since a rename cannot cross file
        // systems. equivalent compares the folders themselves, so a path spelled with ".." passes
        // too.
        EXPECT_TRUE(fs::equivalent(fs::path(temporary).parent_path(), folder_ / "real")) << temporary;
    }
    // prog.lg and chain.lg end at the same file, so the later save through chain.lg is what
    // prog.lg now reads.
    EXPECT_EQ(ReadBytes(Path("links/prog.lg")), "saved through links/chain.lg");

    // A link to itself has no end to reach: the save must give up with ELOOP and not replace the
    // link by a file.
    fs::create_symlink("loop.lg", folder_ / "links/loop.lg");
    errno = 0;
    EXPECT_FALSE(win::WriteFileSafely(Path("links/loop.lg"), "text"));
    EXPECT_EQ(errno, ELOOP);
    EXPECT_TRUE(fs::is_symlink(folder_ / "links/loop.lg"));
}

TEST_F(SafeFileWriteTest, TheNextSaveRemovesWhatAKilledSaveOfTheSameDocumentLeft) {
    WriteBytes(Path("a.lg"), "old");
    // Ab12Cd and Held01 have the six characters of a temporary name's ending, while longer1 has
    // seven and so is not taken for one.
    const std::string stale = ".a.lg.velmor-save-Ab12Cd";
    const std::string otherDocument = ".b.lg.velmor-save-Ab12Cd";
    const std::string notOurs = ".a.lg.velmor-save-longer1";
    const std::string held = ".a.lg.velmor-save-Held01";
    for (const std::string& name : {stale, otherDocument, notOurs, held}) {
        WriteBytes(Path(name), "half a save");
    }
    // A save still running holds its temporary file locked: that one is not stale.
    const int running = ::open(Path(held).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    // A flock lock belongs to this opening of the file, so another opening conflicts with it even
    // within one process. The descriptor stays open until the save is over, because closing it
    // gives up the lock.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_TRUE(win::WriteFileSafely(Path("a.lg"), "new"));
    ::close(running);
    EXPECT_EQ(ReadBytes(Path("a.lg")), "new");
    EXPECT_EQ(Names(), (std::set<std::string>{"a.lg", otherDocument, notOurs, held}));
}

} // namespace
