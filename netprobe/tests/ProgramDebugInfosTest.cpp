// Reading the programs' debug information and turning controller positions into source positions and back.

#include "netprobe/ProgramDebugInfos.h"

#include "compiler/frontend/tests/SourceFolder.h"
#include "netprobe/tests/DebFileBuilder.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace netprobetest {
namespace {

// The tests build debug files in memory with DebFileBuilder, write them to a temporary folder and
// load them through infos_, so the reader is checked on real files. Some tests then look at the
// parsed DebugInfo of one program. Others ask infos_ to turn a program number and address into a
// source position, or an element back into instructions. Each load replaces the whole list of
// programs, so a test that loads twice sees only the outcome of the second load.
class ProgramDebugInfosTest : public ::testing::Test {
protected:
    // Writes the .deb file beside a program of the given name and gives the program's path.
    std::string Program(const std::string& name, const DebFileBuilder& deb) const {
        // Only the .deb is written. The .out path is just a name from which the load works out
        // where the .deb lies, so no program file has to exist.
        deb.Write(folder_.File(name + ".deb"));
        return folder_.File(name + ".out");
    }

    // Loads the file as the only program, which therefore has the number 0 in all later queries.
    // Use the result only until the next load, which replaces the programs.
    const interpreter::DebugInfo& Load(const DebFileBuilder& deb) {
        EXPECT_TRUE(infos_.LoadDebugInfo({Program("p", deb)}));
        const interpreter::DebugInfo* info = infos_.Find(0);
        EXPECT_NE(info, nullptr);
        return *info;
    }

    // Keeps the order of the tags, so comparing the result checks both which items survived and
    // where they stand.
    static std::vector<std::uint32_t> ItemKinds(const interpreter::DebugPoint& point) {
        std::vector<std::uint32_t> kinds;
        for (const interpreter::DebugTag& tag : point.tags) {
            kinds.push_back(tag.kind);
        }
        return kinds;
    }

    frontend::testing::SourceFolder folder_;
    // GoogleTest makes a new fixture object for each test, so every test starts with no programs
    // loaded.
    ProgramDebugInfos infos_;
};

// Bytes written as hexadecimal pairs; spaces only group them.
std::vector<std::uint8_t> Hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') {
            // Takes two digits at once, and the extra step of i passes over the second. "4d6178
            // 0300" gives 4d 61 78 03 00. A space may stand between pairs but not inside one.
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16)));
            ++i;
        }
    }
    return bytes;
}

// Ties DebFileBuilder to a layout spelled out by hand. The other tests trust the builder, so a
// mistake made alike in builder and reader would otherwise go unnoticed.
TEST_F(ProgramDebugInfosTest, ReadsAFileWrittenByHandByteForByte) {
    // One instruction at address 4 of element (1, 2) from "a.lg", and the global constant "Max" = 100 (VT_I4).
    std::vector<std::uint8_t> bytes(256, 0);
    // The file header takes 256 bytes, and the first section follows directly after it.
    bytes[0] = 4;
    // The length in a section's header counts its body alone. For section 1 that is 16 bytes for
    // the count and record plus 16 for the item, 32 or 0x20. For section 5 it is 4 (count) + 4
    // (name length) + 3 (name) + 2 (type) + 4 (value) = 17 or 0x11. Numbers are little-endian.
    const std::string_view sections[] = {
        "01000000 20000000 000000000000000000000000000000000000000000000000", // section 1, 32 bytes
        "01000000 04000000 01000000 02000000",                                // a record: address, element
        "01000000 01000400 04000000 612e6c67",                                // its item: source file "a.lg"
        "05000000 11000000 000000000000000000000000000000000000000000000000", // section 5, 17 bytes
        "01000000 03000000 4d6178 0300 64000000",                             // "Max", VT_I4, 100
    };
    for (const std::string_view section : sections) {
        const std::vector<std::uint8_t> part = Hex(section);
        bytes.insert(bytes.end(), part.begin(), part.end());
    }

    DebFileBuilder deb;
    deb.Section(1, InstructionSection({{4, 1, 2, {SourceFileItem("a.lg")}}}))
        .Section(5, ConstantSection({{"Max", {3, {100, 0, 0, 0}}}}));
    // Compared before loading, so that a failure here points to the builder and a later one to the
    // reader.
    ASSERT_EQ(deb.Bytes(), bytes);

    const interpreter::DebugInfo& info = Load(deb);
    ASSERT_EQ(info.Points().size(), 1u);
    EXPECT_EQ(infos_.GetSourcePosition(0, 4), (SourcePosition{"a.lg", 1, 2}));
    // The file holds "Max", but constants are filed under their lowered names.
    ASSERT_TRUE(info.Constants().contains("max"));
    EXPECT_EQ(info.Constants().at("max").value.Type(), VT_I4);
    EXPECT_EQ(info.Constants().at("max").value.Get().lVal, 100);
}

