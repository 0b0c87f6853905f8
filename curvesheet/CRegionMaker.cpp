/*
 * Builds a set of ranges from a text or from single numbers, then writes, tests or lists it. All
 * methods work on regions_: Parse fills it and merges at once, AddValue only appends, and Format
 * merges again before it writes. The const methods take regions_ as it stands.
 */
#include "curvesheet/CRegionMaker.h"

#include <algorithm>

namespace curvesheet {

bool CRegionMaker::Parse(std::string_view text) {
    regions_.clear();
    // A comma ends a piece, so an empty piece between two commas reads as 0 and a comma at the end adds nothing.
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        CRegion region;
        // Without a comma the count is npos and the whole rest is the piece. 1,,3 gives 1, 0 and
        // 3, which merge to 0-1,3.
        region.Parse(text.substr(0, comma), openEnd_);
        regions_.push_back(region);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    MergeAndSort();
    return !regions_.empty();
}

void CRegionMaker::AddValue(std::int32_t value) {
    regions_.emplace_back(value, value);
}

void CRegionMaker::MergeAndSort() {
    std::stable_sort(regions_.begin(), regions_.end(),
                     [](const CRegion& a, const CRegion& b) { return a.Min() < b.Min(); });
    std::vector<CRegion> merged;
    for (const CRegion& region : regions_) {
        // After the sort by lower bound a range can touch only the last merged one, so one pass is
        // enough: 5-6,4 sorts to 4,5-6, and 4 then takes in 5-6 to give 4-6.
        if (merged.empty() || !merged.back().MergeWith(region)) {
            merged.push_back(region);
        }
    }
    regions_ = std::move(merged);
}

bool CRegionMaker::Format(std::string& text) {
    MergeAndSort();
    text.clear();
    for (const CRegion& region : regions_) {
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(region.Min());
        if (region.Max() != region.Min()) {
            text += '-' + std::to_string(region.Max());
        }
    }
    return !regions_.empty();
}

bool CRegionMaker::Contains(std::int64_t number) const {
    return std::any_of(regions_.begin(), regions_.end(),
                       [&](const CRegion& region) { return region.Contains(number); });
}

bool CRegionMaker::Expand(std::vector<std::int32_t>& values) const {
    values.clear();
    for (const CRegion& region : regions_) {
        region.AppendValues(values);
    }
    return !regions_.empty();
}

bool CRegionMaker::Within(std::int32_t low, std::int32_t high) const {
    // An empty set passes, since it has no range to break the bounds.
    return std::all_of(regions_.begin(), regions_.end(),
                       [&](const CRegion& region) { return region.Min() >= low && region.Max() <= high; });
}

} // namespace curvesheet
