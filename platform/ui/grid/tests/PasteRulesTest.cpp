#include "platform/ui/grid/PasteRules.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

const ReservedNameList& StoreNames() {
    static const ReservedNameList names({"программа", "алгоблок", "если", "вещ", "цел32"},
                                        {"ва", "ав", "вд", "дв", "пв", "рв", "пц", "пл", "тс", "тм", "тц", "тч"});
    return names;
}

struct TokenCase {
    int kind;
    int column;
    std::u32string token;
    bool accepted;
};

class DictionaryColumnRule : public testing::TestWithParam<TokenCase> {};

TEST_P(DictionaryColumnRule, DecidesThePastedToken) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(IsPastableToken(c.kind, c.column, c.token, StoreNames()), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionaries, DictionaryColumnRule,
    testing::Values(
        // Names, in every dictionary.
        TokenCase{VariableDictionary, 1, U"ва12", false}, TokenCase{VariableDictionary, 1, U"ВА12", false},
        TokenCase{VariableDictionary, 1, U"ва", false}, TokenCase{VariableDictionary, 1, U"Программа", false},
        TokenCase{VariableDictionary, 1, U"ва1б", true}, TokenCase{VariableDictionary, 1, U"", true},
        TokenCase{ConstantDictionary, 1, U"9a", false}, TokenCase{ParameterDictionary, 1, U"a b", false},
        TokenCase{ParameterDictionary, 1, U"Насос_1", true}, TokenCase{ConstantDictionary, 1, U"алгоблок", false},
        TokenCase{VariableDictionary, 1, U"тц5", false}, TokenCase{VariableDictionary, 1, U"тцx", true},
        // Types: the constants' list has "стр" as well.
        TokenCase{VariableDictionary, 2, U"стр", false}, TokenCase{ConstantDictionary, 2, U"стр", true},
        TokenCase{VariableDictionary, 2, U"ВЕЩ32", true}, TokenCase{ParameterDictionary, 2, U"цел8", true},
        TokenCase{VariableDictionary, 2, U"   ", true}, TokenCase{VariableDictionary, 2, U"", true},
        TokenCase{VariableDictionary, 2, U"вещ 32", false},
        // Values: numbers of variables and parameters, any text without a quote for constants.
        TokenCase{VariableDictionary, 3, U"-5", true}, TokenCase{VariableDictionary, 3, U"", true},
        TokenCase{VariableDictionary, 3, U"5-", false}, TokenCase{ParameterDictionary, 3, U"-.5", true},
        TokenCase{ParameterDictionary, 3, U"1.2.3", false}, TokenCase{ConstantDictionary, 3, U"\"a\"", false},
        TokenCase{ConstantDictionary, 3, U"1e5 Па", true},
        // Sizes of variables; the fourth column of the others is their comment.
        TokenCase{VariableDictionary, 4, U"32767", true}, TokenCase{VariableDictionary, 4, U"32768", false},
        TokenCase{VariableDictionary, 4, U"", true}, TokenCase{VariableDictionary, 4, U"1a", false},
        TokenCase{ConstantDictionary, 4, U"любой \"текст\"", true}, TokenCase{ParameterDictionary, 4, U"32768", true},
        // Comments, the number column and grids that show no dictionary take any text.
        TokenCase{VariableDictionary, 5, U"ва12 \"", true}, TokenCase{VariableDictionary, 0, U"x", true},
        TokenCase{NoDictionary, 1, U"ва12", true}, TokenCase{NoDictionary, 4, U"-x-", true}));

TEST(LeadingDecimalValue, StopsAtTheFirstOtherCharacterAndCapsLongNumbers) {
    EXPECT_EQ(LeadingDecimalValue(U""), 0);
    EXPECT_EQ(LeadingDecimalValue(U"12\r\n34"), 12);
    EXPECT_EQ(LeadingDecimalValue(U"99999999999999999999999"), MaxSizeValue + 1);
}

} // namespace

} // namespace ui
