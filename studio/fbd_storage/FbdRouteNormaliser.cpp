/*
 * Works on one list of points, dropping repeats at the two ends first and then pairs inside, and
 * notes the rows of what it drops.
 */
#include "studio/fbd_storage/FbdRouteNormaliser.h"

#include <cstddef>

namespace studio {

namespace {

bool Coincide(const CFBDConnection::RoutePoint& first, const CFBDConnection::RoutePoint& second) {
    return first.x == second.x && first.y == second.y;
}

void Drop(NormalisedRoute& route, std::size_t index) {
    if (route.points[index].id != 0)
        route.droppedRows.push_back(route.points[index].id);
    route.points.erase(route.points.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace

NormalisedRoute NormaliseRoute(std::vector<CFBDConnection::RoutePoint> points) {
    NormalisedRoute route{std::move(points), {}};
    std::vector<CFBDConnection::RoutePoint>& kept = route.points;
    if (kept.size() <= 2)
        return route;
    if (Coincide(kept[0], kept[1]))
        Drop(route, 1);
    // The size is tested again because the first drop may have left two points, and a route keeps
    // at least two.
    if (kept.size() > 2 && Coincide(kept[kept.size() - 2], kept.back()))
        Drop(route, kept.size() - 1);
    std::size_t index = 1;
    while (kept.size() > 2 && index + 2 < kept.size()) {
        if (Coincide(kept[index], kept[index + 1])) {
            Drop(route, index + 1);
            Drop(route, index);
            // A drop makes new neighbours, so the search starts over: A B C C B D becomes A B B D
            // and then A D.
            index = 1;
        } else {
            ++index;
        }
    }
    return route;
}

} // namespace studio
