/*
 * Checks the rules behind the choice of a variable, without a window: which kind entry the dialog
 * starts on, which rows a page lists and which records the chosen rows become. Declarations are
 * turned into rows by UserRows, ParameterRows or ArrayRows, which take a column number and a mask,
 * and the Collect functions turn rows into ElementPropertiesData with the help of a function that
 * gives a type's code. Names and masks are compared without regard to letter case, in Cyrillic as
 * well. Column 0 means no filter.
 */
#include "studio/element_dialogs/VariableChoice.h"

#include "studio/dictionaries/VarListIndex.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Size comes before value here, the reverse of their order in the declaration. Size 0 makes a
// plain variable, any other size in these tests an array.
VariableDeclaration Variable(const std::string& name, const std::string& type, std::int32_t size = 0,
                             const std::string& value = "") {
    return {name, type, value, size, 0};
}

TEST(VariableChoiceTest, KindCodesGiveTheirListCodes) {
    // Several kinds share one list. Codes without a list, such as 12, 13 and -1, give 0.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 1}, {4, 1}, {8, 1}, {9, 1}, {1, 2},  {5, 2},  {10, 2}, {11, 2},
        {2, 3}, {7, 3}, {3, 4}, {6, 5}, {12, 0}, {13, 0}, {-1, 0},
    };
    for (const auto& [kind, list] : cases) {
        EXPECT_EQ(KindToListCode(kind), list) << kind;
    }
}

TEST(VariableChoiceTest, TheKindEntriesInTheirOrder) {
    const auto& entries = VariableKindEntries();
    // The entries are not in code order: code 6 stands at position 4, which moves codes 4 and 5 to
    // positions 5 and 6. A position must therefore be looked up and not taken from the code.
    const std::int32_t codes[] = {0, 1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11, 12};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].kindCode, codes[i]) << i;
        EXPECT_EQ(KindEntryPosition(codes[i]), static_cast<int>(i));
    }
    EXPECT_STREQ(entries[4].text, "Ручной ввод");
    EXPECT_EQ(entries[4].page, VariablePage::Db);
    EXPECT_STREQ(entries[11].text, "Массивы локальных переменных");
    EXPECT_EQ(entries[11].page, VariablePage::Array);
    EXPECT_EQ(entries[12].page, VariablePage::Parameter);
    EXPECT_EQ(KindEntryPosition(13), std::nullopt);
}

TEST(VariableChoiceTest, TheStartEntryFollowsTheEditedVariable) {
    // The names differ in case between the lists and the items on purpose. "ARR" is both a project
    // array and a scheme array, while "ПЛОСК" is an array in the scheme only.
    const std::vector<VariableDeclaration> project = {Variable("ARR", "Цел16", 10), Variable("Глоб", "Вещ32"),
                                                      Variable("ТОЛЬКО", "Лог", 4)};
    const std::vector<VariableDeclaration> scheme = {Variable("arr", "Цел16", 3), Variable("Лок", "Лог"),
                                                     Variable("ПЛОСК", "Лог", 2)};
    const std::vector<ParameterDeclaration> parameters = {{"Вх1", "Вход", "Цел16", ""}};
    struct Case {
        const char* what;
        VariableItem item;
        // The kind code from the last choice. It decides only when the item is empty, as in the
        // first three cases; an unknown code such as 42 gives no position.
        std::int32_t remembered;
        std::optional<int> position;
    };
    // The scheme is searched before the project, so "Arr" gives the local arrays, position 11, and
    // not the global ones, position 9. A plain variable missing from the scheme is taken as global
    // without being looked up, so "нигде" still gives 8. An array or parameter that no longer
    // exists falls back to position 5.
    const Case cases[] = {
        {"first opening", {}, 0, 0},
        {"remembered manual input", {}, 6, 4},
        {"remembered unknown code", {}, 42, std::nullopt},
        {"analog output", {1, 2, 5, 0, "", "", ""}, 0, 1},
        {"manual input", {1, 5, 5, 0, "", "", ""}, 0, 4},
        {"database group out of range", {1, 6, 5, 0, "", "", ""}, 0, std::nullopt},
        {"intermediate real", {2, 6, 1, 0, "", "", ""}, 0, 5},
        {"intermediate logical", {2, 8, 1, 0, "", "", ""}, 0, 7},
        {"intermediate of a database group", {2, 1, 1, 0, "", "", ""}, 0, std::nullopt},
        {"local variable in other case", {3, 0, 0, 0, "Лог", "ЛОК", ""}, 0, 10},
        {"not local is global", {3, 0, 0, 0, "Вещ", "нигде", ""}, 0, 8},
        {"a local array is no local variable", {3, 0, 0, 0, "", "плоск", ""}, 0, 8},
        {"local array shadows global", {4, 0, 0, 0, "", "Arr", "2"}, 0, 11},
        {"global array", {4, 0, 0, 0, "", "только", "1"}, 0, 9},
        {"array gone", {4, 0, 0, 0, "", "нет", "1"}, 0, 5},
        {"a plain variable is no array", {4, 0, 0, 0, "", "Глоб", "1"}, 0, 5},
        {"parameter", {5, 0, 0, 0, "", "вх1", ""}, 0, 12},
        {"parameter gone", {5, 0, 0, 0, "", "вх2", ""}, 0, 5},
        {"unknown kind", {6, 0, 0, 0, "", "", ""}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StartEntry(c.item, c.remembered, project, scheme, parameters), c.position) << c.what;
    }
}

