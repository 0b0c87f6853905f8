#include "studio/fbd_paint/CFbdCrossPageConnVisitor.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_paint/CFBDElemGotoMarker.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"

namespace studio {

namespace {

// The corner of the contact the line ends at, or none when the element or the contact is missing.
std::optional<FbdPoint> ContactCorner(const CFBDElement* element, int32_t number, bool input) {
    if (element == nullptr)
        return std::nullopt;
    const CFBDContact* contact = element->GetContact(number, input);
    if (contact == nullptr)
        return std::nullopt;
    return FbdPoint{contact->GetX(), contact->GetY()};
}

// The side of the page border that the segment from b to a crosses, for a vertical or horizontal segment.
int32_t Side(const CFBDConnection::RoutePoint& a, FbdPoint b) {
    if (a.x == b.x)
        return b.y < a.y ? FbdPageMarker::BottomSide : FbdPageMarker::TopSide;
    if (a.y == b.y)
        return a.x < b.x ? FbdPageMarker::LeftSide : FbdPageMarker::RightSide;
    return FbdPageMarker::NoSide;
}

} // namespace

CFbdCrossPageConnVisitor::CFbdCrossPageConnVisitor(CFbdPageMarginMarker& grid, const PrintSettings& settings)
    : grid_(grid), settings_(settings) {}

int32_t CFbdCrossPageConnVisitor::PageOf(FbdPoint point) const {
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (pages_[i].Contains(point.x, point.y))
            return static_cast<int32_t>(i + 1);
    }
    return 0;
}

void CFbdCrossPageConnVisitor::VisitConnection(CFBDConnection* connection) {
    pages_ = grid_.GetPageRects();
    FbdPageCrossing& crossing = connection->GetPageCrossing();
    // Markers of an earlier rendering are never left behind: a line that gets no new ones prints whole.
    crossing.leave.reset();
    crossing.enter.reset();

    const auto source = ContactCorner(connection->GetSource(), connection->GetOutputNumber(), false);
    const auto destination = ContactCorner(connection->GetDestination(), connection->GetInputNumber(), true);
    crossing.sourcePage = source ? PageOf(*source) : 0;
    crossing.destinationPage = destination ? PageOf(*destination) : 0;
    if (crossing.sourcePage == crossing.destinationPage || crossing.sourcePage == 0 || crossing.destinationPage == 0)
        return;

    const auto& route = connection->GetPoints();
    const FbdRect& sourcePage = pages_[static_cast<size_t>(crossing.sourcePage - 1)];
    const FbdRect& destinationPage = pages_[static_cast<size_t>(crossing.destinationPage - 1)];
    size_t leave = 0;
    while (leave < route.size() && sourcePage.Contains(route[leave].x, route[leave].y))
        ++leave;
    size_t enter = route.size();
    while (enter > 0 && destinationPage.Contains(route[enter - 1].x, route[enter - 1].y))
        --enter;
    // Either walk found no point, or the whole route lies on one page and never leaves it.
    if (leave == 0 || enter == route.size() || leave == route.size() || enter == 0)
        return;

    ++pairs_;
    crossing.leaveIndex = leave - 1;
    crossing.leavePoint = {route[leave - 1].x, route[leave - 1].y};
    crossing.enterIndex = enter;
    crossing.enterPoint = {route[enter].x, route[enter].y};
    crossing.leaveSide = Side(route[leave], crossing.leavePoint);
    crossing.enterSide = Side(route[enter - 1], crossing.enterPoint);

    const CFBDElemGotoMarker leaveMarker(sourcePage, *connection, FbdPageMarker::Leave, pairs_, &settings_);
    const CFBDElemGotoMarker enterMarker(destinationPage, *connection, FbdPageMarker::Enter, pairs_, &settings_);
    crossing.leave = leaveMarker.GetMarker();
    crossing.enter = enterMarker.GetMarker();
    if (painter_ != nullptr) {
        leaveMarker.Draw(*painter_, settings_);
        enterMarker.Draw(*painter_, settings_);
    }
}

} // namespace studio
