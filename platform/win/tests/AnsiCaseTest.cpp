/*
 * Checks letter-case conversion and letter tests for Windows-1251, both on UTF-8 text and on
 * single bytes of the page. The two aligned alphabets serve as the expected table: whole strings
 * are converted from one to the other, and all 256 bytes are classified against them. The byte
 * forms are compared with the UTF-8 forms through the code page conversions, so a wrong mapping
 * there makes these tests fail too.
 */
#include "platform/win/AnsiCase.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

namespace {

using namespace win;

// Each letter must stand at the same position as its other case in kSmalls, since the converted
// strings are compared whole. There are 26 Latin, 33 Russian and 14 other Cyrillic letters, 73 in
// each string.
constexpr std::string_view kCapitals = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЂЃЄЅІЇЈЉЊЋЌЎЏҐ";
constexpr std::string_view kSmalls = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓєѕіїјљњћќўџґ";

std::u32string CodePoints(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) {
        const Utf8Char next = DecodeUtf8(utf8);
        out.push_back(next.codePoint);
        utf8.remove_prefix(next.length);
    }
    return out;
}

TEST(AnsiCaseTest, LowerAndUpperCoverEveryLetterOfTheCodePage) {
    EXPECT_EQ(CharLowerA(kCapitals), kSmalls);
    EXPECT_EQ(CharUpperA(kSmalls), kCapitals);
    EXPECT_EQ(CharLowerA(kSmalls), kSmalls);
    EXPECT_EQ(CharUpperA(kCapitals), kCapitals);
    std::string text = "ПРОГРАММА Вещ32_X";
    CharLowerInPlace(text);
    EXPECT_EQ(text, "программа вещ32_x");
    CharUpperInPlace(text);
    EXPECT_EQ(text, "ПРОГРАММА ВЕЩ32_X");
}

TEST(AnsiCaseTest, CharactersOutsideTheCodePagePassUnchanged) {
    const std::string_view unchanged[] = {
        "ÀÉΣσ",              // Latin-1 and Greek letters Windows-1251 lacks
        "ЀЍѐѝ",              // Cyrillic letters it lacks
        "µ№€«»",             // its signs
        "\xff\xd0 \xe2\x82", // bytes that are not UTF-8
    };
    for (std::string_view text : unchanged) {
        EXPECT_EQ(CharLowerA(text), text);
        EXPECT_EQ(CharUpperA(text), text);
    }
    // The stray bytes stay while the letters around them still change. The last one starts a
    // two-byte character that the text cuts off.
    EXPECT_EQ(CharLowerA("A\xffБ\xd0"), "a\xffб\xd0");
}

TEST(AnsiCaseTest, ByteFormsAgreeWithTheUtf8Forms) {
    for (unsigned value = 0; value < 256; ++value) {
        const auto byte = static_cast<unsigned char>(value);
        const std::string utf8 = AnsiToUtf8(std::string(1, static_cast<char>(byte)));
        const char32_t codePoint = DecodeUtf8(utf8).codePoint;
        // The byte goes to UTF-8, through the UTF-8 form and back, which works because each byte
        // of the page has a character of its own.
        EXPECT_EQ(std::string(1, CharLowerAnsiByte(byte)), Utf8ToAnsi(CharLowerA(utf8))) << value;
        EXPECT_EQ(std::string(1, CharUpperAnsiByte(byte)), Utf8ToAnsi(CharUpperA(utf8))) << value;
        EXPECT_EQ(IsCharAlphaAnsiByte(byte), IsCharAlpha(codePoint)) << value;
        EXPECT_EQ(IsCharAlphaNumericAnsiByte(byte), IsCharAlphaNumeric(codePoint)) << value;
    }
    EXPECT_EQ(CharLowerAnsiByte(0xC0), '\xE0'); // А
    EXPECT_EQ(CharLowerAnsiByte(0xA8), '\xB8'); // Ё
    EXPECT_EQ(CharLowerAnsiByte(0xA5), '\xB4'); // Ґ
    EXPECT_EQ(CharUpperAnsiByte(0x90), '\x80'); // ђ
    EXPECT_EQ(CharUpperAnsiByte(0xB5), '\xB5'); // µ has no capital in the code page
    std::string ansi = "\xcf\xd0\xce\xc3\xd0\xc0\xcc\xcc\xc0 QZ";
    CharLowerAnsiInPlace(ansi);
    EXPECT_EQ(AnsiToUtf8(ansi), "программа qz");
    CharUpperAnsiInPlace(ansi);
    EXPECT_EQ(AnsiToUtf8(ansi), "ПРОГРАММА QZ");
}

TEST(AnsiCaseTest, LettersAreExactlyTheLatinAndCyrillicOnes) {
    const std::u32string letters = CodePoints(std::string(kCapitals) + std::string(kSmalls));
    int alphaBytes = 0;
    for (unsigned value = 0; value < 256; ++value) {
        const std::string utf8 = AnsiToUtf8(std::string(1, static_cast<char>(value)));
        const char32_t codePoint = DecodeUtf8(utf8).codePoint;
        const bool letter = letters.find(codePoint) != std::u32string::npos;
        const bool digit = value >= '0' && value <= '9';
        EXPECT_EQ(IsCharAlpha(codePoint), letter) << utf8;
        EXPECT_EQ(IsCharAlphaNumeric(codePoint), letter || digit) << utf8;
        // The substring search is exact, because utf8 holds one whole character and a UTF-8
        // sequence cannot match in the middle of another.
        EXPECT_EQ(IsCharUpper(codePoint), letter && kCapitals.find(utf8) != std::string_view::npos) << utf8;
        EXPECT_EQ(IsCharLower(codePoint), letter && kSmalls.find(utf8) != std::string_view::npos) << utf8;
        alphaBytes += IsCharAlpha(codePoint);
    }
    // Two cases of 73 letters, which also shows that no letter is missing from the alphabets
    // above.
    EXPECT_EQ(alphaBytes, 146);
    for (char32_t other : {U'_', U'µ', U'№', U'À', U'Ѐ', U'Σ', U'中'}) {
        EXPECT_FALSE(IsCharAlphaNumeric(other)) << static_cast<unsigned>(other);
    }
}

} // namespace
