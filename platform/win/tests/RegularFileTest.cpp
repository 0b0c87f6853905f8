/*
 * Checks opening and reading through win::RegularFile and the shortcut ReadRegularFile. Paths that
 * lead to something else must be refused, links to regular files followed, and a failed open must
 * keep its error code. The last test hands the descriptor over to the caller.
 */
#include "platform/win/RegularFile.h"

#include "testing/NonRegularFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using testing_peers::TemporaryFolder;

TEST(RegularFileTest, WhatIsNotARegularFileIsRefusedAtOnce) {
    const testing_peers::HangGuard guard;
    const TemporaryFolder folder;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "data", ".bin")) {
        win::RegularFile opened(file.path);
        EXPECT_FALSE(opened.IsOpen()) << file.kind;
        EXPECT_TRUE(opened.IsNotRegular()) << file.kind;
        // The refusal has its own error code, unlike a missing file, which reports ENOENT.
        EXPECT_EQ(opened.Error(), EINVAL) << file.kind;
        EXPECT_EQ(opened.Descriptor(), -1) << file.kind;
        EXPECT_EQ(win::ReadRegularFile(file.path), std::nullopt) << file.kind;
    }
}

TEST(RegularFileTest, ALinkToARegularFileReadsAsThatFile) {
    const TemporaryFolder folder;
    // The "end" added after 70000 equal characters shows whether the tail of a long file arrives.
    const std::string content(70000, 'x');
    const std::string link = testing_peers::MakeLinkToRegularFile(folder, "link.bin", content + "end");
    EXPECT_EQ(win::ReadRegularFile(link), content + "end");
    EXPECT_EQ(win::ReadRegularFile(folder.File("missing.bin")), std::nullopt);
    win::RegularFile file(link);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_FALSE(file.IsNotRegular());
    // ReadToEnd appends, so the text already in the string must survive.
    std::string read = "kept:";
    ASSERT_TRUE(file.ReadToEnd(read));
    EXPECT_EQ(read, "kept:" + content + "end");
}

TEST(RegularFileTest, AMissingFileKeepsTheErrorOfTheOpen) {
    const TemporaryFolder folder;
    win::RegularFile file(folder.File("missing.bin"));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.IsNotRegular());
    EXPECT_EQ(file.Error(), ENOENT);
}

TEST(RegularFileTest, TheDescriptorReadsBlockingAndCanBeTakenOver) {
    const TemporaryFolder folder;
    win::RegularFile file(testing_peers::MakeLinkToRegularFile(folder, "link.bin", "abc"));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(fcntl(file.Descriptor(), F_GETFL) & O_NONBLOCK, 0);
    // From here the test owns the descriptor and has to close it itself.
    const int descriptor = file.Release();
    EXPECT_FALSE(file.IsOpen());
    char bytes[4] = {};
    EXPECT_EQ(read(descriptor, bytes, sizeof bytes), 3);
    EXPECT_EQ(close(descriptor), 0);
}

} // namespace