TEST_F(ProgramDebugInfosTest, TheDebFileLiesBesideTheProgram) {
    // Only an extension in the last path component is replaced. The dot in "/work/pro.j/Main"
    // belongs to a folder, so .deb is appended, and "rel/a.b.out" loses only what follows its last
    // dot. The function works on the text alone, so these paths need not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"/work/proj/Main.out", "/work/proj/Main.deb"},
        {"/work/proj/Main", "/work/proj/Main.deb"},
        {"/work/pro.j/Main", "/work/pro.j/Main.deb"},
        {"rel/a.b.out", "rel/a.b.deb"},
    };
    for (const auto& [program, deb] : cases) {
        EXPECT_EQ(ProgramDebugInfos::DebFileName(program), deb) << program;
    }
}

TEST_F(ProgramDebugInfosTest, ProgramsAreNumberedByTheirPlaceInTheList) {
    DebFileBuilder first, second;
    // Both programs have a record at address 2, so only the file name shows which of them
    // answered.
    first.Section(1, InstructionSection({{2, 1, 1, {SourceFileItem("first.lg")}}}));
    second.Section(1, InstructionSection({{2, 1, 1, {SourceFileItem("second.lg")}}}));
    ASSERT_TRUE(infos_.LoadDebugInfo({Program("one", first), Program("two", second)}));
    EXPECT_EQ(infos_.GetSourcePosition(0, 2)->file, "first.lg");
    EXPECT_EQ(infos_.GetSourcePosition(1, 2)->file, "second.lg");
    // Two programs have the numbers 0 and 1; the first number past the end gives null.
    EXPECT_EQ(infos_.Find(2), nullptr);
}

TEST_F(ProgramDebugInfosTest, AnEmptyListLoadsNothingAndLeavesNothingToStep) {
    // A program is loaded first so that the empty list has something to remove; on a fresh object
    // the checks below would hold without any load.
    ASSERT_TRUE(infos_.LoadDebugInfo({Program("p", DebFileBuilder().Section(1, InstructionSection({{2, 1, 1, {}}})))}));
    ASSERT_TRUE(infos_.LoadDebugInfo({}));
    EXPECT_TRUE(infos_.Empty());
    EXPECT_TRUE(infos_.NothingToStep());
    EXPECT_EQ(infos_.FirstInstruction(0), std::nullopt);
}

TEST_F(ProgramDebugInfosTest, AFileThatCannotBeReadFailsTheWholeLoad) {
    const std::string good = Program("good", DebFileBuilder().Section(1, InstructionSection({{2, 1, 1, {}}})));
    // A global constant section whose count promises a second constant the file does not hold.
    DebBody constants = ConstantSection({{"a", {VT_I2, {1, 0}}}});
    // The count is a little-endian number at the start of the body, so changing its lowest byte
    // from 1 to 2 is enough. Unlike the instruction and global variable lists, a constant list cut
    // short fails the load.
    constants.bytes[0] = 2;
    const std::string truncated = Program("cut", DebFileBuilder().Section(5, constants));
    // The bad file comes second in both lists, after a program that reads well. This shows that
    // programs already read are dropped too.
    const std::vector<std::vector<std::string>> lists = {
        {good, folder_.File("missing.out")},
        {good, truncated},
    };
    for (const auto& list : lists) {
        // Loaded anew in each round, so that the failing load has a program to discard and a
        // generation to move on from.
        ASSERT_TRUE(infos_.LoadDebugInfo({good}));
        const std::uint64_t generation = infos_.Generation();
        EXPECT_FALSE(infos_.LoadDebugInfo(list)) << list[1];
        EXPECT_TRUE(infos_.Empty()) << "no program keeps debug information after a failed load";
        // The generation changes on failure as well, because the information it stood for is gone.
        EXPECT_NE(infos_.Generation(), generation);
    }
}

