#include "studio/fbd_model/FbdLineRouter.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdElementKinds.h"
#include "studio/fbd_model/FbdScheme.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace studio {

namespace {

// What a route pays for each thing it does: running along or touching a line of another output, running through
// an element, running through an element's label room or along the border of the block it lies in.
constexpr int64_t JoinedCost = 1000;
constexpr int64_t ThroughCost = 300;
constexpr int64_t NearCost = 40;
// Room of one character of a contact label (the labels' font is 15 units high).
constexpr int32_t LabelCharWidth = 8;
// How far from the laid-out route the bends and the crossing of a route that goes round are looked for, in steps.
constexpr int32_t Step = 5;
constexpr int32_t BendReach = 150;
constexpr int32_t CrossingReach = 250;
// Two bends more than the laid-out route needs count as this much farther from it.
constexpr int64_t ExtraBendsDeviation = 30;
// Where route points may lie.
constexpr FbdRect RouteArea{10, 10, 5991, 11991};

struct Segment {
    FbdPoint from;
    FbdPoint to;

    bool IsHorizontal() const { return from.y == to.y; }
    bool IsVertical() const { return from.x == to.x; }
};

// The two ranges share a stretch of positive length.
bool Overlaps(int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
    return std::max(std::min(a1, a2), std::min(b1, b2)) < std::min(std::max(a1, a2), std::max(b1, b2));
}

// Parallel over a stretch: nearer than the clearance they look joined, within twice of it they are hard to tell
// apart.
int64_t ParallelCost(const Segment& a, const Segment& b) {
    const bool horizontal = a.IsHorizontal();
    const int32_t apart = horizontal ? std::abs(a.from.y - b.from.y) : std::abs(a.from.x - b.from.x);
    const bool overlap =
        horizontal ? Overlaps(a.from.x, a.to.x, b.from.x, b.to.x) : Overlaps(a.from.y, a.to.y, b.from.y, b.to.y);
    if (!overlap || apart >= 2 * FbdLineRouter::Clearance)
        return 0;
    return apart < FbdLineRouter::Clearance ? JoinedCost : NearCost;
}

// Parallel and near over a stretch, or one ending on or near the other: seen on the screen, the two would pass
// for one line or for a branch.
int64_t JoinCost(const Segment& a, const Segment& b) {
    constexpr int32_t near = FbdLineRouter::Clearance;
    if (a.IsHorizontal() == b.IsHorizontal())
        return ParallelCost(a, b);
    const Segment& across = a.IsHorizontal() ? a : b;
    const Segment& down = a.IsHorizontal() ? b : a;
    const int32_t left = std::min(across.from.x, across.to.x);
    const int32_t right = std::max(across.from.x, across.to.x);
    const int32_t top = std::min(down.from.y, down.to.y);
    const int32_t bottom = std::max(down.from.y, down.to.y);
    const int32_t x = down.from.x;
    const int32_t y = across.from.y;
    if (x <= left - near || x >= right + near || y <= top - near || y >= bottom + near)
        return 0;
    // A clean crossing, well inside both, is what crossing lines look like.
    return x >= left + near && x <= right - near && y >= top + near && y <= bottom - near ? 0 : JoinedCost;
}

bool RunsThrough(const Segment& segment, const FbdRect& rect) {
    if (segment.IsHorizontal()) {
        return segment.from.y > rect.top && segment.from.y < rect.bottom &&
               Overlaps(segment.from.x, segment.to.x, rect.left, rect.right);
    }
    return segment.from.x > rect.left && segment.from.x < rect.right &&
           Overlaps(segment.from.y, segment.to.y, rect.top, rect.bottom);
}

// The route as segments, without empty ones, a straight run through several points taken as one.
std::vector<Segment> Segments(const std::vector<FbdPoint>& route) {
    std::vector<Segment> segments;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Segment next{route[i - 1], route[i]};
        if (next.from == next.to)
            continue;
        if (!segments.empty()) {
            Segment& last = segments.back();
            if ((last.IsHorizontal() && next.IsHorizontal()) || (last.IsVertical() && next.IsVertical())) {
                last.to = next.to;
                continue;
            }
        }
        segments.push_back(next);
    }
    return segments;
}

