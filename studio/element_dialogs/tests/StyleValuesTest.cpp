/*
 * Checks the values behind the colour and font pages of the style sheet, without opening a window.
 * Each property has a map from item to value: Store loads a value, Change edits it and marks it as
 * changed, and Read tells whether there is one. The pages group these maps and can restore an item
 * to its built-in values, in two steps: RestoreBase marks the item, and the colour refresh that
 * follows takes the built-in colour. The expected numbers are mostly read from the built-in data
 * itself, so they follow it when it changes.
 */
#include "studio/element_dialogs/FontPageValues.h"
#include "studio/element_dialogs/StylePageValues.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

const CFBDDefaultData& Defaults() {
    return CFBDDefaultData::GetInstance();
}

// Reads a built-in value that the test relies on. A missing one is reported as a failure, and 0 is
// returned so that the test can run on.
int BuiltIn(CFBDDefaultData::Property property, int item) {
    const auto value = BasicSettingInt(Defaults(), property, item);
    EXPECT_TRUE(value.has_value()) << property << "/" << item;
    return value.value_or(0);
}

TEST(StyleValuesTest, OnlyAChangeOfAStoredValueMarks) {
    struct Case {
        bool stored;
        int change;
        bool changed;
        std::optional<int> read;
    };
    // With 3 stored, changing to 7 marks the item and changing to 3 again does not. With nothing
    // stored the change is ignored: no mark is set and Read still finds no value.
    const Case cases[] = {
        {true, 7, true, 7},
        {true, 3, false, 3},
        {false, 7, false, std::nullopt},
    };
    for (const Case& c : cases) {
        StyleValueMap<int> map;
        if (c.stored)
            map.Store(2, 3);
        map.Change(2, c.change);
        EXPECT_EQ(map.IsChanged(2), c.changed);
        int value = 0;
        EXPECT_EQ(map.Read(2, value), c.read.has_value());
        if (c.read) {
            EXPECT_EQ(value, *c.read);
        }
    }
    StyleValueMap<int> map;
    map.Store(2, 3);
    map.Change(2, 4);
    map.Store(2, 5);
    EXPECT_TRUE(map.IsChanged(2)) << "a later store does not take the mark back";
}

TEST(StyleValuesTest, ThicknessesAreClampedOnOk) {
    StylePageValues page;
    // The allowed range is 0 to 10 with both ends included, so 15 becomes 10 and -1 becomes 0.
    // Each pair gets an item number of its own, 0 to 4, and the second loop counts through them in
    // the same order.
    const std::pair<int, int> cases[] = {{15, 10}, {10, 10}, {0, 0}, {-1, 0}, {4, 4}};
    int item = 0;
    for (const auto& [typed, kept] : cases)
        page[StylePageValues::LineThickness].Store(item++, typed);
    page.ClampThicknesses();
    item = 0;
    for (const auto& [typed, kept] : cases) {
        // Starts outside the allowed range, so a Read that wrote nothing could not pass for a
        // clamped value.
        int value = 99;
        EXPECT_TRUE(page[StylePageValues::LineThickness].Read(item++, value));
        EXPECT_EQ(value, kept) << typed;
    }
}

TEST(StyleValuesTest, RestoringBuiltInValuesMarksOnlyDifferences) {
    const int item = CFBDDefaultData::FunctionItem;
    const int width = BuiltIn(CFBDDefaultData::Width, item);
    const int height = BuiltIn(CFBDDefaultData::Height, item);
    const int thickness = BuiltIn(CFBDDefaultData::LineWidth, item);
    const int line = BuiltIn(CFBDDefaultData::LineColor, item);
    const int fill = BuiltIn(CFBDDefaultData::FillColor, item);
    // The first round stores exactly the built-in values, so restoring must mark none of them. The
    // second stores each one off by 1, so all five must be marked.
    for (bool equal : {true, false}) {
        SCOPED_TRACE(equal);
        const int delta = equal ? 0 : 1;
        StylePageValues page;
        page[StylePageValues::Width].Store(item, width + delta);
        page[StylePageValues::Height].Store(item, height + delta);
        page[StylePageValues::LineThickness].Store(item, thickness + delta);
        page[StylePageValues::LineColor].Store(item, line + delta);
        page[StylePageValues::FillColor].Store(item, fill + delta);
        page[StylePageValues::LinePattern].Store(item, 4);
        // After this the item stays marked until its colours have been taken. The two refresh
        // calls below do that, and only after them are the mark and the pending fill gone.
        page.RestoreBase(item, Defaults());
        EXPECT_TRUE(page.Marks().IsMarked(item));
        EXPECT_EQ(page.RefreshLineColor(item, Defaults()), line);
        EXPECT_EQ(page.RefreshFillColor(item, Defaults()), fill);
        EXPECT_FALSE(page.Marks().IsMarked(item)) << "taking the built-in colours clears the mark";
        EXPECT_FALSE(page.IsFillRestorePending());
        for (auto property : {StylePageValues::Width, StylePageValues::Height, StylePageValues::LineThickness,
                              StylePageValues::LineColor, StylePageValues::FillColor})
            EXPECT_EQ(page[property].IsChanged(item), !equal) << property;
        // The line pattern is not part of the restore, so its stored 4 stays unmarked in both
        // rounds.
        EXPECT_FALSE(page[StylePageValues::LinePattern].IsChanged(item));
    }
}

