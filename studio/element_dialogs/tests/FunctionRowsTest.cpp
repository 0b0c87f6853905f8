/*
 * Checks how a function library is turned into the lists an engineer picks from, and which
 * algoblock numbers and platform versions are accepted. A small hand-built catalogue item goes
 * through the row builder with and without typed variants, and the resulting rows are compared by
 * name and then by content. The remaining tests call their rules directly with plain values.
 */
#include "studio/element_dialogs/FunctionRows.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

CatalogueFunction Variant(std::string name1, std::string name2, std::string description, int numbering = 0) {
    CatalogueFunction function;
    function.Name1 = std::move(name1);
    function.Name2 = std::move(name2);
    function.Description = std::move(description);
    function.IsNumbering = numbering;
    return function;
}

// A library item: "Add" with a Russian second name and two typed variants, "Max" with one variant, and the
// numbered "Timer" known by its second name only.
CatalogueItem LibraryItem() {
    CatalogueItem item;
    item.ShortName = "Lib";
    // The group takes its second, Russian name first and the Latin one after it, the reverse of
    // the order in Variant.
    CatalogueGroup add{"Слож", "Add", "Сложение", {}};
    add.Members.emplace("Add_i16", Variant("Add_i16", "Слож_ц16", "Сложение Цел16"));
    add.Members.emplace("Add_r32", Variant("Add_r32", "", "Сложение Вещ32"));
    // The members have to be in place by now, because emplace copies the group and later additions
    // would not reach the item.
    item.Groups.emplace(CatalogueKey{"Add", 2, 1}, add);
    CatalogueGroup max{"", "Max", "Максимум", {}};
    max.Members.emplace("Max_i16", Variant("Max_i16", "", "Максимум Цел16"));
    item.Groups.emplace(CatalogueKey{"Max", 2, 1}, max);
    CatalogueGroup timer{"Таймер", "", "Таймер", {}};
    timer.Members.emplace("Таймер", Variant("", "Таймер", "Таймер", 1));
    item.Groups.emplace(CatalogueKey{"Таймер", 1, 1}, timer);
    return item;
}

std::vector<std::string> Names(const FunctionRows& rows) {
    std::vector<std::string> names;
    for (const auto& [name, row] : rows)
        names.push_back(name);
    return names;
}

TEST(FunctionRowsTest, RowsPerNameAndTypedVariantsOnRequest) {
    const CatalogueItem item = LibraryItem();
    EXPECT_EQ(Names(BuildFunctionRows(item, false)), (std::vector<std::string>{"Add", "Max", "Слож", "Таймер"}));
    // Only "Add" has more than one variant; "Add_r32" has no first name, so only its second name is listed.
    const FunctionRows typed = BuildFunctionRows(item, true);
    // Names come out sorted, Latin before Cyrillic. Add_i16 gives two rows, one for each of its
    // names, and Add_r32 one, its second name being empty. Max_i16 is absent because a single
    // variant adds nothing to the row of its group.
    EXPECT_EQ(Names(typed),
              (std::vector<std::string>{"Add", "Add_i16", "Add_r32", "Max", "Слож", "Слож_ц16", "Таймер"}));
    EXPECT_EQ(typed.at("Add_r32").description, "Сложение Вещ32");
    // The variants set no argument count themselves; the 2 matches the one in the key of their
    // group.
    EXPECT_EQ(typed.at("Add_r32").argCount, 2);
    EXPECT_EQ(typed.at("Слож").description, "Сложение");
    EXPECT_EQ(typed.at("Таймер").isNumbering, 1);
    EXPECT_EQ(typed.at("Add").isNumbering, 0);
}

TEST(FunctionRowsTest, LibraryListKeepsTheProjectItemsLast) {
    std::vector<CatalogueItem> items(6);
    // Only the middle names are sorted. The last two keep their given order, although
    // alphabetically "Алгоблоки проекта" would come before "Функции проекта".
    const char* names[] = {"...", "zeta", "Alpha", "beta", "Функции проекта", "Алгоблоки проекта"};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].ShortName = names[i];
    EXPECT_EQ(LibraryListNames(items),
              (std::vector<std::string>{"...", "Alpha", "beta", "zeta", "Функции проекта", "Алгоблоки проекта"}));
}

TEST(FunctionRowsTest, AlgoblockNumbers) {
    // An empty field is accepted as no number given; otherwise the range is 1 to 32767. The twenty
    // nines must be refused without wrapping into that range.
    const std::pair<std::string, bool> cases[] = {
        {"", true},       {"1", true},   {"32767", true}, {"0", false},
        {"32768", false}, {"-1", false}, {"12a", false},  {"99999999999999999999", false},
    };
    for (const auto& [text, accepted] : cases)
        EXPECT_EQ(IsAlgoblockNumberAccepted(text), accepted) << text;
    EXPECT_FALSE(PlatformOffersTypedFunctions(7.11f));
    EXPECT_TRUE(PlatformOffersTypedFunctions(8.0f));
}

} // namespace
} // namespace studio
