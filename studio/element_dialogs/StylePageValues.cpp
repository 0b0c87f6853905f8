/*
 * Keeps one tracked map per property, with the use-default marks and one pending flag for the fill
 * colour. RestoreBase writes the built-in sizes at once but only marks the item and raises the
 * flag for the colours, which the two refreshes then fetch through TakeBuiltInColor. Built-in
 * values go in through Change, so an item without a stored value does not gain one.
 */
#include "studio/element_dialogs/StylePageValues.h"

#include <algorithm>

namespace studio {

bool StylePageValues::HasItem(int item) const {
    return std::any_of(maps_.begin(), maps_.end(), [item](const StyleValueMap<int>& map) { return map.Has(item); });
}

void StylePageValues::Clear() {
    for (StyleValueMap<int>& map : maps_)
        map.Clear();
    marks_.Clear();
}

void StylePageValues::RestoreBase(int item, const CFBDDefaultData& defaults) {
    marks_.Mark(item);
    fillRestorePending_ = true;
    if (const auto height = BasicSettingInt(defaults, CFBDDefaultData::Height, item))
        maps_[Height].Change(item, *height);
    if (const auto width = BasicSettingInt(defaults, CFBDDefaultData::Width, item))
        maps_[Width].Change(item, *width);
    // Where an item has both properties, the contact one is written last and stands.
    for (CFBDDefaultData::Property property : {CFBDDefaultData::LineWidth, CFBDDefaultData::ContLineWidth}) {
        if (const auto thickness = BasicSettingInt(defaults, property, item))
            maps_[LineThickness].Change(item, *thickness);
    }
}

std::optional<int> StylePageValues::TakeBuiltInColor(int item, Property property, const CFBDDefaultData& defaults,
                                                     CFBDDefaultData::Property element,
                                                     CFBDDefaultData::Property contact) {
    std::optional<int> shown;
    for (CFBDDefaultData::Property builtIn : {element, contact}) {
        if (const auto color = BasicSettingInt(defaults, builtIn, item)) {
            shown = *color;
            maps_[property].Change(item, *color);
            // The mark goes as soon as a built-in colour is found, even if Change did not take
            // because the value was equal or absent.
            marks_.Unmark(item);
        }
    }
    return shown;
}

std::optional<int> StylePageValues::RefreshLineColor(int item, const CFBDDefaultData& defaults) {
    const int* own = maps_[LineColor].Find(item);
    if (own != nullptr && !marks_.IsMarked(item))
        return *own;
    return TakeBuiltInColor(item, LineColor, defaults, CFBDDefaultData::LineColor, CFBDDefaultData::ContLineColor);
}

std::optional<int> StylePageValues::RefreshFillColor(int item, const CFBDDefaultData& defaults) {
    std::optional<int> shown;
    if (const int* own = maps_[FillColor].Find(item); own != nullptr && !marks_.IsMarked(item))
        shown = *own;
    // A line-colour refresh may already have cleared the mark, so this flag, not the mark, tells
    // that the fill colour is still to be restored.
    if (fillRestorePending_) {
        if (const auto builtIn =
                TakeBuiltInColor(item, FillColor, defaults, CFBDDefaultData::FillColor, CFBDDefaultData::ContFillColor))
            shown = builtIn;
        fillRestorePending_ = false;
    }
    return shown;
}

void StylePageValues::ClampThicknesses() {
    // Writes straight into the stored values, so 14 becomes 10 and -3 becomes 0 without marking
    // the item changed.
    for (auto& [item, thickness] : maps_[LineThickness].Values())
        thickness = std::clamp(thickness, 0, 10);
}

} // namespace studio
