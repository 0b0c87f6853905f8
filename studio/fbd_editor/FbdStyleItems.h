#pragma once
// The style items of the scheme style sheet as the document sees them: the element kind and the part of it each
// item stands for, and the values the sheet shows and gives back per item. The sheet numbers its items the same
// way; there is no item 23.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace studio {

struct FbdStyleItem {
    enum class Part { Element, Contacts, Lines };

    int item;
    std::int32_t kind;
    Part part;
    bool fill;
    bool nameFont;
    bool textFont;
};

// The item of the connection lines, and the highest item number.
inline constexpr int LinesStyleItem = 24;
inline constexpr int LastStyleItem = 26;

// Null for a number that names no item.
const FbdStyleItem* FindStyleItem(int item);
// The item of the element kind's frame, or of its contacts; -1 when the kind has none.
int ElementStyleItem(std::int32_t kind);
int ContactStyleItem(std::int32_t kind);

// Where the selected elements of one item differ, a value shows as this marker.
inline constexpr std::int32_t MixedColour = 0xFFFFFF;
inline constexpr std::int32_t MixedValue = -1;

// The colours and lines of one item: for an element item its line, fill and size, for a contact item the contacts'
// line and fill, for the lines item their colour and width. An absent value is one the item does not offer, or,
// given back to the document, one the user left as it was.
struct FbdItemStyle {
    std::optional<std::int32_t> lineColor;
    std::optional<std::int32_t> lineWidth;
    std::optional<std::int32_t> fillColor;
    std::optional<std::int32_t> width;
    std::optional<std::int32_t> height;

    bool operator==(const FbdItemStyle&) const = default;
};

// A font of one item. The style word has bit 0 bold, bit 1 italic, bit 2 underline and bit 3 strike-out; given
// back to the document, only the bits of the mask are set or cleared. Shown, a bit that differs is in the mixed mask.
struct FbdItemFont {
    std::optional<std::string> face;
    std::optional<std::int32_t> height;
    std::optional<std::int32_t> color;
    std::int32_t style = 0;
    std::int32_t styleMask = 0;

    bool operator==(const FbdItemFont&) const = default;
};

// What the sheet shows, or the changes it gives back with the items whose restore button was pressed and the
// state of the two use-as-default boxes.
struct FbdSchemeStyle {
    std::map<int, FbdItemStyle> items;
    std::map<int, FbdItemFont> nameFonts;
    std::map<int, FbdItemFont> textFonts;
    std::set<int> styleReset;
    std::set<int> fontReset;
    bool styleAsDefault = false;
    bool fontAsDefault = false;
};

} // namespace studio
