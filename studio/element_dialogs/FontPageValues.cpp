/*
 * Keeps the font page's values in step with its style boxes, its colour swatches and the built-in
 * settings. The tables are indexed by font, name first and text second, and the use-default marks
 * are shared by both fonts. RestoreBase sets an item's mark and leaves the colours alone;
 * RefreshColor then sees the mark and fetches the built-in colour.
 */
#include "studio/element_dialogs/FontPageValues.h"

namespace studio {

namespace {

struct BuiltInFont {
    CFBDDefaultData::Property face;
    CFBDDefaultData::Property height;
    CFBDDefaultData::Property style;
    CFBDDefaultData::Property color;
};

BuiltInFont BuiltInOf(FontPageValues::Font font) {
    if (font == FontPageValues::Font::Name)
        return {CFBDDefaultData::NameFont, CFBDDefaultData::NameHeight, CFBDDefaultData::NameStyle,
                CFBDDefaultData::NameColor};
    return {CFBDDefaultData::TextFont, CFBDDefaultData::TextHeight, CFBDDefaultData::TextStyle,
            CFBDDefaultData::TextColor};
}

} // namespace

bool FontPageValues::HasItem(int item) const {
    for (std::size_t font = 0; font < 2; ++font) {
        if (faces_[font].Has(item))
            return true;
        for (const StyleValueMap<int>& map : maps_[font]) {
            if (map.Has(item))
                return true;
        }
    }
    return false;
}

void FontPageValues::Clear() {
    for (std::size_t font = 0; font < 2; ++font) {
        faces_[font].Clear();
        for (StyleValueMap<int>& map : maps_[font])
            map.Clear();
    }
    marks_.Clear();
}

std::optional<int> FontPageValues::ToggleFlag(int item, Font font, Property flag) {
    StyleValueMap<int>& map = (*this)(font, flag);
    const int* value = map.Find(item);
    if (value == nullptr)
        return std::nullopt;
    const int toggled = *value < 1 ? 1 : 0;
    map.Change(item, toggled);
    return toggled;
}

void FontPageValues::RestoreBase(int item, const CFBDDefaultData& defaults) {
    marks_.Mark(item);
    for (Font font : {Font::Name, Font::Text}) {
        const BuiltInFont builtIn = BuiltInOf(font);
        if (const auto face = BasicSettingText(defaults, builtIn.face, item))
            Face(font).Change(item, *face);
        if (const auto size = BasicSettingInt(defaults, builtIn.height, item))
            (*this)(font, Size).Change(item, *size);
        // The flags are listed in bit order, since each step shifts one bit further: a style of 5
        // gives Bold 1, Italic 0, Underline 1, StrikeOut 0.
        if (const auto style = BasicSettingInt(defaults, builtIn.style, item)) {
            int bit = 0;
            for (Property flag : {Bold, Italic, Underline, StrikeOut})
                (*this)(font, flag).Change(item, (*style >> bit++) & 1);
        }
    }
}

// For a marked item the name colour has to be refreshed before the text colour. The text refresh
// removes the shared mark, after which a name colour already in the table is returned as it stands
// instead of the built-in one. When no built-in colour is found, the table and the mark stay
// unchanged.
std::optional<int> FontPageValues::RefreshColor(int item, Font font, const CFBDDefaultData& defaults) {
    const int* own = (*this)(font, Color).Find(item);
    if (own != nullptr && !marks_.IsMarked(item))
        return *own;
    const auto builtIn = BasicSettingInt(defaults, BuiltInOf(font).color, item);
    if (!builtIn)
        return std::nullopt;
    (*this)(font, Color).Change(item, *builtIn);
    if (font == Font::Text)
        marks_.Unmark(item);
    return builtIn;
}

} // namespace studio
