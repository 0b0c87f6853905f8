/*
 * Runs common::CPrivateProfileFile against real files in a temporary folder. The fixture opens a
 * path without creating the file; a test then writes through the class or puts raw bytes on disk
 * with Given, as another program would, and compares what is read or stored. Once a value has been
 * read, a change made behind the class's back shows after the next Open.
 */
#include "common/CPrivateProfileFile.h"

#include "platform/win/CodePage.h"
#include "testing/NonRegularFiles.h"
#include "testing/TestFiles.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string FileText(const std::string& path) {
    const Bytes bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The bytes this process has read from files and pipes so far, as the kernel counts them.
std::uint64_t BytesReadSoFar() {
    // rchar counts the bytes returned by read calls, even when they come from the page cache, so a
    // repeated read shows up here. Without that line the result is 0.
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "rchar:") {
            return value;
        }
    }
    return 0;
}

class CPrivateProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { file.Open(folder.File("project.kpf"), 2); }

    void Given(const std::string& windowsText) {
        WriteWholeFile(file.GetPath(), Bytes(windowsText.begin(), windowsText.end()));
    }

    testing_peers::TemporaryFolder folder;
    common::CPrivateProfileFile file;
};

TEST_F(CPrivateProfileFileTest, OpenKeepsPathAndModeAndTouchesNoFile) {
    EXPECT_EQ(file.GetMode(), 2);
    EXPECT_EQ(file.GetLastError(), 0);
    EXPECT_FALSE(std::filesystem::exists(file.GetPath()));
    std::string value;
    // Three Cyrillic letters count as 3, not as their 6 bytes in UTF-8.
    EXPECT_EQ(file.ReadString("Project", "name", value, 260, "нет"), 3u);
    EXPECT_EQ(value, "нет");
    EXPECT_FALSE(std::filesystem::exists(file.GetPath()));
}

// A number ends at the first character that cannot belong to it, and text without one gives 0: an
// empty or wordy value is not a missing key, for which alone the default is returned. Integers
// past 32 bits stop at the limit, so 99999999999 reads as 2147483647, while the real keeps its
// value.
TEST_F(CPrivateProfileFileTest, NumbersAreReadAsTheCLibraryReadsThem) {
    Given("[N]\r\na=12abc\r\nb=  -7 items\r\nc=abc\r\nd=\r\ne=99999999999\r\nf=2.5e3x\r\ng=2,5\r\nh=-0.125\r\n"
          "i=-99999999999\r\n");
    const struct {
        const char* key;
        std::int32_t integer;
        double real;
    } cases[] = {
        {"a", 12, 12.0},
        {"b", -7, -7.0},
        {"c", 0, 0.0},
        {"d", 0, 0.0},
        {"e", 2147483647, 99999999999.0},
        {"f", 2, 2500.0},
        {"g", 2, 2.0},
        {"h", 0, -0.125},
        {"i", -2147483647 - 1, -99999999999.0},
        {"missing", -5, 0.1234567891},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file.ReadInt("N", c.key, -5), c.integer) << c.key;
        EXPECT_DOUBLE_EQ(file.ReadDouble("N", c.key, 0.1234567891), c.real) << c.key;
        EXPECT_FLOAT_EQ(file.ReadFloat("N", c.key, 0.1234567891f), static_cast<float>(c.real)) << c.key;
    }
}

// The size is a buffer's, in characters of the file's code page: one of them is kept for the terminating zero.
TEST_F(CPrivateProfileFileTest, StringsAreCutToTheBufferAndCountedInCharacters) {
    Given(win::Utf8ToAnsi("[Project]\r\nName=Насосная станция\r\nEmpty=\r\n"));
    // Size 7 leaves room for 6 characters, so the name is cut to its first six letters; size 1
    // leaves none. Defaults are cut the same way: size 4 turns "default" into "def". A key present
    // with no value gives an empty text, not the default.
    const struct {
        const char* key;
        std::size_t size;
        const char* defaultValue;
        std::size_t count;
        const char* value;
    } cases[] = {
        {"name", 260, "", 16, "Насосная станция"}, {"Name", 7, "", 6, "Насосн"},        {"Name", 1, "", 0, ""},
        {"Missing", 260, "default", 7, "default"}, {"Missing", 4, "default", 3, "def"}, {"Missing", 260, "", 0, ""},
        {"Empty", 260, "default", 0, ""},
    };
    for (const auto& c : cases) {
        std::string value = "old";
        EXPECT_EQ(file.ReadString("PROJECT", c.key, value, c.size, c.defaultValue), c.count) << c.key << c.size;
        EXPECT_EQ(value, c.value) << c.key << c.size;
    }
}

