/*
 * Keeps one line of the diagram: which contacts it joins, its pen, and its route as an ordered
 * list of points. A line is built from a stored record, from another line, or from two elements,
 * and in the last case the layout class supplies the route. Stored points arrive one by one
 * through AddPoint. After that the route changes when elements move, which shifts or bends its
 * ends, or when a segment found by HitSegment is dragged by MoveSegment. The edits work on
 * neighbouring points, so the order of the list is the shape of the line, and saving numbers the
 * points by that order.
 */
#include "studio/fbd_model/CFBDConnection.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CConnectionPointsLayout.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

using fbdformat::FbdRecord;

namespace {

// Throws when the record belongs to another table, before any of its fields are read or written
// under the wrong meaning.
void CheckTable(const FbdRecord& record, int32_t instance) {
    if (record.Table().instance != instance)
        throw CFBDElement::RecordKindError(instance, record.Table().instance);
}

// Field keys for reading line records. The table must stay the first member, because members are
// initialized in declaration order and each key is made from it.
struct LineFields {
    const fbdformat::FbdTableDefinition& table = fbdformat::SchemeTable(fbdformat::FbdConnectionKind);
    fbdformat::FbdFieldKey sourceKind{table, FbdField::FBDSourceTable};
    fbdformat::FbdFieldKey sourceId{table, FbdField::FBDSourceNumber};
    fbdformat::FbdFieldKey outputNumber{table, FbdField::FBDOutputNumber};
    fbdformat::FbdFieldKey outputInverted{table, FbdField::FBDOutputInvert};
    fbdformat::FbdFieldKey destinationKind{table, FbdField::FBDDestinTable};
    fbdformat::FbdFieldKey destinationId{table, FbdField::FBDDestinNumber};
    fbdformat::FbdFieldKey inputNumber{table, FbdField::FBDInputNumber};
    fbdformat::FbdFieldKey inputInverted{table, FbdField::FBDInputInvert};
    fbdformat::FbdFieldKey commented{table, FbdField::FBDComment};
};

// Built on the first call and shared by later ones, so loading many lines looks the fields up
// once.
const LineFields& Line() {
    static const LineFields fields;
    return fields;
}

struct PointFields {
    const fbdformat::FbdTableDefinition& table = fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind);
    fbdformat::FbdFieldKey number{table, FbdField::FBDNumber};
    fbdformat::FbdFieldKey x{table, FbdField::FBDLeft};
    fbdformat::FbdFieldKey y{table, FbdField::FBDTop};
};

const PointFields& Point() {
    static const PointFields fields;
    return fields;
}

// A missing element gives the default point, so a line can be laid out with an end not attached to
// anything.
FbdPoint ContactPoint(const CFBDElement* element, int32_t number, bool input) {
    return element == nullptr ? FbdPoint{} : element->GetContactPoint(number, input);
}

} // namespace

CFBDConnection::CFBDConnection(const FbdRecord& style, const FbdRecord& record) {
    CheckTable(record, fbdformat::FbdConnectionKind);
    // The style goes first: it sets the pen, which the record's own pen then replaces, and the
    // colour of commented lines, which is not read from the record.
    ApplyStyle(style);
    id_ = record.RecordId();
    const LineFields& fields = Line();
    sourceKind_ = record.GetInt(fields.sourceKind);
    sourceId_ = record.GetInt(fields.sourceId);
    outputNumber_ = record.GetInt(fields.outputNumber);
    outputInverted_ = record.GetBool(fields.outputInverted);
    destinationKind_ = record.GetInt(fields.destinationKind);
    destinationId_ = record.GetInt(fields.destinationId);
    inputNumber_ = record.GetInt(fields.inputNumber);
    inputInverted_ = record.GetBool(fields.inputInverted);
    pen_ = ReadPen(record, "FBD");
    commented_ = record.GetBool(fields.commented);
}

// The copy takes the ends by kind and id, but not the element pointers or the source's own id.
CFBDConnection::CFBDConnection(const FbdRecord& style, const CFBDConnection& source)
    : sourceKind_(source.sourceKind_), sourceId_(source.sourceId_), outputNumber_(source.outputNumber_),
      outputInverted_(source.outputInverted_), destinationKind_(source.destinationKind_),
      destinationId_(source.destinationId_), inputNumber_(source.inputNumber_), inputInverted_(source.inputInverted_),
      points_(source.points_) {
    ApplyStyle(style);
    pen_ = source.pen_;
    commented_ = source.commented_;
    // The copied points must not keep the ids of the source's stored points, or both lines would
    // claim the same point records.
    for (RoutePoint& point : points_)
        point.id = 0;
}

