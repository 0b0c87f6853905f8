#pragma once
// What the colours-and-lines page edits per style item: the line's colour, pattern and thickness, the fill's
// colour and style, and the element's size; with the use-default marks and the built-in values that
// "Восстановить базовые настройки" brings back.

#include "studio/element_dialogs/StyleItems.h"
#include "studio/element_dialogs/StyleValueMap.h"

#include <array>
#include <cstdint>
#include <optional>

namespace studio {

class StylePageValues {
public:
    // Colours are COLORREF values (0x00BBGGRR); a negative number elsewhere stands for values that differ between
    // the selected elements.
    enum Property { LineColor, LinePattern, LineThickness, FillColor, FillStyle, Width, Height, PropertyCount };

    StyleValueMap<int>& operator[](Property property) { return maps_[property]; }
    const StyleValueMap<int>& operator[](Property property) const { return maps_[property]; }
    UseDefaultMarks& Marks() { return marks_; }
    const UseDefaultMarks& Marks() const { return marks_; }

    bool HasItem(int item) const;
    void Clear();

    // Marks the item use-default and brings back its built-in height, width and line thickness; the colours follow
    // in the next refresh. The pattern and the fill style stay.
    void RestoreBase(int item, const CFBDDefaultData& defaults);
    // The refresh of the line-colour swatch: the item's own colour while it is not marked and has one; else the
    // built-in colour, which then becomes the item's value and clears the mark. The colour to show, if any.
    std::optional<int> RefreshLineColor(int item, const CFBDDefaultData& defaults);
    // The same for the fill colour, where the built-in colour is taken only once after a restore.
    std::optional<int> RefreshFillColor(int item, const CFBDDefaultData& defaults);
    bool IsFillRestorePending() const { return fillRestorePending_; }

    // Thicknesses are kept within 0..10 when the sheet closes with OK.
    void ClampThicknesses();

private:
    // The built-in colour of the element property, else of the contact one, taken as the item's value.
    std::optional<int> TakeBuiltInColor(int item, Property property, const CFBDDefaultData& defaults,
                                        CFBDDefaultData::Property element, CFBDDefaultData::Property contact);

    std::array<StyleValueMap<int>, PropertyCount> maps_;
    UseDefaultMarks marks_;
    bool fillRestorePending_ = false;
};

} // namespace studio
