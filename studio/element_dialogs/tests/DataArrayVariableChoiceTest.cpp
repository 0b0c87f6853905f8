/*
 * Checks how the array variable picker maps its list of kinds to pages and codes, which entry it
 * opens on, and how chosen rows become constant records. The rows pass through in two steps:
 * attributes are first laid out as page rows, then the chosen rows are collected into records with
 * the help of a type lookup. That lookup is passed in as a function, so the tests replace it with
 * a small fake and can see which type texts it did not know.
 */
#include "studio/element_dialogs/DataArrayVariableChoice.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

TypeCodeOf LetterCode(std::vector<std::string>* unknown = nullptr) {
    return [unknown](const std::string& text) {
        if (text == "Л") {
            return 3;
        }
        if (text == "В") {
            return 1;
        }
        if (unknown != nullptr) {
            unknown->push_back(text);
        }
        return -1;
    };
}

// Position and kind code part ways from position 4 on: entry 4 carries kind 6, which maps to list
// code 5. List codes start again at 1 on each page, so a list code has meaning only together with
// its page.
TEST(DataArrayVariableChoiceTest, KindEntries) {
    const auto& entries = DataArrayKindEntries();
    const std::tuple<int, const char*, int, DataArrayPage, int> cases[] = {
        {0, "Входная аналоговая", 0, DataArrayPage::Db, 1},
        {3, "Дискретная выходная", 3, DataArrayPage::Db, 4},
        {4, "Ручного ввода", 6, DataArrayPage::Db, 5},
        {5, "Промежуточная логическая", 7, DataArrayPage::Temporary, 3},
        {6, "Промежуточная вещественная", 4, DataArrayPage::Temporary, 1},
        {7, "Промежуточная целая", 5, DataArrayPage::Temporary, 2},
        {8, "Массивы глобальных переменных", 9, DataArrayPage::Array, 1},
        {9, "Массивы локальных переменных", 11, DataArrayPage::Array, 2},
    };
    for (const auto& [position, text, kind, page, listCode] : cases) {
        const DataArrayPickerEntry& entry = entries[static_cast<std::size_t>(position)];
        EXPECT_STREQ(entry.text, text);
        EXPECT_EQ(entry.kindCode, kind) << position;
        EXPECT_EQ(entry.page, page) << position;
        EXPECT_EQ(KindToListCode(entry.kindCode), listCode) << position;
    }
}

// The 9 passed in is the fallback entry, returned for kind 0 and for names that lead to no array.
// For kind 1 the entry is the group less one, so group 4 gives entry 3. For kind 4 the name is
// looked up without regard to case, and a project array gives 8, a scheme array 9. An empty result
// means that the current item has no entry in this list.
TEST(DataArrayVariableChoiceTest, StartEntry) {
    const std::vector<VariableDeclaration> project = {{"Г", "Цел16", "", 5, 0}, {"П", "Цел16", "", 0, 0}};
    const std::vector<VariableDeclaration> scheme = {{"Л", "Лог", "", 3, 0}, {"Г2", "Цел16", "", 0, 0}};
    const std::pair<VariableItem, std::optional<int>> cases[] = {
        {{0, 0, 0, 0, "", "", ""}, 9},
        {{1, 1, 0, 0, "", "", ""}, 0},
        {{1, 4, 0, 0, "", "", ""}, 3},
        {{1, 5, 0, 0, "", "", ""}, 4},
        {{1, 6, 0, 0, "", "", ""}, std::nullopt},
        {{2, 6, 0, 0, "", "", ""}, 6},
        {{2, 7, 0, 0, "", "", ""}, 7},
        {{2, 8, 0, 0, "", "", ""}, 5},
        {{2, 5, 0, 0, "", "", ""}, std::nullopt},
        {{4, 0, 0, 0, "", "л", ""}, 9},
        {{4, 0, 0, 0, "", "г", ""}, 8},
        // A plain variable is not an array.
        {{4, 0, 0, 0, "", "П", ""}, 9},
        {{4, 0, 0, 0, "", "Нет", ""}, 9},
        {{3, 0, 0, 0, "", "Г", ""}, std::nullopt},
    };
    for (const auto& [current, entry] : cases) {
        EXPECT_EQ(DataArrayStartEntry(current, 9, project, scheme), entry) << current.kind << " " << current.group;
    }
}