// A file saved in UTF-8 by an editor is told from a Windows-1251 one, so that a reader can refuse it.
TEST_F(CPrivateProfileFileTest, AFileStoredInUtf8IsToldApart) {
    // The three leading bytes are the UTF-8 byte order mark.
    Given("\xEF\xBB\xBF[PROJECT]\r\nversion=7\r\n");
    EXPECT_TRUE(file.StoredInUtf8());
    Given(win::Utf8ToAnsi("[PROJECT]\r\nname=Насосная\r\n"));
    file.Open(file.GetPath(), 0);
    EXPECT_FALSE(file.StoredInUtf8());
    common::CPrivateProfileFile missing;
    missing.Open(folder.File("none.fbp"), 0);
    EXPECT_FALSE(missing.StoredInUtf8());
}

TEST_F(CPrivateProfileFileTest, CloseForgetsTheFile) {
    Given("[S]\r\nk=1\r\n");
    EXPECT_EQ(file.ReadInt("S", "k", 4), 1);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(file.GetPath(), "");
    // The file still holds 1; the default comes back because the object no longer has a path.
    EXPECT_EQ(file.ReadInt("S", "k", 4), 4);
}

TEST_F(CPrivateProfileFileTest, WritesCreateFileSectionsAndKeysInTheOrderOfTheirFirstWrite) {
    const std::uint8_t pane[] = {0x01, 0x02, 0xAB};
    ASSERT_TRUE(file.WriteString("Project", "name", "Насосная"));
    ASSERT_TRUE(file.WriteInt("Project", "files", 2));
    ASSERT_TRUE(file.WriteInt("FILE1", "kind", -16));
    // The bytes add up to 0x01 + 0x02 + 0xAB = 0xAE, the last two digits stored.
    ASSERT_TRUE(file.WriteStruct("Layout", "pane", pane, sizeof pane));
    // Names match without regard to letter case, so this replaces the value of "files" in place
    // and keeps the first spelling.
    ASSERT_TRUE(file.WriteInt("project", "FILES", 3));

    // Windows-1251 text, CR LF line ends; the structure as hexadecimal digits and the low byte of their sum.
    EXPECT_EQ(FileText(file.GetPath()), "[Project]\r\nname=\xCD\xE0\xF1\xEE\xF1\xED\xE0\xFF\r\nfiles=3\r\n"
                                        "[FILE1]\r\nkind=-16\r\n"
                                        "[Layout]\r\npane=0102ABAE\r\n");
    std::string name;
    EXPECT_EQ(file.ReadString("PROJECT", "Name", name, 260, ""), 8u);
    EXPECT_EQ(name, "Насосная");
    EXPECT_EQ(file.ReadInt("project", "files", 0), 3);
    EXPECT_EQ(file.ReadInt("FILE1", "kind", 0), -16);
}

TEST_F(CPrivateProfileFileTest, StructuresComeBackOnlyWhenLengthAndChecksumMatch) {
    // These bytes add up to 0x20E, so the checksum stored is the low byte, 0E.
    const std::uint8_t written[] = {0x00, 0x7F, 0x80, 0xFF, 0x10};
    ASSERT_TRUE(file.WriteStruct("S", "ok", written, sizeof written));
    std::uint8_t read[5] = {};
    ASSERT_TRUE(file.ReadStruct("S", "ok", read, sizeof read));
    EXPECT_EQ(0, std::memcmp(read, written, sizeof read));
    EXPECT_EQ(file.GetLastError(), 0);

    Given("[S]\r\nbadsum=007F80FF1000\r\nshort=007F\r\nnothex=007F80FF1Z0E\r\n");
    const char* refused[] = {"badsum", "short", "nothex", "missing"};
    for (const char* key : refused) {
        // The nines show that a refused read leaves the caller's buffer alone.
        std::uint8_t untouched[5] = {9, 9, 9, 9, 9};
        EXPECT_FALSE(file.ReadStruct("S", key, untouched, sizeof untouched)) << key;
        EXPECT_EQ(untouched[0], 9) << key;
        EXPECT_NE(file.GetLastError(), 0) << key;
    }
}

TEST_F(CPrivateProfileFileTest, ClearedSectionStaysEmptyAndReadsGiveDefaults) {
    Given("[Watch]\r\ncount=2\r\nname1=ва12\r\n[Other]\r\nx=1\r\n");
    // The heading keeps its place and spelling; its keys go, and the next section is untouched.
    ASSERT_TRUE(file.ClearSection("watch"));
    EXPECT_EQ(FileText(file.GetPath()), "[Watch]\r\n[Other]\r\nx=1\r\n");
    std::string value;
    EXPECT_EQ(file.ReadString("Watch", "name1", value, 260, "none"), 4u);
    EXPECT_EQ(value, "none");
    EXPECT_EQ(file.ReadInt("Watch", "count", -5), -5);
    EXPECT_EQ(file.ReadInt("Other", "x", 0), 1);
}

