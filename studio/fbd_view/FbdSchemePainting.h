#pragma once
// One paint pass of a scheme in the diagram view's order, into a painter already set to scheme units: the
// elements that meet the area, then the lines with a straight segment in it (commented lines first, so that active
// ones lie over them), then the overlays asked for. The grid and the page borders beneath are the view's.

#include "studio/fbd_model/FbdGeometry.h"
#include "studio/fbd_paint/FbdPaintEnvironment.h"
#include "studio/fbd_paint/FbdPainter.h"

#include <cstdint>
#include <vector>

namespace studio {

class CFBDConnection;
class FbdScheme;

// The view's display options; they combine.
namespace FbdDisplayOption {
constexpr uint32_t ContactTypes = 1;
constexpr uint32_t ContactNames = 2;
constexpr uint32_t DbPositions = 4;
} // namespace FbdDisplayOption

struct FbdPaintLayers {
    uint32_t displayOptions = 0;
    bool runOrder = false;
    bool onlineValues = false;
};

class FbdSchemePainting {
public:
    static void Paint(FbdPainter& painter, const FbdScheme& scheme, const FbdRect& area,
                      const FbdPaintEnvironment& environment, const FbdPaintLayers& layers);

    // A line is painted when one of its horizontal or vertical segments reaches into the area; a slanted segment
    // never counts.
    static bool IsLineVisible(const CFBDConnection& line, const FbdRect& area);
    // The lines of the scheme, the commented ones first, each group in the order of the scheme's map.
    static std::vector<CFBDConnection*> LinesInPaintOrder(const FbdScheme& scheme);
    // The first grid coordinate at or before the edge: a multiple of the step, one step further back when the edge
    // lies in the upper half of its step, so that a dot on the edge is never lost to rounding.
    static int32_t GridStart(int32_t edge, int32_t step);
};

} // namespace studio
