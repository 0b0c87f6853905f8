/*
 * Checks how dictionary rows become the list a constant picker shows and the names it hands back.
 * An entry, taken from a table by position, supplies a group and a type; ConstantRows filters the
 * dictionary by that type and by a mask on one column, and CollectConstants turns the rows into
 * names, with type codes got through a callback. ConstantStartEntry goes the other way, from a
 * current name and type code to an entry position. Which integer words exist depends on the
 * platform version, so the store is rebuilt before rows are listed.
 */
#include "studio/element_dialogs/ConstantChoice.h"

#include "studio/shell/CKeyWordsStore.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

DictionaryRow Constant(const std::string& name, const std::string& type, const std::string& value = "1") {
    return {name, type, value, 0};
}

// An array has no type or value of its own, so a type shown for it must come from the entry. The
// last field, 1 here and 0 for a constant, tells the two apart.
DictionaryRow DataArray(const std::string& name) {
    return {name, "", "", 1};
}

std::vector<std::string> Names(const std::vector<PageRow>& rows) {
    std::vector<std::string> names;
    for (const PageRow& row : rows) {
        names.push_back(row[0]);
    }
    return names;
}

// A type code that the keyword store would give, recording the unknown texts.
struct RecordingTypeCode {
    std::vector<std::string> unknown;
    TypeCodeOf Get() {
        // The function keeps a pointer to this object, which therefore has to outlive it.
        return [this](const std::string& text) {
            if (text == "Цел16") {
                return 2;
            }
            unknown.push_back(text);
            return -1;
        };
    }
};

class ConstantChoiceTest : public ::testing::Test {
protected:
    const ConstantGroupEntry& Entry(int position) { return ConstantGroupEntries()[static_cast<std::size_t>(position)]; }

    CKeyWordsStore keywords_;
    // Upper and lower case are mixed on purpose of the lookup, and "Целый" belongs to none of the
    // types, so "бад" must stay out of the lists below. Expected names follow the order of these
    // rows.
    std::vector<DictionaryRow> local_ = {
        Constant("ц8", "Цел8"), Constant("ц16", "Цел16"), Constant("ц", "цел"),          Constant("в64", "вещ64"),
        Constant("в", "Вещ"),   Constant("л", "Лог"),     Constant("с", "Стр", "\"a\""), Constant("бад", "Целый"),
        DataArray("МД1"),       DataArray("МД2")};
};

TEST_F(ConstantChoiceTest, EntriesSetGroupAndType) {
    const std::tuple<int, const char*, ConstantGroup, int> cases[] = {
        {0, "Глобальная вещественная", ConstantGroup::Global, 1}, {3, "Глобальная строковая", ConstantGroup::Global, 4},
        {5, "Локальная целая", ConstantGroup::Local, 2},          {7, "Локальная строковая", ConstantGroup::Local, 4},
        {8, "Массивы данных", ConstantGroup::DataArrays, 2},
    };
    for (const auto& [position, text, group, type] : cases) {
        EXPECT_STREQ(Entry(position).text, text);
        EXPECT_EQ(Entry(position).group, group) << position;
        EXPECT_EQ(Entry(position).type, type) << position;
    }
}

TEST_F(ConstantChoiceTest, EachTypeListsItsSpellingsAndIntegersOnlyThePlatformsWords) {
    struct Case {
        std::uint32_t version;
        int position;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // The base platform has no "Цел8".
        {12, 5, {"ц16", "ц"}},
        {14, 5, {"ц8", "ц16", "ц"}},
        // "вещ64" is a real spelling whatever the platform, and case does not matter.
        {12, 4, {"в64", "в"}},
        {14, 4, {"в64", "в"}},
        {14, 6, {"л"}},
        {14, 7, {"с"}},
    };
    for (const Case& c : cases) {
        // The cases share one store, so each sets its own version first. Column 0 with an empty
        // mask leaves the type as the one filter.
        keywords_.Rebuild(c.version);
        EXPECT_EQ(Names(ConstantRows(local_, Entry(c.position), keywords_, 0, "")), c.names)
            << c.version << " at " << c.position;
    }
}