// Entries numbered "0" are dropped because the dashed first row already stands for the variable
// itself; it is there even when no attributes exist. Columns are reordered from type, number, name
// to number, name, type.
TEST(DataArrayVariableChoiceTest, AttributeRowsStartWithTheVariableItself) {
    const std::vector<debugging::AttrEntry> attributes = {
        {"---", "0", "Значение"}, {"Л", "1", "Достоверность"}, {"В", "0", "Пусто"}, {"В", "12", "Уставка"}};
    const std::vector<PageRow> rows = AttributeRows(attributes);
    EXPECT_EQ(rows, (std::vector<PageRow>{
                        {"------", "------", "------"}, {"1", "Достоверность", "Л"}, {"12", "Уставка", "В"}}));
    EXPECT_EQ(AttributeRows({}), (std::vector<PageRow>{{"------", "------", "------"}}));
    // An attribute without a row, such as 7, falls back to row 0, the variable itself. Attribute
    // 12 finds row 2.
    const std::pair<int, int> preselected[] = {{0, 0}, {-1, 0}, {12, 2}, {1, 1}, {7, 0}};
    for (const auto& [attribute, row] : preselected) {
        EXPECT_EQ(PreselectAttributeRow(rows, attribute), row) << attribute;
    }
}

// The dashed row has no type text to look up, so the type comes from the table number: 3 for
// tables 3 and 4, 1 for the others here. The record carries -1 as its attribute.
TEST(DataArrayVariableChoiceTest, TheVariableItselfTakesTheTypeOfItsTable) {
    const PageRow whole = {"------", "------", "------"};
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 3}, {4, 3}, {5, 1}};
    for (const auto& [table, typeCode] : cases) {
        EXPECT_EQ(CollectAttributeRows(table, {whole}, LetterCode()),
                  (std::vector<ConstantPropertiesData>{{table, "", -1, typeCode, 1, ""}}))
            << table;
    }
}

// A row whose type the lookup does not know is skipped without stopping the rows after it, so
// attribute 12 still yields a record.
TEST(DataArrayVariableChoiceTest, AttributesOfUnknownTypesAreLeftOut) {
    std::vector<std::string> unknown;
    const std::vector<PageRow> chosen = {{"1", "Достоверность", "Л"}, {"7", "Имя", "С?"}, {"12", "Уставка", "В"}};
    EXPECT_EQ(CollectAttributeRows(2, chosen, LetterCode(&unknown)),
              (std::vector<ConstantPropertiesData>{{2, "", 1, 3, 1, ""}, {2, "", 12, 1, 1, ""}}));
    EXPECT_EQ(unknown, std::vector<std::string>{"С?"});
}

// For intermediate variables the list code gives both fields: code 2 becomes table 7, which is 5
// more, and type 2.
TEST(DataArrayVariableChoiceTest, IntermediateAndArrayRecords) {
    const std::pair<int, ConstantPropertiesData> cases[] = {
        {1, {6, "", -1, 1, 2, ""}}, {2, {7, "", -1, 2, 2, ""}}, {3, {8, "", -1, 3, 2, ""}}};
    for (const auto& [listCode, record] : cases) {
        EXPECT_EQ(IntermediateRecord(listCode), record) << listCode;
    }
    std::vector<std::string> unknown;
    // Unlike attributes, an array of an unknown type keeps its record, with -1 as the type.
    EXPECT_EQ(CollectArrayRows({{"М", "Л", "3"}, {"Н", "Ц?", "2"}}, LetterCode(&unknown)),
              (std::vector<ConstantPropertiesData>{{0, "", -1, 3, 4, "М"}, {0, "", -1, -1, 4, "Н"}}));
    EXPECT_EQ(unknown, std::vector<std::string>{"Ц?"});
}

} // namespace
} // namespace studio
