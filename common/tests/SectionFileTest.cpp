/*
 * Checks how SectionFile reads and writes files made of a 256-byte head followed by sections. A
 * section has a 32-byte head, with its id and body length as the first two dwords, and then its
 * body; numbers are little-endian. Reading tests build the bytes in memory, let Open put them on
 * disk, place the reader with FindSection and then use typed reads. Writing tests go the other way
 * and compare the whole file byte for byte. The last group covers the code page in which strings
 * are stored.
 */
#include "common/SectionFile.h"

#include "common/FileBase.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>

namespace {

using Reader = common::SectionFile<common::FileBase>;

class SectionFileTest : public testing::Test {
protected:
    // Writes the content to the fixture's one path and opens it from the start, so a second call
    // in a test replaces the file of the first.
    Reader Open(const Bytes& content, common::StringConversion conversion = common::StringConversion::None) {
        WriteWholeFile(path, content);
        return Reader(path, common::FileBase::ReadFlags, 0, conversion);
    }

    testing_peers::TemporaryFolder folder;
    // Built from folder, so it has to be declared after it.
    const std::string path = folder.File("file.bin");
};

TEST_F(SectionFileTest, HeadOnlyFileHasNoSections) {
    Reader reader = Open(CodeFileHead(2));
    EXPECT_FALSE(reader.FindSection(0));
    EXPECT_FALSE(reader.FindSection(1));
}

TEST_F(SectionFileTest, FindsSectionsInAnyOrderAndTheFirstOfAnIdWins) {
    Bytes file = CodeFileHead(2);
    AppendSection(file, 3, {0x33});
    AppendSection(file, 1, {0x11, 0x11});
    AppendSection(file, 1, {0x99});
    AppendSection(file, 0, {});
    Reader reader = Open(file);

    ASSERT_TRUE(reader.FindSection(1));
    EXPECT_EQ(reader.GetSectionLength(), 2u);
    EXPECT_EQ(reader.ReadWord(), 0x1111u);
    EXPECT_TRUE(reader.IsSectionEnd());
    // Section 0 is the last in the file and has no body, so its end is reached as soon as it is
    // found. Section 3, asked for next, lies before it, so a search does not depend on where the
    // last one stopped.
    ASSERT_TRUE(reader.FindSection(0));
    EXPECT_TRUE(reader.IsSectionEnd());
    ASSERT_TRUE(reader.FindSection(3));
    EXPECT_EQ(reader.ReadByte(), 0x33u);
    EXPECT_FALSE(reader.FindSection(2));
}

TEST_F(SectionFileTest, SectionChainRunningPastTheEndEndsTheSearch) {
    Bytes file = CodeFileHead(2);
    AppendSection(file, 1, {1, 2, 3});
    // Changes the low byte of the length dword from 3 to 200. The next head would then start at
    // 256 + 32 + 200 = 488, while the file ends at 291. This counts as a section not found, not as
    // an error.
    file[256 + 4] = 200; // body length beyond the end of the file
    Reader reader = Open(file);
    EXPECT_FALSE(reader.FindSection(2));
}

TEST_F(SectionFileTest, CutSectionHeadOrFileHeadIsAReadError) {
    Bytes file = CodeFileHead(2);
    // Five bytes of a 32-byte section head. Unlike a file that ends where a head would begin, a
    // head that breaks off throws.
    file.insert(file.end(), {1, 0, 0, 0, 5});
    Reader reader = Open(file);
    EXPECT_THROW(reader.FindSection(2), Reader::ReadError);

    Reader shortFile = Open({0xFE, 0xFF});
    common::FileHeadBytes head;
    EXPECT_THROW(shortFile.ReadHead(head), Reader::ReadError);
}

TEST_F(SectionFileTest, EmptyStringReadsNothingFurther) {
    Bytes file = CodeFileHead(2);
    // The body is a zero length dword and one more byte. ReadString takes just the four length
    // bytes, which leaves 0x5A for the next read.
    AppendSection(file, 0, {0, 0, 0, 0, 0x5A});
    Reader reader = Open(file);
    ASSERT_TRUE(reader.FindSection(0));
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.GetTransferred(), 4u);
    EXPECT_EQ(reader.ReadByte(), 0x5Au);
    EXPECT_TRUE(reader.IsSectionEnd());
}

