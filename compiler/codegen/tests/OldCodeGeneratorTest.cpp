#include "compiler/codegen/OldCodeGenerator.h"

#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/codegen/tests/TestTyper.h"
#include "compiler/frontend/SyntaxTree.h"

#include <filesystem>
#include <optional>

namespace codegen {
namespace {

using namespace frontend;
using Words = std::vector<uint16_t>;

constexpr uint16_t End = 0xFFFE;

class OldCodeGeneratorTest : public testing::CodegenTest {
protected:
    // Generates the project for the target and returns the words of P.out.
    Words Generate(const std::string& source, int runTimeSystem = 2,
                   std::map<std::string, std::vector<int>> libraryResults = {}) {
        Project& project = Parse(source);
        testing::TestTyper typer(std::move(libraryResults));
        project.Accept(typer);
        OldCodeGenerator generator(folder.Path(), nullptr, "", runTimeSystem);
        project.Accept(generator);
        return testing::ReadWords(folder.File("P.out"));
    }

    // The message ids the translation reported.
    uint32_t Errors() const { return context.ErrorCount(); }
};

TEST_F(OldCodeGeneratorTest, SumIntoVariableWithSlotsInReverseDeclarationOrder) {
    const Words words = Generate(testing::ProgramSource("Цел16 c\nЦел16 b\nЦел16 a\n", "a = b + c"));
    const Words expected = {1, 2, 3, 0, 0, 2, 1, 0, 0, 1, 2, 4, 0, 0, 2, 2, 0, 0,  3,
                            2, 3, 0, 0, 2, 4, 0, 0, 1, 2, 0, 0, 0, 2, 3, 0, 0, 70, End};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(testing::ReadBytes(folder.File("P.lab")), "");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(OldCodeGeneratorTest, ComparisonLeavesLogicalResultThenMovesIt) {
    // l in Лог slot 0; b = 0, a = 1 in Цел16; the comparison result goes to Лог slot 1, the counter.
    const Words words = Generate(testing::ProgramSource("Лог l\nЦел16 a\nЦел16 b\n", "l = a < b"));
    const Words expected = {1,  2,  2, 0, 0, 2,   1, 0, 0, // a into Цел16 slot 2
                            1,  2,  3, 0, 0, 2,   0, 0, 0, // b into slot 3
                            35, 2,  2, 0, 0, 2,   3, 0, 0, // compare
                            47, 38,                        // jump when less to the "true" move
                            1,  0,  1, 0, 0, 237, 0,       // false
                            49, 45,                        // over the true move
                            1,  0,  1, 0, 0, 237, 1,       // true
                            1,  0,  0, 0, 0, 0,   1, 0, 0, // l = result
                            70, End};
    EXPECT_EQ(words, expected);
}

TEST_F(OldCodeGeneratorTest, InitialValuesConstantsAndNegation) {
    const Words words = Generate(testing::ProgramSource("Лог f = 1\nЦел16 i = 7\nВещ32 r = 1.5\n", "r = -r\nf = !f"));
    const Words expected = {1,  3,  0, 0, 0, 230, 0x0000, 0x3FC0,    // r = 1.5 (declared last, generated first)
                            1,  2,  0, 0, 0, 234, 7,                 // i = 7
                            1,  0,  0, 0, 0, 237, 1,                 // f = 1
                            1,  3,  1, 0, 0, 3,   0,      0,      0, // r into Вещ32 slot 1
                            6,  3,  1, 0, 0,                         // negate
                            1,  3,  0, 0, 0, 3,   1,      0,      0, // r = slot 1
                            1,  0,  1, 0, 0, 237, 1,                 // not: result slot 1 starts true
                            1,  0,  2, 0, 0, 0,   0,      0,      0, // f into slot 2
                            35, 0,  1, 0, 0, 0,   2,      0,      0, // compare
                            41, 79,                                  // unequal: stays true
                            1,  0,  1, 0, 0, 237, 0,                 // equal: false
                            1,  0,  0, 0, 0, 0,   1,      0,      0, // f = result
                            70, End};
    EXPECT_EQ(words, expected);
}

TEST_F(OldCodeGeneratorTest, IfWithoutAndWithElse) {
    const Words withoutElse = Generate(testing::ProgramSource("Лог f\n", "Если f { f = 0 }"));
    const Words expected = {1, 0, 1, 0, 0, 0, 0, 0, 0, 35, 0, 1, 0, 0, 234, 1, 41, 25, 1, 0, 0, 0, 0, 234, 0, 70, End};
    EXPECT_EQ(withoutElse, expected);

    NodeFactory other;
    factory.GetProject().Clear();
    const Words withElse = Generate(testing::ProgramSource("Лог f\n", "Если f { f = 0 } Иначе { f = 1 }"));
    const Words expectedElse = {1, 0, 1, 0, 0, 0,   0, 0,  0,  35, 0, 1, 0, 0, 234, 1, 41, 27,
                                1, 0, 0, 0, 0, 234, 0, 49, 34, 1,  0, 0, 0, 0, 234, 1, 70, End};
    EXPECT_EQ(withElse, expectedElse);
}

TEST_F(OldCodeGeneratorTest, ForValueTablesAreSharedAndReversed) {
    const Words words =
        Generate(testing::ProgramSource("", "Для i[1...3] { ва[i] = 0 }\nДля j[1...3], k[3...1] { пц[j] = пц[k] }"));
    // Code: first loop, second loop; data after End: 0 1 2 (shared), then 2 1 0.
    const auto end = std::find(words.begin(), words.end(), End);
    ASSERT_NE(end, words.end());
    const Words data(end + 1, words.end());
    EXPECT_EQ(data, (Words{0, 1, 2, 2, 1, 0}));
    const auto codeLength = static_cast<uint16_t>(end - words.begin() + 1);
    // Loop head: count 3 into Цел16 slot 0, index register saved in slot 1, loop top moves the counter in.
    const Words head = {1, 2, 0, 0, 0, 234, 3, 1, 2, 1, 0, 0, 200, 1, 0, 0, 1, 200, 1, 0, 0, 2, 0, 0, 0};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), words.begin()));
    // ва[i]: the value table's end, relocated past the code.
    const Words indexed = {1, 0x200, 0xFFFF, static_cast<uint16_t>(codeLength + 3), 0, 234, 0};
    EXPECT_NE(std::search(words.begin(), words.end(), indexed.begin(), indexed.end()), words.end());
    const Words pair = {1, 0xA2, 0xFFFF, static_cast<uint16_t>(codeLength + 3),
                        0, 0xA2, 0xFFFF, static_cast<uint16_t>(codeLength + 6),
                        0};
    EXPECT_NE(std::search(words.begin(), words.end(), pair.begin(), pair.end()), words.end());
}

