/*
 * Pins the byte layout of a code image, first in memory and then on disk. The plain tests fill a
 * CodeImage and compare its code bytes, data words and instruction count with literals. The
 * CodeImageFileTest cases save an image into a private folder and check the raw file at computed
 * offsets, several of them also through CodeFileDisassembler, so that writer and reader have to
 * agree. Except where the coding itself is tested, images use UnknownVersion, so that code bytes
 * can be compared as emitted.
 */
#include "compiler/codegen/CodeImage.h"

#include "common/FileBase.h"
#include "common/InstructionSet.h"
#include "common/OutfileCoder.h"
#include "common/RtsCode.h"
#include "compiler/codegen/CodeFileDisassembler.h"
#include "compiler/codegen/OperandKind.h"
#include "compiler/codegen/OutputFile.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace codegen {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Words = std::vector<std::uint16_t>;

// A target version code that the version table does not know: the instruction section stays plain.
constexpr std::uint32_t UnknownVersion = 17;

// A file that cannot be opened gives an empty vector, not an error, so a missing output shows up
// in the comparison that follows.
Bytes FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::uint32_t DwordAt(const Bytes& bytes, std::size_t offset) {
    return win::LoadLittleEndian<std::uint32_t>(bytes.data() + offset);
}

class CodeImageFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }

    testing_peers::TemporaryFolder folder_;
};

TEST(CodeImageTest, EmptyProgramIsAJumpToTheEndInstruction) {
    CodeImage image(common::ControllerRts, UnknownVersion);
    image.EmitTicCode(tic::JMP);
    // A forward jump is emitted with a placeholder and patched once the target is known. The
    // target is an instruction number, not a byte offset: after JMP the count is 1, so 1 is
    // written although END starts at byte 6.
    const std::size_t target = image.EmitPatchableDword(0);
    image.PatchDword(target, image.InstructionCount());
    image.EmitTicCode(tic::END);
    EXPECT_EQ(image.Code(), (Bytes{0x32, 0x00, 0x01, 0x00, 0x00, 0x00, 0x39, 0x00}));
    EXPECT_EQ(image.InstructionCount(), 2u);
    EXPECT_TRUE(image.DataWords().empty());
}

TEST(CodeImageTest, OperandsAreLittleEndianWordsWithoutAlignment) {
    CodeImage image(common::StationRts, UnknownVersion);
    image.EmitTicCode(tic::MOV_I16_OD);
    image.EmitLocalArrayElement(1, 0x12345678);
    image.EmitLocalOperand(7);
    // LocalCell written out gives the same form as EmitLocalOperand: the word 33, then the dword.
    // The dword of the operand before starts at byte 14, no multiple of 4, so any padding would
    // shift the bytes compared here.
    image.EmitOperand(OperandKind::LocalCell, std::uint32_t{9});
    EXPECT_EQ(image.Code(),
              (Bytes{0x0C, 0, 34, 0, 1, 0, 0, 0, 0x78, 0x56, 0x34, 0x12, 33, 0, 7, 0, 0, 0, 33, 0, 9, 0, 0, 0}));
    EXPECT_EQ(image.InstructionCount(), 1u);
}

TEST(CodeImageTest, SystemOperandsCarryWordsAndDwordsInOrder) {
    CodeImage image(common::StationRts, UnknownVersion);
    image.EmitOperand(1, std::uint16_t{12});
    // Each argument keeps the width of its type, so the braces decide the layout: 0x0805 becomes
    // 5, 8 and the dword 0x00010002 becomes 2, 0, 1, 0. Operands do not raise the instruction
    // count; without an EmitTicCode it stays 0.
    image.EmitOperand(2, std::uint16_t{3}, std::uint16_t{0x0805});
    image.EmitOperand(4, std::uint32_t{0x00010002}, std::uint16_t{7});
    EXPECT_EQ(image.Code(), (Bytes{1, 0, 12, 0, 2, 0, 3, 0, 5, 8, 4, 0, 2, 0, 1, 0, 7, 0}));
    EXPECT_EQ(image.InstructionCount(), 0u);
}

TEST(CodeImageTest, NamesInCallsTakeTheirLengthAndBytesWithoutPadding) {
    CodeImage image(common::StationRts, UnknownVersion);
    // The length is a dword of 5, and the five name bytes make the final word start at the odd
    // offset 11.
    image.EmitNamedCall("ABCDE", 1);
    EXPECT_EQ(image.Code(), (Bytes{0x38, 0, 5, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 1, 0}));
}

