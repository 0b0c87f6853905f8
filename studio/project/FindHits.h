#pragma once
// The hits of a search inside one FBD scheme, in the order "Найти далее" walks them: by group (300 for an element,
// the dictionary table 320 to 323 for a row), then by the two numbers (element kind and number, or row).

#include <compare>
#include <cstdint>
#include <optional>
#include <set>

namespace studio {

struct FindHit {
    static constexpr std::int32_t ElementGroup = 300;

    std::int32_t group = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;

    auto operator<=>(const FindHit&) const = default;
};

using FindHitSet = std::set<FindHit>;

// The hit after the last one shown, walking up or down; the first of the walk when the last one is not in the
// set or ends it. Nothing for an empty set.
std::optional<FindHit> NextFindHit(const FindHitSet& hits, const std::optional<FindHit>& last, bool upward);

} // namespace studio