CFBDConnection::CFBDConnection(const FbdRecord& style, const Ends& ends)
    : source_(ends.source), outputNumber_(ends.outputNumber), outputInverted_(ends.outputInverted),
      destination_(ends.destination), inputNumber_(ends.inputNumber), inputInverted_(ends.inputInverted) {
    ApplyStyle(style);
    if (source_ != nullptr) {
        sourceKind_ = source_->GetKind();
        sourceId_ = source_->GetId();
    }
    if (destination_ != nullptr) {
        destinationKind_ = destination_->GetKind();
        destinationId_ = destination_->GetId();
    }
    // The kind, id and contact of each end come from the elements as they stand now. With an
    // output at (190,110), an input at (300,120) and no inversion, the route is (190,110),
    // (245,110), (245,120), (300,120).
    const FbdPoint start = ContactPoint(source_, outputNumber_, false);
    const FbdPoint end = ContactPoint(destination_, inputNumber_, true);
    CConnectionPointsLayout layout;
    layout.Compute(start.x, start.y, end.x, end.y, outputInverted_, inputInverted_);
    // When the two ends coincide the layout has no points and the route stays empty; the methods
    // that move it check for that.
    for (int32_t i = 0; i < layout.GetPointCount(); ++i) {
        const FbdPoint point = layout.GetPoint(i);
        points_.push_back({0, static_cast<uint32_t>(i + 1), point.x, point.y});
    }
}

// Replaces the pen outright, so a caller that wants to keep a line's own pen has to set it again
// afterwards, as the constructors above do.
bool CFBDConnection::ApplyStyle(const FbdRecord& style) {
    pen_ = ReadPen(style, "FBDConnection");
    commentedLineColor_ = style.GetInt(FbdField::FBDIsCommentContLineColor);
    return true;
}

void CFBDConnection::ToRecord(FbdRecord& record) const {
    CheckTable(record, fbdformat::FbdConnectionKind);
    record.SetInt(FbdField::RecordID, id_);
    record.SetInt(FbdField::FBDSourceTable, sourceKind_);
    record.SetInt(FbdField::FBDSourceNumber, sourceId_);
    record.SetInt(FbdField::FBDOutputNumber, outputNumber_);
    record.SetBool(FbdField::FBDOutputInvert, outputInverted_);
    record.SetInt(FbdField::FBDDestinTable, destinationKind_);
    record.SetInt(FbdField::FBDDestinNumber, destinationId_);
    record.SetInt(FbdField::FBDInputNumber, inputNumber_);
    record.SetBool(FbdField::FBDInputInvert, inputInverted_);
    WritePen(record, "FBD", pen_);
    record.SetBool(FbdField::FBDComment, commented_);
}

FbdRecord CFBDConnection::MakeRecord() const {
    FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdConnectionKind));
    ToRecord(record);
    return record;
}

// Throws std::out_of_range for an index past the route.
FbdRecord CFBDConnection::MakePointRecord(std::size_t index) const {
    const RoutePoint& point = points_.at(index);
    FbdRecord record(fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind));
    record.SetInt(FbdField::RecordID, point.id);
    record.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdConnectionKind);
    record.SetInt(FbdField::FBDOwnerNumber, id_);
    record.SetFloat(FbdField::FBDLeft, static_cast<float>(point.x));
    record.SetFloat(FbdField::FBDTop, static_cast<float>(point.y));
    // The number written is the place in the route, not the number the point was loaded with,
    // since points inserted by edits shift those after them.
    record.SetInt(FbdField::FBDNumber, static_cast<int32_t>(index + 1));
    return record;
}

bool CFBDConnection::AddPoint(const FbdRecord& point) {
    CheckTable(point, fbdformat::FbdConnectionPointKind);
    const PointFields& fields = Point();
    const RoutePoint added{point.RecordId(), static_cast<uint32_t>(point.GetInt(fields.number)),
                           ToSchemeUnits(point.GetFloat(fields.x)), ToSchemeUnits(point.GetFloat(fields.y))};
    // Points may come in any order. Each goes before the first point with a greater number, so
    // equal numbers keep the order in which they were added.
    const auto place = std::upper_bound(points_.begin(), points_.end(), added.number,
                                        [](uint32_t number, const RoutePoint& other) { return number < other.number; });
    points_.insert(place, added);
    return true;
}

