/*
 * Checks the conversions between UTF-8, UTF-16, Windows-1251 and OEM 866, and the UTF-8 decoder.
 * Fixed byte strings pin the tables down, and round trips over all bytes, all Russian letters and
 * all code points show that nothing is lost where both sides have the character. What cannot be
 * converted must leave a mark in the result, a question mark in a page or U+FFFD in UTF-16, and
 * never vanish.
 */
#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

// Built from a count and a character, so that value 0 gives a string of one zero byte and not an
// empty one.
std::string Byte(unsigned value) {
    return std::string(1, static_cast<char>(value));
}

std::string RussianLetters() {
    std::string letters;
    // This range holds the 64 letters from А to я. Ё and ё lie outside it and are added at the
    // end, which makes 66.
    for (char32_t letter = 0x0410; letter <= 0x044F; ++letter) {
        AppendUtf8(letters, letter);
    }
    return letters + "Ёё";
}

TEST(CodePageTest, KnownBytes) {
    EXPECT_EQ(Utf8ToOem("Привет"), "\x8f\xe0\xa8\xa2\xa5\xe2");
    EXPECT_EQ(Utf8ToAnsi("Привет"), "\xcf\xf0\xe8\xe2\xe5\xf2");
    EXPECT_EQ(OemToUtf8("\x8f\xe0\xa8\xa2\xa5\xe2"), "Привет");
    EXPECT_EQ(AnsiToUtf8("\xa8\xb8\xb9\x88"), "Ёё№€");
    EXPECT_EQ(OemToUtf8("\xf0\xf1\xfc"), "Ёё№");
    EXPECT_EQ(CharToOem("\xcf\xf0\xe8\xe2\xe5\xf2"), "\x8f\xe0\xa8\xa2\xa5\xe2");
    EXPECT_EQ(OemToChar("\x8f\xe0\xa8\xa2\xa5\xe2"), "\xcf\xf0\xe8\xe2\xe5\xf2");
}

TEST(CodePageTest, RussianLettersRoundTripThroughBothPages) {
    const std::string letters = RussianLetters();
    // One byte for each letter, though the same text takes 132 bytes in UTF-8.
    ASSERT_EQ(Utf8ToAnsi(letters).size(), 66u);
    EXPECT_EQ(AnsiToUtf8(OemToChar(CharToOem(Utf8ToAnsi(letters)))), letters);
    EXPECT_EQ(OemToUtf8(CharToOem(Utf8ToAnsi(letters))), letters);
    EXPECT_EQ(AnsiToUtf8(OemToChar(Utf8ToOem(letters))), letters);
    EXPECT_EQ(Utf8ToAnsi(letters).find('?'), std::string::npos);
    EXPECT_EQ(Utf8ToOem(letters).find('?'), std::string::npos);
}

TEST(CodePageTest, EveryByteRoundTripsThroughUnicode) {
    for (unsigned value = 0; value < 256; ++value) {
        const std::string byte = Byte(value);
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(byte)), byte) << value;
        EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(byte)), byte) << value;
        EXPECT_EQ(Utf8ToOem(OemToUtf8(byte)), byte) << value;
        // The direct way to UTF-16 and the way through UTF-8 must not differ for any byte.
        EXPECT_EQ(AnsiToUtf16(byte), Utf8ToUtf16(AnsiToUtf8(byte))) << value;
    }
    // The one byte Windows-1251 leaves undefined keeps its number, as Windows maps it.
    EXPECT_EQ(AnsiToUtf8("\x98"), "\xc2\x98");
}

TEST(CodePageTest, AsciiIsTheSameInEveryPage) {
    for (unsigned value = 0; value < 128; ++value) {
        const std::string byte = Byte(value);
        EXPECT_EQ(AnsiToUtf8(byte), byte);
        EXPECT_EQ(OemToUtf8(byte), byte);
        EXPECT_EQ(CharToOem(byte), byte);
        EXPECT_EQ(OemToChar(byte), byte);
    }
}