TEST(CodeImageTest, NamesInCodeAreOemForControllersAndAnsiForWorkstations) {
    CodeImage controller(common::ControllerRts, UnknownVersion);
    controller.EmitString("Пуск");
    EXPECT_EQ(controller.Code(), (Bytes{4, 0, 0, 0, 0x8F, 0xE3, 0xE1, 0xAA}));
    CodeImage workstation(common::StationRts, UnknownVersion);
    workstation.EmitString("Пуск");
    EXPECT_EQ(workstation.Code(), (Bytes{4, 0, 0, 0, 0xCF, 0xF3, 0xF1, 0xEA}));
}

// A data string is two dwords, capacity and length, followed by capacity / 2 words of text. The
// capacity is the length plus a zero byte, rounded up to an even number: 3 gives 4, but 2 also
// gives 4, because the zero byte then needs another word.
TEST(CodeImageTest, DataStringsCarryCapacityLengthAndAZeroByte) {
    struct Case {
        std::string text;
        Words words;
    };
    const Case cases[] = {
        {"", {2, 0, 0, 0, 0}},
        {"abc", {4, 0, 3, 0, 0x6261, 0x0063}},
        {"ab", {4, 0, 2, 0, 0x6261, 0x0000}},
    };
    for (const Case& test : cases) {
        CodeImage image(common::StationRts, UnknownVersion);
        // The word put in front makes the expected result 1, which shows that AddDataString
        // returns the index where the string starts.
        image.AddDataWord(0xAAAA);
        EXPECT_EQ(image.AddDataString(test.text), 1u);
        Words expected{0xAAAA};
        expected.insert(expected.end(), test.words.begin(), test.words.end());
        EXPECT_EQ(image.DataWords(), expected) << test.text;
    }
    CodeImage image(common::StationRts, UnknownVersion);
    image.AddDataString(std::string(300, 'x'));
    EXPECT_EQ(Words(image.DataWords().begin(), image.DataWords().begin() + 4), (Words{302, 0, 300, 0}));
    EXPECT_EQ(image.DataWords().size(), 4u + 151u);
}

TEST(CodeImageTest, DataNumbersLowWordFirst) {
    CodeImage image(common::StationRts, UnknownVersion);
    // Each call returns the index of the first word it adds: the dword and the float take two
    // words each, the double four. 70000 is 0x11170, stored as 0x1170 and then 0x0001.
    EXPECT_EQ(image.AddDataDword(70000), 0u);
    EXPECT_EQ(image.AddDataFloat(1.0f), 2u);
    EXPECT_EQ(image.AddDataDouble(1.0), 4u);
    EXPECT_EQ(image.DataWords(), (Words{0x1170, 0x0001, 0x0000, 0x3F80, 0, 0, 0, 0x3FF0}));
}

