#pragma once
// A set of identifier ranges read from and written as a range text: pieces joined by ",", each a number or two
// numbers joined by "-". The set is kept merged and sorted, so 4,5,6 and 5-6,4 are the same text 4-6.

#include "curvesheet/CRegion.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace curvesheet {

class CRegionMaker {
public:
    // With the open end, a piece such as 5- means 5 and every number above it.
    void SetOpenEnd(bool openEnd) { openEnd_ = openEnd; }
    // Replaces the set with the text's pieces; false when the text held none.
    bool Parse(std::string_view text);
    void AddValue(std::int32_t value);
    // The canonical text; false (and empty) without a range.
    bool Format(std::string& text);
    bool Contains(std::int64_t number) const;
    // Every number of the set in ascending order; false without a range. Callers check the bounds first
    // (Within): a range typed up to the open end would not fit in memory.
    bool Expand(std::vector<std::int32_t>& values) const;
    // Every range lies within [low, high].
    bool Within(std::int32_t low, std::int32_t high) const;

    const std::vector<CRegion>& Regions() const { return regions_; }

private:
    void MergeAndSort();

    bool openEnd_ = false;
    std::vector<CRegion> regions_;
};

} // namespace curvesheet
