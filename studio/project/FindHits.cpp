/*
 * Steps through search hits with one template run over forward or reverse iterators, so walking up
 * needs no logic of its own.
 */
#include "studio/project/FindHits.h"

#include <iterator>

namespace studio {

namespace {

template <typename Iterator>
std::optional<FindHit> After(Iterator begin, Iterator end, const std::optional<FindHit>& last) {
    if (begin == end)
        return std::nullopt;
    for (Iterator hit = begin; last && hit != end; ++hit) {
        if (*hit == *last && std::next(hit) != end)
            return *std::next(hit);
    }
    // From c in a, b, c the walk down wraps to a.
    return *begin;
}

} // namespace

std::optional<FindHit> NextFindHit(const FindHitSet& hits, const std::optional<FindHit>& last, bool upward) {
    return upward ? After(hits.rbegin(), hits.rend(), last) : After(hits.begin(), hits.end(), last);
}

} // namespace studio
