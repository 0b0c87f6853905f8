/*
 * Builds the arrow-shaped markers that stand where a printed line leaves one page and enters
 * another. The constructor turns the line's page crossing into a marker with a side, an anchor
 * near the page border and a label, so the crossing's sides, points and page numbers must be
 * filled in first. BuildOutline derives the shape from side and anchor alone, and both the
 * attachment point and the drawing start from that outline, which keeps line, arrow and label
 * together.
 */
#include "studio/fbd_paint/CFBDElemGotoMarker.h"

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/fbd_paint/FbdStyleObjects.h"

#include <string>

namespace studio {

namespace {

constexpr int32_t W = CFBDElemGotoMarker::Width;
constexpr int32_t H = CFBDElemGotoMarker::Height;
// How far inside the page border the marker's anchor lies.
constexpr int32_t LeaveInset = 45;
// The smaller inset puts an enter marker 5 pixels nearer the border. On a page whose right edge is
// 800, a leave marker is anchored at 755 with its tip at 795, and an enter marker at 760 with its
// tip at 800.
constexpr int32_t EnterInset = 40;

FbdPoint Anchor(const FbdRect& page, int32_t side, FbdPoint point, int32_t inset) {
    switch (side) {
    case FbdPageMarker::LeftSide:
        return {page.left + inset, point.y};
    case FbdPageMarker::RightSide:
        return {page.right - inset, point.y};
    case FbdPageMarker::TopSide:
        return {point.x, page.top + inset};
    case FbdPageMarker::BottomSide:
        return {point.x, page.bottom - inset};
    default:
        return {};
    }
}

// Without settings or numbering, pair 2 is labelled "2". Otherwise the other page comes first:
// page 3 gives "3.2", and in Through mode with a page offset of 4 and a first page number of 1 it
// gives 4 + 3 + 1 - 1 = 7, so "7.2".
std::string Label(int32_t otherPage, int32_t pairNumber, const PrintSettings* settings) {
    const int mode = settings != nullptr ? settings->numberingMode : PrintSettings::NoNumber;
    if (mode == PrintSettings::NoNumber)
        return std::to_string(pairNumber);
    const int32_t page =
        mode == PrintSettings::Through ? settings->pageOffset + otherPage + settings->FirstPageNumber() - 1 : otherPage;
    return std::to_string(page) + "." + std::to_string(pairNumber);
}

} // namespace

CFBDElemGotoMarker::CFBDElemGotoMarker(const FbdRect& page, const CFBDConnection& connection, int32_t type,
                                       int32_t pairNumber, const PrintSettings* settings) {
    const FbdPageCrossing& crossing = connection.GetPageCrossing();
    // Any type other than Leave is handled as an enter marker. Each marker names the opposite
    // page: a leave marker the destination, an enter marker the source.
    const bool leave = type == FbdPageMarker::Leave;
    marker_.type = type;
    marker_.pairNumber = pairNumber;
    marker_.side = leave ? crossing.leaveSide : crossing.enterSide;
    marker_.anchor =
        Anchor(page, marker_.side, leave ? crossing.leavePoint : crossing.enterPoint, leave ? LeaveInset : EnterInset);
    marker_.label = Label(leave ? crossing.destinationPage : crossing.sourcePage, pairNumber, settings);
}

// The first point is one end of the flat side, and the tip lies 20 pixels from that side towards
// the page border. For the left side with anchor (45, 100) the flat side runs from (25, 80) to
// (25, 120) and the tip is (5, 100).
CFBDElemGotoMarker::Outline CFBDElemGotoMarker::BuildOutline() const {
    const FbdPoint a = marker_.anchor;
    switch (marker_.side) {
    case FbdPageMarker::LeftSide: {
        const int32_t x = a.x - 20;
        const int32_t y = a.y - H / 2;
        return {{x, y}, {{x, y}, {x - 10, y}, {x - 20, y + H / 2}, {x - 10, y + H}, {x, y + H}, {x, y}}};
    }
    case FbdPageMarker::RightSide: {
        const int32_t x = a.x + 20;
        const int32_t y = a.y - H / 2;
        return {{x, y}, {{x, y}, {x + 10, y}, {x + 20, y + H / 2}, {x + 10, y + H}, {x, y + H}, {x, y}}};
    }
    case FbdPageMarker::TopSide: {
        const int32_t x = a.x + W / 2;
        const int32_t y = a.y - 10;
        return {{x, y}, {{x, y}, {x, y - 10}, {x - W / 2, y - 20}, {x - W, y - 10}, {x - W, y}, {x, y}}};
    }
    case FbdPageMarker::BottomSide: {
        const int32_t x = a.x - W / 2;
        const int32_t y = a.y + 10;
        return {{x, y}, {{x, y}, {x, y + 10}, {x + W / 2, y + 20}, {x + W, y + 10}, {x + W, y}, {x, y}}};
    }
    default:
        return {a, {}};
    }
}

// Half the flat side is added to or taken from the outline's first point, according to which end
// that point is. The result keeps the anchor's y on the left and right sides and its x on the top
// and bottom, so the line reaches the marker without a bend.
std::optional<FbdPoint> CFBDElemGotoMarker::GetAttachmentPoint() const {
    const FbdPoint a = BuildOutline().anchor;
    switch (marker_.side) {
    case FbdPageMarker::LeftSide:
    case FbdPageMarker::RightSide:
        return FbdPoint{a.x, a.y + H / 2};
    case FbdPageMarker::TopSide:
        return FbdPoint{a.x - W / 2, a.y};
    case FbdPageMarker::BottomSide:
        return FbdPoint{a.x + W / 2, a.y};
    default:
        return std::nullopt;
    }
}

void CFBDElemGotoMarker::Draw(FbdPainter& painter, const PrintSettings& settings) const {
    if (!settings.crossPageMarks || marker_.side == FbdPageMarker::NoSide)
        return;
    const Outline outline = BuildOutline();
    painter.Save();
    painter.SetPen(CreateStylePen(0, 1, Rgb(0, 0, 0)));
    painter.SetBrush(*CreateStyleBrush(0, Rgb(0, 0, 0)));
    if (settings.markerBorders)
        painter.Polyline(outline.points);

    const int32_t x = outline.anchor.x;
    const int32_t y = outline.anchor.y;
    FbdRect rect;
    uint32_t format = FbdTextFormat::Left;
    // The text is placed from the outline's first point, not the marker's anchor, and is drawn
    // even when the border is not. With W and H at 40, the left side gives {x - 40, y + 10, x - 1,
    // y + 40}, aligned right against the flat side.
    switch (marker_.side) {
    case FbdPageMarker::LeftSide:
        rect = {x - W, y + H / 4, x - W / 32, y + H};
        format = FbdTextFormat::Right;
        break;
    case FbdPageMarker::RightSide:
        rect = {x + W / 32, y + H / 4, x + W, y + H};
        break;
    case FbdPageMarker::TopSide:
        rect = {x - W, y - H / 3, x, y};
        format = FbdTextFormat::Center;
        break;
    // Only the bottom side can arrive here, since a marker without a side has returned above.
    default:
        rect = {x + W / 4, y + H / 32, x + W, y + H};
        break;
    }
    painter.SetFont(CreateStyleFont("Arial", 0, 6));
    painter.DrawText(marker_.label, rect, format);
    painter.Restore();
}

} // namespace studio