// With both ends following, the whole route shifts by dx and dy; with one, only that end moves, by
// its element's own last move rather than by the arguments.
void CFBDConnection::FollowElements(int32_t dx, int32_t dy) {
    if (sourceFollows_ && destinationFollows_) {
        for (RoutePoint& point : points_) {
            point.x += dx;
            point.y += dy;
        }
        // The inner corners have already shifted, so this only corrects what is left between the
        // route's end and the contact. If the contact moved by the same dx and dy, the difference
        // is zero and nothing bends.
        if (source_ != nullptr) {
            const FbdPoint start = source_->GetContactPoint(outputNumber_, false);
            MoveStartTo(start.x, start.y, outputInverted_);
        }
        if (destination_ != nullptr) {
            const FbdPoint end = destination_->GetContactPoint(inputNumber_, true);
            MoveEndTo(end.x, end.y, inputInverted_);
        }
    } else if (sourceFollows_ && source_ != nullptr) {
        MoveStartBy(source_->GetLastMove().x, source_->GetLastMove().y);
    } else if (destinationFollows_ && destination_ != nullptr) {
        MoveEndBy(destination_->GetLastMove().x, destination_->GetLastMove().y);
    }
}

void CFBDConnection::MoveStartTo(int32_t x, int32_t y, bool inverted) {
    // The inversion is stored even when there is no route to adjust.
    outputInverted_ = inverted;
    if (points_.empty())
        return;
    const RoutePoint& start = points_.front();
    // An inverted output starts the line beyond its circle: with the contact at x 200 the start
    // belongs at 209.
    MoveStartBy(x - start.x + (inverted ? InversionCircleWidth : 0), y - start.y);
}

void CFBDConnection::MoveEndTo(int32_t x, int32_t y, bool inverted) {
    inputInverted_ = inverted;
    if (points_.empty())
        return;
    const RoutePoint& end = points_.back();
    MoveEndBy(x - end.x - (inverted ? InversionCircleWidth : 0), y - end.y);
}

void CFBDConnection::MoveStartBy(int32_t dx, int32_t dy) {
    if ((dx == 0 && dy == 0) || points_.size() < 2)
        return;
    RoutePoint& start = points_[0];
    RoutePoint& next = points_[1];
    // Must be decided before the start moves, because the comparison no longer holds once its x
    // has changed.
    const bool vertical = start.x == next.x;
    if (!vertical && start.y != next.y)
        return;
    start.x += dx;
    // A horizontal first segment moved along itself only gets longer or shorter; no corner has to
    // follow.
    if (!vertical && dy == 0)
        return;
    start.y += dy;
    // The next corner follows across the segment's direction, which keeps the segment straight,
    // and the segment after it takes up the difference.
    if (points_.size() > 2) {
        if (vertical)
            next.x += dx;
        else
            next.y += dy;
        return;
    }
    // A two-point line has no corner to give way, so it gets a step in the middle. Moving the
    // start of (100,50), (200,50) by (0,20) gives (100,70), (150,70), (150,50), (200,50).
    const int32_t middle = (start.x + next.x) / 2;
    // The corners are computed before the insertion, which may reallocate the vector and leave the
    // references to its points dangling.
    const RoutePoint corners[] = {NewPoint(middle, start.y), NewPoint(middle, next.y)};
    points_.insert(points_.begin() + 1, std::begin(corners), std::end(corners));
}

void CFBDConnection::MoveEndBy(int32_t dx, int32_t dy) {
    if ((dx == 0 && dy == 0) || points_.size() < 2)
        return;
    RoutePoint& end = points_.back();
    RoutePoint& before = points_[points_.size() - 2];
    const bool vertical = before.x == end.x;
    end.x += dx;
    end.y += dy;
    // The corner before the end follows across the last segment's direction, so a vertical segment
    // stays vertical and a horizontal one horizontal.
    if (points_.size() > 2) {
        if (vertical)
            before.x += dx;
        else
            before.y += dy;
        return;
    }
    const int32_t middle = (before.x + end.x) / 2;
    // Moving the end of (100,50), (200,50) by (0,30) gives (100,50), (150,50), (150,80), (200,80).
    const RoutePoint corners[] = {NewPoint(middle, before.y), NewPoint(middle, end.y)};
    points_.insert(points_.end() - 1, std::begin(corners), std::end(corners));
}

