/*
 * Checks the painted stretches, as start and end pairs, that LineStyleSegments returns for a
 * pattern and a width.
 */
#include "studio/shell/controls/LineStylePattern.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(LineStyleSegments, ThePatternsOfTheTable) {
    using Segments = std::vector<std::pair<int, int>>;
    EXPECT_EQ(LineStyleSegments(0, 100), (Segments{{2, 98}}));
    EXPECT_EQ(LineStyleSegments(1, 100), (Segments{{1, 19}, {25, 43}, {49, 67}}));
    // The dots are 3 long and 6 apart, so the twelfth starts at 1 + 11 * 6 = 67.
    const Segments dots = LineStyleSegments(2, 100);
    ASSERT_EQ(dots.size(), 12u);
    EXPECT_EQ(dots.front(), (std::pair{1, 4}));
    EXPECT_EQ(dots.back(), (std::pair{67, 70}));
    // A dash of 9 and a dot of 3, each followed by a gap of 6, repeat every 24.
    EXPECT_EQ(LineStyleSegments(3, 100), (Segments{{2, 11}, {17, 20}, {26, 35}, {41, 44}, {50, 59}, {65, 68}}));
    EXPECT_EQ(LineStyleSegments(4, 100).size(), 9u);
    EXPECT_EQ(LineStyleSegments(4, 100).back(), (std::pair{68, 71}));
}

} // namespace

} // namespace studio