TEST_F(ProgramDebugInfosTest, RecordsOfOneAddressMergeKeepingTheFirstElement) {
    DebFileBuilder deb;
    // Two of the three records share address 8. The later one adds its call site item to the
    // first, while its element (9, 9) is ignored in favour of (1, 5).
    deb.Section(1, InstructionSection({
                       {8, 1, 5, {SourceFileItem("a.lg"), {0x7, 0, {}}, {0x20009, 77, {}}}},
                       {8, 9, 9, {CallSiteItem()}},
                       {12, 2, 2, {}},
                   }));
    const interpreter::DebugInfo& info = Load(deb);
    ASSERT_EQ(info.Points().size(), 2u);
    const interpreter::DebugPoint* merged = infos_.FindInstruction(0, 8);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->elemType, 1u);
    EXPECT_EQ(merged->elemNum, 5u);
    // A kind without a payload bit reads nothing and is dropped; an unknown kind with one stays in the list.
    EXPECT_EQ(ItemKinds(*merged), (std::vector<std::uint32_t>{ItemSourceFile, 0x20009, ItemCallSite}));
    // The value has index 1 because the item of kind 0x7 before it was dropped, not kept as an
    // empty tag.
    EXPECT_EQ(merged->tags[1].value, 77u);
    EXPECT_TRUE(ProgramDebugInfos::IsCallSite(*merged));
    EXPECT_FALSE(ProgramDebugInfos::IsCallSite(*infos_.FindInstruction(0, 12)));
}

TEST_F(ProgramDebugInfosTest, ListsEndQuietlyWhereTheirSectionEnds) {
    DebFileBuilder deb;
    // The instruction list announces 5 records and holds 2. The global variable list below
    // announces 9 and holds 1. Both give what is there, and the load succeeds.
    deb.Section(1, InstructionSection({{2, 1, 1, {}}, {4, 1, 2, {}}}, 5)).Section(3, [] {
        DebBody body = GlobalVariableSection({{"g", VT_R4, 0}});
        body.bytes[0] = 9;
        return body;
    }());
    const interpreter::DebugInfo& info = Load(deb);
    EXPECT_EQ(info.Points().size(), 2u);
    EXPECT_EQ(info.GlobalVariables().size(), 1u);
}

TEST_F(ProgramDebugInfosTest, NamesAreLoweredAndTheFirstOfACollisionStays) {
    // Each list has a pair that differs only in case: "I" and "i" in the scope, "Speed" and
    // "SPEED" among the locals. The offsets tell which one was kept.
    DebUnit unit{0,
                 "Main",
                 {{0, 0, {{"I", 30}, {"i", 31}}}},
                 {{"Speed", VT_R4, 10}, {"SPEED", VT_I2, 11}, {"Скорость", VT_I4, 12}},
                 {},
                 {}};
    DebFileBuilder deb;
    deb.Section(2, UnitSection({unit}))
        .Section(3, GlobalVariableSection({{"Уровень", VT_R8, 0}, {"УРОВЕНЬ", VT_I2, 0}}));
    const interpreter::DebugInfo& info = Load(deb);
    const interpreter::DebugUnit* main = info.FindUnit(0);
    ASSERT_NE(main, nullptr);
    // The unit's own name keeps its case; only the names of variables are lowered.
    EXPECT_EQ(main->name, "Main");
    ASSERT_EQ(main->locals.size(), 2u);
    EXPECT_EQ(main->locals.at("speed").offset, 10u);
    EXPECT_EQ(main->locals.at("speed").name, "speed");
    // Lowering covers Cyrillic letters as well as Latin ones.
    EXPECT_EQ(main->locals.at("скорость").type, VT_I4);
    EXPECT_EQ(main->scopes.at(0).names.size(), 1u);
    EXPECT_EQ(main->scopes.at(0).names.at("i").offset, 30u);
    ASSERT_EQ(info.GlobalVariables().size(), 1u);
    EXPECT_EQ(info.GlobalVariables().at("уровень").type, VT_R8);
}

