/*
 * Carries style values between an FbdSchemeStyle and the tables behind the colour and font pages.
 * StoreSchemeStyle fills the tables for the items it is given; ReadStyleChanges walks the item
 * numbers and collects the values the tables report as changed, together with the use-default
 * marks. Both directions go through StyleFields and StyleFlags, so a field or a style bit is read
 * back from the table it was stored in.
 */
#include "studio/element_dialogs/FbdStyleSheetValues.h"

#include "studio/element_dialogs/FontPageValues.h"
#include "studio/element_dialogs/StylePageValues.h"

#include <array>
#include <utility>

namespace studio {

namespace {

using Font = FontPageValues::Font;

// The page's style boxes in the order of the bits of the style word.
constexpr std::array StyleFlags{FontPageValues::Bold, FontPageValues::Italic, FontPageValues::Underline,
                                FontPageValues::StrikeOut};

// Pairs an optional member with its page property for both loops, so the two directions cannot
// disagree on a row.
constexpr std::array<std::pair<std::optional<std::int32_t> FbdItemStyle::*, StylePageValues::Property>, 5> StyleFields{
    {{&FbdItemStyle::lineColor, StylePageValues::LineColor},
     {&FbdItemStyle::lineWidth, StylePageValues::LineThickness},
     {&FbdItemStyle::fillColor, StylePageValues::FillColor},
     {&FbdItemStyle::width, StylePageValues::Width},
     {&FbdItemStyle::height, StylePageValues::Height}}};

// An absent value stores nothing, so whatever the map already holds for the item stays.
template <class Value> void StoreIf(StyleValueMap<Value>& map, int item, const std::optional<Value>& value) {
    if (value)
        map.Store(item, *value);
}

template <class Value> std::optional<Value> Changed(const StyleValueMap<Value>& map, int item) {
    Value value{};
    if (!map.IsChanged(item) || !map.Read(item, value))
        return std::nullopt;
    return value;
}

void StoreFont(int item, const FbdItemFont& font, Font which, FontPageValues& fonts) {
    StoreIf(fonts.Face(which), item, font.face);
    StoreIf(fonts(which, FontPageValues::Size), item, font.height);
    StoreIf(fonts(which, FontPageValues::Color), item, font.color);
    // A bit set in styleMask means mixed here and wins over style: with style 5 and mask 2, Bold
    // and Underline are stored as 1, Italic as MixedValue and StrikeOut as 0.
    for (std::size_t bit = 0; bit < StyleFlags.size(); ++bit) {
        const std::int32_t mask = 1 << bit;
        fonts(which, StyleFlags[bit]).Store(item, (font.styleMask & mask) != 0 ? MixedValue : (font.style & mask) != 0);
    }
}

// The font's changes, or none when the user changed nothing of it; a box left mixed changes no bit.
std::optional<FbdItemFont> ChangedFont(int item, Font which, const FontPageValues& fonts) {
    FbdItemFont font;
    font.face = Changed(fonts.Face(which), item);
    font.height = Changed(fonts(which, FontPageValues::Size), item);
    font.color = Changed(fonts(which, FontPageValues::Color), item);
    // In the result styleMask names the bits to change, and style gives their new state. Bold
    // turned on and Italic turned off give mask 3 and style 1; without the mask, Italic off would
    // look like Italic untouched.
    for (std::size_t bit = 0; bit < StyleFlags.size(); ++bit) {
        const std::optional<int> flag = Changed(fonts(which, StyleFlags[bit]), item);
        if (!flag || *flag < 0)
            continue;
        font.styleMask |= 1 << bit;
        if (*flag != 0)
            font.style |= 1 << bit;
    }
    if (font == FbdItemFont{})
        return std::nullopt;
    return font;
}

} // namespace

void StoreSchemeStyle(const FbdSchemeStyle& shown, StylePageValues& colours, FontPageValues& fonts) {
    for (const auto& [item, values] : shown.items) {
        for (const auto& [field, property] : StyleFields)
            StoreIf(colours[property], item, values.*field);
    }
    for (const auto& [item, font] : shown.nameFonts)
        StoreFont(item, font, Font::Name, fonts);
    for (const auto& [item, font] : shown.textFonts)
        StoreFont(item, font, Font::Text, fonts);
}

FbdSchemeStyle ReadStyleChanges(const StylePageValues& colours, const FontPageValues& fonts) {
    FbdSchemeStyle changes;
    // The range includes LastStyleItem, and numbers that FindStyleItem does not know are skipped.
    for (int item = 0; item <= LastStyleItem; ++item) {
        if (FindStyleItem(item) == nullptr)
            continue;
        // Marks are collected apart from values, so an item can be in a reset set and still carry
        // changed values.
        if (colours.Marks().IsMarked(item))
            changes.styleReset.insert(item);
        if (fonts.Marks().IsMarked(item))
            changes.fontReset.insert(item);
        FbdItemStyle values;
        for (const auto& [field, property] : StyleFields)
            values.*field = Changed(colours[property], item);
        if (values != FbdItemStyle{})
            changes.items[item] = values;
        if (const std::optional<FbdItemFont> name = ChangedFont(item, Font::Name, fonts))
            changes.nameFonts[item] = *name;
        if (const std::optional<FbdItemFont> text = ChangedFont(item, Font::Text, fonts))
            changes.textFonts[item] = *text;
    }
    return changes;
}

} // namespace studio
