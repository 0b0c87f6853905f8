/*
 * Checks the coding of section 0 in code files and the reader that undoes it. A file is a 256-byte
 * head followed by sections, each a 32-byte head and a body. Coding XORs the body of section 0
 * with the low byte of the sum of two head fields and stores these fields, so the key can be
 * derived again from the file alone. The tests build files in memory, write them out and compare
 * the bytes afterwards.
 */
#include "common/OutfileCoder.h"

#include "common/DecodingFileBase.h"
#include "common/SectionFile.h"
#include "testing/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// The values wrap at 256. As 7 is odd, the first 256 are all different, so every byte value passes
// through the coding.
Bytes CodeBytes() {
    Bytes code;
    for (int i = 0; i < 300; ++i) {
        code.push_back(static_cast<std::uint8_t>(i * 7 + 3));
    }
    return code;
}

// Three little-endian words: 1, 2 and 0x7FFF.
const Bytes DataBytes = {1, 0, 2, 0, 0xFF, 0x7F};

// A code file as the translator writes it: plain, version 2, coder fields 0.
Bytes PlainCodeFile(std::uint32_t version = 2) {
    // Section 0 must come first, because the key test calculates the place of its body from the
    // two heads before it.
    Bytes file = CodeFileHead(version);
    AppendSection(file, 0, CodeBytes());
    AppendSection(file, 1, DataBytes);
    return file;
}

class OutfileCoderTest : public testing::Test {
protected:
    testing_peers::TemporaryFolder folder;
    const std::string path = folder.File("program.out");
};

// fieldB stands before fieldA, as in the arguments of CodeSection, although in the file fieldA
// lies at offset 16 and fieldB at 20.
struct KeyCase {
    std::uint32_t fieldB;
    std::uint32_t fieldA;
    std::uint32_t version;
    std::uint8_t key;
};

class OutfileCoderKeyTest : public OutfileCoderTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(OutfileCoderKeyTest, CodesOnlySectionZeroAndWritesTheHeadFields) {
    const KeyCase& c = GetParam();
    const Bytes plain = PlainCodeFile();
    WriteWholeFile(path, plain);

    EXPECT_TRUE(common::OutfileCoder(path).CodeSection(c.fieldB, c.fieldA, c.version));

    const Bytes coded = ReadWholeFile(path);
    ASSERT_EQ(coded.size(), plain.size());
    EXPECT_EQ(DwordAt(coded, 4), c.version);
    EXPECT_EQ(DwordAt(coded, 16), c.fieldA);
    EXPECT_EQ(DwordAt(coded, 20), c.fieldB);
    // The body starts at 288, behind both heads, and its 300 bytes end before 588.
    const std::size_t body = 256 + 32;
    for (std::size_t i = 0; i < coded.size(); ++i) {
        // Bytes 4 to 7 and 16 to 23 were compared as numbers above. Everything else outside the
        // body, section 1 included, must be unchanged.
        const bool headField = (i >= 4 && i < 8) || (i >= 16 && i < 24);
        const bool inCode = i >= body && i < body + CodeBytes().size();
        if (inCode) {
            ASSERT_EQ(coded[i], plain[i] ^ c.key) << "offset " << i;
        } else if (!headField) {
            ASSERT_EQ(coded[i], plain[i]) << "offset " << i;
        }
    }
    // A new coder object has only the file to go by, so the key must follow from the stored head.
    EXPECT_EQ(common::OutfileCoder(path).Key(), c.key);
}

// 0x12 + 0x34 gives the key 0x46. 0xF0 + 0x20 is 0x110, of which only the low byte 0x10 counts.
INSTANTIATE_TEST_SUITE_P(Keys, OutfileCoderKeyTest,
                         testing::Values(KeyCase{0x12, 0x34, 4, 0x46}, KeyCase{0xF0, 0x20, 6, 0x10},
                                         // The low byte of the sum is 0: the section stays plain although
                                         // the head says coded.
                                         KeyCase{0x80, 0x80, 4, 0x00}, KeyCase{0, 0, 6, 0x00}));

TEST_F(OutfileCoderTest, DecodingReaderRestoresTheCodedSection) {
    WriteWholeFile(path, PlainCodeFile());
    ASSERT_TRUE(common::OutfileCoder(path).CodeSection(0x03, 0x01, 4));

    common::SectionFile<common::DecodingFileBase> reader(path, common::FileBase::ReadFlags, 0);
    ASSERT_TRUE(reader.FindSection(0));
    // Decoding applies to whatever is read while it is on, so it starts only after FindSection has
    // read the plain section heads.
    reader.SetDecoding(true);
    Bytes code(CodeBytes().size());
    reader.ReadBytes(code.data(), code.size());
    // Left on, it would XOR the head of section 1 with the key 4, and the search would go wrong.
    reader.SetDecoding(false);
    EXPECT_EQ(code, CodeBytes());
    EXPECT_TRUE(reader.IsSectionEnd());

    ASSERT_TRUE(reader.FindSection(1));
    EXPECT_EQ(reader.ReadWord(), 1u);
    EXPECT_EQ(reader.ReadWord(), 2u);
    EXPECT_EQ(reader.ReadWord(), 0x7FFFu);
}

