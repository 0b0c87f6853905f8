/*
 * Paints connection lines in layers: route, inversion circles, selection outline, branch dots.
 * VisitConnection passes each line to the virtual PaintConnection, which supplies a way to draw
 * the route, and PaintLine wraps that in the steps shared by screen and print. SetDC must have
 * been called before a line is visited, because Painter dereferences the stored pointer.
 */
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_paint/FbdStyleObjects.h"

#include <vector>

namespace studio {

namespace {

constexpr int32_t White = Rgb(255, 255, 255);
constexpr int32_t Black = Rgb(0, 0, 0);

int32_t Sign(int32_t value) {
    return (value > 0) - (value < 0);
}

// The unit normal of the segment from a to b, to its left as one walks along it.
FbdPoint Normal(const CFBDConnection::RoutePoint& a, const CFBDConnection::RoutePoint& b) {
    // Only the signs are used, so the components are -1, 0 or 1. A segment going right gives (0,
    // 1), one going down gives (-1, 0), and two equal points give (0, 0).
    return {-Sign(b.y - a.y), Sign(b.x - a.x)};
}

// The route moved by distance along the normals of its segments; a corner takes the offsets of both segments
// that meet there, so that the moved segments meet as well.
std::vector<FbdPoint> Parallel(const std::vector<CFBDConnection::RoutePoint>& route, int32_t distance) {
    std::vector<FbdPoint> points;
    points.reserve(route.size());
    for (size_t i = 0; i < route.size(); ++i) {
        const FbdPoint before = i > 0 ? Normal(route[i - 1], route[i]) : FbdPoint{};
        const FbdPoint after = i + 1 < route.size() ? Normal(route[i], route[i + 1]) : FbdPoint{};
        FbdPoint offset{before.x + after.x, before.y + after.y};
        // On a straight run both normals are equal, and their sum would move the point twice as
        // far, so one is taken. At a real corner the sum is right: for (0, 0), (10, 0), (10, 10)
        // and distance 2 the points become (0, 2), (8, 2), (8, 10).
        if (i > 0 && i + 1 < route.size() && before == after)
            offset = before;
        points.push_back({route[i].x + offset.x * distance, route[i].y + offset.y * distance});
    }
    return points;
}

} // namespace

void CFbdDrawConnectionVisitor::VisitConnection(CFBDConnection* connection) {
    PaintConnection(*connection);
}

FbdDrawPen CFbdDrawConnectionVisitor::LinePen(const CFBDConnection& connection) {
    const FbdPen pen = connection.GetDrawingPen();
    return CreateStylePen(pen.style, pen.width, pen.color);
}

std::vector<FbdPoint> CFbdDrawConnectionVisitor::RoutePoints(const CFBDConnection& connection) {
    std::vector<FbdPoint> points;
    points.reserve(connection.GetPoints().size());
    for (const auto& point : connection.GetPoints())
        points.push_back({point.x, point.y});
    return points;
}

void CFbdDrawConnectionVisitor::PaintConnection(CFBDConnection& connection) {
    // The lambda captures by reference, which holds because PaintLine calls it before returning
    // and does not keep it.
    PaintLine(
        connection, [&] { Painter().Polyline(RoutePoints(connection)); }, true);
}

void CFbdDrawConnectionVisitor::PaintLine(const CFBDConnection& connection, const std::function<void()>& drawRoute,
                                          bool withSelection) {
    // The inversion circles read the first and last route points, which an empty route does not
    // have.
    if (connection.GetPoints().empty())
        return;
    FbdPainter& painter = Painter();
    painter.Save();
    painter.SetPen(LinePen(connection));
    // The line's pen must still be selected for the inversion circles, so they come before the
    // steps that set pens of their own. The branch dots come last and lie over the selection
    // outline.
    drawRoute();
    DrawInversionCircles(connection);
    if (withSelection && connection.IsSelected())
        DrawSelectionOutline(connection);
    DrawBranchPoints(connection);
    painter.Restore();
}

void CFbdDrawConnectionVisitor::DrawInversionCircles(const CFBDConnection& connection) {
    const auto& route = connection.GetPoints();
    FbdPainter& painter = Painter();
    painter.SetBrush({FbdBrushStyle::Solid, White});
    // The circles lie beyond the route's ends: for a first point at (100, 50) the box is {91, 45,
    // 100, 55}, while at the last point it extends 9 pixels to the right.
    if (connection.IsOutputInverted())
        painter.Ellipse({route.front().x - 9, route.front().y - 5, route.front().x, route.front().y + 5});
    if (connection.IsInputInverted())
        painter.Ellipse({route.back().x, route.back().y - 5, route.back().x + 9, route.back().y + 5});
}

void CFbdDrawConnectionVisitor::DrawSelectionOutline(const CFBDConnection& connection) {
    const auto& route = connection.GetPoints();
    FbdPainter& painter = Painter();
    const struct {
        int32_t distance;
        int32_t color;
    } outlines[] = {{1, White}, {-1, White}, {2, Black}, {-2, Black}};
    for (const auto& outline : outlines) {
        painter.SetPen({FbdPenStyle::Solid, 1, outline.color});
        painter.Polyline(Parallel(route, outline.distance));
    }
    painter.SetPen({FbdPenStyle::Solid, 1, Black});
    painter.SetBrush({FbdBrushStyle::Solid, White});
    for (const auto& point : route)
        painter.Ellipse({point.x - 3, point.y - 3, point.x + 3, point.y + 3});
}

void CFbdDrawConnectionVisitor::DrawBranchPoints(const CFBDConnection& connection) {
    FbdPainter& painter = Painter();
    painter.SetPen({FbdPenStyle::Solid, 1, Black});
    painter.SetBrush({FbdBrushStyle::Solid, Black});
    for (const FbdPoint& point : connection.GetBranchPoints())
        painter.Ellipse({point.x - 3, point.y - 3, point.x + 3, point.y + 3});
}

} // namespace studio
