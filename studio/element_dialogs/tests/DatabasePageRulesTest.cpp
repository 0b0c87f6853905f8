/*
 * Checks the rules behind the database page: the attribute rows it lists and preselects, the group
 * and default type of each table, the search by typed prefix, and the records made from the chosen
 * rows. The functions get their data as arguments or callbacks, so no dialog or database is
 * opened. Attribute rows and chosen numbers are texts, and the rules turn them into numbers for
 * sorting and for the records.
 */
#include "studio/element_dialogs/DatabasePageRules.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Sorting goes by numeric value, since as text "10" would come before "9". The two attributes
// numbered 9 keep their source order. Numbers "0" and "x" yield no row, and the first row, for the
// variable itself, has an empty number.
TEST(DatabasePageRulesTest, AttributeRowsSkipUnnumberedEntriesAndFollowTheNumbers) {
    const std::vector<debugging::AttrEntry> attributes = {
        {"---", "0", "Значение"}, {"В", "10", "Верхняя граница"}, {"Л", "9", "Достоверность"}, {"С", "x", "Без номера"},
        {"Ц", "2", "Счёт"},       {"В", "9", "Нижняя граница"},
    };
    EXPECT_EQ(DbAttributeRows(attributes), (std::vector<PageRow>{{"", "------", "------"},
                                                                 {"2", "Счёт", "Ц"},
                                                                 {"9", "Достоверность", "Л"},
                                                                 {"9", "Нижняя граница", "В"},
                                                                 {"10", "Верхняя граница", "В"}}));
    EXPECT_EQ(DbAttributeRows({}), (std::vector<PageRow>{{"", "------", "------"}}));

    const std::vector<PageRow> rows = DbAttributeRows(attributes);
    // With two rows numbered 9 the first one, row 2, is chosen. Attributes that are not listed go
    // to row 0.
    const std::pair<std::int32_t, int> preselected[] = {{9, 2}, {10, 4}, {-1, 0}, {0, 0}, {77, 0}};
    for (const auto& [attribute, row] : preselected) {
        EXPECT_EQ(DbAttributeRow(rows, attribute), row) << attribute;
    }
}

// The group is 0x20000 plus the table number for tables 1 to 4, but table 5 breaks the pattern
// with 0x20009. Numbers outside the tables give group 0 and still get type 1.
TEST(DatabasePageRulesTest, TablesGiveTheirGroupAndTheTypeOfAVariableWithoutAttribute) {
    const std::tuple<std::int32_t, std::uint32_t, std::int32_t> cases[] = {
        {1, 0x20001, 1}, {2, 0x20002, 1}, {3, 0x20003, 3}, {4, 0x20004, 3}, {5, 0x20009, 1}, {6, 0, 1}, {0, 0, 1},
    };
    for (const auto& [listCode, group, type] : cases) {
        EXPECT_EQ(DbGroupCode(listCode), group) << listCode;
        EXPECT_EQ(DbDefaultTypeCode(listCode), type) << listCode;
    }
}

// Case is ignored, and the whole typed text must fit in the row: "Давление и" is longer than
// "Давление" and finds nothing. Empty text matches the first row, or gives -1 when there are no
// rows.
TEST(DatabasePageRulesTest, SearchGoesToTheFirstRowTheTextBegins) {
    const std::vector<std::string> texts = {"УРОВЕНЬ-1", "уровень-2", "Давление", "LT-101"};
    const auto text = [&](std::int32_t row) { return texts[static_cast<std::size_t>(row)]; };
    const std::pair<const char*, std::int32_t> cases[] = {
        {"ур", 0}, {"Уровень-2", 1}, {"дАВ", 2}, {"lt", 3}, {"", 0}, {"Уровень-3", -1}, {"Давление и", -1},
    };
    for (const auto& [typed, row] : cases) {
        EXPECT_EQ(FindPrefixRow(4, text, typed), row) << typed;
    }
    EXPECT_EQ(FindPrefixRow(0, text, ""), -1);
}

// Collection stops at the first empty number, so 5, empty, 7 gives a record for 5 alone. An
// attribute of unknown type gives no records at all.
TEST(DatabasePageRulesTest, ChosenRowsGiveOneRecordEachWithTheAttributeOrTheTablesType) {
    const PageRow upper = {"12", "Верхняя граница", "В"};
    const PageRow odd = {"13", "Странный", "Х"};
    const auto record = [](std::int32_t group, std::int32_t number, std::int32_t attribute, std::int32_t type) {
        return ElementPropertiesData{group, number, attribute, type, 1, "", "", 0, "", 0};
    };
    struct Case {
        std::int32_t listCode;
        std::vector<std::string> numbers;
        const PageRow* attribute;
        std::vector<ElementPropertiesData> records;
        int typeLookups;
    };
    const Case cases[] = {
        {3, {"5", "7"}, nullptr, {record(3, 5, -1, 3), record(3, 7, -1, 3)}, 0},
        {5, {"5"}, nullptr, {record(5, 5, -1, 1)}, 0},
        {1, {"5", "", "7"}, nullptr, {record(1, 5, -1, 1)}, 0},
        {2, {"5", "7"}, &upper, {record(2, 5, 12, 1), record(2, 7, 12, 1)}, 1},
        {2, {"5", "7"}, &odd, {}, 1},
        {4, {}, &upper, {}, 0},
    };
    for (const Case& c : cases) {
        // Counts the lookups: the type is resolved once for the whole selection, and not at all
        // without an attribute or without rows.
        int lookups = 0;
        const TypeCodeOf typeCode = [&](const std::string& text) {
            ++lookups;
            return text == "В" ? 1 : -1;
        };
        EXPECT_EQ(CollectDbRows(c.listCode, c.numbers, c.attribute, typeCode), c.records) << c.listCode;
        EXPECT_EQ(lookups, c.typeLookups) << c.listCode;
    }
}

} // namespace
} // namespace studio