TEST_F(OldCodeGeneratorTest, BreakInNestedLoopJumpsToTheRestoringMove) {
    const Words words = Generate(testing::ProgramSource("", "Для i[1...2] { Для j[1...2] { Прервать } }"));
    // The inner loop ends with its restoring move 1 {200, 1} {2, 3}; the break's target is that move.
    const Words restore = {1, 200, 1, 0, 0, 2, 3, 0, 0};
    const auto move = std::search(words.begin(), words.end(), restore.begin(), restore.end());
    ASSERT_NE(move, words.end());
    const auto jump = std::find(words.begin(), words.end(), 49);
    ASSERT_NE(jump, words.end());
    EXPECT_EQ(*(jump + 1), move - words.begin());
}

TEST_F(OldCodeGeneratorTest, TimersSystemVariablesArraysAndReturn) {
    const Words words = Generate(testing::ProgramSource("Вещ32 m[3]\n", "Вкл тм4\nВыкл тс1\nm[2] = ва12\nВыход"));
    const Words expected = {50, 0xF1, 3, 0, 0, 51, 0xF0, 0, 0, 0, 1, 3, 1, 0, 0, 0x200, 11, 0, 0, 70, 70, End};
    EXPECT_EQ(words, expected);
}

TEST_F(OldCodeGeneratorTest, StringsStoredOnceWordAlignedInByteOrder) {
    OldCodeImage image;
    image.EmitStringReference("ab");
    image.EmitStringReference("");
    image.EmitStringReference("abc");
    image.EmitStringReference("ab");
    image.Place();
    // Code is 9 words with the end; "" at 9 (one word), "ab" at 10 (two), "abc" at 12 (two).
    EXPECT_EQ(image.Code(), (Words{234, 10, 234, 9, 234, 12, 234, 10, End}));
    image.WriteOut(folder.File("s.out"));
    const std::string bytes = testing::ReadBytes(folder.File("s.out"));
    EXPECT_EQ(bytes.substr(18), std::string("\0\0ab\0\0abc\0", 10));
}

TEST_F(OldCodeGeneratorTest, ProcedureCallsShiftFramesAndArePatched) {
    const Words plain = Generate(testing::ProgramSource("", "Q", "Процедура Q\nНачало\nВыход\nКонец\n"));
    EXPECT_EQ(plain, (Words{55, 3, 70, 70, 70, End}));

    factory.GetProject().Clear();
    const Words shifted =
        Generate(testing::ProgramSource("Лог a\nЛог b\nВещ32 r\n", "Q", "Процедура Q\nНачало\nВыход\nКонец\n"));
    EXPECT_EQ(shifted, (Words{192, 2, 181, 1, 55, 11, 92, 2, 81, 1, 70, 70, 70, End}));
}

TEST_F(OldCodeGeneratorTest, UserFunctionCallAndMultipleResults) {
    const std::string function = "Функция F\nВходные_Переменные\nНачало\nЦел16 x\nКонец\n"
                                 "Выходные_Переменные\nНачало\nЦел16 p\nЦел16 q\nКонец\nНачало\np = x\nq = x\nКонец\n";
    const Words words = Generate(testing::ProgramSource("Цел16 a\nЦел16 b\n", "(a, b) = F(5)", function));
    // a = 1, b = 0; results in Цел16 slots 2 and 3, the argument in 4; q is the callee's slot 0, p slot 1, x 2.
    const Words expected = {1,   2,  4,  0,  0,  234, 5,       // argument
                            191, 2,  55, 32, 91, 2,            // call
                            1,   2,  0,  0,  0,  2,   2, 0, 0, // b = first slot
                            1,   2,  1,  0,  0,  2,   3, 0, 0, // a = second slot
                            70,                                // program end; F starts at 32
                            1,   2,  1,  0,  0,  2,   2, 0, 0, // p = x
                            1,   2,  0,  0,  0,  2,   2, 0, 0, // q = x
                            70,  End};
    EXPECT_EQ(words, expected);
}

