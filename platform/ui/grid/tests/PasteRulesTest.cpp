/*
 * Runs a table of cases through the rule that decides whether a token may be pasted into a given
 * column of a given dictionary, and checks separately how a number is read from the leading digits
 * of a text. Each row of the table becomes a test of its own, which hands its kind, column and
 * token to IsPastableToken with one shared list of reserved names and compares the verdict with
 * the row's.
 */
#include "platform/ui/grid/PasteRules.h"

#include "platform/ui/grid/GridModel.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

// Built on the first call and kept, so the returned reference stays good for every case. The cases
// show how the two lists differ: a word of the first is refused as a whole and in any letter case
// ("Программа"), while an entry of the second is refused alone or with digits only after it, so
// "ва" and "ва12" fail but "ва1б" passes.
const ReservedNameList& PasteStoreNames() {
    static const ReservedNameList names({"программа", "алгоблок", "если", "вещ", "цел32"},
                                        {"ва", "ав", "вд", "дв", "пв", "рв", "пц", "пл", "тс", "тм", "тц", "тч"});
    return names;
}

// Columns count from 0, the number column, so names are in column 1.
struct TokenCase {
    int kind;
    int column;
    std::u32string token;
    bool accepted;
};

class DictionaryColumnRule : public testing::TestWithParam<TokenCase> {};

TEST_P(DictionaryColumnRule, DecidesThePastedToken) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(IsPastableToken(c.kind, c.column, c.token, PasteStoreNames()), c.accepted);
}

// Many cases stand in near pairs on both sides of a rule: a sign may lead ("-5") but not trail
// ("5-"), and a point needs no digit before it ("-.5") but may not come twice ("1.2.3").
INSTANTIATE_TEST_SUITE_P(
    Dictionaries, DictionaryColumnRule,
    testing::Values(
        // Names, in every dictionary.
        TokenCase{DictionaryVariables, 1, U"ва12", false}, TokenCase{DictionaryVariables, 1, U"ВА12", false},
        TokenCase{DictionaryVariables, 1, U"ва", false}, TokenCase{DictionaryVariables, 1, U"Программа", false},
        TokenCase{DictionaryVariables, 1, U"ва1б", true}, TokenCase{DictionaryVariables, 1, U"", true},
        TokenCase{DictionaryConstants, 1, U"9a", false}, TokenCase{DictionaryParameters, 1, U"a b", false},
        TokenCase{DictionaryParameters, 1, U"Насос_1", true}, TokenCase{DictionaryConstants, 1, U"алгоблок", false},
        TokenCase{DictionaryVariables, 1, U"тц5", false}, TokenCase{DictionaryVariables, 1, U"тцx", true},
        // Types: the constants' list has "стр" as well.
        TokenCase{DictionaryVariables, 2, U"стр", false}, TokenCase{DictionaryConstants, 2, U"стр", true},
        TokenCase{DictionaryVariables, 2, U"ВЕЩ32", true}, TokenCase{DictionaryParameters, 2, U"цел8", true},
        TokenCase{DictionaryVariables, 2, U"   ", true}, TokenCase{DictionaryVariables, 2, U"", true},
        TokenCase{DictionaryVariables, 2, U"вещ 32", false},
        // Values: numbers of variables and parameters, any text without a quote for constants.
        TokenCase{DictionaryVariables, 3, U"-5", true}, TokenCase{DictionaryVariables, 3, U"", true},
        TokenCase{DictionaryVariables, 3, U"5-", false}, TokenCase{DictionaryParameters, 3, U"-.5", true},
        TokenCase{DictionaryParameters, 3, U"1.2.3", false}, TokenCase{DictionaryConstants, 3, U"\"a\"", false},
        TokenCase{DictionaryConstants, 3, U"1e5 Па", true},
        // Sizes of variables; the fourth column of the others is their comment.
        TokenCase{DictionaryVariables, 4, U"32767", true}, TokenCase{DictionaryVariables, 4, U"32768", false},
        TokenCase{DictionaryVariables, 4, U"", true}, TokenCase{DictionaryVariables, 4, U"1a", false},
        TokenCase{DictionaryConstants, 4, U"любой \"текст\"", true}, TokenCase{DictionaryParameters, 4, U"32768", true},
        // Comments, the number column and grids that show no dictionary take any text.
        TokenCase{DictionaryVariables, 5, U"ва12 \"", true}, TokenCase{DictionaryVariables, 0, U"x", true},
        TokenCase{DictionaryNone, 1, U"ва12", true}, TokenCase{DictionaryNone, 4, U"-x-", true}));

TEST(LeadingDecimalValue, StopsAtTheFirstOtherCharacterAndCapsLongNumbers) {
    EXPECT_EQ(LeadingDecimalValue(U""), 0);
    // Reading ends at the carriage return, so the second line's digits don't join in to give 1234.
    EXPECT_EQ(LeadingDecimalValue(U"12\r\n34"), 12);
    // The number is too large even for 64 bits; a result one above the maximum still compares as
    // too large instead of wrapping round.
    EXPECT_EQ(LeadingDecimalValue(U"99999999999999999999999"), MaxSizeValue + 1);
}

} // namespace

} // namespace ui
