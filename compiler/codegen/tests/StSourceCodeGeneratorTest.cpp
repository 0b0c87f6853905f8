/*
 * Checks the generator that prints a syntax tree back as source text, one ".out.lg" file per
 * program. A test parses a small source, or changes the parsed tree by hand, lets the project
 * accept the generator, and then reads the written file back from the fixture's folder. Most
 * expectations are exact text, so indentation, blank lines and empty sections count as part of the
 * format. The result passes only through the disk, so a test that generates twice has to consider
 * what the first run left there.
 */
#include "compiler/codegen/StSourceCodeGenerator.h"

#include "compiler/codegen/tests/CodegenTestSupport.h"
#include "compiler/frontend/SyntaxTree.h"

#include <filesystem>

namespace codegen {
namespace {

using namespace frontend;

class StSourceCodeGeneratorTest : public testing::CodegenTest {
protected:
    // An empty requested name asks for every program, so one call may write several files although
    // only the one named by program is read back.
    std::string Generate(Project& project, const std::string& program, const std::string& requested = "") {
        StSourceCodeGenerator generator(folder.Path(), requested);
        project.Accept(generator);
        return testing::ReadAnsiText(folder.File(program + ".out.lg"));
    }

    // The text of the statements of program P, between its variables' "Конец" and its own.
    std::string Statements(std::string_view declarations, std::string_view statements) {
        // Each call parses into a factory of its own, so the program P of one case cannot meet the
        // P of another.
        NodeFactory own;
        EXPECT_TRUE(ParseString("Программа P\nНачало\nПеременные\nНачало\n" + std::string(declarations) + "Конец\n" +
                                    std::string(statements) + "\nКонец\n",
                                own))
            << statements;
        const std::string text = Generate(own.GetProject(), "P");
        const std::string opening = "    Конец\n";
        // The constants section closes with the same indented line as the variables section, so
        // the search starts at "Переменные" to skip it. The slice ends at the last "Конец"
        // followed by a blank line, which closes the program, and keeps the two-space indentation
        // of the statements.
        const std::size_t begin = text.find(opening, text.find("Переменные")) + opening.size();
        return text.substr(begin, text.rfind("Конец\n\n") - begin);
    }
};

// The 14 bytes compared at the end are nine letters, a space, "P", CR, LF and the first byte of
// the next line, which covers both the encoding and the line ending.
TEST_F(StSourceCodeGeneratorTest, ProgramLayoutWithIndentation) {
    const std::string text =
        Generate(Parse("Программа P\nНачало\nПеременные\nНачало\nЦел16 x\nКонец\nx = 1\nКонец\n"), "P");
    // The source has no constants section, yet an empty one is expected in the output.
    EXPECT_EQ(text, "Программа P\n"
                    "Начало\n"
                    "  Константы\n"
                    "    Начало\n"
                    "    Конец\n"
                    "  Переменные\n"
                    "    Начало\n"
                    "      Цел16 x\n"
                    "    Конец\n"
                    "  x = 1\n"
                    "Конец\n"
                    "\n");
    // The file itself is Windows-1251 with CR LF.
    EXPECT_EQ(testing::ReadBytes(folder.File("P.out.lg")).substr(0, 14),
              "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xE0 P\r\n\xCD");
}

// Every operator is printed in parentheses, so the expected texts also show precedence: a + b * c
// gives (a + (b * c)), and both & and ^ bind tighter than |. A block is followed by a line that
// holds only the current indentation.
TEST_F(StSourceCodeGeneratorTest, StatementTexts) {
    struct Case {
        std::string declarations;
        std::string statements;
        std::string expected;
    };
    const Case cases[] = {
        {"Цел16 a\nЦел16 b\nЦел16 c\n", "a = a + b * c", "  a = (a + (b * c))\n"},
        {"Цел16 a\n", "Для i[1...5, 7] { a = 1 }", "  Для i[1...5, 7]\n  {\n    a = 1\n  }\n  \n"},
        {"Цел16 a\n", "Если a > 1 { a = 2 }", "  Если (a > 1)\n  {\n    a = 2\n  }\n  \n"},
        {"Цел16 a\n", "Если a > 1 { a = 2 } Иначе { a = -a }",
         "  Если (a > 1)\n  {\n    a = 2\n  }\n  Иначе\n  {\n    a = (-a)\n  }\n  \n"},
        {"Лог l\n", "l = !l & ва12.а3 | ва[i] ^ l", "  l = (((!l) & ва12.а3) | (ва[i] ^ l))\n"},
        {"Цел16 a\n", "a = F(a, 2)\nQ\nПрервать\nВыход", "  a = F(a, 2)\n  Q\n  Прервать\n  Выход\n"},
        {"Цел16 a\nЦел16 b\n", "(a, , b) = F(1)", "  (a, , b) = F(1)\n"},
        {"Вещ32 rr\n", "rr = 1.5", "  rr = 1.50000\n"},
        {"Стр txt\n", "txt = F(\"да\")", "  txt = F(\"да\")\n"},
        {"", "Вкл тм4\nВыкл тм[k]", "  Вкл тм4\n  Выкл тм[k]\n"},
        {"Цел16 m[5]\n", "m[2] = пц7", "  m[2] = пц7\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Statements(c.declarations, c.statements), c.expected) << c.statements;
    }
}

// Six significant digits are kept and the point stays even with nothing after it, as with printf's
// %#g: 123456 gives "123456.", while 999999.5 rounds up to a seventh digit and so turns into
// "1.00000e+06".
TEST_F(StSourceCodeGeneratorTest, RealConstantsPrintSixDigitsWithPoint) {
    Project& project = Parse("Программа P\nНачало\nПеременные\nНачало\nВещ32 r\nКонец\nr = 1\nКонец\n");
    auto& program = static_cast<Program&>(*project.programs[0]);
    auto& block = static_cast<StatementBlock&>(*program.body);
    // The casts hold only because the source above has exactly one statement, an assignment.
    auto& statement = static_cast<AssignmentStatement&>(*static_cast<StatementList&>(*block.statements).elements[0]);
    const std::pair<double, std::string> cases[] = {
        {100, "100.000"},     {1.5, "1.50000"},          {-0.001, "-0.00100000"}, {123456, "123456."},
        {1e6, "1.00000e+06"}, {999999.5, "1.00000e+06"}, {1e-5, "1.00000e-05"},   {0, "0.00000"}};
    for (const auto& [value, expected] : cases) {
        // Replacing the value in the tree tests the printing alone, without the parser's reading
        // of numbers.
        statement.value = std::make_unique<RealConstant>(value, DataType::Real32);
        EXPECT_NE(Generate(project, "P").find("r = " + expected + "\n"), std::string::npos) << expected;
    }
}

// A constant declared as Цел comes back as Цел16. A function's input and output sections stand
// before its "Начало", and its empty constants and variables sections are still printed.
TEST_F(StSourceCodeGeneratorTest, DeclarationsAndUnitsOfEachKind) {
    const std::string text = Generate(Parse("Программа P\nНачало\nКонстанты\nНачало\nЦел N = 5\nКонец\n"
                                            "Переменные\nНачало\nЛог f[3]\nЦел8 k = 4\nКонец\nF(1)\nКонец\n"
                                            "Функция F\nВходные_Переменные\nНачало\nЦел16 a\nКонец\n"
                                            "Выходные_Переменные\nНачало\nЦел16 b\nКонец\nНачало\nb = a\nКонец\n"),
                                      "P");
    EXPECT_EQ(text, "Программа P\nНачало\n  Константы\n    Начало\n      Цел16 N = 5\n    Конец\n"
                    "  Переменные\n    Начало\n      Лог f[3]\n      Цел8 k = 4\n    Конец\n  F(1)\nКонец\n\n"
                    "Функция F\n  Входные_Переменные\n    Начало\n      Цел16 a\n    Конец\n"
                    "  Выходные_Переменные\n    Начало\n      Цел16 b\n    Конец\nНачало\n  Константы\n    Начало\n"
                    "    Конец\n  Переменные\n    Начало\n    Конец\n  b = a\nКонец\n\n");
}

// A calls Q and Q calls R, so both belong in A's file, R first because it is declared first. B
// calls nothing and gets no procedures.
TEST_F(StSourceCodeGeneratorTest, OneFilePerProgramWithOnlyItsUnits) {
    Project& project = Parse("Программа A\nНачало\nQ\nКонец\nПрограмма B\nНачало\nВыход\nКонец\n"
                             "Процедура R\nНачало\nВыход\nКонец\nПроцедура Q\nНачало\nR\nКонец\n"
                             "Процедура Unused\nНачало\nВыход\nКонец\n");
    const std::string a = Generate(project, "A");
    EXPECT_NE(a.find("Программа A\n"), std::string::npos);
    EXPECT_LT(a.find("Процедура R\n"), a.find("Процедура Q\n")) << "project order";
    EXPECT_EQ(a.find("Unused"), std::string::npos);
    EXPECT_EQ(a.find("Программа B"), std::string::npos);
    // The single run for A above has already written B's file too.
    const std::string b = testing::ReadAnsiText(folder.File("B.out.lg"));
    EXPECT_EQ(b.find("Процедура"), std::string::npos);
    EXPECT_NE(b.find("Программа B\n"), std::string::npos);
}

TEST_F(StSourceCodeGeneratorTest, RequestedProgramOnlyAndCaseCounts) {
    Project& project = Parse("Программа A\nНачало\nВыход\nКонец\nПрограмма B\nНачало\nВыход\nКонец\n");
    Generate(project, "B", "B");
    EXPECT_FALSE(std::filesystem::exists(folder.File("A.out.lg")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("B.out.lg")));
    // Without this removal the file of the first run would still be there and the check for "b"
    // could not tell whether anything was written.
    std::filesystem::remove(folder.File("B.out.lg"));
    Generate(project, "B", "b");
    EXPECT_FALSE(std::filesystem::exists(folder.File("B.out.lg")));
}

// A folder that does not exist must neither stop the visit, which still returns the project, nor
// add to the error count.
TEST_F(StSourceCodeGeneratorTest, UnwritableFolderIsSkippedSilently) {
    Project& project = Parse("Программа A\nНачало\nВыход\nКонец\n");
    StSourceCodeGenerator generator(folder.File("missing/"), "");
    EXPECT_EQ(project.Accept(generator), &project);
    EXPECT_EQ(context.ErrorCount(), 0u);
}

} // namespace
} // namespace codegen