TEST_F(ProgramDebugInfosTest, TypedValuesOfEveryStoredType) {
    // The bytes are little-endian: fe ff is 0xfffe or -2, 00 00 c0 3f is the float 0x3fc00000 or
    // 1.5. A string has its length in bytes before it, and a logical takes one byte.
    const std::vector<DebConstant> constants = {
        {"i2", {VT_I2, {0xfe, 0xff}}},
        {"i4", {VT_I4, {0x78, 0x56, 0x34, 0x12}}},
        {"r4", {VT_R4, {0x00, 0x00, 0xc0, 0x3f}}},
        {"r8", {VT_R8, {0, 0, 0, 0, 0, 0, 0x04, 0x40}}},
        {"unknown", {17, {}}}, // nothing follows the type; the next name comes at once
        {"s", {VT_BSTR, {5, 0, 0, 0, 0xf2, 0xe5, 0xea, 0xf1, 0xf2}}}, // "текст" in Windows-1251
        {"yes", {VT_BOOL, {2}}},
        {"no", {VT_BOOL, {0}}},
        {"i1", {VT_I1, {0x80}}},
    };
    const interpreter::DebugInfo& info = Load(DebFileBuilder().Section(5, ConstantSection(constants)));
    const auto value = [&](const char* name) { return info.Constants().at(name).value.Get(); };
    EXPECT_EQ(value("i2").vt, VT_I2);
    EXPECT_EQ(value("i2").iVal, -2);
    EXPECT_EQ(value("i4").lVal, 0x12345678);
    EXPECT_EQ(value("r4").fltVal, 1.5f);
    EXPECT_EQ(value("r8").dblVal, 2.5);
    // An unknown type leaves an empty value instead of failing the load. That "s" and the
    // constants after it are still read correctly shows that no bytes were skipped for it.
    EXPECT_EQ(value("unknown").vt, VT_EMPTY);
    EXPECT_EQ(value("s").vt, VT_BSTR);
    EXPECT_EQ(VariantText(info.Constants().at("s").value), "текст");
    // The stored byte is 2, yet the value is VARIANT_TRUE: a logical is normalised, not copied.
    EXPECT_EQ(value("yes").boolVal, VARIANT_TRUE);
    EXPECT_EQ(value("no").boolVal, VARIANT_FALSE);
    EXPECT_EQ(value("i1").vt, VT_I1);
    EXPECT_EQ(value("i1").cVal, -128);
}

TEST_F(ProgramDebugInfosTest, AutomaticVariableListsKeepTheCaseAndByteOrderOfTheirNames) {
    DebFileBuilder deb;
    // The two lists named "Func" are joined and the repeated "y" is kept once. "FUNC" remains a
    // separate entry, which leaves two units.
    deb.Section(
        6, AutomaticVariableSection({{"Func", {"y", "X", "b", "y", "я", "ё", "Ё"}}, {"FUNC", {"z"}}, {"Func", {"a"}}}));
    const interpreter::DebugInfo& info = Load(deb);
    ASSERT_EQ(info.UnitVariables().size(), 2u);
    const auto& names = info.UnitVariables().at("Func");
    // In Windows-1251 Ё is A8, ё is B8 and я is FF. Sorting the UTF-8 text instead would put я (D1
    // 8F) before ё (D1 91).
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"X", "a", "b", "y", "Ё", "ё", "я"}))
        << "in the order of the Windows-1251 bytes";
    EXPECT_FALSE(info.UnitVariables().contains("func"));
}

TEST_F(ProgramDebugInfosTest, AFileWithoutGlobalSectionsStillGivesPositionsAndUnits) {
    DebFileBuilder deb;
    deb.Section(2, UnitSection({{0, "Main", {}, {{"x", VT_I2, 1}}, {}, {}}}))
        .Section(1, InstructionSection({{2, 1, 1, {SourceFileItem("main.lg")}}}));
    const interpreter::DebugInfo& info = Load(deb);
    EXPECT_EQ(infos_.GetSourcePosition(0, 2), (SourcePosition{"main.lg", 1, 1}));
    EXPECT_NE(info.FindUnit(0), nullptr);
    // A section that is absent leaves its collection empty and is no reason to refuse the file.
    EXPECT_TRUE(info.GlobalVariables().empty());
    EXPECT_TRUE(info.GlobalArrays().empty());
    EXPECT_TRUE(info.Constants().empty());
    EXPECT_TRUE(info.UnitVariables().empty());
}

