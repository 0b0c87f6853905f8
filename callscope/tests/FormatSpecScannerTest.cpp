#include "callscope/FormatSpecScanner.h"

#include <gtest/gtest.h>
#include <vector>

namespace callscope {

namespace {

std::vector<int> Types(const std::string& text) {
    std::vector<int> types;
    FormatSpecScanner scanner(text);
    for (scanner.First(); !scanner.AtEnd(); scanner.Next()) {
        types.push_back(scanner.Type());
    }
    return types;
}

constexpr int I = FormatSpecScanner::Integer;
constexpr int R = FormatSpecScanner::Real;
constexpr int S = FormatSpecScanner::String;

TEST(FormatSpecScannerTest, FindsEachSpecificationWithTheTypeOfItsLetter) {
    const struct {
        std::string text;
        std::vector<int> types;
    } cases[] = {
        {"", {}},
        {"без аргументов", {}},
        {"%d", {I}},
        {"%c%C%d%i%o%u%x%X", {I, I, I, I, I, I, I, I}},
        {"%e%E%f%g%G", {R, R, R, R, R}},
        {"%s%S", {S, S}},
        {"Уровень %5.1f м, насос %s, код %04X", {R, S, I}},
        {"%ld и %hd", {I, I}},    // size prefixes are skipped
        {"%-+ #08.3lf", {R}},     // flags, width and precision too
        {"%p end", {R}},          // no letter of its own: the conversion ends at the next letter anywhere
        {"конец на %p", {}},      // nor any after it
        {"100%% готово %d", {I}}, // a doubled percent sign is a literal
        {"%%d", {}},              // so is the one before a letter
        {"%%%d", {I}},            // and a third one opens a conversion
        {"%%%%", {}},
        {"50%", {}},
        {"100% done %d", {I, I}}, // "% d" is a conversion with a space flag, as for printf
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Types(c.text), c.types) << c.text;
    }
}

TEST(FormatSpecScannerTest, TypeOfLetterKnowsOnlyTheConversionLetters) {
    EXPECT_EQ(FormatSpecScanner::TypeOfLetter('d'), I);
    EXPECT_EQ(FormatSpecScanner::TypeOfLetter('G'), R);
    EXPECT_EQ(FormatSpecScanner::TypeOfLetter('S'), S);
    for (const char letter : std::string("abhjklmnpqrtvwyzABDFH%0 ")) {
        EXPECT_EQ(FormatSpecScanner::TypeOfLetter(letter), 0) << letter;
    }
}

TEST(FormatSpecScannerTest, NextAfterTheEndStaysAtTheEnd) {
    FormatSpecScanner scanner("%d");
    scanner.First();
    scanner.Next();
    ASSERT_TRUE(scanner.AtEnd());
    scanner.Next();
    EXPECT_TRUE(scanner.AtEnd());
    EXPECT_EQ(scanner.Type(), 0);
}

} // namespace

} // namespace callscope