// A segment moves only across its own direction: a vertical one takes dx, a horizontal one dy.
CFBDConnection::RoutePoint CFBDConnection::Shifted(const RoutePoint& point, bool vertical, int32_t dx,
                                                   int32_t dy) const {
    return vertical ? NewPoint(point.x + dx, point.y) : NewPoint(point.x, point.y + dy);
}

// Drags the segment last found by HitSegment. The line's two end points stay at their contacts, so
// dragging a segment that touches one adds a corner there.
void CFBDConnection::MoveSegment(int32_t dx, int32_t dy) {
    const std::size_t first = grabbed_.first;
    const std::size_t second = grabbed_.second;
    // The grabbed pair may be out of date if the route has changed since the hit, so it must still
    // name two neighbouring points.
    if (second != first + 1 || second >= points_.size())
        return;
    // Copies, not references, because the insertions below can move the vector's storage.
    const RoutePoint p = points_[first];
    const RoutePoint q = points_[second];
    if ((p.x == q.x && p.y == q.y) || (dx == 0 && dy == 0))
        return;
    const bool vertical = p.x == q.x;
    if ((vertical && dx == 0) || (!vertical && dy == 0))
        return;
    const RoutePoint movedP = Shifted(p, vertical, dx, dy);
    const RoutePoint movedQ = Shifted(q, vertical, dx, dy);
    const bool startsLine = first == 0;
    const bool endsLine = second == points_.size() - 1;
    // Only the coordinates are taken over, so an existing point keeps its id.
    auto shiftInPlace = [&](std::size_t index, const RoutePoint& moved) {
        points_[index].x = moved.x;
        points_[index].y = moved.y;
    };
    if (startsLine && endsLine) {
        const RoutePoint inserted[] = {movedP, movedQ};
        points_.insert(points_.begin() + 1, std::begin(inserted), std::end(inserted));
        // The dragged segment now lies between points 1 and 2; the grab moves with it so that the
        // next step of the same drag continues with it.
        grabbed_ = {1, 2};
    } else if (startsLine) {
        // Dragging (190,110)-(245,110) down by 30 leaves (190,110) in place and continues through
        // (190,140) and (245,140).
        shiftInPlace(second, movedQ);
        points_.insert(points_.begin() + 1, movedP);
        grabbed_ = {1, 2};
    } else if (endsLine) {
        shiftInPlace(first, movedP);
        // The moved copy goes in before the fixed end, so the grabbed indexes still name the
        // dragged segment.
        points_.insert(points_.begin() + static_cast<std::ptrdiff_t>(second), movedQ);
    } else {
        shiftInPlace(first, movedP);
        shiftInPlace(second, movedQ);
    }
}

// Remembers the first segment along the route whose box, widened by 3 on each side, contains the
// point. A miss leaves the earlier grab as it was.
bool CFBDConnection::HitSegment(int32_t x, int32_t y) {
    constexpr int32_t reach = 3;
    // Written as i + 1 < size because size() - 1 would wrap around on an empty route.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const RoutePoint& a = points_[i];
        const RoutePoint& b = points_[i + 1];
        const FbdRect box{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach, std::max(a.x, b.x) + reach,
                          std::max(a.y, b.y) + reach};
        if (box.Contains(x, y)) {
            grabbed_ = {static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1)};
            return true;
        }
    }
    return false;
}

void CFBDConnection::Accept(CFBDSchemeVisitor& visitor) {
    visitor.VisitConnection(this);
}

FbdPen CFBDConnection::GetDrawingPen() const {
    // Being commented takes precedence over closing a loop, so a commented line in a loop is not
    // drawn red.
    if (commented_)
        return {commentedLineColor_, pen_.width, pen_.style};
    if (closesLoop_)
        return {Rgb(255, 0, 0), pen_.width + 1, pen_.style};
    return pen_;
}

int32_t CFBDConnection::GetKind() const {
    return fbdformat::FbdConnectionKind;
}

void CFBDConnection::AddBranchPoint(FbdPoint point) {
    // A point already in the list is not added again, so repeated calls with the same branch are
    // harmless.
    if (std::find(branchPoints_.begin(), branchPoints_.end(), point) == branchPoints_.end())
        branchPoints_.push_back(point);
}

} // namespace studio
