/*
 * Checks the stages a typed value passes: whether its type opens the input field, which keys the
 * field takes, how a half-typed number is completed, and how the text is converted or refused. The
 * key filter is looser than the conversion, so text built from accepted keys can still be refused
 * at the end. Each stage is called on its own here, with a table of cases.
 */
#include "studio/shell/ValueInput.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

constexpr auto R32 = ValueInputType::Real32;
constexpr auto R64 = ValueInputType::Real64;
constexpr auto I8 = ValueInputType::Integer8;
constexpr auto I16 = ValueInputType::Integer16;
constexpr auto I32 = ValueInputType::Integer32;

TEST(ValueInputTest, KeyFilterPerType) {
    // start and end bound the selection that the key would replace; when they are equal they are
    // just the caret.
    struct Case {
        ValueInputType type;
        std::u16string text;
        int start;
        int end;
        char16_t key;
        bool accepted;
    };
    // In "-5" a second minus at 0..0 is refused, but at 0..1 it replaces the old one and passes.
    // The digit 7 at 0..0 is refused because it would land before the sign. A real number takes a
    // minus after a digit, an integer does not.
    const Case cases[] = {
        {R32, u"1.5", 3, 3, u'.', false},      {R32, u"15", 2, 2, u'.', true}, {R32, u"5", 1, 1, u'-', true},
        {R32, u"-5", 0, 0, u'-', false},       {R32, u"-5", 0, 1, u'-', true}, {R32, u"5", 1, 1, u'e', true},
        {R32, u"5", 1, 1, u'E', true},         {R32, u"5", 1, 1, u'x', false}, {R32, u"5", 1, 1, u'\x16', false},
        {R64, u"5", 1, 1, BackspaceKey, true}, {I16, u"", 0, 0, u'-', true},   {I16, u"5", 1, 1, u'-', false},
        {I16, u"-5", 0, 0, u'-', false},       {I16, u"-5", 0, 1, u'-', true}, {I16, u"-5", 0, 0, u'7', false},
        {I16, u"-5", 2, 2, u'7', true},        {I8, u"5", 1, 1, u'.', false},  {I32, u"5", 1, 1, u'e', false},
        {I32, u"5", 1, 1, BackspaceKey, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " key " << static_cast<int>(c.key) << " at "
                                        << c.start << ".." << c.end);
        EXPECT_EQ(AcceptValueKey(c.type, {c.text, c.start, c.end}, c.key), c.accepted);
    }
}

TEST(ValueInputTest, HalfTypedNumbersAreCompleted) {
    // A real gains the zero missing on either side of its point, and a lone minus becomes "-0" for
    // integers as well. Complete numbers pass unchanged.
    const std::tuple<ValueInputType, std::string, std::string> cases[] = {
        {R32, "-", "-0"},     {R32, ".5", "0.5"}, {R32, "5.", "5.0"}, {R64, "-.5", "-0.5"},
        {R32, "-5.", "-5.0"}, {I16, "-", "-0"},   {I16, "5", "5"},    {R32, "1e5", "1e5"},
    };
    for (const auto& [type, text, normalised] : cases)
        EXPECT_EQ(NormaliseValueText(type, text), normalised) << text;
}

TEST(ValueInputTest, ValuesAreWrittenBackOrRefused) {
    // A Real32 is written with six decimals, a Real64 with an exponent, and a negative zero keeps
    // its sign. 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is
    // refused for Real32.
    const std::tuple<ValueInputType, std::string, std::optional<std::string>> cases[] = {
        {R32, "-0", "-0.000000"},
        {R32, "0.5", "0.500000"},
        {R64, "-0", "-0.000000e+00"},
        {R64, "5.0", "5.000000e+00"},
        {R32, "1e5", "100000.000000"},
        {I16, "-1", "-1"},
        {I16, "32767", "32767"},
        {I16, "-32768", "-32768"},
        {I8, "-1", "-1"},
        {I8, "127", "127"},
        {I32, "2147483647", "2147483647"},
        // Out of range or not wholly a number: refused, never wrapped or cut.
        {I16, "70000", std::nullopt},
        {I8, "200", std::nullopt},
        {I8, "-129", std::nullopt},
        {I32, "2147483648", std::nullopt},
        {I32, "99999999999999999999", std::nullopt},
        {R32, "e5", std::nullopt},
        {R32, "5-", std::nullopt},
        {R32, "1e39", std::nullopt},
        {R64, "1e999", std::nullopt},
        {I16, "5-", std::nullopt},
    };
    for (const auto& [type, text, written] : cases) {
        SCOPED_TRACE(text);
        const ValueConversion conversion = ConvertValueText(type, text);
        EXPECT_EQ(conversion.text, written);
        // Exactly one of the two is given: a text, or an error saying why there is none.
        EXPECT_EQ(conversion.error.empty(), written.has_value());
    }
}

TEST(ValueInputTest, OnlyNumericTypesOpenTheField) {
    EXPECT_EQ(ValueInputTypeOf(1), R32);
    EXPECT_EQ(ValueInputTypeOf(8), I32);
    EXPECT_EQ(ValueInputTypeOf(3), std::nullopt);
    EXPECT_EQ(ValueInputTypeOf(5), std::nullopt);
}

} // namespace
} // namespace studio
