/*
 * Paints a scheme's lines for print, replacing only the drawing of the route and leaving pen,
 * inversion circles and branch dots to PaintLine of the base class. A line with both markers is
 * drawn as two separate parts, one from each end. CFbdCrossPageConnVisitor stores those markers
 * and route indexes in the line, so it has to visit the line first.
 */
#include "studio/fbd_paint/CFbdConnectioVisitorForPrintPreview.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_paint/CFBDElemGotoMarker.h"

#include <vector>

namespace studio {

namespace {

// The route from one end up to the point at the index, then on to the marker.
std::vector<FbdPoint> PartToMarker(const std::vector<CFBDConnection::RoutePoint>& route, size_t index, bool fromEnd,
                                   const FbdPageMarker& marker) {
    std::vector<FbdPoint> points;
    // Both walks include the point at the index. With six points, leave index 2 and enter index 4,
    // the parts are 0, 1, 2, marker and 5, 4, marker; point 3 is not drawn.
    if (fromEnd) {
        for (size_t i = route.size(); i-- > index;)
            points.push_back({route[i].x, route[i].y});
    } else {
        for (size_t i = 0; i <= index && i < route.size(); ++i)
            points.push_back({route[i].x, route[i].y});
    }
    if (const auto attachment = CFBDElemGotoMarker(marker).GetAttachmentPoint())
        points.push_back(*attachment);
    return points;
}

} // namespace

void CFbdConnectioVisitorForPrintPreview::PaintConnection(CFBDConnection& connection) {
    const FbdPageCrossing& crossing = connection.GetPageCrossing();
    // Both markers are required: the lambda dereferences both when the line is cut.
    const bool cut = crossing.leave && crossing.enter && settings_.crossPageMarks;
    PaintLine(
        connection,
        [&] {
            if (!cut) {
                Painter().Polyline(RoutePoints(connection));
                return;
            }
            const auto& route = connection.GetPoints();
            Painter().Polyline(PartToMarker(route, crossing.leaveIndex, false, *crossing.leave));
            Painter().Polyline(PartToMarker(route, crossing.enterIndex, true, *crossing.enter));
        },
        false);
}

} // namespace studio