TEST(CodeImageTest, PatchBlockRefusesABlockBeyondTheCode) {
    CodeImage image(common::StationRts, UnknownVersion);
    image.EmitTicCode(tic::LOAD_BLOCK);
    const std::size_t block = image.EmitPatchableBlock({1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(image.PatchBlock(block, {1, 4, 3, 2, 5, 9}));
    // Starting 2 further on, a block of the same size would run past the end of the code. The
    // listing below still shows the values of the first patch, so a refused patch changes nothing.
    EXPECT_FALSE(image.PatchBlock(block + 2, {7, 7, 7, 7, 7, 7}));
    EXPECT_EQ(CodeFileDisassembler::DisassembleCode(image.Code(), common::StringConversion::None),
              "0: LOAD_BLOCK 1, 4, 3, 2, 5, 9\n");
}

TEST(CodeImageTest, ResetKeepsTheTarget) {
    CodeImage image(common::ControllerRts, UnknownVersion);
    image.EmitTicCode(tic::END);
    image.AddDataWord(1);
    image.AddIndexRange(0, 1);
    image.AddGlobal("x", 2, std::nullopt);
    image.Reset();
    EXPECT_TRUE(image.Code().empty());
    EXPECT_TRUE(image.DataWords().empty());
    EXPECT_TRUE(image.IndexRanges().empty());
    EXPECT_TRUE(image.Globals().empty());
    EXPECT_EQ(image.InstructionCount(), 0u);
    EXPECT_EQ(image.AddIndexRange(0, 1), 1u);
    EXPECT_EQ(image.RuntimeSystemCode(), common::ControllerRts);
}

TEST_F(CodeImageFileTest, EmptyUnitIsTheHeadAlone) {
    CodeImage image(common::StationRts, UnknownVersion);
    image.Save(Path("empty.out"), 0);
    // Sections without content are left out altogether, so the file ends after its 256-byte head.
    // Bytes 0 to 3 are the dword 0xFFFFFFFE, byte 4 the format version and byte 12 the run-time
    // system.
    Bytes expected(256, 0);
    expected[0] = 0xFE;
    expected[1] = 0xFF;
    expected[2] = 0xFF;
    expected[3] = 0xFF;
    expected[4] = 2;
    expected[12] = 4;
    EXPECT_EQ(FileBytes(Path("empty.out")), expected);
}

TEST_F(CodeImageFileTest, SectionsInOrderWithTheirLengths) {
    // The higher bytes of the run-time system code must not reach offset 12, which holds 4 alone.
    // The fields at 16 and 20 stay 0 because the code section is plain.
    CodeImage image(common::StationRts | 0x00030200, UnknownVersion);
    image.EmitTicCode(tic::END);
    image.AddDataWord(5);
    image.AddIndexRange(0, 1);
    image.AddGlobal("a", 11, com::Variant(true));
    image.AddGlobal("b", 2, std::nullopt);
    image.AddGlobalArray("c", 5, 10);
    image.Save(Path("p.out"), 12);
    const Bytes bytes = FileBytes(Path("p.out"));
    EXPECT_EQ(DwordAt(bytes, 4), 2u);
    EXPECT_EQ(DwordAt(bytes, 8), 12u);
    EXPECT_EQ(DwordAt(bytes, 12), 4u);
    EXPECT_EQ(DwordAt(bytes, 16), 0u);
    EXPECT_EQ(DwordAt(bytes, 20), 0u);
    // Section 0: two code bytes; section 1: one word; section 2: count and one range.
    std::size_t at = 256;
    EXPECT_EQ(DwordAt(bytes, at), 0u);
    EXPECT_EQ(DwordAt(bytes, at + 4), 2u);
    // Sections follow one another without alignment. Their heads start at 256, 290, 324 and 372:
    // each step is the 32-byte head plus the body length of 2, 2 and 16.
    at += 32 + 2;
    EXPECT_EQ(DwordAt(bytes, at), 1u);
    EXPECT_EQ(DwordAt(bytes, at + 4), 2u);
    at += 32 + 2;
    EXPECT_EQ(DwordAt(bytes, at), 2u);
    EXPECT_EQ(DwordAt(bytes, at + 4), 16u);
    at += 32 + 16;
    EXPECT_EQ(DwordAt(bytes, at), 3u);
    // Taking everything up to the end of the file and comparing its size with the stored length
    // proves that nothing follows the globals.
    const Bytes globals(bytes.begin() + static_cast<std::ptrdiff_t>(at + 32), bytes.end());
    EXPECT_EQ(DwordAt(bytes, at + 4), globals.size());
    const Bytes expectedGlobals{
        3, 0, 0, 0,                                                              // count
        1, 0, 0, 0, 1, 0, 0, 0, 'a', 11, 0, 0, 0, 2, 0, 0, 0, 11, 0, 0, 0, 0xFF, // a = true
        2, 0, 0, 0, 1, 0, 0, 0, 'b', 2,  0, 0, 0, 1, 0, 0, 0,                    // b without value
        3, 0, 0, 0, 1, 0, 0, 0, 'c', 5,  0, 0, 0, 4, 0, 0, 0, 10, 0, 0, 0,       // c[10]
    };
    EXPECT_EQ(globals, expectedGlobals);
    EXPECT_EQ(CodeFileDisassembler::DisassembleFile(Path("p.out")),
              "format 2, data words 12, run-time system 4, fields 0 0\n"
              "code:\n0: END\n"
              "data: 5\n"
              "range 1: 0 +1\n"
              "global 1 \"a\" type 11 = 11:255\n"
              "global 2 \"b\" type 2\n"
              "global 3 \"c\" type 5 [10]\n");
}

TEST_F(CodeImageFileTest, GlobalNamesInTheTargetsCodePage) {
    for (const std::uint32_t rts : {common::ControllerRts, common::StationRts}) {
        CodeImage image(rts, UnknownVersion);
        image.AddGlobal("Пуск", 2, std::nullopt);
        image.Save(Path("g.out"), 0);
        const Bytes bytes = FileBytes(Path("g.out"));
        // With no code, data or ranges the globals are the first section. The name lies behind
        // both heads and three dwords, the count, the number and the name length, hence 256 + 32 +
        // 12; it takes four bytes in either code page.
        const Bytes name(bytes.begin() + 256 + 32 + 12, bytes.begin() + 256 + 32 + 16);
        EXPECT_EQ(name,
                  rts == common::ControllerRts ? (Bytes{0x8F, 0xE3, 0xE1, 0xAA}) : (Bytes{0xCF, 0xF3, 0xF1, 0xEA}));
        EXPECT_NE(CodeFileDisassembler::DisassembleFile(Path("g.out")).find("\"Пуск\""), std::string::npos);
    }
}

TEST_F(CodeImageFileTest, CodingFollowsTheTargetVersion) {
    struct Case {
        std::uint32_t versionCode;
        std::uint32_t formatVersion;
    };
    // 12 to 15 code with format 4 and 16 to 18 with 6 when the table knows them; 19 runs 7.11, 13 runs 8.0,
    // 11 runs 7.1 and stays plain, 17 is unknown.
    const Case cases[] = {{12, 4}, {15, 4}, {16, 6}, {18, 6}, {19, 4}, {11, 2}, {17, 2}, {0, 2}};
    for (const Case& test : cases) {
        // Bits 16 to 23 and 8 to 15 carry the two fields, here 5 and 3, which go into the head
        // only for a coded file.
        CodeImage image(common::ControllerRts | 0x00050300, test.versionCode);
        image.EmitTicCode(tic::JMP);
        image.EmitDword(1);
        image.EmitTicCode(tic::END);
        image.AddDataWord(0x1234);
        image.Save(Path("c.out"), 1);
        const Bytes bytes = FileBytes(Path("c.out"));
        EXPECT_EQ(DwordAt(bytes, 4), test.formatVersion) << test.versionCode;
        const bool coded = test.formatVersion != 2;
        EXPECT_EQ(DwordAt(bytes, 16), coded ? 5u : 0u) << test.versionCode;
        EXPECT_EQ(DwordAt(bytes, 20), coded ? 3u : 0u) << test.versionCode;
        // The key is the sum of the two fields: 8.
        EXPECT_EQ(bytes[256 + 32], coded ? 0x32 ^ 8 : 0x32) << test.versionCode;
        EXPECT_EQ(bytes[256 + 32 + 8 + 32], 0x34) << "the data stays plain";
        // Apart from its first line the listing is the same for coded and plain files, so the
        // disassembler has to undo the coding from what the file holds.
        EXPECT_EQ(CodeFileDisassembler::DisassembleFile(Path("c.out")),
                  "format " + std::to_string(test.formatVersion) + ", data words 1, run-time system 3, fields " +
                      (coded ? "5 3" : "0 0") + "\ncode:\n0: JMP 1\n1: END\ndata: 4660\n");
    }
}

// A 292-byte file whose code section claims 4 GB: refused before the body is allocated.
TEST_F(CodeImageFileTest, ASectionLongerThanTheFileIsRefused) {
    for (const std::uint32_t section : {0u, 1u}) {
        CodeImage(common::StationRts, UnknownVersion).Save(Path("long.out"), 0);
        Bytes bytes = FileBytes(Path("long.out"));
        bytes.resize(256 + 32 + 4);
        win::StoreLittleEndian<std::uint32_t>(bytes.data() + 256, section);
        win::StoreLittleEndian<std::uint32_t>(bytes.data() + 256 + 4, 0xFFFFFFFFu);
        std::ofstream(Path("long.out"), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        EXPECT_THROW(CodeFileDisassembler::DisassembleFile(Path("long.out")), common::FileNameError) << section;
    }
}

TEST_F(CodeImageFileTest, SaveReplacesALongerFile) {
    std::ofstream(Path("r.out"), std::ios::binary) << std::string(1000, 'z');
    CodeImage(common::StationRts, UnknownVersion).Save(Path("r.out"), 0);
    // A size of 256 means that the old 1000 bytes were truncated, not just overwritten from the
    // start.
    EXPECT_EQ(FileBytes(Path("r.out")).size(), 256u);
}

TEST_F(CodeImageFileTest, UnwritableFolderIsAFileErrorNamingTheFileAndTheReason) {
    try {
        CodeImage(common::StationRts, UnknownVersion).Save(Path("missing/x.out"), 0);
        FAIL() << "saved into a missing folder";
    } catch (const OutputFileError& error) {
        EXPECT_EQ(error.FileName(), Path("missing/x.out"));
        EXPECT_EQ(error.Reason(), "нет такого файла или папки");
    }
}

} // namespace
} // namespace codegen