int32_t CharacterCount(const std::string& text) {
    return static_cast<int32_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The room the name labels of the contacts need beside the element.
int32_t LabelRoom(const CFBDElement::ContactList& contacts) {
    int32_t room = 0;
    for (const auto& contact : contacts) {
        if (!contact->GetName().empty())
            room = std::max(room, CharacterCount(contact->GetName()) * LabelCharWidth + 4);
    }
    return room;
}

bool InArea(const std::vector<FbdPoint>& route) {
    return std::all_of(route.begin(), route.end(), [](FbdPoint point) { return RouteArea.Contains(point.x, point.y); });
}

// What a route of the line meets in the scheme.
class Obstacles {
public:
    Obstacles(const FbdScheme& scheme, const CFBDConnection& line, const CFBDElement& source,
              const CFBDElement& destination)
        : source_(source), destination_(destination) {
        for (const auto& [id, other] : scheme.GetConnectionMap()) {
            const bool sameOutput = other->GetSourceKind() == line.GetSourceKind() &&
                                    other->GetSourceId() == line.GetSourceId() &&
                                    other->GetOutputNumber() == line.GetOutputNumber();
            if (other.get() == &line || sameOutput)
                continue;
            std::vector<FbdPoint> points;
            for (const CFBDConnection::RoutePoint& point : other->GetPoints())
                points.push_back({point.x, point.y});
            for (const Segment& segment : Segments(points)) {
                if (segment.IsHorizontal() || segment.IsVertical())
                    lines_.push_back(segment);
            }
        }
        for (const auto& [key, element] : scheme.GetElementMap())
            AddElement(scheme, *element);
    }

    // The cost of one segment; the first leaves through its source's label room, the last enters through its
    // destination's.
    int64_t Cost(const Segment& segment, bool first, bool last) const {
        int64_t cost = 0;
        for (const Segment& other : lines_)
            cost += JoinCost(segment, other);
        for (const Zone& zone : zones_) {
            const bool ownRoom = zone.cost == NearCost &&
                                 ((first && zone.element == &source_) || (last && zone.element == &destination_));
            if (!ownRoom && RunsThrough(segment, zone.rect))
                cost += zone.cost;
        }
        return cost;
    }

    int64_t Cost(const std::vector<FbdPoint>& route) const {
        const std::vector<Segment> segments = Segments(route);
        int64_t cost = 0;
        for (std::size_t i = 0; i < segments.size(); ++i)
            cost += Cost(segments[i], i == 0, i + 1 == segments.size());
        return cost;
    }

private:
    struct Zone {
        FbdRect rect;
        int64_t cost = 0;
        const CFBDElement* element = nullptr;
    };

    static bool Encloses(const FbdScheme& scheme, const CFBDElement& container, const CFBDElement& element) {
        const auto& elements = scheme.GetElementMap();
        for (const CFBDElement* member = &element; member->GetOwnerKind() != 0;) {
            const auto owner = elements.find(FbdObjectKey{member->GetOwnerKind(), member->GetOwnerId()});
            if (owner == elements.end())
                return false;
            if (owner->second.get() == &container)
                return true;
            member = owner->second.get();
        }
        return false;
    }

    void AddElement(const FbdScheme& scheme, const CFBDElement& element) {
        const FbdRect rect = element.GetRect();
        if (!IsContainerKind(element.GetKind())) {
            const FbdRect body = element.GetOuterRect();
            constexpr int32_t margin = FbdLineRouter::Clearance;
            zones_.push_back({body, ThroughCost, &element});
            zones_.push_back({{body.left - LabelRoom(element.GetInputs()) - margin, body.top - margin,
                               body.right + LabelRoom(element.GetOutputs()) + margin, body.bottom + margin},
                              NearCost,
                              &element});
            return;
        }
        if (!Encloses(scheme, element, source_)) {
            zones_.push_back({rect, ThroughCost, &element});
            return;
        }
        // Inside a block the line keeps off its border.
        constexpr int32_t near = FbdLineRouter::Clearance;
        for (const FbdRect& border : {FbdRect{rect.left, rect.top - near, rect.right, rect.top + near},
                                      FbdRect{rect.left, rect.bottom - near, rect.right, rect.bottom + near},
                                      FbdRect{rect.left - near, rect.top, rect.left + near, rect.bottom},
                                      FbdRect{rect.right - near, rect.top, rect.right + near, rect.bottom}}) {
            zones_.push_back({border, NearCost, &element});
        }
    }

    const CFBDElement& source_;
    const CFBDElement& destination_;
    std::vector<Segment> lines_;
    std::vector<Zone> zones_;
};

// The best route found so far: the cheapest, and among equally cheap ones the nearest to the laid-out route.
struct Choice {
    std::vector<FbdPoint> route;
    int64_t cost = std::numeric_limits<int64_t>::max();
    int64_t deviation = 0;

    bool IsBeatenBy(int64_t otherCost, int64_t otherDeviation) const {
        return otherCost < cost || (otherCost == cost && otherDeviation < deviation);
    }
};

// Routes with one bend: the vertical run shifted between the two ends.
void ChooseOneBend(const Obstacles& obstacles, FbdPoint start, FbdPoint end, int32_t laidBend, Choice& choice) {
    if (start.x >= end.x)
        return;
    for (int32_t x = start.x + 1; x < end.x; ++x) {
        const int64_t deviation = std::abs(static_cast<int64_t>(x) - laidBend);
        if (!choice.IsBeatenBy(0, deviation))
            continue;
        std::vector<FbdPoint> route{start, {x, start.y}, {x, end.y}, end};
        const int64_t cost = obstacles.Cost(route);
        if (choice.IsBeatenBy(cost, deviation))
            choice = {std::move(route), cost, deviation};
        if (start.y == end.y)
            return;
    }
}

// Routes that go round: out of the output to a first bend, across at some height, and down or up to a second
// bend before the input. Each segment's cost is taken once for every place it can have.
void ChooseGoingRound(const Obstacles& obstacles, FbdPoint start, FbdPoint end, FbdPoint laid, Choice& choice) {
    std::vector<int32_t> firsts;
    std::vector<int32_t> seconds;
    std::vector<int32_t> crossings;
    for (int32_t d = 0; d <= BendReach; d += Step) {
        firsts.push_back(start.x + 10 + d);
        seconds.push_back(end.x - 10 - d);
    }
    for (int32_t d = -CrossingReach; d <= CrossingReach; d += Step) {
        const int32_t y = laid.y + d;
        if (y != start.y && y != end.y && y >= RouteArea.top && y < RouteArea.bottom)
            crossings.push_back(y);
    }
    const int64_t extra = start.x < end.x ? ExtraBendsDeviation : 0;
    std::vector<int64_t> out(firsts.size());
    std::vector<int64_t> in(seconds.size());
    for (std::size_t i = 0; i < firsts.size(); ++i)
        out[i] = obstacles.Cost({start, {firsts[i], start.y}}, true, false);
    for (std::size_t j = 0; j < seconds.size(); ++j)
        in[j] = obstacles.Cost({{seconds[j], end.y}, end}, false, true);
    for (const int32_t y : crossings) {
        std::vector<int64_t> up(firsts.size());
        std::vector<int64_t> down(seconds.size());
        for (std::size_t i = 0; i < firsts.size(); ++i)
            up[i] = out[i] + obstacles.Cost({{firsts[i], start.y}, {firsts[i], y}}, false, false);
        for (std::size_t j = 0; j < seconds.size(); ++j)
            down[j] = in[j] + obstacles.Cost({{seconds[j], y}, {seconds[j], end.y}}, false, false);
        for (std::size_t i = 0; i < firsts.size(); ++i) {
            for (std::size_t j = 0; j < seconds.size(); ++j) {
                const int32_t a = firsts[i];
                const int32_t b = seconds[j];
                const int64_t deviation = std::abs(static_cast<int64_t>(a) - laid.x) +
                                          std::abs(static_cast<int64_t>(b) - (end.x - 10)) +
                                          std::abs(static_cast<int64_t>(y) - laid.y) + extra;
                const int64_t partial = up[i] + down[j];
                if (a == b || !choice.IsBeatenBy(partial, deviation) || a >= RouteArea.right || b < RouteArea.left)
                    continue;
                const int64_t cost = partial + obstacles.Cost({{a, y}, {b, y}}, false, false);
                if (choice.IsBeatenBy(cost, deviation))
                    choice = {{start, {a, start.y}, {a, y}, {b, y}, {b, end.y}, end}, cost, deviation};
            }
        }
    }
}

} // namespace

