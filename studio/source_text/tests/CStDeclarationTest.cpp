/*
 * Feeds short program texts to the declaration parser and checks the programs, procedures,
 * functions and algoblocks it lists, with their line numbers and typed variables. Each test gets a
 * fresh parser over a keyword store filled for one platform version. Texts are written as UTF-8
 * and converted to the ANSI code page before parsing, while the expected names stay in UTF-8.
 */
#include "studio/source_text/CStDeclaration.h"

#include "platform/win/CodePage.h"
#include "studio/shell/CKeyWordsStore.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

// 14 is the version id of platform 8.0, whose type names include Цел16, Вещ32 and Лог.
constexpr std::uint32_t PlatformVersion = 14;

class CStDeclarationTest : public testing::Test {
protected:
    CStDeclarationTest() { keywords.Rebuild(PlatformVersion); }

    void Parse(const char* utf8) { parser.ParseText(win::Utf8ToAnsi(utf8)); }

    // Must stay declared before the parser, which is constructed from it; the constructor body
    // fills it only after both exist.
    CKeyWordsStore keywords;
    CStDeclaration parser{keywords};
};

TEST_F(CStDeclarationTest, AFunctionWithItsInputsAndOutputs) {
    Parse("Функция F\r\nВходные_Переменные\r\nНачало\r\nЦел16 a\r\nВещ32 b : comment\r\nКонец\r\n"
          "Выходные_Переменные\r\nНачало\r\nЛог r\r\nКонец\r\n");
    ASSERT_EQ(parser.GetFunctions().size(), 1u);
    const CStDeclaration::Interface& function = parser.GetFunctions().front();
    EXPECT_EQ(function.name, "F");
    EXPECT_EQ(function.line, 1);
    // The second value is the type's code: Цел16 gives 2, Вещ32 gives 1, Лог gives 3. The text
    // after the colon is left out.
    EXPECT_EQ(function.inputs, (std::vector<CStDeclaration::Variable>{{"a", 2}, {"b", 1}}));
    EXPECT_EQ(function.outputs, (std::vector<CStDeclaration::Variable>{{"r", 3}}));
}

TEST_F(CStDeclarationTest, HeadersCountOnlyAtLineStartsInAnyCase) {
    Parse("a Программа P\r\nпрограмма Насосная\r\n  ПРОЦЕДУРА Пуск\r\nалгоблок Регулятор\r\n");
    EXPECT_EQ(parser.GetPrograms(), (std::vector<CStDeclaration::Unit>{{"Насосная", 2}}));
    EXPECT_EQ(parser.GetProcedures(), (std::vector<CStDeclaration::Unit>{{"Пуск", 3}}));
    ASSERT_EQ(parser.GetAlgoblocks().size(), 1u);
    EXPECT_EQ(parser.GetAlgoblocks().front().line, 4);
    EXPECT_TRUE(parser.GetAlgoblocks().front().inputs.empty());
}

TEST_F(CStDeclarationTest, ALineWithoutATypeAbandonsTheBlock) {
    // "x = 1" ends the reading, so b is lost although its own line is well formed.
    Parse("Функция F\r\nВходные_Переменные\r\nНачало\r\nЦел16 a\r\nx = 1\r\nЦел16 b\r\nКонец\r\n");
    ASSERT_EQ(parser.GetFunctions().size(), 1u);
    EXPECT_EQ(parser.GetFunctions().front().inputs, (std::vector<CStDeclaration::Variable>{{"a", 2}}));
}

TEST_F(CStDeclarationTest, ANameAtTheVeryEndIsNotRecorded) {
    // No line break follows the name here; the second text differs only by having one.
    Parse("Программа P");
    EXPECT_TRUE(parser.GetPrograms().empty());
    Parse("Программа P\r\n");
    EXPECT_EQ(parser.GetPrograms().size(), 1u);
}

TEST_F(CStDeclarationTest, BlockCommentsKeepTheLineCount) {
    Parse("(*\r\n one\r\n two *\r\n*)\r\nПрограмма A\r\n(* x **)\r\nПроцедура B\r\n");
    EXPECT_EQ(parser.GetPrograms(), (std::vector<CStDeclaration::Unit>{{"A", 5}}));
    EXPECT_EQ(parser.GetProcedures(), (std::vector<CStDeclaration::Unit>{{"B", 7}}));
}

TEST_F(CStDeclarationTest, AVeryLongTokenIsReadWhole) {
    const std::string name(20000, 'n');
    parser.ParseText(win::Utf8ToAnsi("Программа ") + name + "\r\n");
    ASSERT_EQ(parser.GetPrograms().size(), 1u);
    EXPECT_EQ(parser.GetPrograms().front().name, name);
}

TEST_F(CStDeclarationTest, AnUnreadableFileLeavesTheLists) {
    Parse("Программа P\r\n");
    EXPECT_FALSE(parser.ParseFile("/no/such/file.lg"));
    EXPECT_EQ(parser.GetPrograms().size(), 1u);
}

} // namespace

} // namespace studio
