#pragma once
// The route of a new line: from an output's connection point to an input's, in horizontal and vertical
// segments. A line that goes right bends once in the middle; one that must go back leaves the output 10 units
// to the right, runs across above or below, and enters the input from 10 units to its left.

#include "studio/fbd_model/FbdGeometry.h"

#include <array>
#include <cstdint>

namespace studio {

// An inverted end is drawn as a circle this wide between the contact and the line.
constexpr int32_t InversionCircleWidth = 9;

class CConnectionPointsLayout {
public:
    // Lays out the route between the two connection points; an inverted end starts (or ends) beyond its
    // circle. When the ends coincide the route stays as it was (none for a new layout). Always true.
    bool Compute(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool outputInverted, bool inputInverted);

    int32_t GetPointCount() const { return count_; }
    // (0, 0) for an index outside the route.
    FbdPoint GetPoint(int32_t index) const;

private:
    std::array<FbdPoint, 6> points_{};
    int32_t count_ = 0;
};

} // namespace studio
