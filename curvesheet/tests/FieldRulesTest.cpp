/*
 * Runs typed texts through the number and real field rules and compares whole verdicts: kind,
 * replacement text and reason. A verdict lets the text stand, shows another text in its place or
 * refuses it; a reason may come with any of the three. The rules are plain values without widgets,
 * so each row is one Check call that depends on no earlier row. The last test covers the step
 * after the check, turning the accepted text into a number.
 */
#include "curvesheet/FieldRules.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

using Kind = FieldVerdict::Kind;

// The text stays empty here, so a row that expects a standing verdict also expects that no
// replacement text is offered.
FieldVerdict Stands(std::string reason = {}) {
    return {Kind::Stands, {}, std::move(reason)};
}
FieldVerdict Shown(std::string text, std::string reason = {}) {
    return {Kind::Shown, std::move(text), std::move(reason)};
}
FieldVerdict Refused(std::string reason) {
    return {Kind::Refused, {}, std::move(reason)};
}

struct NumberCase {
    NumberFieldRule rule;
    // Decides what an empty text becomes. When false, it is replaced by the minimum ("2" for 2 to
    // 10), or by 0 where 0 is an exception; when true, it stands.
    bool emptyAllowed;
    const char* typed;
    FieldVerdict verdict;
};

// Nothing the user types is cut or changed without a word: letters and values above the maximum are refused
// with the reason; a value below the minimum stands as the start of a larger one, and says what is wrong.
TEST(FieldRulesTest, NumberFieldsCheckEachText) {
    const NumberFieldRule files(2, 10);
    // The exception makes 0 valid although it lies below 3, while 1 still gets the reason.
    const NumberFieldRule points(3, 100000, {0});
    const NumberFieldRule timeUnit(1, 2592000000u);
    // The maximum fills 32 bits, so 4294967296 must be refused and not wrap to 0. The row of 23
    // nines does not fit 64 bits either.
    const NumberFieldRule depth(0, 4294967295u);
    const NumberFieldRule variable(1, 32767);
    const NumberCase cases[] = {
        {files, false, "1", Stands("Значение не может быть меньше 2.")},
        {files, false, "21", Refused("Значение не может быть больше 10.")},
        {files, false, "10", Stands()},
        {files, false, "", Shown("2")},
        {files, true, "", Stands()},
        {files, false, "5", Stands()},
        {points, false, "", Shown("0")},
        {points, false, "007", Shown("7")},
        {points, false, "1", Stands("Значение не может быть меньше 3.")},
        {points, false, "0", Stands()},
        {points, false, "100001", Refused("Значение не может быть больше 100000.")},
        {timeUnit, false, "2592000001", Refused("Значение не может быть больше 2592000000.")},
        {depth, false, "4294967295", Stands()},
        {depth, false, "4294967296", Refused("Значение не может быть больше 4294967295.")},
        {depth, false, "99999999999999999999999", Refused("Значение не может быть больше 4294967295.")},
        {variable, false, "99999999", Refused("Значение не может быть больше 32767.")},
        {variable, false, "abc", Refused("Допустимы только цифры.")},
        {variable, false, "12a", Refused("Допустимы только цифры.")},
        {variable, false, "-5", Refused("Допустимы только цифры.")},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(c.rule.Check(c.typed, c.emptyAllowed), c.verdict) << c.typed;
    }
}

TEST(FieldRulesTest, LengthLimitsFollowTheMaximum) {
    // The limit is one character more than the longest valid text: 32767 has 5 digits and gives 6,
    // "10.000000" has 9 characters and gives 10. The spare character lets a value that is too long
    // reach the rule and be refused with a reason.
    EXPECT_EQ(NumberFieldRule(1, 32767).MaximumLength(), 6u);
    EXPECT_EQ(NumberFieldRule(2, 10).MaximumLength(), 3u);
    EXPECT_EQ(FloatFieldRule(0.0001, 10).MaximumLength(), 10u);
}

struct FloatCase {
    bool emptyAllowed;
    const char* typed;
    FieldVerdict verdict;
};

TEST(FieldRulesTest, RealFieldsShowSixDecimalsAndRefuseWhatIsNoNumber) {
    const FloatFieldRule aperture(0.0001, 3.4028235e38, {0});
    // Unlike a whole number, a real below the minimum is replaced at once: 0.00001 becomes
    // 0.000100, with the reason.
    const FloatCase cases[] = {
        {false, "5", Shown("5.000000")},
        {false, "5.000000", Stands()},
        {false, "", Shown("0.000000")},
        {true, "", Stands()},
        {false, "0.00001", Shown("0.000100", "Значение не может быть меньше 0.0001.")},
        {false, "1e39", Refused("Значение не может быть больше 3.40282e+38.")},
        {false, "2.5", Shown("2.500000")},
        {false, "abc", Refused("Допустимо только число, например 0.5.")},
        {false, "1,5", Refused("Допустимо только число, например 0.5.")},
    };
    for (const FloatCase& c : cases) {
        EXPECT_EQ(aperture.Check(c.typed, c.emptyAllowed), c.verdict) << c.typed;
    }
}

// The fields go up to 4294967295, so the value taken from them must too: a signed conversion would store
// 2147483647 for anything above it.
TEST(FieldRulesTest, FieldValuesConvertAsUnsigned) {
    EXPECT_EQ(UnsignedValue("4294967295"), 4294967295u);
    EXPECT_EQ(UnsignedValue("2592000000"), 2592000000u);
    // Conversion stops at the first character that is no digit, so an empty text gives 0.
    EXPECT_EQ(UnsignedValue(""), 0u);
    EXPECT_EQ(UnsignedValue("12abc"), 12u);
}

} // namespace
} // namespace curvesheet
