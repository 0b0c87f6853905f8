/*
 * Checks how a typed field inside a raw record takes text, gives it back and is cleared. A field
 * is a view built from the record, a type code, an offset, a bit shift and a string size, so a
 * write through it shows in the vector the test holds. The tests fill the surrounding bytes with a
 * known value and compare the whole record, which catches a write one byte too far as well as a
 * wrong value.
 */
#include "stationbase/AttributeField.h"

#include "platform/win/CodePage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace stationbase {
namespace {

// Takes ints so that cases can mix numbers and character literals without casts. Each value is
// converted to one byte, so keep it within 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    return {values.begin(), values.end()};
}

struct SetCase {
    const char* name;
    std::int32_t varType;
    // The bit number within the byte for the logical type 11: with shift 3 the mask is 0x08, which
    // turns 0x81 into 0x89.
    std::int32_t shift;
    std::vector<std::uint8_t> before; // the field's bytes at offset 2 of a 20-byte record
    std::string text;
    std::vector<std::uint8_t> after;
    std::string shown;
};

class AttributeFieldSetTest : public ::testing::TestWithParam<SetCase> {};

// Each text is set into a field at offset 2 of a record whose other bytes are 0xEE: the field takes what the
// rules give, the bytes around it stay, and the text read back is what the user sees afterwards.
TEST_P(AttributeFieldSetTest, StoresTheTextAndShowsWhatWasKept) {
    const SetCase& c = GetParam();
    std::vector<std::uint8_t> record(20, 0xEE);
    // The starting bytes may be fewer than the field holds, or none. The rest then begins as 0xEE,
    // so the zeros a string case expects after its text must come from FromText itself.
    std::copy(c.before.begin(), c.before.end(), record.begin() + 2);
    const AttributeField field{record, c.varType, 2, c.shift, AttributeField::StringSize};

    field.FromText(c.text);

    std::vector<std::uint8_t> expected(20, 0xEE);
    std::copy(c.after.begin(), c.after.end(), expected.begin() + 2);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(field.ToText(), c.shown);
}

// Two zero bytes, the usual starting contents for the 16-bit integer type 2.
const std::vector<std::uint8_t> Eight = Bytes({0, 0});
const std::vector<std::uint8_t> RealZero = Bytes({0, 0, 0, 0});

