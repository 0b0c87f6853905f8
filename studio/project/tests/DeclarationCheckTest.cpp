/*
 * Checks which variable and constant declarations are accepted, and how initial values are
 * rewritten into a standard form. The variable cases form a table run through one parameterised
 * test, while constants and normalisation have plain tests. Checks of declarations need a keyword
 * store that has been rebuilt first, whereas normalisation is static and needs none.
 */
#include "studio/project/DeclarationCheck.h"

#include "studio/shell/CKeyWordsStore.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

// All the inputs are text, the dimension included, because that is how the check receives them. A
// dimension of "0" stands for a plain variable; in the table any other value is an array size to
// be judged.
struct VariableCase {
    const char* name;
    const char* type;
    const char* value;
    const char* dimension;
    bool accepted;
};

class DeclarationCheckTest : public testing::TestWithParam<VariableCase> {
protected:
    // The store is built once, on first use, and then shared by all the table's cases. It is
    // const, so no case can change what the next one sees.
    static const CKeyWordsStore& Keywords() {
        static const CKeyWordsStore store = [] {
            CKeyWordsStore built;
            built.Rebuild(12);
            return built;
        }();
        return store;
    }
};

TEST_P(DeclarationCheckTest, ChecksAVariable) {
    const VariableCase& c = GetParam();
    // GoogleTest has no printer for VariableCase, so the message spells out the fields to tell
    // which row failed.
    EXPECT_EQ(DeclarationCheck(Keywords()).CheckVariableDeclaration(c.name, c.type, c.value, c.dimension),
              c.accepted)
        << c.name << " " << c.type << " " << c.value << " [" << c.dimension << "]";
}

// Цел16 is tested at its edges: -32768 and 32767 pass, 32768 does not. A lone "-" and an empty Лог
// value are accepted as well. With a dimension of 10 the value is not checked, so any text passes,
// but sizes 40000 and -1 are refused. ДВ is refused both alone and followed by digits, while ДВа
// is an ordinary name.
INSTANTIATE_TEST_SUITE_P(Table, DeclarationCheckTest,
                         testing::Values(VariableCase{"Уровень", "Цел16", "-32768", "0", true},
                                         VariableCase{"Уровень", "Цел16", "32767", "0", true},
                                         VariableCase{"Уровень", "Цел16", "32768", "0", false},
                                         VariableCase{"Уровень", "Цел16", "-", "0", true},
                                         VariableCase{"Уровень", "Вещ32", "1.2.3", "0", false},
                                         VariableCase{"Уровень", "Вещ32", "-1.5", "0", true},
                                         VariableCase{"Флаг", "Лог", "2", "0", false},
                                         VariableCase{"Флаг", "Лог", "", "0", true},
                                         VariableCase{"Замеры", "Цел16", "любой текст", "10", true},
                                         VariableCase{"Замеры", "Цел16", "0", "40000", false},
                                         VariableCase{"Замеры", "Цел16", "0", "-1", false},
                                         VariableCase{"ДВ", "Цел16", "0", "0", false},
                                         VariableCase{"ДВ12", "Цел16", "0", "0", false},
                                         VariableCase{"ДВа", "Цел16", "0", "0", true},
                                         VariableCase{"1Уровень", "Цел16", "0", "0", false},
                                         VariableCase{"Уро вень", "Цел16", "0", "0", false},
                                         VariableCase{"Уровень", "Нечто", "0", "0", false},
                                         VariableCase{"Уровень", "", "0", "0", false}));

// A string constant may hold 63 characters but not 64, and no double quote. The last line shows
// that constants are held to their type's range too: 40000 is above the Цел16 limit of 32767.
TEST(DeclarationCheckConstantTest, StringsAreBoundedAndUnquoted) {
    CKeyWordsStore keywords;
    keywords.Rebuild(12);
    const DeclarationCheck check(keywords);
    EXPECT_TRUE(check.CheckConstantDeclaration("Текст", "Стр", std::string(63, 'a')));
    EXPECT_FALSE(check.CheckConstantDeclaration("Текст", "Стр", std::string(64, 'a')));
    EXPECT_FALSE(check.CheckConstantDeclaration("Текст", "Стр", "a\"b"));
    EXPECT_FALSE(check.CheckConstantDeclaration("Предел", "Цел16", "40000"));
}

// A missing digit on either side of the point is filled with 0, and leading zeros go, though a
// single "0" must survive. Цел16 returns "007" untouched, so the match is on the exact type name
// and not on its beginning.
TEST(DeclarationCheckNormaliseTest, OnlyTheShortTypeNamesAreNormalised) {
    EXPECT_EQ(DeclarationCheck::NormaliseValue("Вещ", ".5"), "0.5");
    EXPECT_EQ(DeclarationCheck::NormaliseValue("Вещ", "5."), "5.0");
    EXPECT_EQ(DeclarationCheck::NormaliseValue("Цел", "007"), "7");
    EXPECT_EQ(DeclarationCheck::NormaliseValue("Цел", "0"), "0");
    EXPECT_EQ(DeclarationCheck::NormaliseValue("Цел16", "007"), "007");
}

} // namespace

} // namespace studio
