/*
 * Checks how target codes match a pattern, how they sort, and which count as "all targets". A code
 * is written as run-time system, operating system, version. The low byte of the first part is the
 * type and its high byte the run-time system.
 */
#include "shelf/CTargetCode.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace shelf {

namespace {

struct MatchCase {
    CTargetCode pattern;
    CTargetCode code;
    bool matches;
};

class MatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchesTest, FollowsTheZeroMeansAnyRule) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(CTargetCode::Matches(c.pattern, c.code), c.matches);
}

// Zero parts of a pattern are wildcards: {0x0003, 0, 0} asks for type 3 and accepts run-time
// system 2, while {0x0203, 0, 0} also asks for system 2 and so refuses 0x0103.
INSTANTIATE_TEST_SUITE_P(
    Patterns, MatchesTest,
    ::testing::Values(MatchCase{WindowsTarget, {1, 0x0101, 7}, true},
                      MatchCase{WindowsTarget, {0x0304, 0x0101, 0}, true},
                      MatchCase{WindowsTarget, {1, 0x0201, 0}, false}, MatchCase{LinuxTarget, {1, 0x0203, 0}, false},
                      // Type and operating system both 0: every code, whatever the run-time system says.
                      MatchCase{{0x0100, 0, 0}, {0x0204, 0x0202, 9}, true},
                      MatchCase{{0x0103, 0x0101, 7}, {0x0103, 0x0101, 8}, false},
                      MatchCase{{0x0003, 0, 0}, {0x0203, 0x0202, 1}, true},
                      MatchCase{{0x0203, 0, 0}, {0x0103, 0x0202, 1}, false}));

TEST(CTargetCodeTest, OrdersByRtsThenVersionThenOs) {
    // The version, written last, decides before the operating system: 2 is less than 9, although 5
    // is greater than 3.
    EXPECT_LT(CTargetCode(1, 5, 2), CTargetCode(1, 3, 9));
    EXPECT_LT(CTargetCode(1, 9, 9), CTargetCode(2, 0, 0));
    EXPECT_LT(CTargetCode(1, 3, 2), CTargetCode(1, 5, 2));
    EXPECT_LT(CTargetCode(0xFFFE, 0, 0), CTargetCode(0xFFFF, 0, 0));
    EXPECT_NE(CTargetCode(1, 3, 2), CTargetCode(1, 3, 3));
    // The map sorts by operator<, and these four differ in the operating system part, so that part
    // sets the order.
    const std::map<CTargetCode, std::string> files{
        {LinuxTarget, "lx"}, {Format2FourthTarget, "dbg"}, {QnxTarget, "qx"}, {WindowsTarget, "wn"}};
    std::string order;
    for (const auto& entry : files) {
        order += entry.second + " ";
    }
    EXPECT_EQ(order, "dbg wn lx qx ");
}

TEST(CTargetCodeTest, IsAllLooksAtTypeAndOperatingSystemOnly) {
    EXPECT_TRUE(CTargetCode::IsAll(AllTargets));
    // The low bytes of 0x0500 and 0x0200 are 0; the high bytes and the version 3 do not count.
    EXPECT_TRUE(CTargetCode::IsAll({0x0500, 0x0200, 3}));
    EXPECT_FALSE(CTargetCode::IsAll(WindowsTarget));
    EXPECT_FALSE(CTargetCode::IsAll({0x0001, 0, 0}));
    EXPECT_TRUE(LinuxTarget.UsesOemTexts());
    EXPECT_TRUE(QnxTarget.UsesOemTexts());
    EXPECT_FALSE(WindowsTarget.UsesOemTexts());
}

} // namespace

} // namespace shelf
