/*
 * Checks how argument types are named and listed, and how default values pass between text and
 * variant. The first test goes through a table of types; the others turn text into a value with
 * DefaultValueOf and read it back with DefaultTextOf. Types that carry no default must give
 * neither a value nor a text.
 */
#include "shelfdesk/core/ArgumentTypes.h"

#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

struct TypeCase {
    std::uint16_t type;
    const char* shortName;
    const char* name;
    int boxIndex;
    bool carriesDefault;
};

TEST(ArgumentTypesTest, NamesBoxEntriesAndDefaults) {
    // VT_DATE stands for a type the box does not offer: it has a short name, an empty name and no
    // index, written here as -1.
    const TypeCase cases[] = {
        {VT_R4, "вещ32", "Вещ32", 0, true}, {VT_R8, "вещ64", "Вещ64", 1, false},  {VT_I1, "цел8", "Цел8", 2, false},
        {VT_I2, "цел16", "Цел16", 3, true}, {VT_I4, "цел32", "Цел32", 4, false},  {VT_BOOL, "лог", "Лог", 5, true},
        {VT_BSTR, "стр", "Стр", 6, true},   {VT_DATE, "не задан", "", -1, false},
    };
    for (const TypeCase& each : cases) {
        SCOPED_TRACE(each.type);
        EXPECT_EQ(TypeShortName(each.type), each.shortName);
        EXPECT_EQ(TypeName(each.type), each.name);
        EXPECT_EQ(TypeBoxIndex(each.type).value_or(-1), each.boxIndex);
        EXPECT_EQ(CarriesDefault(each.type), each.carriesDefault);
        // The index must lead back to the same type; -1 would read outside the array.
        if (each.boxIndex >= 0) {
            EXPECT_EQ(TypeBoxCodes[each.boxIndex], each.type);
        }
    }
}

struct TextCase {
    const char* text;
    std::uint16_t type;
    const char* shown;
};

// The text read back from the value the text gives: the number at the start, whatever follows, in any locale.
TEST(ArgumentTypesTest, DefaultTextRoundTrip) {
    const TextCase cases[] = {
        {"1.5", VT_R4, "1.500000"},
        {"  2.25x", VT_R4, "2.250000"},
        {"abc", VT_R4, "0.000000"},
        {"12abc", VT_I2, "12"},
        {"x", VT_I2, "0"},
        {"+7", VT_I2, "7"},
        {"-3", VT_I2, "-3"},
        {"5", VT_BOOL, "1"},
        {"0", VT_BOOL, "0"},
        {"-1", VT_BOOL, "1"},
        {"строка", VT_BSTR, "строка"},
        {"", VT_BSTR, ""},
    };
    for (const TextCase& each : cases) {
        SCOPED_TRACE(each.text);
        const std::optional<com::Variant> value = DefaultValueOf(each.text, each.type);
        // Stops the test before an empty optional is dereferenced below.
        ASSERT_TRUE(value);
        EXPECT_EQ(value->Type(), each.type);
        EXPECT_EQ(DefaultTextOf(value->Get(), each.type), each.shown);
    }
}

TEST(ArgumentTypesTest, TrueIsStoredAsOne) {
    // COM's usual true is -1; here the stored number itself must be 1.
    EXPECT_EQ(DefaultValueOf("5", VT_BOOL)->Get().boolVal, 1);
}

TEST(ArgumentTypesTest, TypesWithoutDefaultsGiveNoValueAndNoText) {
    for (const std::uint16_t type : {VT_I4, VT_R8, VT_I1}) {
        EXPECT_FALSE(DefaultValueOf("5", type));
        // The variant does hold a 5, so the empty text comes from the type asked for.
        EXPECT_EQ(DefaultTextOf(com::Variant(static_cast<LONG>(5)).Get(), type), "");
    }
}

} // namespace
} // namespace shelfdesk
