#pragma once
// Where a printed line leaves the page of its source and enters the page of its destination, and the jump markers
// drawn there. The printing places them anew on every rendering; the line keeps them until the next one.

#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace studio {

struct FbdPageMarker {
    enum Type : int32_t { Leave = 1, Enter = 2 };
    enum Side : int32_t { NoSide = 0, LeftSide = 1, RightSide = 2, TopSide = 3, BottomSide = 4 };

    int32_t type = Leave;
    int32_t pairNumber = 0;
    int32_t side = NoSide;
    // Where the outline is built from; none for a marker without a side.
    FbdPoint anchor;
    // Names the page of the line's other end and the pair.
    std::string label;
};

struct FbdPageCrossing {
    // Pages numbered from 1; 0 while the end lies on no page.
    int32_t sourcePage = 0;
    int32_t destinationPage = 0;
    // The last route point on the source page and the first of the final run on the destination page.
    FbdPoint leavePoint;
    FbdPoint enterPoint;
    size_t leaveIndex = 0;
    size_t enterIndex = 0;
    int32_t leaveSide = FbdPageMarker::NoSide;
    int32_t enterSide = FbdPageMarker::NoSide;
    std::optional<FbdPageMarker> leave;
    std::optional<FbdPageMarker> enter;
};

} // namespace studio
