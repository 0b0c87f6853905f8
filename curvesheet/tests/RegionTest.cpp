/*
 * Checks the text form of number ranges in both directions: a text is parsed into sorted, merged
 * regions and these are formatted back. Each table row runs as a test of its own with a new maker;
 * the tests after it cover adding single values, membership, limits and expansion into a list.
 */
#include "curvesheet/CRegionMaker.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

struct RangeCase {
    const char* text;
    bool openEnd;
    std::vector<CRegion> regions;
    const char* formatted;
};

class RangeTextTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTextTest, ParsesMergesAndFormats) {
    const RangeCase& c = GetParam();
    CRegionMaker maker;
    maker.SetOpenEnd(c.openEnd);
    EXPECT_EQ(maker.Parse(c.text), !c.regions.empty());
    EXPECT_EQ(maker.Regions(), c.regions);
    // The old content shows that Format empties the text when there is nothing to write, as for
    // "".
    std::string text = "stale";
    EXPECT_EQ(maker.Format(text), !c.regions.empty());
    EXPECT_EQ(text, c.formatted);
}

// Reversed ends are swapped, a missing start counts as 0 and a third number is ignored. In "1,,3"
// the empty item counts as 0 and joins the 1, giving 0-1, while a trailing comma adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeTextTest,
    testing::Values(RangeCase{"5-1", false, {{1, 5}}, "1-5"}, RangeCase{"3", false, {{3, 3}}, "3"},
                    RangeCase{"-4", false, {{0, 4}}, "0-4"}, RangeCase{"2-4-9", false, {{2, 4}}, "2-4"},
                    RangeCase{"7-", false, {{7, 7}}, "7"}, RangeCase{"7-", true, {{7, 2147483647}}, "7-2147483647"},
                    RangeCase{"1-3,2-6,8", false, {{1, 6}, {8, 8}}, "1-6,8"},
                    RangeCase{"4,5,6", false, {{4, 6}}, "4-6"}, RangeCase{"1,,3", false, {{0, 1}, {3, 3}}, "0-1,3"},
                    RangeCase{"1,2,", false, {{1, 2}}, "1-2"}, RangeCase{"", false, {}, ""},
                    // Beyond the table: digits past the 32-bit range stay at its top, and
                    // merging works across the list, not only between neighbours as typed.
                    RangeCase{"99999999999", false, {{2147483647, 2147483647}}, "2147483647"},
                    RangeCase{"9,1,5-8,2-3", false, {{1, 3}, {5, 9}}, "1-3,5-9"}));

TEST(RegionMakerTest, AddedValuesFormatAsOneRange) {
    CRegionMaker maker;
    for (const int value : {3, 1, 2, 7}) {
        maker.AddValue(value);
    }
    std::string text;
    ASSERT_TRUE(maker.Format(text));
    EXPECT_EQ(text, "1-3,7");
}

TEST(RegionMakerTest, OpenEndContainsEveryHigherNumberWithoutExpanding) {
    CRegionMaker maker;
    maker.SetOpenEnd(true);
    ASSERT_TRUE(maker.Parse("10-"));
    EXPECT_FALSE(maker.Contains(5));
    EXPECT_TRUE(maker.Contains(10));
    EXPECT_TRUE(maker.Contains(65535));
    // The open end is held as 2147483647, so the region leaves the limit although its start, 10,
    // lies inside.
    EXPECT_FALSE(maker.Within(0, 32767));
}

TEST(RegionMakerTest, ExpandsInAscendingOrder) {
    CRegionMaker maker;
    ASSERT_TRUE(maker.Parse("3-5,4-6,0-1"));
    // Expand makes one element for each number, so the limits are asked first; an open end would
    // mean some two billion elements.
    ASSERT_TRUE(maker.Within(0, 32767));
    // The 42 must vanish: Expand replaces what the list held.
    std::vector<std::int32_t> values{42};
    ASSERT_TRUE(maker.Expand(values));
    EXPECT_EQ(values, (std::vector<std::int32_t>{0, 1, 3, 4, 5, 6}));
}

} // namespace
} // namespace curvesheet
