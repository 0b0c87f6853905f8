/*
 * Fixes which bytes of code page 1251 belong to which character class, and which strings pass as
 * identifiers.
 */
#include "studio/shell/CharacterClasses.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(CharacterClassesTest, ByteTests) {
    // 0xA8 and 0xB8 are Ё and ё, which lie outside the run 0xC0 to 0xFF.
    EXPECT_FALSE(IsNameLetter(0xA8));
    EXPECT_FALSE(IsNameLetter(0xB8));
    EXPECT_TRUE(IsNameLetter(0xC0));
    EXPECT_TRUE(IsNameLetter(0xFF));
    EXPECT_FALSE(IsNameLetter('_'));
    EXPECT_TRUE(IsIdentChar(0xA8));
    EXPECT_TRUE(IsIdentChar('_'));
    EXPECT_FALSE(IsIdentChar('-'));
    EXPECT_TRUE(IsLetterOrDigit('7'));
    EXPECT_FALSE(IsDigit('a'));
    // ё is a Cyrillic letter but no name letter.
    EXPECT_TRUE(IsCyrillicLetter(0xB8));
    EXPECT_FALSE(IsLetter(0xB8));
    EXPECT_TRUE(IsLetter(0xE0));
}

TEST(CharacterClassesTest, Identifiers) {
    // Ё may start an identifier although it is no name letter; a digit or underscore may only
    // follow.
    EXPECT_TRUE(IsValidIdentifier("Ёлка_1"));
    EXPECT_TRUE(IsValidIdentifier("x"));
    EXPECT_FALSE(IsValidIdentifier(""));
    EXPECT_FALSE(IsValidIdentifier("1x"));
    EXPECT_FALSE(IsValidIdentifier("_x"));
    EXPECT_TRUE(IsValidIdentifierUnderscore("_x"));
    EXPECT_FALSE(IsValidIdentifier("a b"));
}

} // namespace

} // namespace studio
