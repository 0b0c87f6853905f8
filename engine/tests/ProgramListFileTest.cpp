// The station's program list: names in the Windows code page at their fixed places, a name filling its whole
// slot, and a file shorter than its count.

#include "engine/ProgramListFile.h"

#include "testing/TemporaryFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The tests lay list files out byte by byte, or have ProgramListFile write them, and check what
// Open, Count and NextName give back. After Open, NextName moves through the list one name at a
// time; nullopt means that the list has ended, while a file that ends too soon throws.
class ProgramListFileTest : public ::testing::Test {
protected:
    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    testing_peers::TemporaryFolder folder_;
    // Built from folder_, which therefore has to be declared first.
    std::string path_ = folder_.File("ProgDesc.dat");
};

TEST_F(ProgramListFileTest, ReadsNamesInFileOrder) {
    // A count of 4 bytes is followed by records of 261: 4 unused bytes, a 256-byte name slot and 1
    // more unused byte. The second record thus begins at 4 + 261 = 265 and its name at 269, and
    // byte 264 is the last of the first record.
    std::string bytes(4 + 261 * 3, '\0');
    bytes[0] = 3;
    bytes.replace(8, 8, "\xcd\xe0\xf1\xee\xf1\xed\xe0\xff"); // "Насосная" in Windows-1251
    bytes.replace(8 + 261, 3, "A\\B");
    bytes.replace(8 + 522, 256, std::string(256, 'z')); // no terminator: the name ends with its slot
    bytes[4 + 261] = 'x';                               // the unused words are not part of the names
    bytes[264] = 'y';
    Write(bytes + "trailing bytes are not read");
    kernel::ProgramListFile list;
    list.Open(path_);
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.NextName(), "Насосная");
    EXPECT_EQ(list.NextName(), "A\\B");
    EXPECT_EQ(list.NextName(), std::string(256, 'z'));
    EXPECT_EQ(list.NextName(), std::nullopt);
}

TEST_F(ProgramListFileTest, AnEmptyListAndAShortOne) {
    Write(std::string(4, '\0'));
    kernel::ProgramListFile empty;
    empty.Open(path_);
    EXPECT_EQ(empty.NextName(), std::nullopt);

    std::string bytes(4 + 261, '\0');
    bytes[0] = 2;
    Write(bytes);
    kernel::ProgramListFile shortList;
    shortList.Open(path_);
    // A zeroed slot is an empty name, not the end of the list. Open has let the short file
    // through, so the missing second record shows only when it is asked for.
    EXPECT_EQ(shortList.NextName(), "");
    EXPECT_THROW(shortList.NextName(), common::FileBaseEx<common::FileBase>::ReadError);
}

TEST_F(ProgramListFileTest, WrittenListsHaveTheirBytesAndReadBack) {
    kernel::ProgramListFile::Write(path_, {"Насосная", "A"});
    std::ifstream in(path_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected(4 + 261 * 2, '\0');
    expected[0] = 2;
    expected.replace(8, 8, "\xcd\xe0\xf1\xee\xf1\xed\xe0\xff");
    expected[8 + 261] = 'A';
    EXPECT_EQ(bytes, expected);

    kernel::ProgramListFile::Write(path_, {});
    kernel::ProgramListFile empty;
    empty.Open(path_);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST_F(ProgramListFileTest, ANameWithoutRoomForItsZeroIsNotWritten) {
    kernel::ProgramListFile::Write(path_, {std::string(255, 'z')});
    kernel::ProgramListFile list;
    list.Open(path_);
    EXPECT_EQ(list.NextName(), std::string(255, 'z'));
    // 255 characters and the zero just fill the slot; 256 are refused here, although reading
    // accepts such a name.
    EXPECT_THROW(kernel::ProgramListFile::Write(path_, {std::string(256, 'z')}), kernel::ProgramListFile::WriteError);
}

TEST_F(ProgramListFileTest, AMissingListNamesItsPath) {
    kernel::ProgramListFile list;
    try {
        list.Open(path_);
        FAIL() << "opened a missing file";
    } catch (const common::FileBase::NoentError& e) {
        EXPECT_EQ(e.FileName(), path_);
    }
}

} // namespace