TEST(VariableChoiceTest, MasksMatchTheStartOfATextWithAStarForOneCharacter) {
    std::vector<int> passed;
    for (int n = 1; n <= 9999; ++n) {
        // The star needs a character to stand for, so 1 itself fails, while anything after the
        // mask is free. That leaves 10 to 19, 100 to 199 and 1000 to 1999.
        if (VarListIndex::MatchMask(std::to_string(n), "1*")) {
            passed.push_back(n);
        }
    }
    std::vector<int> expected;
    for (const auto& [first, last] : {std::pair{10, 19}, {100, 199}, {1000, 1999}}) {
        for (int n = first; n <= last; ++n) {
            expected.push_back(n);
        }
    }
    EXPECT_EQ(passed, expected);

    // "Ab" fails because the star uses up the 'b' and nothing is left to match the last letter,
    // while "Abb" passes. A space counts as a character like any other.
    const std::pair<const char*, bool> names[] = {{"Ab", false}, {"AxB", true}, {"axbYZ", true}, {"bab", false},
                                                  {"Abb", true}, {"A b", true}, {"", false}};
    for (const auto& [name, passes] : names) {
        EXPECT_EQ(VarListIndex::MatchMask(name, "A*b"), passes) << name;
    }
}

TEST(VariableChoiceTest, IntermediateRowsGiveRecordsOfTheListsType) {
    // The list's type code decides the group: 1 gives group 6, 2 gives 7 and 3 gives 8.
    EXPECT_EQ(CollectTemporary(2, {"1"}), (std::vector<ElementPropertiesData>{{7, 1, -1, 2, 2, "", "", 0, "", 0}}));
    // An empty row ends the collection, so "11" is not reached.
    EXPECT_EQ(CollectTemporary(1, {"10", "", "11"}),
              (std::vector<ElementPropertiesData>{{6, 10, -1, 1, 2, "", "", 0, "", 0}}));
    const auto logical = CollectTemporary(3, {"5", "9999"});
    ASSERT_EQ(logical.size(), 2u);
    EXPECT_EQ(logical[1].group, 8);
    EXPECT_EQ(logical[1].typeCode, 3);
    EXPECT_EQ(logical[1].number, 9999);
    // List code 0 stands for no list, so no records come out even though a row was given.
    EXPECT_TRUE(CollectTemporary(0, {"5"}).empty());
    EXPECT_TRUE(CollectTemporary(2, {}).empty());
}

TEST(VariableChoiceTest, TheUserPageListsPlainVariablesPassingTheMask) {
    const std::vector<VariableDeclaration> variables = {
        Variable("Abc", "Цел16", 0, "5"), Variable("AB", "Лог"),  Variable("axb", "Вещ32"),
        Variable("AzB", "Цел16", 4),      Variable("Xab", "Лог"),
    };
    // With column 0 the mask "zzz" is ignored. "AzB" is left out here and below, although it would
    // fit "A*b", because its size makes it an array.
    EXPECT_EQ(
        UserRows(variables, 0, "zzz"),
        (std::vector<PageRow>{{"Abc", "Цел16", "5"}, {"AB", "Лог", ""}, {"axb", "Вещ32", ""}, {"Xab", "Лог", ""}}));
    EXPECT_EQ(UserRows(variables, 1, "A*b"), (std::vector<PageRow>{{"axb", "Вещ32", ""}}));
    EXPECT_EQ(UserRows(variables, 2, "л"), (std::vector<PageRow>{{"AB", "Лог", ""}, {"Xab", "Лог", ""}}));
    EXPECT_EQ(UserRows(variables, 3, "5"), (std::vector<PageRow>{{"Abc", "Цел16", "5"}}));
}

TEST(VariableChoiceTest, TheUserPagePreselectsByNameAndType) {
    const std::vector<PageRow> rows = {{"x", "Цел16", ""}, {"Y", "Вещ32", ""}, {"y", "Лог", ""}};
    EXPECT_EQ(PreselectUserRow(rows, "", "Лог"), 0);
    // A row matching both name and type wins over an earlier one with the same name. When no type
    // fits, the first row with that name is taken, and when the name is not found, row 0.
    EXPECT_EQ(PreselectUserRow(rows, "y", "лог"), 2);
    EXPECT_EQ(PreselectUserRow(rows, "y", "Цел16"), 1);
    EXPECT_EQ(PreselectUserRow(rows, "z", "Лог"), 0);
    EXPECT_EQ(PreselectByName(rows, "Y"), 1);
    // The result is 0 for an empty list too, so it does not prove that there is a row to select.
    EXPECT_EQ(PreselectByName({}, "Y"), 0);
}

