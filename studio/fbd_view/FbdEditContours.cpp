// The contours a gesture draws over the scheme while the mouse moves: the view repaints the scheme from its image
// and these go on top, so nothing has to be drawn twice to take it away.

#include "studio/fbd_editor/CFBDBuffer.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_model/CConnectionPointsLayout.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/FbdStyleGroups.h"
#include "studio/fbd_paint/CFBDDrawMoveContour.h"
#include "studio/fbd_paint/FbdPainter.h"
#include "studio/fbd_view/FbdEditInput.h"
#include "studio/fbd_view/FbdViewHost.h"

#include <algorithm>
#include <vector>

namespace studio {

namespace {

constexpr int32_t Black = Rgb(0, 0, 0);
constexpr int32_t Red = Rgb(255, 0, 0);
constexpr int32_t Green = Rgb(0, 125, 0);

// A refused drop shows as a solid red frame of width 2, an accepted one as a dotted green frame;
// the hollow brush keeps the scheme visible inside.
void DottedFrame(FbdPainter& painter, const FbdRect& rect, bool refused) {
    painter.Save();
    painter.SetPen(refused ? FbdDrawPen{FbdPenStyle::Solid, 2, Red} : FbdDrawPen{FbdPenStyle::Dot, 0, Green});
    painter.SetBrush({FbdBrushStyle::Hollow, 0});
    painter.Rectangle(rect);
    painter.Restore();
}

// The mouse may be dragged in any direction: from (300, 200) to (100, 250) the rectangle is left
// 100, top 200, right 300, bottom 250.
FbdRect Normalised(FbdPoint a, FbdPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The grabbed segment of the line where the drop will put it, joined to its old ends: a vertical segment moves
// only sideways, a horizontal one only up and down.
void PaintSegmentMove(FbdPainter& painter, const CFBDConnection& line, FbdPoint offset) {
    const CFBDConnection::Segment segment = line.GetGrabbedSegment();
    const auto& points = line.GetPoints();
    // Draws nothing unless the grabbed pair is two neighbouring points that exist in the line.
    if (segment.second != segment.first + 1 || segment.second >= points.size())
        return;
    const FbdPoint p{points[segment.first].x, points[segment.first].y};
    const FbdPoint q{points[segment.second].x, points[segment.second].y};
    // Equal x makes the segment vertical. From (100, 50) to (100, 90) with offset (30, 7), the
    // shift is (30, 0) and the route is (100, 50), (130, 50), (130, 90), (100, 90).
    const bool vertical = p.x == q.x;
    const FbdPoint shift = vertical ? FbdPoint{offset.x, 0} : FbdPoint{0, offset.y};
    const std::vector<FbdPoint> route{p, {p.x + shift.x, p.y + shift.y}, {q.x + shift.x, q.y + shift.y}, q};
    painter.Save();
    painter.SetPen({FbdPenStyle::Dot, 0, Black});
    painter.Polyline(route);
    painter.Restore();
}

} // namespace

// Moves, pastes, resizes and divider drags ask the document at every paint whether the drop would
// be accepted, so a refusal shows before the button is released. The other gestures are drawn
// without asking, and states without a case draw nothing.
void FbdEditInput::PaintOverlay(FbdPainter& painter) {
    const FbdPoint offset = GetOffset();
    switch (state_) {
    case RubberBand:
        painter.Save();
        painter.SetPen({FbdPenStyle::Dot, 0, Black});
        painter.SetBrush({FbdBrushStyle::Hollow, 0});
        painter.Rectangle(Normalised(press_, current_));
        painter.Restore();
        break;
    case Moving:
    case Copying: {
        // A copy lands where the mouse leaves it; a move snaps.
        const FbdPoint moved = state_ == Moving ? GetMoveContourOffset() : offset;
        FbdOwner owner;
        // Only a move is checked; for Copying the test is skipped and the contours are never
        // marked as refused. Nothing here reads owner.
        const bool refused = state_ == Moving && document_.Moves().CanMoveSelection(current_, moved, owner) == 0;
        std::vector<CFBDElement*> elements;
        for (const auto& [element, shown] : document_.Selection().GetElements())
            elements.push_back(element);
        PaintMoveContours(painter, elements, moved, refused);
        break;
    }
    case Pasting: {
        // The copies follow the mouse with their top-left corner.
        const CFBDBuffer& buffer = CFBDBuffer::Instance();
        // With the buffer's origin at (200, 100) and the mouse at (500, 340), each copy is drawn
        // shifted by (300, 240), which keeps their places relative to one another.
        const FbdPoint shift{current_.x - buffer.GetOrigin().x, current_.y - buffer.GetOrigin().y};
        FbdOwner owner;
        std::vector<CFBDElement*> elements;
        for (const auto& copy : buffer.GetElements())
            elements.push_back(copy.get());
        PaintMoveContours(painter, elements, shift, document_.CopyPaste().CanPaste(current_, shift, owner) == 0);
        break;
    }
    case Resizing:
        if (hit_.element != nullptr) {
            const FbdRect rect = hit_.element->GetRect();
            // Only the right and bottom edges follow the mouse: the rectangle (100, 100, 180, 160)
            // with offset (20, -10) is framed as (100, 100, 200, 150).
            DottedFrame(painter, {rect.left, rect.top, rect.right + offset.x, rect.bottom + offset.y},
                        document_.CanResizeElement(hit_, offset) == 0);
        }
        break;
    case MovingDivider:
        // The cast gives null for a null element as well as for one of another type, and then
        // nothing is drawn.
        if (const auto* block = dynamic_cast<const CFBDElemConditionalOp*>(hit_.element)) {
            const FbdRect rect = block->GetRect();
            // GetDividerMove turns the mouse's vertical offset into the move to draw: with the
            // divider at 240 and a move of 15, y is 255. Equal top and bottom flatten the frame to
            // a line across the block.
            const int32_t y = block->GetDividerY() + block->GetDividerMove(offset.y);
            DottedFrame(painter, {rect.left, y, rect.right, y}, document_.Moves().CanMoveSectionDivider(offset) == 0);
        }
        break;
    // An inverted line is drawn like a plain one; only the end it was started from changes the
    // route.
    case LineFromOutput:
    case LineFromInput:
    case InvertedLineFromOutput:
    case InvertedLineFromInput:
        PaintLineRoute(painter);
        break;
    case MovingSegment:
        // The single selected line is the one whose segment is grabbed; the size check also keeps
        // begin() from being read on an empty selection.
        if (document_.Selection().GetConnections().size() == 1)
            PaintSegmentMove(painter, *document_.Selection().GetConnections().begin()->first, offset);
        break;
    default:
        break;
    }
}

// The contour object is a visitor: painter, refusal and offset are set once, before each element's
// Accept passes it that element to draw.
void FbdEditInput::PaintMoveContours(FbdPainter& painter, const std::vector<CFBDElement*>& elements, FbdPoint offset,
                                     bool refused) const {
    CFBDDrawMoveContour contour(Host().GetPaintEnvironment());
    contour.SetDC(painter);
    contour.SetBad(refused);
    contour.SetOffset(offset.x, offset.y);
    for (CFBDElement* element : elements)
        element->Accept(contour);
}

void FbdEditInput::PaintLineRoute(FbdPainter& painter) const {
    // A line started at an input runs back from the mouse to it.
    const bool fromInput = state_ == LineFromInput || state_ == InvertedLineFromInput;
    // With the press at (50, 80) and the mouse at (20, 30), a line started at an input is laid out
    // from (20, 30) to (50, 80), and one started at an output the other way round.
    const FbdPoint from = fromInput ? current_ : press_;
    const FbdPoint to = fromInput ? press_ : current_;
    CConnectionPointsLayout layout;
    layout.Compute(from.x, from.y, to.x, to.y, false, false);
    std::vector<FbdPoint> points;
    for (int32_t index = 0; index < layout.GetPointCount(); ++index)
        points.push_back(layout.GetPoint(index));
    painter.Save();
    painter.SetPen({FbdPenStyle::Dot, 0, Black});
    painter.Polyline(points);
    painter.Restore();
}

} // namespace studio
