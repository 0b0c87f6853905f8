/*
 * The tests check the line colouring, which takes a line in code page 1251 and a state from the
 * line before, fills a list of blocks and returns the state for the next line. That state is what
 * lets a block comment run over several lines. The number and keyword checks are tested on single
 * words.
 */
#include "studio/text_editor/LanguageColouring.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

// A block is a byte offset and a colour number, and its colour holds until the next block starts.
// Two blocks may share an offset, as in {0, 2}, {0, 6}, where the first covers nothing.
struct LineCase {
    const char* line; // UTF-8, coloured in code page 1251
    int cookie;
    std::vector<TextBlock> blocks;
    int nextCookie;
};

TEST(LanguageColouringTest, LinesGiveTheirBlocksAndTheStateForTheNextLine) {
    // State 4 stands for an open block comment and survives an empty line, while state 1 falls
    // back to 0. An unclosed string doesn't carry over. In the escaped quote row the string starts
    // at 4 and ends before 10, so the quote after the backslash doesn't close it.
    const LineCase cases[] = {
        {"ЕСЛИ x", 0, {{0, 2}, {0, 6}, {4, 2}}, 0},
        {"если_1 x", 0, {{0, 2}, {6, 2}}, 0},
        {"a := 1 : comment", 0, {{0, 2}, {1, 2}, {2, 7}}, 0},
        {"x (* open", 0, {{0, 2}, {1, 2}, {2, 7}}, 4},
        {"still *) y", 4, {{0, 7}, {8, 2}}, 0},
        {"no end", 4, {{0, 7}}, 4},
        {"s = \"a\\\"b\" + 1", 0, {{0, 2}, {1, 2}, {4, 10}, {10, 2}, {13, 8}}, 0},
        {"\"open string", 0, {{0, 2}, {0, 10}}, 0},
        {"  #define x", 0, {{0, 2}, {2, 11}, {9, 11}}, 0},
        {"x #y", 0, {{0, 2}, {1, 2}}, 0},
        {"вещ64 0x1F", 0, {{0, 2}, {0, 6}, {5, 2}, {6, 8}}, 0},
        {"", 4, {}, 4},
        {"", 1, {}, 0},
    };
    for (const LineCase& fixture : cases) {
        SCOPED_TRACE(fixture.line);
        std::vector<TextBlock> blocks;
        // Offsets count bytes of the converted line: "ЕСЛИ" takes four bytes here, so the block
        // after it starts at 4. In UTF-8 it would take eight.
        const std::string line = win::Utf8ToAnsi(fixture.line);
        EXPECT_EQ(ColorizeLine(fixture.cookie, line, &blocks), fixture.nextCookie);
        EXPECT_EQ(blocks, fixture.blocks);
        // Without blocks only the state is wanted, and it is the same.
        EXPECT_EQ(ColorizeLine(fixture.cookie, line, nullptr), fixture.nextCookie);
    }
}

TEST(LanguageColouringTest, BlockCommentRunsAcrossLines) {
    const char* lines[] = {"a (* one", "two", "three *) b", "c"};
    const int cookies[] = {4, 4, 0, 0};
    int cookie = 0;
    for (int line = 0; line < 4; ++line) {
        // Each result is fed into the next call, as the lines of a file would be coloured in
        // order. The texts are ASCII, so they need no conversion.
        cookie = ColorizeLine(cookie, lines[line], nullptr);
        EXPECT_EQ(cookie, cookies[line]) << lines[line];
    }
}

TEST(LanguageColouringTest, NumbersAndKeywords) {
    // The hexadecimal prefix must be a lower case "0x" with at least one digit after it, and a
    // stray letter or underscore spoils the whole word.
    const std::pair<const char*, bool> numbers[] = {{"12", true},    {"1.5e3", true}, {"0x1F", true},  {"0x", false},
                                                    {"0X1F", false}, {"1_0", false},  {"0x1G", false}, {"e1", false}};
    for (const auto& [word, number] : numbers) {
        EXPECT_EQ(IsLanguageNumber(word), number) << word;
    }
    // Keywords match in any of the letter cases shown here, but the whole word has to match:
    // "если_1" is not a keyword.
    const std::pair<const char*, bool> words[] = {{"Программа", true}, {"ИНАЧЕ_ЕСЛИ", true}, {"цел8", true},
                                                  {"ва", false},       {"если_1", false},    {"begin", false}};
    for (const auto& [word, keyword] : words) {
        EXPECT_EQ(IsLanguageKeyword(win::Utf8ToAnsi(word)), keyword) << word;
    }
}

} // namespace

} // namespace studio