TEST(StyleValuesTest, RefreshShowsTheItemsOwnColourUntilRestored) {
    const int item = CFBDDefaultData::VariableItem;
    StylePageValues page;
    page[StylePageValues::FillColor].Store(item, 0x123456);
    page[StylePageValues::LineColor].Store(item, 0x654321);
    // No restore has been asked for, so a refresh returns the stored colour and marks nothing as
    // changed.
    EXPECT_EQ(page.RefreshLineColor(item, Defaults()), 0x654321);
    EXPECT_EQ(page.RefreshFillColor(item, Defaults()), 0x123456);
    EXPECT_FALSE(page[StylePageValues::FillColor].IsChanged(item));
    EXPECT_TRUE(page.HasItem(item));
    EXPECT_FALSE(page.HasItem(CFBDDefaultData::ConnectionLineItem));
}

TEST(StyleValuesTest, StyleBoxesCycleFromMixed) {
    FontPageValues page;
    using F = FontPageValues;
    page(F::Font::Name, F::Bold).Store(7, -1);
    // -1 stands for mixed. The first toggle switches the flag on and the next switches it off;
    // toggling does not return to mixed.
    EXPECT_EQ(page.ToggleFlag(7, F::Font::Name, F::Bold), 1);
    EXPECT_EQ(page.ToggleFlag(7, F::Font::Name, F::Bold), 0);
    EXPECT_TRUE(page(F::Font::Name, F::Bold).IsChanged(7));
    // No bold flag was stored for this font of item 7, so there is nothing to toggle and none is
    // created.
    EXPECT_EQ(page.ToggleFlag(7, F::Font::Text, F::Bold), std::nullopt);
    page(F::Font::Text, F::Size).Store(7, 10);
    page(F::Font::Text, F::Size).Change(7, 200);
    int size = 0;
    EXPECT_TRUE(page(F::Font::Text, F::Size).Read(7, size));
    EXPECT_EQ(size, 200) << "typed sizes are not limited to the spin range";
}

TEST(StyleValuesTest, FontRestoreSetsFlagsFromTheStyleWord) {
    using F = FontPageValues;
    for (const auto& entry : FontStyleItems()) {
        const int item = entry.item;
        const auto style = BasicSettingInt(Defaults(), CFBDDefaultData::NameStyle, item);
        // Items without a built-in name style have nothing to restore the flags from.
        if (!style)
            continue;
        SCOPED_TRACE(item);
        FontPageValues page;
        // The order is the order of the bits in the style word, from bit 0 up. A word of 5, for
        // example, gives bold and underline 1, italic and strikeout 0.
        const F::Property flags[] = {F::Bold, F::Italic, F::Underline, F::StrikeOut};
        for (F::Property flag : flags)
            page(F::Font::Name, flag).Store(item, 1);
        page.RestoreBase(item, Defaults());
        for (int bit = 0; bit < 4; ++bit) {
            int value = -5;
            EXPECT_TRUE(page(F::Font::Name, flags[bit]).Read(item, value));
            EXPECT_EQ(value, (*style >> bit) & 1);
            // Each flag was stored as 1, so it counts as changed exactly when the restored bit is
            // 0.
            EXPECT_EQ(page(F::Font::Name, flags[bit]).IsChanged(item), value == 0);
        }
        const bool builtInText = BasicSettingInt(Defaults(), CFBDDefaultData::TextColor, item).has_value();
        page.RefreshColor(item, F::Font::Text, Defaults());
        EXPECT_EQ(page.Marks().IsMarked(item), !builtInText)
            << "without a built-in text colour the mark stays until the sheet closes";
    }
}

TEST(StyleValuesTest, BothPagesOfferTheirItemsInOrder) {
    EXPECT_EQ(ColourStyleItems().size(), 26u);
    for (const auto& entry : ColourStyleItems())
        EXPECT_NE(entry.item, 23);
    EXPECT_EQ(FontStyleItems().size(), 15u);
    EXPECT_EQ(FontStyleItems().back().item, 25);
}

} // namespace
} // namespace studio
