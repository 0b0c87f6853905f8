/*
 * Shifts a stored place after an edit: one in front of the edit stays, a later one moves with its
 * text.
 */
#include "studio/text_editor/CUpdateContext.h"

#include <algorithm>

namespace studio {

void CInsertContext::RecalcPoint(TextPosition& point) const {
    if (point.y < start_.y || (point.y == start_.y && point.x <= start_.x)) {
        return;
    }
    // With start (4,1) and end (2,3), a point (6,1) becomes (4,3).
    if (point.y == start_.y) {
        point.x = point.x - start_.x + end_.x;
    }
    point.y += end_.y - start_.y;
}

void CDeleteContext::RecalcPoint(TextPosition& point) const {
    if (point.y < start_.y) {
        return;
    }
    if (point.y > end_.y) {
        point.y -= end_.y - start_.y;
        return;
    }
    if (point.y == end_.y && point.x >= end_.x) {
        point = {point.x - end_.x + start_.x, start_.y};
        return;
    }
    if (point.y == start_.y) {
        point.x = std::min(point.x, start_.x);
        return;
    }
    // A point strictly inside the deleted text falls back to its start.
    point = start_;
}

} // namespace studio