TEST_F(SectionFileTest, StoredTextEndsAtItsFirstZeroByte) {
    Bytes file = CodeFileHead(2);
    // The length of 4 covers the text behind the zero byte too. The string returned stops at "ab",
    // yet all four bytes are consumed, so the section is at its end.
    AppendSection(file, 0, {4, 0, 0, 0, 'a', 'b', 0, 'c'});
    Reader reader = Open(file);
    ASSERT_TRUE(reader.FindSection(0));
    EXPECT_EQ(reader.ReadString(), "ab");
    EXPECT_TRUE(reader.IsSectionEnd());
}

TEST_F(SectionFileTest, ShortReadsThrowReadErrorWithTheFileName) {
    struct Case {
        const char* what;
        Bytes body;
        std::function<void(Reader&)> read;
    };
    // Each body is too short for its read: 3 bytes for a dword, 7 for a double, a huge string
    // length with one character behind it, and half of a length.
    const Case cases[] = {
        {"dword", {1, 2, 3}, [](Reader& r) { r.ReadDword(); }},
        {"double", {1, 2, 3, 4, 5, 6, 7}, [](Reader& r) { r.ReadDouble(); }},
        {"string past the section", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, [](Reader& r) { r.ReadString(); }},
        {"string length", {1, 0}, [](Reader& r) { r.ReadString(); }},
    };
    for (const Case& c : cases) {
        Bytes file = CodeFileHead(2);
        AppendSection(file, 0, c.body);
        Reader reader = Open(file);
        ASSERT_TRUE(reader.FindSection(0));
        try {
            c.read(reader);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Reader::ReadError& error) {
            EXPECT_EQ(error.FileName(), path) << c.what;
        }
    }
}

TEST_F(SectionFileTest, StringRunningPastItsSectionIsAReadError) {
    Bytes file = CodeFileHead(2);
    // The string claims 3 bytes and its section holds one. The section appended next supplies
    // enough bytes in the file, so it is the section's end that makes this fail.
    AppendSection(file, 0, {3, 0, 0, 0, 'a'});
    AppendSection(file, 1, {'b', 'c'});
    Reader reader = Open(file);
    ASSERT_TRUE(reader.FindSection(0));
    EXPECT_THROW(reader.ReadString(), Reader::ReadError);
}

