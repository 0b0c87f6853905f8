/*
 * Checks a printf-like formatter that takes a list of typed arguments and returns UTF-8 text.
 * Widths, precisions and the length limit count characters, not bytes, which the Cyrillic cases
 * bring out. The other cases cover arguments that do not match their conversions and results that
 * are too long.
 */
#include "studio/shell/WindowsFormat.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(WindowsFormatTest, ConversionsFollowTheSystemsRules) {
    // Integers are cut to 32 bits even with the l prefix: 2147483648 prints as -2147483648 and
    // 4294967296 as 0. "%.3s" keeps three letters of "Насосная", which are six bytes.
    const struct {
        const char* format;
        std::vector<FormatArgument> arguments;
        const char* expected;
    } cases[] = {
        {"%d", {-5}, "-5"},
        {"%i|%5d|%-5d|", {7, 42, 42}, "7|   42|42   |"},
        {"%05d", {-42}, "-0042"},
        {"%.3d", {7}, "007"},
        {"%.0d", {0}, ""},
        {"%u", {-1}, "4294967295"},
        {"%ld %lu", {2147483648LL, 4294967296LL}, "-2147483648 0"},
        {"%x %X %#x %#X %#x", {255, 255, 255, 255, 0}, "ff FF 0xff 0XFF 0"},
        {"%08X", {0xBEEF}, "0000BEEF"},
        {"%s и %s", {"Насос", std::string("клапан")}, "Насос и клапан"},
        {"%.3s|%10s|%-4s|", {"Насосная", "мс", "мс"}, "Нас|        мс|мс  |"},
        {"%c%c%hc", {'A', 0x44F, 'z'}, "Aяz"},
        {"Стр %d, Кол %d", {12, 5}, "Стр 12, Кол 5"},
        {"100%%", {}, "100%"},
        // No real numbers: the letter stands for itself and takes no argument.
        {"%f %d", {5}, "f 5"},
        {"%.2f", {1}, "f"},
        // An argument of another kind prints as what it is; a conversion without one prints nothing.
        {"%d|%s", {"текст", 5}, "текст|5"},
        {"%d %d.", {1}, "1 ."},
        {"end %", {1}, "end "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatWindowsText(c.format, c.arguments), c.expected) << c.format;
    }
}

TEST(WindowsFormatTest, ResultIsCutToTheSystemsBufferWithoutSplittingACharacter) {
    std::string long_text;
    for (int i = 0; i < 2000; ++i) {
        long_text += "я";
    }
    const std::string result = FormatWindowsText("a%s", long_text);
    // The limit counts characters: the one-byte "a" leaves room for WindowsFormatLimit - 1 letters
    // of two bytes each.
    EXPECT_EQ(result.size(), 1 + 2 * (WindowsFormatLimit - 1));
    EXPECT_EQ(result.substr(0, 3), "aя");
    // Padding counts towards the limit too; these characters take one byte each, so size and limit
    // agree.
    EXPECT_EQ(FormatWindowsText("%5000d", 1).size(), WindowsFormatLimit);
}

TEST(WindowsFormatTest, VariadicFormOfTheArguments) {
    const std::string name = "Главная";
    EXPECT_EQ(FormatWindowsText("%s: %d %s", name, 3u, std::string_view("мс")), "Главная: 3 мс");
}

} // namespace

} // namespace studio