TEST_F(ConstantChoiceTest, DataArraysAreListedWithTheEntrysTypeName) {
    keywords_.Rebuild(14);
    const std::vector<PageRow> rows = ConstantRows(local_, Entry(DataArrayEntry), keywords_, 0, "");
    EXPECT_EQ(rows, (std::vector<PageRow>{{"МД1", "Цел16", ""}, {"МД2", "Цел16", ""}}));
    // The type filter sees the type the rows show.
    EXPECT_EQ(ConstantRows(local_, Entry(DataArrayEntry), keywords_, 2, "цел*").size(), 2u);

    RecordingTypeCode typeCode;
    // An array's name differs from a constant's in two fields: 4 instead of 1 in the third and 1
    // instead of 0 in the last.
    EXPECT_EQ(CollectConstants(rows, ConstantGroup::DataArrays, typeCode.Get()),
              (std::vector<ElementDialogName>{{"МД1", 2, 4, "Цел16", 1}, {"МД2", 2, 4, "Цел16", 1}}));
    EXPECT_TRUE(typeCode.unknown.empty());
}

TEST_F(ConstantChoiceTest, MasksFilterTheirColumn) {
    keywords_.Rebuild(14);
    const std::vector<DictionaryRow> constants = {Constant("A1", "Цел16", "10"), Constant("B", "Цел", "20"),
                                                  Constant("a2", "Цел32", "3")};
    // Columns count from 1 as name, type and value; 0 means no filter, so "zzz" is ignored. Masks
    // disregard case: "a*" takes "A1" as well as "a2".
    const std::tuple<int, std::string, std::vector<std::string>> cases[] = {
        {0, "zzz", {"A1", "B", "a2"}},
        {1, "a*", {"A1", "a2"}},
        // '*' stands for one character: "Цел" is too short for "Цел*".
        {2, "Цел*", {"A1", "a2"}},
        {3, "*0", {"A1", "B"}},
        {3, "", {"A1", "B", "a2"}},
    };
    for (const auto& [column, mask, names] : cases) {
        EXPECT_EQ(Names(ConstantRows(constants, Entry(1), keywords_, column, mask)), names) << column << mask;
    }
}

TEST_F(ConstantChoiceTest, CollectedConstantsOfUnknownTypesKeepTheirRowWithCodeMinusOne) {
    RecordingTypeCode typeCode;
    // An unknown type costs "x" its code but not its place: the result keeps one name per row.
    EXPECT_EQ(CollectConstants({{"ц16", "Цел16", "1"}, {"x", "Целый", "2"}}, ConstantGroup::Local, typeCode.Get()),
              (std::vector<ElementDialogName>{{"ц16", 2, 1, "Цел16", 0}, {"x", -1, 1, "Целый", 0}}));
    EXPECT_EQ(typeCode.unknown, std::vector<std::string>{"Целый"});
}

TEST_F(ConstantChoiceTest, StartEntry) {
    const std::vector<DictionaryRow> project = {Constant("Г", "Цел")};
    const std::vector<DictionaryRow> scheme = {Constant("Л", "Вещ"), DataArray("МД")};
    struct Case {
        ElementDialogPair current;
        std::optional<int> entry;
    };
    // An empty name or code 0 gives the default, 7. A constant found in the scheme selects among 4
    // to 7, one from the project among 0 to 3, ignoring case. Code 8 counts as integer, the second
    // type, so {"Л", 8} gives 4 + 1 = 5. A found name whose code fits no entry gives nullopt, and
    // an unknown name gives 0.
    const Case cases[] = {
        {{"", 2, ""}, 7},
        {{"Г", 0, ""}, 7},
        {{"л", 1, ""}, 4},
        {{"Л", 6, ""}, 4},
        {{"Л", 2, ""}, 5},
        {{"Л", 8, ""}, 5},
        {{"Л", 3, ""}, 6},
        {{"Л", 4, ""}, 7},
        {{"Л", 5, ""}, std::nullopt},
        {{"Л", 9, ""}, std::nullopt},
        {{"мд", 2, ""}, DataArrayEntry},
        {{"г", 2, ""}, 1},
        {{"Г", 7, ""}, 1},
        {{"Г", 1, ""}, 0},
        {{"Г", 3, ""}, 2},
        {{"Г", 4, ""}, 3},
        {{"Г", 5, ""}, std::nullopt},
        {{"Нет", 3, ""}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConstantStartEntry(c.current, 7, project, scheme), c.entry)
            << c.current.name << " " << c.current.typeCode;
    }
}

} // namespace
} // namespace studio
