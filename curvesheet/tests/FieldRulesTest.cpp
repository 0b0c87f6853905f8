#include "curvesheet/FieldRules.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

struct NumberCase {
    NumberFieldRule rule;
    bool emptyAllowed;
    const char* typed;
    std::optional<std::string> shown;
};

TEST(FieldRulesTest, NumberFieldsCorrectWhileTyping) {
    const NumberFieldRule files(2, 10);
    const NumberFieldRule points(3, 100000, {0});
    const NumberFieldRule timeUnit(1, 2592000000u);
    const NumberFieldRule depth(0, 4294967295u);
    const NumberCase cases[] = {
        {files, false, "1", "2"},
        {files, false, "21", "10"},
        {files, false, "11", "10"},
        {files, false, "", "2"},
        {files, true, "", std::nullopt},
        {files, false, "5", std::nullopt},
        {points, false, "", "0"},
        {points, false, "007", "7"},
        {points, false, "1", "3"},
        {points, false, "0", std::nullopt},
        {points, false, "100001", "100000"},
        {timeUnit, false, "2592000001", "2592000000"},
        {depth, false, "4294967295", std::nullopt},
        {depth, false, "4294967296", "4294967295"},
        {depth, false, "99999999999999999999999", "4294967295"},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(c.rule.Correct(c.typed, c.emptyAllowed), c.shown) << c.typed;
    }
}

TEST(FieldRulesTest, LengthLimitsFollowTheMaximum) {
    EXPECT_EQ(NumberFieldRule(1, 32767).MaximumLength(), 6u);
    EXPECT_EQ(NumberFieldRule(2, 10).MaximumLength(), 3u);
    EXPECT_EQ(FloatFieldRule(0.0001, 10).MaximumLength(), 10u);
}

struct FloatCase {
    bool emptyAllowed;
    const char* typed;
    std::optional<std::string> shown;
};

TEST(FieldRulesTest, RealFieldsShowSixDecimalsWithinTheirRange) {
    const FloatFieldRule aperture(0.0001, 3.4028235e38, {0});
    const FloatCase cases[] = {
        {false, "5", "5.000000"},   {false, "5.000000", std::nullopt}, {false, "", "0.000000"},
        {true, "", std::nullopt},   {false, "0.00001", "0.000100"},    {false, "1e39", FixedText(3.4028235e38)},
        {false, "2.5", "2.500000"},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(aperture.Correct(c.typed, c.emptyAllowed), c.shown) << c.typed;
    }
}

// The fields go up to 4294967295, so the value taken from them must too: a signed conversion would store
// 2147483647 for anything above it.
TEST(FieldRulesTest, FieldValuesConvertAsUnsigned) {
    EXPECT_EQ(UnsignedValue("4294967295"), 4294967295u);
    EXPECT_EQ(UnsignedValue("2592000000"), 2592000000u);
    EXPECT_EQ(UnsignedValue(""), 0u);
    EXPECT_EQ(UnsignedValue("12abc"), 12u);
}

} // namespace
} // namespace curvesheet
