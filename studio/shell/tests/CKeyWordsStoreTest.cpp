/*
 * Checks that a keyword store answers type, reserved-word and translation queries from the
 * vocabulary of the version last passed to Rebuild. Each test makes its own store, and most
 * rebuild it for a second version, so the same query shows which words the later vocabulary adds,
 * drops or renumbers. The last test covers a version without a vocabulary, which must leave the
 * previous contents standing.
 */
#include "studio/shell/CKeyWordsStore.h"

#include <gtest/gtest.h>

namespace studio {

namespace {

// Version ids of the platform version table: 12 is 7.1.1 (the last base platform), 14 is 8.0, 17 is in no row.
constexpr std::uint32_t BaseVersion = 12;
constexpr std::uint32_t ExtendedVersion = 14;
constexpr std::uint32_t UnknownVersion = 17;

// Keeps the map's own iteration order, so a comparison with a literal vector checks the order as
// well as the names.
std::vector<std::string> Keys(const CKeyWordsStore::NameMap& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

TEST(CKeyWordsStoreTest, TypeCodesFollowThePlatformIgnoringCase) {
    CKeyWordsStore store;
    store.Rebuild(BaseVersion);
    EXPECT_EQ(store.GetTypeCode("Вещ"), 1);
    EXPECT_EQ(store.GetTypeCode("вещ"), 1);
    EXPECT_EQ(store.GetTypeCode("ВЕЩ32"), 1);
    EXPECT_EQ(store.GetTypeCode("цел32"), 0);
    EXPECT_EQ(store.GetTypeShortName(2), "Ц16");
    EXPECT_EQ(store.GetTypeShortName(6), "");
    store.Rebuild(ExtendedVersion);
    // Rebuild replaces the vocabulary instead of adding to it: "Вещ" falls from code 1 to 0, the
    // answer for an unknown type.
    EXPECT_EQ(store.GetTypeCode("Вещ"), 0);
    EXPECT_EQ(store.GetTypeCode("цел32"), 8);
    EXPECT_EQ(store.GetTypeCodeByShortName("цел8"), 7);
    EXPECT_EQ(store.GetTypeShortName(6), "В64");
}

TEST(CKeyWordsStoreTest, ReservedWords) {
    CKeyWordsStore store;
    store.Rebuild(BaseVersion);
    EXPECT_EQ(store.IsKeyWord("Программа"), 1);
    EXPECT_EQ(store.IsKeyWord("ТЦ"), 1);
    EXPECT_EQ(store.IsKeyWord("иначе_если"), 1);
    EXPECT_EQ(store.IsKeyWord("Стр"), 0);
    // Only a whole word is reserved: "тц" is, but with a digit after it it is not.
    EXPECT_EQ(store.IsKeyWord("тц1"), 0);
    EXPECT_EQ(store.IsKeyWord("цел8"), 0);
    // The hours-timer prefix is a system-variable prefix like the other timers' ones.
    EXPECT_EQ(store.IsKeyWord("тч"), 1);
    store.Rebuild(ExtendedVersion);
    EXPECT_EQ(store.IsKeyWord("цел8"), 1);
    EXPECT_EQ(store.IsKeyWord("Вещ64"), 1);
    EXPECT_EQ(store.IsKeyWord("ТЧ"), 1);
}

TEST(CKeyWordsStoreTest, ListsInCaseInsensitiveOrder) {
    CKeyWordsStore store;
    store.Rebuild(BaseVersion);
    EXPECT_EQ(Keys(store.GetExpressionTypeMap()),
              (std::vector<std::string>{"*", "Вещ", "Вещ32", "Лог", "Цел", "Цел16"}));
    // The excluded name is matched without regard to case, and a single space closes the list.
    EXPECT_EQ(store.GetTypeNamesExcept("стр"),
              (std::vector<std::string>{"*", "Вещ", "Вещ32", "Лог", "Цел", "Цел16", " "}));
    store.Rebuild(ExtendedVersion);
    // Names compare character by character, not by number, so "Цел8" comes after "Цел32".
    EXPECT_EQ(Keys(store.GetExpressionTypeMap()),
              (std::vector<std::string>{"*", "Вещ32", "Вещ64", "Лог", "Цел16", "Цел32", "Цел8"}));
    EXPECT_EQ(store.GetTypeNamesExcept("*"),
              (std::vector<std::string>{"Вещ32", "Вещ64", "Лог", "Стр", "Цел16", "Цел32", "Цел8", " "}));
}

TEST(CKeyWordsStoreTest, TranslationsAndVariantTypes) {
    CKeyWordsStore store;
    store.Rebuild(BaseVersion);
    // Translation runs both ways, and the platform decides the result: "real" gives "Вещ" here and
    // "Вещ32" after the next rebuild.
    EXPECT_EQ(store.TranslateTypeName("real"), "Вещ");
    EXPECT_EQ(store.TranslateTypeName("Цел16"), "INT16");
    EXPECT_EQ(store.GetVariantType("Лог"), 11);
    EXPECT_EQ(store.GetVariantType("Цел8"), 0);
    store.Rebuild(ExtendedVersion);
    EXPECT_EQ(store.TranslateTypeName("real"), "Вещ32");
    EXPECT_EQ(store.TranslateTypeName("int"), "Цел16");
    EXPECT_EQ(store.TranslateTypeName("Вещ"), "");
    EXPECT_EQ(store.TranslateTypeName("ЦЕЛ32"), "INT32");
    EXPECT_EQ(store.GetVariantType("Цел8"), 16);
    EXPECT_EQ(store.GetVariantType("Лог"), 11);
    EXPECT_EQ(store.GetVariantType("Строка"), 0);
}

TEST(CKeyWordsStoreTest, UnknownVersionKeepsTheVocabulary) {
    CKeyWordsStore fresh;
    fresh.Rebuild(UnknownVersion);
    EXPECT_EQ(fresh.GetTypeCode("Лог"), 0);
    EXPECT_EQ(fresh.GetTypeShortName(3), "");
    EXPECT_EQ(fresh.TranslateTypeName("Лог"), "");
    EXPECT_EQ(fresh.IsKeyWord("программа"), 0);
    // Even with no types the closing space remains.
    EXPECT_EQ(fresh.GetTypeNamesExcept("*"), std::vector<std::string>{" "});

    CKeyWordsStore store;
    store.Rebuild(BaseVersion);
    store.Rebuild(UnknownVersion);
    EXPECT_EQ(store.GetTypeCode("Вещ"), 1);
}

} // namespace

} // namespace studio
