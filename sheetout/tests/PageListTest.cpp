/*
 * Checks the two steps of reading a typed page list: ParseNumber takes the text of one number, and
 * ParsePageList turns the whole text into zero-based page indexes or no result at all.
 */
#include "sheetout/PageList.h"

#include <climits>
#include <gtest/gtest.h>

namespace sheetout {

using page_list::ParseNumber;
using page_list::ParsePageList;

TEST(PageListTest, ParseNumberTakesOnlyDecimalDigits) {
    struct Case {
        const char* text;
        int value;
    };
    // Blank text counts as 0 while other non-digits give -1, and a number too large for int stops
    // at INT_MAX.
    for (const Case& c : {Case{"12", 12}, Case{"  7 ", 7}, Case{"", 0}, Case{"   ", 0}, Case{"0", 0}, Case{"2a", -1},
                          Case{"-3", -1}, Case{"+3", -1}, Case{"1 2", -1}, Case{"99999999999999999999", INT_MAX}}) {
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(PageListTest, ListsNumbersAndRangesInOrder) {
    struct Case {
        const char* text;
        int total;
        std::vector<int> pages;
    };
    // With 10 pages, "5 - 12" is cut to pages 5 to 10, indexes 4 to 9; a reversed range gives the
    // same.
    for (const Case& c : {
             Case{"1, 3, 5 - 12", 10, {0, 2, 4, 5, 6, 7, 8, 9}},
             Case{"1, 3, 12 - 5", 10, {0, 2, 4, 5, 6, 7, 8, 9}},
             Case{"  2,2 ", 10, {1, 1}},
             Case{"3-3", 10, {2}},
             Case{"4, 20, 1", 10, {3, 0}},
             Case{"9 - 2000000000", 10, {8, 9}},
         }) {
        const auto pages = ParsePageList(c.text, c.total);
        ASSERT_TRUE(pages) << c.text;
        EXPECT_EQ(*pages, c.pages) << c.text;
    }
}

TEST(PageListTest, RefusesWhatIsNotAListOfPositiveNumbers) {
    // "20" alone is refused because no page of the 10 is left, though "4, 20, 1" merely drops it.
    for (const char* text : {"0", "2a", "", "   ", "1,,2", "1, 0", "0-3", "3-0", "1-", "-2", "1-2-3", "20", "a"}) {
        EXPECT_FALSE(ParsePageList(text, 10)) << '"' << text << '"';
    }
}

} // namespace sheetout