// Runs of ASCII of every length around the eight bytes looked at together, with letters, characters the page lacks
// and malformed bytes before, inside and after them.
TEST(CodePageTest, AsciiRunsOfAnyLengthBesideOtherCharacters) {
    // With seven ASCII letters in front, the bytes of Я or 中 lie on both sides of the eight-byte
    // boundary; with eight in front they begin right after it.
    const struct {
        std::string utf8;
        std::string ansi;
    } cases[] = {
        {"", ""},
        {"abcdefg", "abcdefg"},
        {"abcdefgh", "abcdefgh"},
        {"abcdefghi", "abcdefghi"},
        {"abcdefghijklmnopq", "abcdefghijklmnopq"},
        {"Яstuvwxyz", "\xdfstuvwxyz"},
        {"abcdefgЯ", "abcdefg\xdf"},
        {"abcdefghЯ", "abcdefgh\xdf"},
        {"abcdefghЯijklmnopqr", "abcdefgh\xdfijklmnopqr"},
        {"abc\xd0ghijklmn", "abc?ghijklmn"},
        {"abcdefg中hijklmnop", "abcdefg?hijklmnop"},
        {"x = 1;\n\tЕСЛИ x > 100 {\r\n", "x = 1;\n\t\xc5\xd1\xcb\xc8 x > 100 {\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
        // Going through Windows-1251 gives the same as going straight to OEM, even where a
        // character was lost, as a question mark stays one.
        EXPECT_EQ(CharToOem(Utf8ToAnsi(c.utf8)), Utf8ToOem(c.utf8)) << c.utf8;
    }
}

TEST(CodePageTest, CharactersThePageLacksBecomeQuestionMarks) {
    // One question mark stands for the character, not for each of its three UTF-8 bytes.
    EXPECT_EQ(Utf8ToAnsi("a中b"), "a?b");
    EXPECT_EQ(Utf8ToOem("€"), "?");
    EXPECT_EQ(Utf8ToAnsi("┌─┐"), "???");
    EXPECT_EQ(CharToOem("\x88\x85"), "??");       // € and … are not in OEM 866
    EXPECT_EQ(OemToChar("\xc4\xb3\xdb"), "???");  // nor box drawing in Windows-1251
    EXPECT_EQ(CharToOem("\xb9\xa0"), "\xfc\xff"); // № and the no-break space are in both
    // The character takes two UTF-16 units, a surrogate pair, and still becomes one question mark.
    EXPECT_EQ(Utf16ToAnsi(u"x\U0001F600y"), "x?y");
}

TEST(CodePageTest, MalformedUtf8IsReplacedNeverSkipped) {
    struct Case {
        std::string input;
        std::string ansi;
        std::u16string utf16;
    };
    // A correct but cut-off start is replaced as one character, while bytes that can never form
    // one are replaced singly. So \xe2\x82 gives one mark, but \xe0\x80\x80 gives three. A byte
    // that does not continue the character is kept for the next: in \xd0z only \xd0 is replaced.
    const Case cases[] = {
        {"\xff", "?", u"\uFFFD"},
        {"a\xd0", "a?", u"a\uFFFD"},                               // cut off at the end
        {"\xd0z\xd0\xd0\x9f", "?z?\xcf", u"\uFFFDz\uFFFDП"},       // a two-byte start without its second byte
        {"\xe2\x82", "?", u"\uFFFD"},                              // one incomplete character
        {"\xe2\x82z", "?z", u"\uFFFDz"},                           // the next character survives
        {"\xc0\xaf", "??", u"\uFFFD\uFFFD"},                       // overlong
        {"\xe0\x80\x80", "???", u"\uFFFD\uFFFD\uFFFD"},            // overlong
        {"\xed\xa0\x80", "???", u"\uFFFD\uFFFD\uFFFD"},            // surrogate
        {"\xf4\x90\x80\x80", "????", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\x80Я", "?\xdf", u"\uFFFDЯ"},
        {"\xf0\x9f\x98\x80", "?", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToAnsi(c.input), c.ansi) << c.input;
        // The expected OEM text is derived from the Windows-1251 column, so the table needs no
        // column of its own for it.
        EXPECT_EQ(Utf8ToOem(c.input), Utf8ToOem(AnsiToUtf8(c.ansi))) << c.input;
        EXPECT_EQ(Utf8ToUtf16(c.input), c.utf16) << c.input;
    }
}

TEST(CodePageTest, DecodeStopsAtTheEndOfTheView) {
    const std::string text = "\xd0\x9f\xe2\x82\xac";
    // The byte that would complete П follows in the string but lies outside the view, so reading
    // past the view would wrongly give a valid character.
    const Utf8Char cut = DecodeUtf8(std::string_view(text).substr(0, 1));
    EXPECT_FALSE(cut.valid);
    EXPECT_EQ(cut.length, 1u);
    const Utf8Char euro = DecodeUtf8(std::string_view(text).substr(2));
    EXPECT_TRUE(euro.valid);
    EXPECT_EQ(euro.codePoint, U'€');
    EXPECT_EQ(euro.length, 3u);
    // Two of the euro sign's three bytes are taken together as one incomplete character.
    EXPECT_EQ(DecodeUtf8(std::string_view(text).substr(2, 2)).length, 2u);
}

TEST(CodePageTest, Utf16RoundTripsEveryCodePoint) {
    std::string all;
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
        // Surrogates are no characters by themselves and have no valid UTF-8 form, so they would
        // not come back.
        if (codePoint < 0xD800 || codePoint > 0xDFFF) {
            AppendUtf8(all, codePoint);
        }
    }
    const std::u16string utf16 = Utf8ToUtf16(all);
    // One unit for each code point below 0x10000 except the 0x800 surrogates, and two for each of
    // the 0x100000 above: 63,488 + 2,097,152 = 2,160,640.
    EXPECT_EQ(utf16.size(), 0x10000u - 0x800u + 2u * 0x100000u);
    EXPECT_EQ(Utf16ToUtf8(utf16), all);
}

TEST(CodePageTest, LoneSurrogatesInUtf16AreReplaced) {
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // \xbd.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xef\xbf\xbd"
                                                                         "b");
    // Both halves are there but in the wrong order, low before high, so they make no pair and are
    // replaced one by one.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{char16_t(0xDC00), char16_t(0xD83D)}), "\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(Utf16ToUtf8(u"\U0001F600"), "\xf0\x9f\x98\x80");
    EXPECT_EQ(Utf16ToAnsi(std::u16string{char16_t(0xD800), u'Ж'}), "?\xc6");
}

} // namespace
