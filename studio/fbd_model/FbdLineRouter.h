#pragma once
// The route of a new line among what the scheme already holds. The laid-out route (CConnectionPointsLayout) is
// kept when it stays clear; a route that would run along a line of another output, touch one so that the two look
// joined, run through an element, through the room of its contact labels or along a block's border is moved aside:
// the bend is shifted, or the line goes round with two bends and a crossing, as near the laid-out route as will do.
// When no such route is wholly clear, the one that does the least of these is taken. Lines from the same output
// may share their way.

#include "studio/fbd_model/FbdGeometry.h"

#include <cstdint>
#include <vector>

namespace studio {

class CFBDConnection;
class CFBDElement;
class FbdScheme;

class FbdLineRouter {
public:
    // Lines closer than this look joined; a route keeps twice as far from the others where it can.
    static constexpr int32_t Clearance = 5;

    explicit FbdLineRouter(const FbdScheme& scheme);

    // Replaces the route of the line, which need not be in the scheme yet, from the output of the source to the
    // input of the destination; a route with fewer than two points is left alone.
    void Route(CFBDConnection& line, const CFBDElement& source, const CFBDElement& destination) const;

private:
    const FbdScheme& scheme_;
};

} // namespace studio
