#include "studio/fbd_model/CConnectionPointsLayout.h"

#include <cstdlib>

namespace studio {

namespace {

// Half the way from a to b, truncated toward zero, without overflowing on far-apart coordinates.
int32_t Halfway(int32_t a, int32_t b) {
    return static_cast<int32_t>(a + (static_cast<int64_t>(b) - a) / 2);
}

} // namespace

bool CConnectionPointsLayout::Compute(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool outputInverted,
                                      bool inputInverted) {
    if (outputInverted)
        x1 += InversionCircleWidth;
    if (inputInverted)
        x2 -= InversionCircleWidth;
    if (x1 == x2 && y1 == y2)
        return true;
    if (x1 < x2) {
        const int32_t middle = Halfway(x1, x2);
        points_[0] = {x1, y1};
        points_[1] = {middle, y1};
        points_[2] = {middle, y2};
        points_[3] = {x2, y2};
        count_ = 4;
        return true;
    }
    // A line back to an input on about the same row runs 50 below both; otherwise it crosses halfway between.
    const int32_t across = std::abs(static_cast<int64_t>(y1) - y2) < 21 ? 50 : Halfway(y1, y2) - y1;
    points_[0] = {x1, y1};
    points_[1] = {x1 + 10, y1};
    points_[2] = {x1 + 10, y1 + across};
    points_[3] = {x2 - 10, y1 + across};
    points_[4] = {x2 - 10, y2};
    points_[5] = {x2, y2};
    count_ = 6;
    return true;
}

FbdPoint CConnectionPointsLayout::GetPoint(int32_t index) const {
    if (index < 0 || index >= count_)
        return {};
    return points_[static_cast<std::size_t>(index)];
}

} // namespace studio