TEST_F(OutfileCoderTest, PlainFileReadsTheSameWithDecodingOnAndOff) {
    const Bytes plain = PlainCodeFile();
    WriteWholeFile(path, plain);
    // Both fields are 0, so the key is 0 and the XOR changes nothing, even when the heads are read
    // through it.
    for (const bool decoding : {false, true}) {
        common::DecodingFileBase file(path, common::FileBase::ReadFlags, 0);
        file.SetDecoding(decoding);
        Bytes read(plain.size());
        EXPECT_EQ(file.Read(read.data(), read.size()), plain.size());
        EXPECT_EQ(read, plain) << "decoding " << decoding;
    }
}

TEST_F(OutfileCoderTest, DecodingTouchesOnlyTheBytesRead) {
    // The fields 0x00 and 0x55 give the key 0x55.
    Bytes file = CodeFileHead(4, 0x00, 0x55);
    WriteWholeFile(path, file);
    common::DecodingFileBase reader(path, common::FileBase::ReadFlags, 0);
    // From offset 250 only six bytes of the 256-byte head remain, though 16 are requested.
    reader.Seek(250, common::FileBase::SeekSet);
    reader.SetDecoding(true);
    // The filler exposes decoding beyond the count read: 0xAA would turn into 0xFF.
    Bytes buffer(16, 0xAA);
    ASSERT_EQ(reader.Read(buffer.data(), buffer.size()), 6u);
    EXPECT_EQ(buffer[5], 0x55); // a zero byte of the head, decoded
    EXPECT_EQ(buffer[6], 0xAA); // beyond the end of the file: left alone
}

TEST_F(OutfileCoderTest, FileWithoutSectionZeroGetsTheNewHeadAndFails) {
    Bytes plain = CodeFileHead(2);
    AppendSection(plain, 1, DataBytes);
    WriteWholeFile(path, plain);

    // The result is false because there is nothing to code, yet the new version and fields are
    // already in the file.
    EXPECT_FALSE(common::OutfileCoder(path).CodeSection(0x12, 0x34, 6));

    Bytes expected = plain;
    // One byte each is enough, as the numbers are little-endian and below 256.
    expected[4] = 6;
    expected[16] = 0x34;
    expected[20] = 0x12;
    EXPECT_EQ(ReadWholeFile(path), expected);
}

TEST_F(OutfileCoderTest, EmptyUnitGetsTheNewHeadAndFails) {
    WriteWholeFile(path, CodeFileHead(2));
    EXPECT_FALSE(common::OutfileCoder(path).CodeSection(1, 2, 4));
    // The head helper takes fieldA first and CodeSection takes fieldB first, hence the swapped 2
    // and 1.
    EXPECT_EQ(ReadWholeFile(path), CodeFileHead(4, 2, 1));
}

TEST_F(OutfileCoderTest, HeadVersionBelowTwoIsLeftUntouched) {
    for (const std::uint32_t version : {0u, 1u}) {
        const Bytes plain = PlainCodeFile(version);
        WriteWholeFile(path, plain);
        EXPECT_FALSE(common::OutfileCoder(path).CodeSection(0x12, 0x34, 4));
        EXPECT_EQ(ReadWholeFile(path), plain) << "version " << version;
    }
}

TEST_F(OutfileCoderTest, SectionRunningPastTheEndIsNotRead) {
    Bytes plain = CodeFileHead(2);
    AppendDword(plain, 0);
    AppendDword(plain, 1000); // the body is only 3 bytes long
    // The id, the size and these 24 zero bytes make up the 32-byte section head.
    plain.resize(plain.size() + 24, 0);
    plain.insert(plain.end(), {1, 2, 3});
    WriteWholeFile(path, plain);

    common::OutfileCoder coder(path);
    Bytes body;
    EXPECT_FALSE(coder.ReadSection(0, body));
    EXPECT_FALSE(coder.CodeSection(0x12, 0x34, 4));
    const Bytes after = ReadWholeFile(path);
    // Only the body is compared, since a failed coding may still have changed the file head.
    EXPECT_EQ(Bytes(after.end() - 3, after.end()), Bytes({1, 2, 3}));
}

TEST_F(OutfileCoderTest, FindSectionTakesTheFirstOfAnIdAndReportsMissingOnes) {
    Bytes file = CodeFileHead(2);
    // Section 2 in front means that the search must step over a body to reach section 0.
    AppendSection(file, 2, {9});
    AppendSection(file, 0, {1, 2});
    AppendSection(file, 0, {3, 4, 5});
    WriteWholeFile(path, file);

    common::OutfileCoder coder(path);
    Bytes body;
    ASSERT_TRUE(coder.ReadSection(0, body));
    EXPECT_EQ(body, Bytes({1, 2}));
    common::SectionHead head;
    EXPECT_FALSE(coder.FindSection(7, head));
}

TEST_F(OutfileCoderTest, MissingFileGivesTheZeroKeyAndFails) {
    // Constructing a coder for a missing file does not throw; the failure shows in the results of
    // its methods.
    common::OutfileCoder coder(folder.File("missing.out"));
    EXPECT_EQ(coder.Key(), 0);
    EXPECT_FALSE(coder.ReadHead());
    EXPECT_FALSE(coder.CodeSection(1, 2, 4));
}

} // namespace
