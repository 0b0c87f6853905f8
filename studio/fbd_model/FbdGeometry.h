#pragma once
// Points and rectangles in scheme units (one unit is one screen pixel at 100 %). A rectangle holds its left and
// top edges but not its right and bottom ones.

#include <algorithm>
#include <cstdint>

namespace studio {

struct FbdPoint {
    int32_t x = 0;
    int32_t y = 0;

    bool operator==(const FbdPoint&) const = default;
};

struct FbdRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    bool operator==(const FbdRect&) const = default;

    bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Intersects(const FbdRect& other) const {
        return std::max(left, other.left) < std::min(right, other.right) &&
               std::max(top, other.top) < std::min(bottom, other.bottom);
    }
};

} // namespace studio
