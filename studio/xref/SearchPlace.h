#pragma once
// A matching place in a scheme: an element (kind 300, its kind code and id) or a dictionary row (the dictionary's
// code 320 to 323 and the row's record id).

#include <cstdint>

namespace studio {

struct SearchPlace {
    static constexpr std::int32_t Element = 300;

    std::int32_t kind = 0;
    std::int32_t a = 0;
    std::int32_t b = 0;

    friend bool operator==(const SearchPlace&, const SearchPlace&) = default;
};

} // namespace studio
