// The description of a local file by which uploads are decided: its local last-write time, size and CRC.

#include "netprobe/FileInfo.h"

#include "netprobe/protocol/Crc16.h"
#include "testing/TemporaryFolder.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/time.h>

namespace netprobe {

namespace {

// Writes small files into a temporary folder, stamps them with a chosen local time and checks what
// FileInfo reports for them. Write creates a file and returns its path, which goes straight to
// OfLocalFile. CrcOf computes the expected CRC from the bytes in memory, so the result read from
// disk is compared with an independent pass. Paths that cannot be opened must throw.
class FileInfoTest : public ::testing::Test {
protected:
    // A file of the bytes, last written at the local time given.
    std::string Write(const std::string& name, const std::string& bytes, std::tm local) {
        const std::string path = folder_.File(name);
        // The temporary stream is closed at the end of this statement, before utimes; bytes
        // flushed later would overwrite the stamped time.
        std::ofstream(path, std::ios::binary) << bytes;
        // With -1 mktime finds out itself whether summer time applies; the 0 of a cleared tm would
        // shift summer dates by an hour.
        local.tm_isdst = -1;
        const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        EXPECT_EQ(::utimes(path.c_str(), times), 0);
        return path;
    }

    testing_peers::TemporaryFolder folder_;
};

std::uint16_t CrcOf(const std::string& bytes) {
    netprotocol::Crc16 crc;
    crc.Add(bytes.data(), bytes.size());
    return crc.Value();
}

TEST_F(FileInfoTest, TimeSizeAndCrcOfTheWholeFile) {
    std::tm written{};
    written.tm_year = 2026 - 1900;
    // Months count from 0, so 11 is the 12 expected below.
    written.tm_mon = 11;
    written.tm_mday = 13;
    written.tm_hour = 23;
    written.tm_min = 5;
    written.tm_sec = 59;
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.out", ""},
        {"small.out", "123456789"},
        // More than one read block of the CRC pass, and not a multiple of it.
        {"large.out", std::string(65536 * 2 + 17, '\x5A')},
    };
    for (const auto& c : cases) {
        const std::optional<FileInfo> info = FileInfo::OfLocalFile(Write(c.name, c.bytes, written));
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->time, (netprotocol::FileTime{2026, 12, 13, 23, 5, 59})) << c.name;
        EXPECT_EQ(info->size, c.bytes.size()) << c.name;
        EXPECT_EQ(info->crc, CrcOf(c.bytes)) << c.name;
    }
}

TEST_F(FileInfoTest, SameDateAndSizeButOtherContentsDiffer) {
    std::tm written{};
    written.tm_year = 2025 - 1900;
    written.tm_mday = 1;
    // Both texts have four bytes and one time, so the inequality at the end can come from the CRC
    // alone.
    const std::optional<FileInfo> first = FileInfo::OfLocalFile(Write("a.out", "abcd", written));
    const std::optional<FileInfo> second = FileInfo::OfLocalFile(Write("b.out", "abce", written));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->time, second->time);
    EXPECT_EQ(first->size, second->size);
    EXPECT_NE(*first, *second);
}

TEST_F(FileInfoTest, MissingFilesAndFoldersCannotBeOpened) {
    EXPECT_THROW(FileInfo::OfLocalFile((folder_ / "нет.out").string()), FileInfo::CannotOpen);
    EXPECT_THROW(FileInfo::OfLocalFile(folder_.Path().string()), FileInfo::CannotOpen);
    EXPECT_THROW(FileInfo::DateOfLocalFile((folder_ / "нет.out").string()), FileInfo::CannotOpen);
}

} // namespace

} // namespace netprobe