// Multi-byte values are stored low byte first: 1500 is 0x05DC, kept as DC 05, and 100.0 is
// 0x42C80000, kept as 00 00 C8 42. Integers wrap to 16 bits, so -3 reads back as 65533, but
// 5000000000 gives 0 and not its low bits 0xF200. For the logical type only "0" clears among these
// texts; the empty text sets the bit. A string keeps eight characters and a closing zero, one OEM
// byte for each Cyrillic letter.
INSTANTIATE_TEST_SUITE_P(
    Fields, AttributeFieldSetTest,
    ::testing::Values(
        SetCase{"IntegerCutTowardZero", 2, 0, Eight, "12.9", Bytes({12, 0}), "12"},
        SetCase{"IntegerNegativeWraps", 2, 0, Eight, "-3", Bytes({0xFD, 0xFF}), "65533"},
        SetCase{"IntegerMinusOne", 2, 0, Eight, "-1", Bytes({0xFF, 0xFF}), "65535"},
        SetCase{"IntegerWithoutDigits", 2, 0, Bytes({5, 5}), "abc", Bytes({0, 0}), "0"},
        SetCase{"IntegerLeadingSpaceAndExponent", 2, 0, Eight, "  1.5e3xyz", Bytes({0xDC, 0x05}), "1500"},
        SetCase{"IntegerBeyondThirtyTwoBits", 2, 0, Bytes({7, 7}), "5000000000", Bytes({0, 0}), "0"},
        SetCase{"IntegerHexIsNoNumber", 2, 0, Eight, "0x10", Bytes({0, 0}), "0"},
        SetCase{"RealFromText", 4, 0, RealZero, "100", Bytes({0, 0, 0xC8, 0x42}), "100.000000"},
        SetCase{"RealNoNumber", 4, 0, Bytes({1, 2, 3, 4}), "inf", RealZero, "0.000000"},
        SetCase{"LogicalSetsItsBit", 11, 3, Bytes({0x81}), "1", Bytes({0x89}), "1"},
        SetCase{"LogicalZeroClears", 11, 3, Bytes({0x89}), "0", Bytes({0x81}), "0"},
        SetCase{"LogicalEmptySets", 11, 3, Bytes({0x81}), "", Bytes({0x89}), "1"},
        SetCase{"LogicalMinusOneSets", 11, 0, Bytes({0x00}), "-1", Bytes({0x01}), "1"},
        SetCase{"LogicalBeyondTheByteIsNoField", 11, 8, Bytes({0x81}), "1", Bytes({0x81}), ""},
        SetCase{"ByteLowBits", 17, 0, Bytes({0}), "258", Bytes({2}), "2"},
        SetCase{"ByteNegative", 17, 0, Bytes({0}), " -1", Bytes({255}), "255"},
        SetCase{"ByteListEntryText", 17, 0, Bytes({0}), "1--Строковый\n", Bytes({1}), "1"},
        SetCase{
            "StringCutToEight", 8, 0, {}, "ABCDEFGHIJ", Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0}), "ABCDEFGH"},
        SetCase{"StringShorterZeroFills", 8, 0, Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0}), "XY",
                Bytes({'X', 'Y', 0, 0, 0, 0, 0, 0, 0}), "XY"},
        SetCase{"StringCyrillicInOem", 8, 0, {}, "Котёл", Bytes({0x8A, 0xAE, 0xE2, 0xF1, 0xAB, 0, 0, 0, 0}), "Котёл"},
        SetCase{"UnknownTypeChangesNothing", 3, 0, Bytes({1, 2, 3, 4}), "7", Bytes({1, 2, 3, 4}), ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Sixteen characters from offset 29 fill bytes 29 to 44, so the seventeenth, Q, must not reach
// byte 45.
TEST(AttributeFieldTest, ManualTextTakesSixteenCharacters) {
    std::vector<std::uint8_t> record(48, 0);
    const AttributeField field{record, 8, 29, 0, AttributeField::LongStringSize};
    field.FromText("ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(field.ToText(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(record[45], 0);
}

// A table row whose field would reach past the record is no field at all: nothing outside the record is read or
// written.
TEST(AttributeFieldTest, FieldOutsideTheRecordIsNeitherReadNorWritten) {
    // The last valid index is 19. Two bytes at 19, four at 17 and a nine-byte string at 12 each
    // need byte 20; the single byte at 20 starts past the end, and the negative offsets start
    // before the record.
    const struct {
        std::int32_t varType;
        std::int32_t offset;
    } cases[] = {{2, 19}, {4, 17}, {8, 12}, {17, 20}, {11, -1}, {2, -5}};
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record(20, 0xEE);
        const AttributeField field{record, c.varType, c.offset, 0, AttributeField::StringSize};
        field.FromText("1");
        field.Clear();
        EXPECT_EQ(record, std::vector<std::uint8_t>(20, 0xEE)) << c.varType << " at " << c.offset;
        EXPECT_EQ(field.ToText(), "") << c.varType << " at " << c.offset;
    }
}

TEST(AttributeFieldTest, ClearZeroesTheFieldOrItsBitOnly) {
    constexpr int F = 0xFF;
    // Every record starts as all ones, so the zeros mark exactly what Clear touched. The string
    // loses nine bytes, its closing zero included, while the logical with shift 2 loses one bit:
    // 0xFF without 0x04 is 0xFB.
    const struct {
        std::int32_t varType;
        std::int32_t shift;
        std::vector<std::uint8_t> after;
    } cases[] = {
        {2, 0, Bytes({F, 0, 0, F, F, F, F, F, F, F, F, F})},  {4, 0, Bytes({F, 0, 0, 0, 0, F, F, F, F, F, F, F})},
        {8, 0, Bytes({F, 0, 0, 0, 0, 0, 0, 0, 0, 0, F, F})},  {11, 2, Bytes({F, 0xFB, F, F, F, F, F, F, F, F, F, F})},
        {17, 0, Bytes({F, 0, F, F, F, F, F, F, F, F, F, F})},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> record(12, F);
        AttributeField{record, c.varType, 1, c.shift, AttributeField::StringSize}.Clear();
        EXPECT_EQ(record, c.after) << c.varType;
    }
}

} // namespace
} // namespace stationbase