// A text program calling a function of its own file and a diagram's element, as the translator lays them out.
class SourcePositionTest : public ProgramDebugInfosTest {
protected:
    // A source file item stands only where the file changes, and the records after it belong to
    // the same file. In program 0, addresses 2 to 6 are main.lg, 8 to 12 func.lg and 14 to 18
    // scheme.fbd. Element (5, 21) appears twice, at 14 and 18, with another element between.
    void SetUp() override {
        DebFileBuilder main;
        main.Section(1, InstructionSection({
                            {2, 1, 10, {SourceFileItem("main.lg")}},
                            {4, 1, 11, {}},
                            {6, 1, 12, {CallSiteItem()}},
                            {8, 1, 3, {SourceFileItem("func.lg"), UnitEntryItem(1)}},
                            {10, 1, 4, {}},
                            {12, 0, 0, {UnitExitItem()}},
                            {14, 5, 21, {SourceFileItem("scheme.fbd")}},
                            {16, 5, 22, {}},
                            {18, 5, 21, {}},
                        }));
        // The first record comes before any file is named. func.lg occurs here too, so its
        // elements have instructions in both programs.
        DebFileBuilder other;
        other.Section(1, InstructionSection({
                             {3, 1, 1, {}},
                             {5, 1, 10, {SourceFileItem("other.lg")}},
                             {7, 1, 3, {SourceFileItem("func.lg")}},
                         }));
        ASSERT_TRUE(infos_.LoadDebugInfo({Program("main", main), Program("other", other)}));
    }
};

TEST_F(SourcePositionTest, PositionsTakeTheFileOfTheNearestRecordBefore) {
    struct Case {
        std::uint16_t program;
        std::uint32_t address;
        std::optional<SourcePosition> position;
    };
    // The record must match the address exactly; only the file is looked for backwards. Address 10
    // has no file item, so it takes func.lg from address 8 and its own element (1, 4). Address 12
    // keeps func.lg even though its element is (0, 0).
    const Case cases[] = {
        {0, 2, SourcePosition{"main.lg", 1, 10}},
        {0, 0, SourcePosition{"main.lg", 1, 10}}, // address 0 stands for the first record
        {0, 6, SourcePosition{"main.lg", 1, 12}},
        {0, 10, SourcePosition{"func.lg", 1, 4}},
        {0, 12, SourcePosition{"func.lg", 0, 0}},
        {0, 16, SourcePosition{"scheme.fbd", 5, 22}},
        {0, 5, std::nullopt}, // no record at the address
        {1, 3, std::nullopt}, // no file before it
        {1, 7, SourcePosition{"func.lg", 1, 3}},
        {2, 2, std::nullopt}, // no such program
    };
    for (const Case& c : cases) {
        EXPECT_EQ(infos_.GetSourcePosition(c.program, c.address), c.position) << c.program << ":" << c.address;
    }
}

TEST_F(SourcePositionTest, ElementsGiveOneInstructionPerProgram) {
    struct Case {
        const char* file;
        std::uint32_t elemType, elemNum;
        std::vector<ControllerPosition> found;
    };
    // Each program adds at most one position, in the order of program numbers. Element (1, 3) does
    // exist in program 0 at address 8, but there it belongs to func.lg, so asking for it in
    // main.lg finds nothing.
    const Case cases[] = {
        {"func.lg", 1, 3, {{0, 8}, {1, 7}}}, // a function file used by both programs
        {"scheme.fbd", 5, 21, {{0, 14}}},    // the first of the element's instructions
        {"main.lg", 1, 11, {{0, 4}}},
        {"Func.lg", 1, 3, {}},  // the file name is compared exactly
        {"main.lg", 1, 3, {}},  // the element of another file
        {"other.lg", 1, 1, {}}, // the record before the file's first mention
    };
    for (const Case& c : cases) {
        EXPECT_EQ(infos_.FindElementInstructions(c.file, c.elemType, c.elemNum), c.found) << c.file;
    }
}

TEST_F(SourcePositionTest, FirstInstructionsAndStepping) {
    EXPECT_EQ(infos_.FirstInstruction(0), 2u);
    // The first record counts even though no source file is known for it.
    EXPECT_EQ(infos_.FirstInstruction(1), 3u);
    EXPECT_EQ(infos_.FirstInstruction(2), std::nullopt);
    EXPECT_FALSE(infos_.NothingToStep());
    EXPECT_TRUE(ProgramDebugInfos::IsCallSite(*infos_.FindInstruction(0, 6)));
    // Address 7 lies between the records at 6 and 8. The search does not fall back to the nearest
    // one.
    EXPECT_EQ(infos_.FindInstruction(0, 7), nullptr);
    EXPECT_EQ(infos_.FindInstruction(3, 2), nullptr);

    // main.out refers to the debug file that SetUp already wrote. This second program has nine
    // records, yet there is nothing to step, since the first program decides.
    ASSERT_TRUE(
        infos_.LoadDebugInfo({Program("single", DebFileBuilder().Section(1, InstructionSection({{2, 1, 1, {}}}))),
                              folder_.File("main.out")}));
    EXPECT_TRUE(infos_.NothingToStep()) << "the first program has a single instruction record";
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
