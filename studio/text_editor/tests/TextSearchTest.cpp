/*
 * Checks text search in a view: single searches from a given place, searches limited to a range,
 * the repeated search that selects its match, and highlighting by length. Each test loads its text
 * through the fixture, which attaches the view to the buffer, and then compares positions given as
 * column and line, both from 0. The repeated search depends on a text shared by all views and on
 * flags kept in each view.
 */
#include "platform/win/CodePage.h"
#include "studio/text_editor/tests/TextViewFixture.h"

namespace studio {

namespace {

using TextSearchTest = TextViewFixture;

struct SearchCase {
    const char* name;
    const char* text; // UTF-8
    const char* what;
    TextPosition start;
    int flags;
    bool wrap;
    // Empty when the search has to fail.
    std::optional<TextPosition> found;
};

TEST_F(TextSearchTest, FindTextOverTheWholeText) {
    // An upward match must not run past the start: in "ab ab ab" from column 4, the match at 3
    // would reach 5, so the one at 0 is expected.
    const int up = FindDirectionUp;
    const SearchCase cases[] = {
        {"first match after the start", "abc abc", "abc", {1, 0}, 0, false, TextPosition{4, 0}},
        {"wrap finds the first match again", "abc abc", "abc", {5, 0}, 0, true, TextPosition{0, 0}},
        {"without wrap it fails", "abc abc", "abc", {5, 0}, 0, false, std::nullopt},
        {"case ignored", "x ABC", "abc", {0, 0}, 0, false, TextPosition{2, 0}},
        {"case matched", "x ABC", "abc", {0, 0}, FindMatchCase, false, std::nullopt},
        {"Cyrillic case ignored", "Ввод ПРИВЕТ", "привет", {0, 0}, 0, false, TextPosition{5, 0}},
        {"whole word skips a letter inside a name", "a_x a", "a", {0, 0}, FindWholeWord, false, TextPosition{4, 0}},
        {"and one after a letter", "ba a", "a", {0, 0}, FindWholeWord, false, TextPosition{3, 0}},
        {"whole word counts Cyrillic letters as name letters",
         "ёa a",
         "a",
         {0, 0},
         FindWholeWord,
         false,
         TextPosition{3, 0}},
        {"on the next line", "x\r\ny abc", "abc", {1, 0}, 0, false, TextPosition{2, 1}},
        {"upwards, only before the start on its line", "ab ab ab", "ab", {4, 0}, up, false, TextPosition{0, 0}},
        {"upwards, the nearest match of a line", "ab ab\r\nx", "ab", {0, 1}, up, false, TextPosition{3, 0}},
        {"upwards wrapping to the last line", "x\r\nab", "ab", {0, 0}, up, true, TextPosition{0, 1}},
        {"upwards without wrap", "x\r\nab", "ab", {0, 0}, up, false, std::nullopt},
    };
    for (const SearchCase& fixture : cases) {
        SCOPED_TRACE(fixture.name);
        // Both texts are converted to the ANSI code page, so a column is one byte per letter.
        // "ПРИВЕТ" after "Ввод " is therefore at column 5, where UTF-8 would give 9.
        Load(win::Utf8ToAnsi(fixture.text));
        TextPosition found;
        const bool result =
            view.FindText(win::Utf8ToAnsi(fixture.what), fixture.start, fixture.flags, fixture.wrap, found);
        EXPECT_EQ(result, fixture.found.has_value());
        if (fixture.found && result) {
            EXPECT_EQ(found, *fixture.found);
        }
    }
}

TEST_F(TextSearchTest, TheRangeEndIsExclusiveOnItsLine) {
    Load("a b a\r\na");
    TextPosition found;
    // The arguments after the text are the start, the range's beginning and its end. An end at
    // column 4 leaves out the "a" standing there, and an end at 5 takes it in.
    EXPECT_FALSE(view.FindTextInRange("a", {1, 0}, {0, 0}, {4, 0}, 0, false, found));
    ASSERT_TRUE(view.FindTextInRange("a", {1, 0}, {0, 0}, {5, 0}, 0, false, found));
    EXPECT_EQ(found, (TextPosition{4, 0}));
    // An empty range has no match, even with wrapping on.
    EXPECT_FALSE(view.FindTextInRange("a", {0, 0}, {2, 0}, {2, 0}, 0, true, found));
    // A start before the range begins at the range.
    ASSERT_TRUE(view.FindTextInRange("a", {0, 0}, {1, 0}, {0, 1}, 0, false, found));
    EXPECT_EQ(found, (TextPosition{4, 0}));
}

TEST_F(TextSearchTest, FindNextUsesTheSharedTextWithTheViewsOwnFlags) {
    Load("one two one");
    // Set after Load, since Load attaches the view and attaching can end the shared search.
    TextViewModel::SetLastSearch("one");
    view.SetLastSearchFlags(0);
    ASSERT_TRUE(view.FindNext());
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 0}, TextPosition{3, 0}));
    ASSERT_TRUE(view.FindNext());
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{8, 0}, TextPosition{11, 0}));
    // Find Previous goes back from the match shown.
    ASSERT_TRUE(view.FindNext(true));
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{0, 0}, TextPosition{3, 0}));
    // Another view attaching to a buffer ends the shared search for every view.
    CSTTextBuffer otherBuffer;
    TextViewModel other;
    otherBuffer.InitNew();
    other.AttachToBuffer(&otherBuffer);
    // The text still holds "one", so only the loss of the shared search text makes this fail.
    EXPECT_FALSE(view.FindNext());
}

TEST_F(TextSearchTest, HighlightCountsALineBreakAsOneByte) {
    Load("ab\r\ncd");
    view.HighlightText({1, 0}, 3, false);
    EXPECT_EQ(Selection(), std::make_pair(TextPosition{1, 0}, TextPosition{1, 1}));
    EXPECT_EQ(view.GetCursorPos(), (TextPosition{1, 1}));
}

} // namespace

} // namespace studio
