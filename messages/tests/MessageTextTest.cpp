// The texts of the message functions: conversions filled by the values of every kind, values missing or left over,
// conversions a format must not be able to abuse, Cyrillic texts and fields, and the text of an event without its
// dictionary.

#include "messages/MessageText.h"

#include <gtest/gtest.h>
#include <vector>

namespace messages {
namespace {

using V = MessageValue;

// One row of the table: the format and its values go in, the UTF-8 text must come out.
struct FormatCase {
    // Becomes the last part of the test's name, so it must be unique in the table and consist of
    // ASCII letters, digits or underscores.
    const char* name;
    const char* format;
    std::vector<MessageValue> values;
    const char* text;
};

class FormatMessageTextTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatMessageTextTest, FillsTheConversions) {
    EXPECT_EQ(FormatMessageText(GetParam().format, GetParam().values), GetParam().text);
}

// Some rows guard against easy mistakes. "авто" is 4 letters but 8 bytes in UTF-8, so "%8s" must
// add four blanks, where counting bytes would add none. -1 under "%x" must give eight f's;
// widening it to 64 bits first would give sixteen. In "%n %p %*d %" nothing counts as a
// conversion, so the 5 is not consumed and follows at the end after a blank. 200 under "%c" is
// outside ASCII and comes out as the number.
const FormatCase FormatCases[] = {
    {"Plain", "Насос включен", {}, "Насос включен"},
    {"Integer", "Насос %d включен", {V::Integer(2)}, "Насос 2 включен"},
    {"IntegerWidthAndFlags",
     "[%5d|%-4d|%+d|%03d]",
     {V::Integer(42), V::Integer(7), V::Integer(3), V::Integer(5)},
     "[   42|7   |+3|005]"},
    {"Hexadecimal", "%x %X %o %u", {V::Integer(255), V::Integer(255), V::Integer(8), V::Integer(9)}, "ff FF 10 9"},
    {"NegativeAsUnsignedIs32Bit", "%x", {V::Integer(-1)}, "ffffffff"},
    {"LengthLettersIgnored", "%ld %hd %lf", {V::Integer(1), V::Integer(2), V::Real(0.5)}, "1 2 0.500000"},
    {"Real", "Уровень %5.1f м", {V::Real(2.5)}, "Уровень   2.5 м"},
    {"RealLetters",
     "%e %g %G %E",
     {V::Real(1500), V::Real(0.25), V::Real(1e-10), V::Real(2)},
     "1.500000e+03 0.25 1E-10 2.000000E+00"},
    {"IntegerUnderRealConversion", "%.2f", {V::Integer(3)}, "3.00"},
    {"RealUnderIntegerConversionKeepsItsFraction", "%d", {V::Real(2.75)}, "2.75"},
    {"Text", "Режим %s", {V::Text("ручной")}, "Режим ручной"},
    {"TextFieldCountsLetters",
     "[%8s|%-8s|%.3s]",
     {V::Text("авто"), V::Text("авто"), V::Text("ручной")},
     "[    авто|авто    |руч]"},
    {"NumberUnderTextConversion", "%s и %4s", {V::Integer(12), V::Real(0.5)}, "12 и  0.5"},
    {"TextUnderNumberConversion", "%d/%f", {V::Text("нет"), V::Text("да")}, "нет/да"},
    {"Percent", "Бак заполнен на 100%% за %d мин", {V::Integer(7)}, "Бак заполнен на 100% за 7 мин"},
    {"PercentTakesNoValue", "%%d %d", {V::Integer(1)}, "%d 1"},
    {"CharacterOnlyForAscii", "%c%c %c", {V::Integer('O'), V::Integer('K'), V::Integer(200)}, "OK 200"},
    {"TooFewValuesKeepTheConversions", "%d из %d, %s", {V::Integer(1)}, "1 из %d, %s"},
    {"TooManyValuesAreAppended", "Авария %d", {V::Integer(1), V::Real(2.5), V::Text("стоп")}, "Авария 1 2.5 стоп"},
    {"NoConversionAllValuesAppended", "Насос", {V::Integer(3)}, "Насос 3"},
    {"ForeignConversionsCopied", "%n %p %*d %", {V::Integer(5)}, "%n %p %*d % 5"},
    {"OversizedFieldCopied", "[%9999d]", {V::Integer(5)}, "[%9999d] 5"},
    {"OpenConversionAtTheEnd", "Итог %5", {V::Integer(5)}, "Итог %5 5"},
    {"LogicalAndSmallIntegersAreIntegers", "%d %d", {V::Integer(1), V::Integer(-5)}, "1 -5"},
};

// The generator replaces the default numeric suffixes, so a failure shows the row's name.
INSTANTIATE_TEST_SUITE_P(Cases, FormatMessageTextTest, ::testing::ValuesIn(FormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without values the ": " must be missing too. 40000 does not fit a signed 16-bit integer and
// 70000 does not fit 16 bits at all, so a narrowed dictionary or event number would show in the
// text.
TEST(EventFallbackTextTest, NamesTheEventAndListsEveryValue) {
    EXPECT_EQ(EventFallbackText(1, 5, {}), "Событие 5 словаря 1");
    const std::vector<MessageValue> values{V::Integer(2), V::Real(2.5), V::Text("авто")};
    EXPECT_EQ(EventFallbackText(40000, 70000, values), "Событие 70000 словаря 40000: 2, 2.5, авто");
}

} // namespace
} // namespace messages
