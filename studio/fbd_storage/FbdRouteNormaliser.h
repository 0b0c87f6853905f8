#pragma once
// Drops the points of a stored route that coincide with a neighbour, so that no segment of a saved line has no
// length: a repeated first or last corner goes alone, two coinciding inner corners go together.

#include "studio/fbd_model/CFBDConnection.h"

#include <cstdint>
#include <vector>

namespace studio {

struct NormalisedRoute {
    std::vector<CFBDConnection::RoutePoint> points;
    // The rows of the dropped points, the later of a pair first; points without a row leave none.
    std::vector<int32_t> droppedRows;
};

NormalisedRoute NormaliseRoute(std::vector<CFBDConnection::RoutePoint> points);

} // namespace studio
