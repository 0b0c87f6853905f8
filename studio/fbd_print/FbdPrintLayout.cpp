/*
 * Finds, for each axis on its own, the coordinates where the layout must jump to the next sheet,
 * and adds up those jumps to tell how far a place moves. The constructor takes the breaks from the
 * top-level elements, works out every move from the places as they stand, then changes lines and
 * elements while keeping their old state, which the destructor writes back. It holds plain
 * pointers into the scheme, so the elements and lines must outlive it.
 */
#include "studio/fbd_print/FbdPrintLayout.h"

#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/FbdScheme.h"

#include <algorithm>
#include <map>
#include <optional>

namespace studio {

namespace {

int32_t SheetOf(int32_t coordinate, int32_t sheet) {
    // Rounds down below zero too, where plain division would put -1 and 1 on the same sheet: with
    // sheets of 100, -1 and -100 give -1, and -101 gives -2.
    return coordinate >= 0 ? coordinate / sheet : -((-coordinate + sheet - 1) / sheet);
}

const CFBDElement& TopLevelOf(const FbdScheme& scheme, const CFBDElement& element) {
    const CFBDElement* top = &element;
    const auto& elements = scheme.GetElementMap();
    while (top->GetOwnerKind() != 0) {
        const auto owner = elements.find(FbdObjectKey{top->GetOwnerKind(), top->GetOwnerId()});
        // With an owner that is not in the map, the last element reached counts as the top.
        if (owner == elements.end())
            break;
        top = owner->second.get();
    }
    return *top;
}

} // namespace

std::vector<FbdPrintLayout::Break> FbdPrintLayout::Breaks(std::vector<Span> spans, int32_t sheet) {
    std::vector<Break> breaks;
    if (sheet <= 0)
        return breaks;
    // In order of their starts, a new break never moves a span that began before it, so what is
    // already settled stays settled.
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (const Span& span : spans) {
        // A span longer than a sheet is cut wherever it lies, so it makes no break, though earlier
        // breaks still move it.
        if (span.end <= span.start || span.end - span.start > sheet)
            continue;
        // The span is judged where the earlier breaks have put it. With sheets of 100, 80..120
        // gets a break of 20 at 80; 130..190 then lies at 150..210, is cut at 200 and gets a
        // further 50, so it starts at 130 + 70 = 200.
        const int32_t start = span.start + ShiftAt(breaks, span.start);
        const int32_t end = start + (span.end - span.start);
        // The end is not part of the span: 0..100 ends on sheet 0, not on sheet 1.
        const int32_t next = SheetOf(end - 1, sheet);
        if (SheetOf(start, sheet) == next)
            continue;
        const int32_t shift = next * sheet - start;
        if (!breaks.empty() && breaks.back().at == span.start)
            breaks.back().shift += shift;
        else
            breaks.push_back({span.start, shift});
    }
    return breaks;
}

int32_t FbdPrintLayout::ShiftAt(const std::vector<Break>& breaks, int32_t coordinate) {
    int32_t shift = 0;
    for (const Break& at : breaks) {
        if (at.at <= coordinate)
            shift += at.shift;
    }
    return shift;
}

FbdPrintLayout::FbdPrintLayout(const FbdScheme& scheme, FbdSize sheet) {
    if (sheet.width <= 0 || sheet.height <= 0)
        return;
    std::vector<Span> across;
    std::vector<Span> down;
    for (const auto& [key, element] : scheme.GetElementMap()) {
        if (element->GetOwnerKind() != 0)
            continue;
        const FbdRect rect = element->GetOuterRect();
        across.push_back({rect.left, rect.right});
        down.push_back({rect.top, rect.bottom});
    }
    const std::vector<Break> columns = Breaks(std::move(across), sheet.width);
    const std::vector<Break> rows = Breaks(std::move(down), sheet.height);
    if (columns.empty() && rows.empty())
        return;
    // Each element moves as the block at the top of it.
    std::map<CFBDElement*, FbdPoint> moves;
    for (const auto& [key, element] : scheme.GetElementMap()) {
        const CFBDElement& top = TopLevelOf(scheme, *element);
        // All moves are worked out before anything is moved, because a top already moved would be
        // looked up at the wrong coordinate.
        moves[element.get()] = {ShiftAt(columns, top.GetX()), ShiftAt(rows, top.GetY())};
    }
    const auto moveOf = [&moves](CFBDElement* element) -> std::optional<FbdPoint> {
        const auto found = moves.find(element);
        return found != moves.end() ? std::optional(found->second) : std::nullopt;
    };
    for (const auto& [key, line] : scheme.GetConnectionMap()) {
        std::vector<CFBDConnection::RoutePoint> points = line->GetPoints();
        // The untouched copy serves the destructor, and also the run tests below, which need the
        // old coordinates while `points` is being changed.
        lines_.push_back({line.get(), points});
        const std::optional<FbdPoint> from = moveOf(line->GetSource());
        const std::optional<FbdPoint> to = moveOf(line->GetDestination());
        const std::size_t count = points.size();
        for (std::size_t i = 0; i < count; ++i) {
            CFBDConnection::RoutePoint& point = points[i];
            const CFBDConnection::RoutePoint& kept = lines_.back().points[i];
            // The runs that leave the output and reach the input move with their elements, so that they stay
            // straight; the bends between move with their column and row.
            const auto onFirstRun = [&](auto coordinate) {
                for (std::size_t j = 0; j <= i; ++j) {
                    if (coordinate(lines_.back().points[j]) != coordinate(lines_.back().points.front()))
                        return false;
                }
                return true;
            };
            const auto onLastRun = [&](auto coordinate) {
                for (std::size_t j = i; j < count; ++j) {
                    if (coordinate(lines_.back().points[j]) != coordinate(lines_.back().points.back()))
                        return false;
                }
                return true;
            };
            const auto x = [](const CFBDConnection::RoutePoint& p) { return p.x; };
            const auto y = [](const CFBDConnection::RoutePoint& p) { return p.y; };
            // For the route (10,20) (50,20) (50,80) (90,80), the y of the first two points follows
            // the source and that of the last two the destination, while both x of 50 move with
            // their column. When both ends move alike, the whole line does, and keeps its shape.
            if (from && (onFirstRun(x) || (to && *from == *to)))
                point.x = kept.x + from->x;
            else if (to && onLastRun(x))
                point.x = kept.x + to->x;
            else
                point.x = kept.x + ShiftAt(columns, kept.x);
            if (from && (onFirstRun(y) || (to && *from == *to)))
                point.y = kept.y + from->y;
            else if (to && onLastRun(y))
                point.y = kept.y + to->y;
            else
                point.y = kept.y + ShiftAt(rows, kept.y);
        }
        line->SetPoints(std::move(points));
    }
    for (const auto& [element, move] : moves) {
        elements_.push_back({element, {element->GetX(), element->GetY()}});
        element->MoveTo(element->GetX() + move.x, element->GetY() + move.y);
    }
}

FbdPrintLayout::~FbdPrintLayout() {
    for (const KeptElement& kept : elements_)
        kept.element->MoveTo(kept.place.x, kept.place.y);
    for (KeptLine& kept : lines_)
        kept.line->SetPoints(std::move(kept.points));
}

} // namespace studio