TEST_F(SectionFileTest, StringRunningPastTheFileIsAReadError) {
    // With no section found first, the read starts at the beginning of the file. A length of
    // 0x7FFFFFFF meets two bytes, so here the file's end is the limit.
    Reader reader = Open({0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'});
    EXPECT_THROW(reader.ReadString(), Reader::ReadError);
}

// Typed reads are not bounded by the section: a table may be read by its own count across it.
TEST_F(SectionFileTest, TypedReadsMayCrossTheSectionEnd) {
    Bytes file = CodeFileHead(2);
    // The dword takes two bytes from the section and two from behind it: 01 00 02 00 gives
    // 0x00020001. The section still counts as ended once the position is past it.
    AppendSection(file, 2, {1, 0});
    file.insert(file.end(), {2, 0});
    Reader reader = Open(file);
    ASSERT_TRUE(reader.FindSection(2));
    EXPECT_EQ(reader.ReadDword(), 0x00020001u);
    EXPECT_TRUE(reader.IsSectionEnd());
}

TEST_F(SectionFileTest, WriterProducesExactBytesThatReadBack) {
    {
        // The writer lives in its own block, so it is gone before the file is read back.
        Reader writer(path, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode);
        common::FileHeadBytes head{};
        head[0] = 0xFE;
        writer.WriteHead(head);
        // The length of 0 holds the place until the body has been written.
        writer.WriteSectionHead({7, 0});
        writer.WriteByte(0x81);
        writer.WriteWord(0x1234);
        writer.WriteDword(0xA1B2C3D4);
        writer.WriteFloat(1.5f);
        writer.WriteDouble(-2.0);
        writer.WriteString("ok");
        const std::uint32_t length = writer.GetTransferred();
        // The count covers the body alone, without the file head or the section head. The string
        // adds 6: a 4-byte length and two characters, with no terminator.
        EXPECT_EQ(length, 1u + 2 + 4 + 4 + 8 + 6);
        // The length is known only now, as for the global variables of a code file.
        writer.Seek(256, common::FileBase::SeekSet);
        // The head has a fixed size, so writing it again at 256 changes the length and leaves the
        // body where it is.
        writer.WriteSectionHead({7, length});
    }
    Bytes expected(256, 0);
    expected[0] = 0xFE;
    AppendDword(expected, 7);
    AppendDword(expected, 25);
    expected.resize(expected.size() + 24, 0);
    // Low bytes come first: 0x1234 is stored as 34 12, and 1.5f, whose bits are 0x3FC00000, as 00
    // 00 C0 3F.
    expected.insert(expected.end(), {0x81, 0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 0x00, 0x00, 0xC0, 0x3F});
    expected.insert(expected.end(), {0, 0, 0, 0, 0, 0, 0, 0xC0, 2, 0, 0, 0, 'o', 'k'});
    EXPECT_EQ(ReadWholeFile(path), expected);

    Reader reader(path, common::FileBase::ReadFlags, 0);
    ASSERT_TRUE(reader.FindSection(7));
    EXPECT_EQ(reader.ReadByte(), 0x81u);
    EXPECT_EQ(reader.ReadWord(), 0x1234u);
    EXPECT_EQ(reader.ReadDword(), 0xA1B2C3D4u);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_EQ(reader.ReadDouble(), -2.0);
    EXPECT_EQ(reader.ReadString(), "ok");
}

struct ConversionCase {
    common::StringConversion conversion;
    // The text bytes expected in the file, without the length dword before them.
    Bytes stored;
};

class StringConversionTest : public SectionFileTest, public testing::WithParamInterface<ConversionCase> {};

const std::string CyrillicText = "Привет, Ёж!";

TEST_P(StringConversionTest, TextIsStoredInTheCodePageOfTheModeAndReadBackAsUtf8) {
    const ConversionCase& c = GetParam();
    {
        Reader writer(path, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode, c.conversion);
        writer.WriteString(CyrillicText);
    }
    Bytes expected;
    // The length counts the bytes as stored, not the UTF-8 ones: the text takes 19 bytes in UTF-8
    // and 11 in either code page.
    AppendDword(expected, static_cast<std::uint32_t>(c.stored.size()));
    expected.insert(expected.end(), c.stored.begin(), c.stored.end());
    EXPECT_EQ(ReadWholeFile(path), expected);

    Reader reader(path, common::FileBase::ReadFlags, 0, c.conversion);
    // The file holds just a length and text, nothing about the mode, so the reader has to be given
    // the mode the writer used.
    EXPECT_EQ(reader.ReadString(), CyrillicText);
}

const Bytes Oem866 = {0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2, ',', ' ', 0xF0, 0xA6, '!'};
const Bytes Windows1251 = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ',', ' ', 0xA8, 0xE6, '!'};

// None and OemToAnsi store the same bytes; AnsiToOem is the one mode here that gives the other
// code page.
INSTANTIATE_TEST_SUITE_P(Modes, StringConversionTest,
                         testing::Values(ConversionCase{common::StringConversion::None, Windows1251},
                                         ConversionCase{common::StringConversion::AnsiToOem, Oem866},
                                         ConversionCase{common::StringConversion::OemToAnsi, Windows1251}));

} // namespace
