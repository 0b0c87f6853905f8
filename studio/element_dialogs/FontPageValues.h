#pragma once
// What the font page edits per style item: the font of the element's name and of its text, each a face, a size, a
// colour and four style flags; with the use-default marks and the built-in fonts that "Восстановить базовые
// настройки" brings back.

#include "studio/element_dialogs/StyleItems.h"
#include "studio/element_dialogs/StyleValueMap.h"

#include <array>
#include <optional>
#include <string>

namespace studio {

class FontPageValues {
public:
    enum class Font { Name, Text };
    // A negative size or flag (and an empty face) stands for values that differ between the selected elements; a
    // flag is otherwise off (0) or on.
    enum Property { Size, Color, Bold, Italic, Underline, StrikeOut, PropertyCount };

    StyleValueMap<std::string>& Face(Font font) { return faces_[Index(font)]; }
    const StyleValueMap<std::string>& Face(Font font) const { return faces_[Index(font)]; }
    StyleValueMap<int>& operator()(Font font, Property property) { return maps_[Index(font)][property]; }
    const StyleValueMap<int>& operator()(Font font, Property property) const { return maps_[Index(font)][property]; }
    UseDefaultMarks& Marks() { return marks_; }
    const UseDefaultMarks& Marks() const { return marks_; }

    bool HasItem(int item) const;
    void Clear();

    // A click on a style box: a flag that is off or mixed turns on, one that is on turns off. The new flag, or
    // nothing when the item has no such flag.
    std::optional<int> ToggleFlag(int item, Font font, Property flag);

    // Marks the item use-default and brings back its built-in faces, sizes and style flags (bit 0 bold, bit 1
    // italic, bit 2 underline, bit 3 strike-out); the colours follow in the next refresh.
    void RestoreBase(int item, const CFBDDefaultData& defaults);
    // The refresh of a colour swatch: the item's own colour while it is not marked and has one; else the built-in
    // colour, taken as the item's value. Taking the built-in text colour clears the mark. The colour to show, if any.
    std::optional<int> RefreshColor(int item, Font font, const CFBDDefaultData& defaults);

private:
    static std::size_t Index(Font font) { return font == Font::Name ? 0 : 1; }

    std::array<StyleValueMap<std::string>, 2> faces_;
    std::array<std::array<StyleValueMap<int>, PropertyCount>, 2> maps_;
    UseDefaultMarks marks_;
};

} // namespace studio
