/*
 * Draws a scheme into a painter as a stack of passes, each a visitor sent over the scheme's
 * elements or lines. Paint runs the passes from bottom to top and repeats the same area test in
 * each element pass, so an element outside the area gets neither its body nor its overlays.
 * Nothing is kept between calls.
 */
#include "studio/fbd_view/FbdSchemePainting.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"
#include "studio/fbd_paint/CFBDDrawContName.h"
#include "studio/fbd_paint/CFBDDrawContType.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFBDDrawRunOrder.h"
#include "studio/fbd_paint/CFBDDrawVariableValue.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"

#include <algorithm>

namespace studio {

namespace {

template <typename Visitor>
void PaintElements(FbdPainter& painter, const FbdScheme& scheme, const FbdRect& area,
                   const FbdPaintEnvironment& environment) {
    Visitor visitor(environment);
    visitor.SetDC(painter);
    for (const auto& [key, element] : scheme.GetElementMap()) {
        if (element->IntersectsRect(area))
            element->Accept(visitor);
    }
}

// The bounds are exclusive and the ends may come in either order: 0 to 10 reaches into 5 to 20,
// but not into 10 to 20, where it only touches the edge.
bool ReachesInto(int32_t from, int32_t to, int32_t low, int32_t high) {
    return std::min(from, to) < high && std::max(from, to) > low;
}

} // namespace

void FbdSchemePainting::Paint(FbdPainter& painter, const FbdScheme& scheme, const FbdRect& area,
                              const FbdPaintEnvironment& environment, const FbdPaintLayers& layers) {
    PaintElements<CFBDDrawElementVisitor>(painter, scheme, area, environment);
    CFbdDrawConnectionVisitor lines;
    lines.SetDC(painter);
    for (CFBDConnection* line : LinesInPaintOrder(scheme)) {
        if (IsLineVisible(*line, area))
            line->Accept(lines);
    }
    if (layers.displayOptions & FbdDisplayOption::ContactTypes)
        PaintElements<CFBDDrawContType>(painter, scheme, area, environment);
    if (layers.displayOptions & FbdDisplayOption::ContactNames)
        PaintElements<CFBDDrawContName>(painter, scheme, area, environment);
    if (layers.runOrder)
        PaintElements<CFBDDrawRunOrder>(painter, scheme, area, environment);
    if (layers.onlineValues)
        PaintElements<CFBDDrawVariableValue>(painter, scheme, area, environment);
}

// The fixed coordinate of a segment must lie strictly inside the area, so a line running exactly
// along the border does not count. A line of fewer than two points has no segment and is not
// visible.
bool FbdSchemePainting::IsLineVisible(const CFBDConnection& line, const FbdRect& area) {
    const auto& points = line.GetPoints();
    for (size_t i = 1; i < points.size(); ++i) {
        const auto& from = points[i - 1];
        const auto& to = points[i];
        if (from.x == to.x && from.x > area.left && from.x < area.right &&
            ReachesInto(from.y, to.y, area.top, area.bottom))
            return true;
        if (from.y == to.y && from.y > area.top && from.y < area.bottom &&
            ReachesInto(from.x, to.x, area.left, area.right))
            return true;
    }
    return false;
}

std::vector<CFBDConnection*> FbdSchemePainting::LinesInPaintOrder(const FbdScheme& scheme) {
    std::vector<CFBDConnection*> lines;
    lines.reserve(scheme.GetConnectionMap().size());
    for (const auto& [id, line] : scheme.GetConnectionMap())
        lines.push_back(line.get());
    // The partition has to be stable, or the lines within each group would lose the map's order.
    std::stable_partition(lines.begin(), lines.end(), [](const CFBDConnection* line) { return line->IsCommented(); });
    return lines;
}

int32_t FbdSchemePainting::GridStart(int32_t edge, int32_t step) {
    int32_t start = edge / step * step;
    // Integer division truncates towards zero, which puts a negative edge before its own start:
    // with step 10, edge -3 gives 0 and is moved back to -10. The step must not be zero.
    if (start > edge)
        start -= step;
    // With step 10, edge 12 stays at 10, edge 17 goes back to 0, and edge -3, already at -10, goes
    // on to -20.
    if (edge - start >= step / 2)
        start -= step;
    return start;
}

} // namespace studio