TEST(VariableChoiceTest, UnknownTypesAreReportedAndStillChosen) {
    std::vector<std::string> messages;
    const TypeCodeOf typeCode = [&](const std::string& type) {
        // A code of 0 means an unknown type: KnownTypeCode then reports a message and gives -1.
        // The row is still collected, with -1 as its type code.
        return KnownTypeCode(type == "Цел16" ? 2 : 0, [&](const std::string& text) { messages.push_back(text); });
    };
    EXPECT_EQ(CollectUserRows({{"a", "Цел16", "1"}, {"b", "Чудо", ""}}, typeCode),
              (std::vector<ElementPropertiesData>{{0, 0, -1, 2, 3, "a", "1", 0, "", 0},
                                                  {0, 0, -1, -1, 3, "b", "", 0, "", 0}}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Данный атрибут недоступен."}));
}

TEST(VariableChoiceTest, TheParameterPageTellsInputsByTheirDirection) {
    // The direction is compared as text in any letter case, so "вход" and "ВХОД" are both inputs
    // and get 1 in the record's last field, while "Выход" gets 0.
    const std::vector<ParameterDeclaration> parameters = {
        {"п1", "вход", "Цел16", "0"}, {"п2", "Выход", "Цел16", ""}, {"к3", "ВХОД", "Цел16", ""}};
    const auto rows = ParameterRows(parameters, 0, "");
    ASSERT_EQ(rows.size(), 3u);
    // Column 1 filters by name and column 2 by direction, so "вы" finds only the output.
    EXPECT_EQ(ParameterRows(parameters, 1, "п"), (std::vector<PageRow>{rows[0], rows[1]}));
    EXPECT_EQ(ParameterRows(parameters, 2, "вы"), (std::vector<PageRow>{rows[1]}));
    const auto records = CollectParameterRows(rows, [](const std::string&) { return 2; });
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0], (ElementPropertiesData{0, 0, -1, 2, 5, "п1", "0", 0, "", 1}));
    EXPECT_EQ(records[1].isInput, 0);
    EXPECT_EQ(records[2].isInput, 1);
}

TEST(VariableChoiceTest, EveryChosenArrayTakesTheChosenIndexesWithinItsSize) {
    const std::vector<VariableDeclaration> variables = {Variable("A", "Цел16", 10), Variable("x", "Лог"),
                                                        Variable("B", "Вещ32", 3)};
    const auto arrays = ArrayRows(variables, 0, "");
    ASSERT_EQ(arrays, (std::vector<PageRow>{{"A", "Цел16", "10"}, {"B", "Вещ32", "3"}}));
    EXPECT_EQ(ArrayRows(variables, 3, "3"), (std::vector<PageRow>{{"B", "Вещ32", "3"}}));

    const TypeCodeOf typeCode = [](const std::string& type) { return type == "Цел16" ? 2 : 1; };
    // Each array is combined with each index. A, of size 10, takes 2 and 5; B, of size 3, takes 2
    // and stops at 5. The size is kept in the record beside the index.
    EXPECT_EQ(CollectArrayElements(arrays, {"2", "5"}, typeCode),
              (std::vector<ElementPropertiesData>{{0, 0, -1, 2, 4, "A", "", 10, "2", 0},
                                                  {0, 0, -1, 2, 4, "A", "", 10, "5", 0},
                                                  {0, 0, -1, 1, 4, "B", "", 3, "2", 0}}));
    // An index beyond the array's size ends that array's indexes.
    EXPECT_TRUE(CollectArrayElements({{"C", "Лог", "5"}}, {"10", "2"}, typeCode).empty());
}

TEST(VariableChoiceTest, TheIndexListOfAnArrayFollowsTheIndexMask) {
    const std::vector<VariableDeclaration> variables = {Variable("Big", "Цел16", 400), Variable("small", "Лог", 3)};
    // With the filter off the mask "7" has no effect, and the whole range from 1 to the size is
    // listed.
    EXPECT_EQ(IndexRows(variables, "SMALL", false, "7"), (std::vector<std::string>{"1", "2", "3"}));
    // Mask "3" matches the start of a number: 3 itself, then 30 to 39 and 300 to 399, in rising
    // order.
    const auto filtered = IndexRows(variables, "big", true, "3");
    ASSERT_TRUE(filtered);
    std::vector<std::string> expected{"3"};
    for (int n = 30; n <= 39; ++n) {
        expected.push_back(std::to_string(n));
    }
    for (int n = 300; n <= 399; ++n) {
        expected.push_back(std::to_string(n));
    }
    EXPECT_EQ(*filtered, expected);
    // An unknown array gives no list at all, which a caller can tell apart from a list left empty
    // by the mask.
    EXPECT_EQ(IndexRows(variables, "нет", false, ""), std::nullopt);
}

} // namespace
} // namespace studio