FbdLineRouter::FbdLineRouter(const FbdScheme& scheme) : scheme_(scheme) {}

void FbdLineRouter::Route(CFBDConnection& line, const CFBDElement& source, const CFBDElement& destination) const {
    const std::vector<CFBDConnection::RoutePoint>& points = line.GetPoints();
    if (points.size() < 2)
        return;
    std::vector<FbdPoint> laid;
    for (const CFBDConnection::RoutePoint& point : points)
        laid.push_back({point.x, point.y});
    const Obstacles obstacles(scheme_, line, source, destination);
    Choice choice{laid, obstacles.Cost(laid), 0};
    if (choice.cost == 0)
        return;
    const FbdPoint start = laid.front();
    const FbdPoint end = laid.back();
    // The laid-out route's bend, and where it crosses when it goes round.
    const int32_t laidBend = laid.size() == 4 ? laid[1].x : start.x + (end.x - start.x) / 2;
    const FbdPoint laidCrossing =
        laid.size() == 6 ? FbdPoint{laid[1].x, laid[2].y} : FbdPoint{start.x + 10, start.y + (end.y - start.y) / 2};
    ChooseOneBend(obstacles, start, end, laidBend, choice);
    if (choice.cost != 0)
        ChooseGoingRound(obstacles, start, end, laidCrossing, choice);
    if (choice.route == laid || !InArea(choice.route))
        return;
    std::vector<CFBDConnection::RoutePoint> routed;
    for (const FbdPoint point : choice.route)
        routed.push_back({0, static_cast<uint32_t>(routed.size() + 1), point.x, point.y});
    line.SetPoints(std::move(routed));
}

} // namespace studio