TEST_F(CPrivateProfileFileTest, FailedWriteKeepsTheSystemError) {
    common::CPrivateProfileFile missingFolder;
    // The missing folders are not created on the way, so the write has to fail. The error belongs
    // to one object: file, written next, reports 0.
    missingFolder.Open(folder.File("no/such/folder/x.ini"), 0);
    EXPECT_FALSE(missingFolder.WriteInt("S", "k", 1));
    EXPECT_NE(missingFolder.GetLastError(), 0);
    EXPECT_TRUE(file.WriteInt("S", "k", 1));
    EXPECT_EQ(file.GetLastError(), 0);
}

// A project or profile that is a device, a FIFO or a folder is neither read without end, nor waited on, nor replaced.
TEST_F(CPrivateProfileFileTest, WhatIsNotARegularFileReadsAsDefaultsAtOnceAndIsNeverWritten) {
    const testing_peers::HangGuard guard;
    for (const testing_peers::NonRegularFile& other : testing_peers::MakeNonRegularFiles(folder, "project", ".fbp")) {
        common::CPrivateProfileFile project;
        project.Open(other.path, 0);
        EXPECT_EQ(project.ReadInt("PROJECT", "version", -1), -1) << other.kind;
        EXPECT_FALSE(project.WriteInt("PROJECT", "version", 7)) << other.kind;
        EXPECT_NE(project.GetLastError(), 0) << other.kind;
        // A write that replaced the path by a new file would leave a regular file here.
        EXPECT_FALSE(std::filesystem::is_regular_file(other.path)) << other.kind;
    }
}

// A project file lists every source file and dictionary entry: reading each key must not read the file again.
TEST_F(CPrivateProfileFileTest, ManyReadsOfOneFileReadItOnce) {
    constexpr int keys = 2000;
    std::string text = "[FILES]\r\n";
    for (int n = 1; n <= keys; ++n) {
        text += "name" + std::to_string(n) + "=file" + std::to_string(n) + ".lg\r\n";
    }
    Given(text);
    const std::uint64_t before = BytesReadSoFar();
    // Backwards and in the other letter case, so neither the order nor the spelling in the file
    // helps the lookup.
    for (int n = keys; n >= 1; --n) {
        std::string value;
        file.ReadString("files", "NAME" + std::to_string(n), value, 260, "");
        ASSERT_EQ(value, "file" + std::to_string(n) + ".lg");
    }
    // One reading costs about text.size() bytes; twice that leaves room for the counter's own
    // reads, while a reading per key would cost some 2000 times the size.
    EXPECT_LT(BytesReadSoFar() - before, 2 * text.size());
}

TEST_F(CPrivateProfileFileTest, ReadsFollowTheFileOnDisk) {
    Given("[S]\r\nk=1\r\n");
    EXPECT_EQ(file.ReadInt("S", "k", 0), 1);

    common::CPrivateProfileFile other;
    other.Open(file.GetPath(), 0);
    ASSERT_TRUE(other.WriteInt("S", "k", 2));
    // A write through one object is seen by another on the same path without a new Open.
    EXPECT_EQ(file.ReadInt("S", "k", 0), 2);

    // Another program's change is seen from the next Open.
    Given("[S]\r\nk=3\r\n");
    // Still 2: a change made outside the class is not noticed before Open.
    EXPECT_EQ(file.ReadInt("S", "k", 0), 2);
    file.Open(file.GetPath(), 0);
    EXPECT_EQ(file.ReadInt("S", "k", 0), 3);

    ASSERT_TRUE(file.WriteString("S", "k", "4"));
    EXPECT_EQ(file.ReadInt("S", "k", 0), 4);
    EXPECT_EQ(other.ReadInt("S", "k", 0), 4);

    // A save of another file in between leaves the file read as it was.
    common::CPrivateProfileFile unrelated;
    unrelated.Open(folder.File("unrelated.ini"), 0);
    ASSERT_TRUE(unrelated.WriteInt("S", "k", 5));
    EXPECT_EQ(file.ReadInt("S", "k", 0), 4);

    // A new path leaves nothing of the old one: the missing file gives the default.
    file.Open(folder.File("other.kpf"), 0);
    EXPECT_EQ(file.ReadInt("S", "k", -1), -1);
}

TEST_F(CPrivateProfileFileTest, CopiesAddressTheSameFile) {
    // Copied before the file exists, so what the copy carries over is the path and not any
    // content.
    const common::CPrivateProfileFile copy = file;
    ASSERT_TRUE(file.WriteString("S", "k", "v"));
    std::string value;
    copy.ReadString("S", "k", value, 260, "");
    EXPECT_EQ(value, "v");
}

} // namespace
