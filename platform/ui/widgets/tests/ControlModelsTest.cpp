/*
 * Checks the rules behind the list sorting, the text shortening, the hot key and the spin buttons
 * without creating a widget. Sort results are compared as row indexes, so Order{2, 0, 1} means
 * that the third text comes first. The sorting and hot key tests call one object several times,
 * and the order of the calls matters because each result depends on the state left before it.
 */
#include "platform/ui/widgets/HotKeyState.h"
#include "platform/ui/widgets/ListSortOrder.h"
#include "platform/ui/widgets/ShortenedText.h"
#include "platform/ui/widgets/SpinPosition.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

using Order = std::vector<std::size_t>;

TEST(ListSortOrder, NumericColumnsSortNumbersTextColumnsTexts) {
    ListSortOrder order;
    order.EnableSorting(true);
    EXPECT_TRUE(order.SetColumnNumeric(1));
    // Naming the same column again is no error.
    EXPECT_TRUE(order.SetColumnNumeric(1));
    EXPECT_FALSE(order.SetColumnNumeric(-1));
    const std::vector<std::string> cells = {"10", "2", "1"};
    // As numbers the cells run 1, 2, 10, which are rows 2, 1, 0.
    EXPECT_EQ(order.SortByColumn(1, true, cells), (Order{2, 1, 0}));
    // Column 0 was not made numeric, so "10" comes before "2" by its first character.
    EXPECT_EQ(order.SortByColumn(0, true, cells), (Order{2, 0, 1}));
    // Texts that differ only in letter case are equal and keep their order.
    EXPECT_EQ(order.SortByColumn(2, true, {"Насос", "НАСОС", "клапан"}), (Order{2, 0, 1}));
}

TEST(ListSortOrder, HeaderClicksToggleTheDirection) {
    ListSortOrder order;
    order.EnableSorting(true);
    const std::vector<std::string> cells = {"b", "a", "c"};
    EXPECT_EQ(order.SortByColumn(0, true, cells), (Order{1, 0, 2}));
    EXPECT_TRUE(order.IsAscending());
    // The same column again with toggle reverses the order: c, b, a.
    EXPECT_EQ(order.SortByColumn(0, true, cells), (Order{2, 0, 1}));
    EXPECT_FALSE(order.IsAscending());
    // Another column starts ascending.
    EXPECT_EQ(order.SortByColumn(1, true, cells), (Order{1, 0, 2}));
    EXPECT_TRUE(order.IsAscending());
}

TEST(ListSortOrder, ANewColumnSortsAscendingEvenWithoutToggle) {
    ListSortOrder order;
    order.EnableSorting(true);
    const std::vector<std::string> cells = {"b", "a"};
    order.SortByColumn(0, true, cells);
    // The second call turns column 0 to descending, so that the new column below starts from a
    // descending state.
    order.SortByColumn(0, true, cells);
    EXPECT_FALSE(order.IsAscending());
    EXPECT_EQ(order.SortByColumn(1, false, cells), (Order{1, 0}));
    EXPECT_EQ(order.SortByColumn(1, false, cells), (Order{0, 1}));
}

TEST(ListSortOrder, DisabledSortingDoesNothing) {
    ListSortOrder order;
    // The result is an empty optional, and the disabled call leaves the sort column unset as well.
    EXPECT_FALSE(order.SortByColumn(0, true, {"b", "a"}));
    EXPECT_EQ(order.GetSortColumn(), ListSortOrder::NoColumn);
}

TEST(ShortenText, CutsFromTheEndAndKeepsTheFirstCharacter) {
    // Counts 10 for each byte, so a two-byte letter measures 20.
    const auto measure = [](const std::string& text) { return static_cast<int>(text.size()) * 10; };
    EXPECT_EQ(ShortenText("abc", 30, 4, measure), "abc");
    // "abc..." is 60, with the margin 64: too wide for 55; "ab..." 50 + 4 fits.
    EXPECT_EQ(ShortenText("abcdef", 55, 4, measure), "ab...");
    // "ab..." would need 50 + 12 = 62, while "a..." needs 40 + 12 = 52 and fits.
    EXPECT_EQ(ShortenText("abcdef", 55, 12, measure), "a...");
    // Even "a..." is too wide for 5, but the first character is not given up.
    EXPECT_EQ(ShortenText("abcdef", 5, 12, measure), "a...");
    // Whole characters are removed from UTF-8 text (two bytes each here).
    EXPECT_EQ(ShortenText("ЯЯЯЯ", 60, 4, measure), "Я...");
}

TEST(HotKeyState, ModifiersAloneShowNothing) {
    HotKeyState state;
    state.ModifierDown(HotKeyState::Ctrl);
    EXPECT_EQ(state.GetKey(), 0);
    state.KeyDown('K');
    EXPECT_EQ(state.GetKey(), 'K');
    EXPECT_EQ(state.GetModifiers(), HotKeyState::Ctrl);
    // Letting go of Ctrl after the key keeps the finished combination.
    state.ModifierUp(HotKeyState::Ctrl);
    EXPECT_EQ(state.GetModifiers(), HotKeyState::Ctrl);
    // A new key takes the modifiers held at that moment, here none.
    state.KeyDown('L');
    EXPECT_EQ(state.GetModifiers(), 0);
}

TEST(SpinPosition, StepsTheFieldsNumberWithinTheRange) {
    struct Case {
        const char* field;
        int last;
        int step;
        int expected;
    };
    const SpinRange grid{4, 40};
    for (const Case& c : {
             Case{"10", 10, 1, 11},
             Case{"10", 10, -1, 9},
             Case{" 25 ", 10, 1, 26}, // the typed number counts, not the last position
             Case{"40", 40, 1, 40},   // no wrap at either end
             Case{"4", 4, -1, 4},
             Case{"3", 10, 1, 5}, // a number out of range is brought into it first
             Case{"99", 10, -1, 39},
             Case{"", 12, 1, 13}, // no number in the field: the last position counts
             Case{"1a", 12, -1, 11},
             Case{"12.5", 7, 1, 8},
         }) {
        // Names the field text and the step in a failure message, since the cases share one
        // expectation.
        SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.step));
        EXPECT_EQ(SpinStep(c.field, c.last, c.step, grid), c.expected);
    }
    EXPECT_EQ(SpinFieldValue("-7"), -7);
    EXPECT_EQ(SpinFieldValue("   "), std::nullopt);
}

} // namespace

} // namespace ui
