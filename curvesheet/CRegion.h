#pragma once
// One closed range of identifiers, as a piece of a range text such as 1-5,7 gives it.

#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace curvesheet {

class CRegion {
public:
    // Where a piece written as a number and a dash reaches with the open end allowed.
    static constexpr std::int32_t OpenEnd = std::numeric_limits<std::int32_t>::max();

    CRegion() = default;
    CRegion(std::int32_t min, std::int32_t max) : min_(min), max_(max) {}

    // "a", "a-b" (either order; an empty a is 0) or "a-" (a alone, or up to OpenEnd with `openEnd`); text after
    // a second dash is ignored.
    void Parse(std::string_view piece, bool openEnd);
    // Overlapping or adjacent.
    bool Touches(const CRegion& other) const;
    bool Contains(std::int64_t number) const { return min_ <= number && number <= max_; }
    // Widens this range over the other when they touch.
    bool MergeWith(const CRegion& other);
    void AppendValues(std::vector<std::int32_t>& values) const;

    std::int32_t Min() const { return min_; }
    std::int32_t Max() const { return max_; }
    bool operator==(const CRegion&) const = default;

private:
    std::int32_t min_ = 0;
    std::int32_t max_ = 0;
};

// The leading decimal digits of a text, 0 for none, held at the largest 32-bit number when they go beyond.
std::int32_t DecimalValue(std::string_view text);

} // namespace curvesheet
