/*
 * Checks both directions of a watched value: from a variant to the type name and text shown, and
 * from typed text to a variant of the wanted type. Tables of cases drive both. Reading yields
 * either a value or an error message, and the tests look into the variant's union only after
 * checking that a value is there.
 */
#include "studio/shell/WatchValueText.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Makes variants whose tag and union member are set by hand. The tag goes in before fill runs, and
// fill must write the member that belongs to that tag, since nothing checks the pair.
com::Variant Raw(VARTYPE type, void (*fill)(VARIANT&)) {
    VARIANT value{};
    value.vt = type;
    fill(value);
    return com::Variant(value);
}

TEST(WatchValueTextTest, ValuesShowTheirTypeAndText) {
    // The tag decides the type name, and a tag without a display form gives the error word in both
    // columns. A true boolean is stored as -1 yet shows as "1".
    const struct {
        com::Variant value;
        const char* type;
        const char* text;
    } cases[] = {
        {com::Variant(SHORT(-7)), "Цел16", "-7"},
        {com::Variant(LONG(100000)), "Цел32", "100000"},
        {com::Variant(FLOAT(1.5f)), "Вещ32", "1.500000"},
        {com::Variant(DOUBLE(2.5)), "Вещ64", "2.500000e+00"},
        {com::Variant("текст"), "Стр", "текст"},
        {Raw(VT_BOOL, [](VARIANT& v) { v.boolVal = -1; }), "Лог", "1"},
        {Raw(VT_BOOL, [](VARIANT& v) { v.boolVal = 0; }), "Лог", "0"},
        {Raw(VT_I1, [](VARIANT& v) { v.cVal = -3; }), "Цел8", "-3"},
        // An unsigned byte shows as the 16-bit integer it fits in.
        {Raw(VT_UI1, [](VARIANT& v) { v.bVal = 200; }), "Цел16", "200"},
        {com::Variant(), "Ошибка", "Ошибка"},
        {Raw(VT_UI4, [](VARIANT& v) { v.ulVal = 1; }), "Ошибка", "Ошибка"},
    };
    for (const auto& c : cases) {
        const WatchValueDisplay shown = DisplayWatchValue(c.value);
        EXPECT_EQ(shown.type, c.type) << c.text;
        EXPECT_EQ(shown.value, c.text) << c.type;
    }
}

// A typed value goes into the running program: what the type cannot hold is refused, never wrapped or cut.
TEST(WatchValueTextTest, TypedTextsBecomeValuesOfTheirTypeOrAreRefused) {
    // number is a double so that one column can hold each expected value; 2147483647 and -2.5e300
    // both fit. In refused rows written and number are only fillers that are not compared. "1,5"
    // shows that a comma is taken as the decimal point.
    const struct {
        int type;
        const char* text;
        bool accepted;
        VARTYPE written;
        double number;
    } cases[] = {
        {VT_I2, "-32768", true, VT_I2, -32768},
        {VT_I2, "70000", false, VT_EMPTY, 0},
        {VT_I2, "e5", false, VT_EMPTY, 0},
        {VT_I2, "12abc", false, VT_EMPTY, 0},
        {VT_I1, "-128", true, VT_I1, -128},
        {VT_I1, "200", false, VT_EMPTY, 0},
        {VT_I4, "2147483647", true, VT_I4, 2147483647.0},
        {VT_I4, "2147483648", false, VT_EMPTY, 0},
        {VT_R4, "1,5", true, VT_R4, 1.5},
        {VT_R4, "1e39", false, VT_EMPTY, 0},
        {VT_R8, "-2.5e300", true, VT_R8, -2.5e300},
        {VT_R8, "", false, VT_EMPTY, 0},
        {VT_BOOL, "1", true, VT_BOOL, 1},
        {VT_BOOL, "0", true, VT_BOOL, 0},
        {VT_BOOL, "2", false, VT_EMPTY, 0},
        {0, "1", false, VT_EMPTY, 0},
    };
    for (const auto& c : cases) {
        const WatchValueInput input = ReadWatchValue(c.type, c.text);
        // An assertion that stops the test, because the lines below use the value of an accepted
        // row.
        ASSERT_EQ(input.value.has_value(), c.accepted) << c.type << " " << c.text;
        if (!c.accepted) {
            EXPECT_FALSE(input.error.empty()) << c.text;
            continue;
        }
        const VARIANT& value = input.value->Get();
        EXPECT_EQ(value.vt, c.written) << c.text;
        switch (value.vt) {
        case VT_I1:
            // Whether plain char is signed depends on the platform; without the cast -128 could
            // compare as 128.
            EXPECT_EQ(static_cast<signed char>(value.cVal), c.number) << c.text;
            break;
        case VT_I2:
            EXPECT_EQ(value.iVal, c.number) << c.text;
            break;
        case VT_I4:
            EXPECT_EQ(value.lVal, c.number) << c.text;
            break;
        case VT_R4:
            // The expected number is narrowed first, so that both sides carry the same float
            // rounding.
            EXPECT_FLOAT_EQ(value.fltVal, static_cast<float>(c.number)) << c.text;
            break;
        case VT_R8:
            EXPECT_DOUBLE_EQ(value.dblVal, c.number) << c.text;
            break;
        case VT_BOOL:
            // 1, not the -1 of Automation's true.
            EXPECT_EQ(value.boolVal, c.number) << c.text;
            break;
        }
    }
}

TEST(WatchValueTextTest, TextsAreWrittenAsTheyAre) {
    const WatchValueInput input = ReadWatchValue(VT_BSTR, " два слова ");
    ASSERT_TRUE(input.value);
    EXPECT_EQ(input.value->Get().vt, VT_BSTR);
    // The blanks at both ends must survive, unlike in a number, where they carry no meaning.
    EXPECT_EQ(com::ToUtf8(input.value->Get().bstrVal), " два слова ");
}

} // namespace
} // namespace studio
