/*
 * Runs the file wrapper against real files and checks opening, reading, writing, seeking and the
 * class of error each failure throws. OpenError turns a failed open into a pair of exact class and
 * file name, which the open tests compare with the cause they set up. Files lie in a temporary
 * folder owned by the fixture. The descriptor limit is lowered only in a forked child, which
 * reports back through its exit status.
 */
#include "common/FileBase.h"

#include "testing/NonRegularFiles.h"
#include "testing/TestFiles.h"
#include "testing/Unprivileged.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <typeindex>
#include <unistd.h>

namespace {

class FileBaseTest : public testing::Test {
protected:
    testing_peers::TemporaryFolder folder;
};

// Opens and reports the exact class of the error thrown, and the file name it carries.
std::pair<std::type_index, std::string> OpenError(const std::string& path, int flags, int mode = 0) {
    // Catching the base class by reference keeps the thrown object whole, so typeid yields the
    // derived class and not Error.
    try {
        common::FileBase file(path, flags, mode);
    } catch (const common::FileBase::Error& error) {
        return {typeid(error), error.FileName()};
    }
    // An open that succeeds gives void and an empty name, which match no expected error.
    return {typeid(void), ""};
}

TEST_F(FileBaseTest, OpenFailuresThrowTheErrorOfTheirCause) {
    const std::string existing = folder.File("existing.bin");
    WriteWholeFile(existing, {1});
    struct Case {
        std::string path;
        int flags;
        std::type_index expected;
    };
    // The folder case has no class of its own, so exactly the base class must be thrown. A derived
    // class would fail it too, because type_index compares exact types.
    const Case cases[] = {
        {folder.File("missing.bin"), common::FileBase::ReadFlags, typeid(common::FileBase::NoentError)},
        {existing, common::FileBase::WriteCreateFlags | common::FileBase::OpenExclusive,
         typeid(common::FileBase::ExistError)},
        {existing, common::FileBase::OpenWriteOnly | common::FileBase::OpenReadWrite,
         typeid(common::FileBase::InvalError)},
        {folder.Path().string(), common::FileBase::WriteCreateFlags,
         typeid(common::FileBase::Error)}, // a folder: EISDIR
    };
    for (const Case& c : cases) {
        const auto [type, name] = OpenError(c.path, c.flags, common::FileBase::ReadWriteMode);
        EXPECT_EQ(type, c.expected) << c.path << " flags " << c.flags;
        EXPECT_EQ(name, c.path);
    }
}

TEST_F(FileBaseTest, AReadOfWhatIsNotARegularFileIsRefusedAtTheOpen) {
    // Opening something like a FIFO without a writer can block, so the guard has to stand before
    // the first open.
    const testing_peers::HangGuard guard;
    for (const testing_peers::NonRegularFile& file : testing_peers::MakeNonRegularFiles(folder, "code", ".out")) {
        const auto [type, name] = OpenError(file.path, common::FileBase::ReadFlags);
        EXPECT_EQ(type, std::type_index(typeid(common::FileBase::NotRegularError))) << file.kind;
        EXPECT_EQ(name, file.path) << file.kind;
    }
    // A link to a regular file must still open: what counts is the target, not the link itself.
    common::FileBase link(testing_peers::MakeLinkToRegularFile(folder, "link.out", "abc"), common::FileBase::ReadFlags,
                          0);
    char buffer[4] = {};
    // Four bytes are asked for and the file holds three, so a short count is returned and not an
    // error.
    EXPECT_EQ(link.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "abc");
}

TEST_F(FileBaseTest, UnreadableFileThrowsAccessError) {
    const std::string path = folder.File("locked.bin");
    WriteWholeFile(path, {1});
    // Permission bits do not stop root, for whom the open would succeed, so the check runs without
    // privileges.
    testing_peers::RunUnprivileged(folder.Path(), [&] {
        std::filesystem::permissions(path, std::filesystem::perms::none);
        EXPECT_EQ(OpenError(path, common::FileBase::ReadFlags).first,
                  std::type_index(typeid(common::FileBase::AccessError)));
    });
}

TEST_F(FileBaseTest, DescriptorLimitThrowsEmFileError) {
    const std::string path = folder.File("any.bin");
    WriteWholeFile(path, {1});
    // The file is written before the fork, as the child can open nothing once its limit is zero.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit none{0, 0};
        // Descriptors already open stay usable; only new ones are refused, with EMFILE.
        setrlimit(RLIMIT_NOFILE, &none);
        const auto [type, name] = OpenError(path, common::FileBase::ReadFlags);
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent.
        _exit(type == typeid(common::FileBase::EmFileError) && name == path ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(FileBaseTest, WriterCreatesAndReaderReadsToTheEnd) {
    const std::string path = folder.File("data.bin");
    {
        // The block closes the writer before the file is examined. Overwriting two bytes at offset
        // 2 turns abcdef into abXYef, still six bytes long.
        common::FileBase writer(path, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode);
        EXPECT_EQ(writer.Write("abcdef", 6), 6u);
        EXPECT_EQ(writer.Seek(2, common::FileBase::SeekSet), 2);
        EXPECT_EQ(writer.Write("XY", 2), 2u);
    }
    using std::filesystem::perms;
    // Only the owner's bits are checked, since the umask may take away those of group and others.
    const perms granted = std::filesystem::status(path).permissions();
    EXPECT_NE(granted & perms::owner_read, perms::none);
    EXPECT_NE(granted & perms::owner_write, perms::none);

    common::FileBase reader(path, common::FileBase::ReadFlags, 0);
    EXPECT_EQ(reader.GetName(), path);
    EXPECT_EQ(reader.Size(), 6);
    char buffer[10] = {};
    EXPECT_FALSE(reader.IsEof());
    EXPECT_EQ(reader.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "abXY");
    // Four of the six bytes are consumed, so two remain. Coming up short is what sets the end of
    // file, and a further read returns 0 without throwing.
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 2u);
    EXPECT_TRUE(reader.IsEof());
    EXPECT_EQ(reader.Read(buffer, sizeof buffer), 0u);
}

TEST_F(FileBaseTest, FailedReadWriteAndSeekThrowWithTheName) {
    const std::string path = folder.File("data.bin");
    WriteWholeFile(path, {1, 2, 3});
    common::FileBase reader(path, common::FileBase::ReadFlags, 0);
    // The file is open for reading only. EXPECT_THROW accepts derived classes as well, so no
    // particular class is demanded here.
    EXPECT_THROW(reader.Write("x", 1), common::FileBase::Error);
    // Ten bytes before the start would be a negative position.
    EXPECT_THROW(reader.Seek(-10, common::FileBase::SeekSet), common::FileBase::InvalError);
    try {
        reader.Seek(0, 7);
        ADD_FAILURE() << "no error for an unknown origin";
    } catch (const common::FileBase::InvalError& error) {
        EXPECT_EQ(error.FileName(), path);
    }
}

} // namespace
