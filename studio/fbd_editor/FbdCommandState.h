#pragma once
// What the document tells the view of one command: whether it is enabled and checked.

#include <cstdint>

namespace studio {

struct FbdCommandState {
    std::int32_t enabled = 0;
    std::int32_t checked = 0;
    std::int32_t spare = 0;

    bool operator==(const FbdCommandState&) const = default;
};

} // namespace studio