TEST_F(OldCodeGeneratorTest, GenerationErrors) {
    struct Case {
        std::string source;
        int id;
    };
    const Case cases[] = {
        {testing::ProgramSource("", "g = 1"), 69},
        {testing::ProgramSource("Цел16 a\n", "a = g[1]"), 70},
        {testing::ProgramSource("Цел16 a\nЦел16 m[3]\n", "Для i[1...3] { a = m[i] }"), 71},
        {testing::ProgramSource("Цел16 a\n", "Для i[1...3] { a = i }"), 72},
        {testing::ProgramSource("Цел32 a\n", ""), 57},
        {testing::ProgramSource("Цел16 a\n", "a = Lib(1)"), 57},
        {testing::ProgramSource("", "Q",
                                "Алгоблок Q\nВходные_Переменные\nНачало\nКонец\nВыходные_Переменные\nНачало\nКонец\n"
                                "Начало\nКонец\n"),
         89},
    };
    for (const Case& c : cases) {
        testing::ErrorSink sink;
        frontend::TranslationContext caseContext(&sink);
        frontend::TranslationContext::Scope caseScope(caseContext);
        NodeFactory own;
        ASSERT_TRUE(ParseString(c.source, own)) << c.source;
        testing::TestTyper typer({{"Lib", {DataType::Integer16}}}, {{"g", DataType::Integer16}});
        own.GetProject().Accept(typer);
        OldCodeGenerator generator(folder.Path(), nullptr, "", 2);
        std::filesystem::remove(folder.File("P.out"));
        own.GetProject().Accept(generator);
        ASSERT_EQ(sink.errors.size(), 1u) << c.source;
        EXPECT_EQ(sink.errors[0], c.id) << c.source;
        EXPECT_FALSE(std::filesystem::exists(folder.File("P.out"))) << c.source;
    }
}

TEST_F(OldCodeGeneratorTest, ProgramOverOneWordAddressesIsRefused) {
    OldCodeImage image;
    for (int i = 0; i < 65000; ++i) {
        image.EmitWord(70);
    }
    image.EmitStringReference(std::string(1100, 'x'));
    EXPECT_THROW(image.Place(), OldCodeImage::TooLarge);

    OldCodeImage fits;
    for (int i = 0; i < 65535 - 3 - 1; ++i) {
        fits.EmitWord(70);
    }
    fits.EmitStringReference("x"); // 2 words of code, 1 of string, 1 end word: exactly 65,536
    EXPECT_NO_THROW(fits.Place());
}

TEST_F(OldCodeGeneratorTest, RequestedProgramOnlyCaseCounts) {
    Project& project = Parse("Программа P\nНачало\nВыход\nКонец\nПрограмма Q\nНачало\nВыход\nКонец\n");
    OldCodeGenerator exact(folder.Path(), nullptr, "Q", 2);
    project.Accept(exact);
    EXPECT_TRUE(std::filesystem::exists(folder.File("Q.out")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("P.out")));
    OldCodeGenerator otherCase(folder.Path(), nullptr, "p", 2);
    project.Accept(otherCase);
    EXPECT_FALSE(std::filesystem::exists(folder.File("P.out")));
}

// The calls recorded by a pass before (the map reports) are taken as they stand: the same record gives the same
// files as the generator's own, and a record without P's call leaves out the procedure it calls.
TEST_F(OldCodeGeneratorTest, CallsRecordedBeforeServeTheGeneration) {
    const std::string source = "Программа P\nНачало\nA\nКонец\nПроцедура A\nНачало\nВыход\nКонец\n";
    Project& project = Parse(source);
    const auto generate = [&](std::optional<analysis::ProjectCallGraph> callGraph) {
        std::filesystem::remove(folder.File("P.out"));
        OldCodeGenerator generator(folder.Path(), nullptr, "", 2, std::move(callGraph));
        project.Accept(generator);
        return testing::ReadWords(folder.File("P.out"));
    };
    const Words own = generate(std::nullopt);
    EXPECT_EQ(generate(analysis::ProjectCallGraph(project)), own);

    NodeFactory withoutCall;
    ASSERT_TRUE(ParseString("Программа P\nНачало\nВыход\nКонец\nПроцедура A\nНачало\nВыход\nКонец\n", withoutCall));
    EXPECT_LT(generate(analysis::ProjectCallGraph(withoutCall.GetProject())).size(), own.size());
    EXPECT_EQ(Errors(), 0u);
}

} // namespace
} // namespace codegen
