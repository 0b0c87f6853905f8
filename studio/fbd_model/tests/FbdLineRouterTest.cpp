#include "studio/fbd_model/FbdLineRouter.h"

#include "ElementTestSupport.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

struct Run {
    FbdPoint from;
    FbdPoint to;
};

std::vector<Run> Runs(const CFBDConnection& line) {
    std::vector<Run> runs;
    const auto& points = line.GetPoints();
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i - 1].x != points[i].x || points[i - 1].y != points[i].y)
            runs.push_back({{points[i - 1].x, points[i - 1].y}, {points[i].x, points[i].y}});
    }
    return runs;
}

bool SharesAStretch(const Run& a, const Run& b, int32_t apart) {
    const auto overlap = [](int32_t a1, int32_t a2, int32_t b1, int32_t b2) {
        return std::max(std::min(a1, a2), std::min(b1, b2)) < std::min(std::max(a1, a2), std::max(b1, b2));
    };
    if (a.from.y == a.to.y && b.from.y == b.to.y)
        return std::abs(a.from.y - b.from.y) < apart && overlap(a.from.x, a.to.x, b.from.x, b.to.x);
    if (a.from.x == a.to.x && b.from.x == b.to.x)
        return std::abs(a.from.x - b.from.x) < apart && overlap(a.from.y, a.to.y, b.from.y, b.to.y);
    return false;
}

// Parallel over a stretch, nearer than apart.
bool SharesAStretch(const CFBDConnection& a, const CFBDConnection& b, int32_t apart = FbdLineRouter::Clearance) {
    for (const Run& first : Runs(a)) {
        for (const Run& second : Runs(b)) {
            if (SharesAStretch(first, second, apart))
                return true;
        }
    }
    return false;
}

bool RunsThrough(const CFBDConnection& line, const FbdRect& rect) {
    for (const Run& run : Runs(line)) {
        const FbdRect box{std::min(run.from.x, run.to.x), std::min(run.from.y, run.to.y),
                          std::max(run.from.x, run.to.x) + 1, std::max(run.from.y, run.to.y) + 1};
        if (box.Intersects(rect))
            return true;
    }
    return false;
}

// The route is made of horizontal and vertical runs from the output's connection point to the input's.
void ExpectJoinsItsContacts(const CFBDConnection& line, const CFBDElement& source, const CFBDElement& destination) {
    const auto& points = line.GetPoints();
    ASSERT_GE(points.size(), 2U);
    EXPECT_EQ((FbdPoint{points.front().x, points.front().y}), source.GetContactPoint(line.GetOutputNumber(), false));
    EXPECT_EQ((FbdPoint{points.back().x, points.back().y}), destination.GetContactPoint(line.GetInputNumber(), true));
    for (const Run& run : Runs(line))
        EXPECT_TRUE(run.from.x == run.to.x || run.from.y == run.to.y);
}

class RoutedScheme {
public:
    CFBDElement& Function(int32_t id, int32_t x, int32_t y, const std::string& output = "") {
        return Place(CFBDElemFunction::CreateNew(Style(), RealFunctionCall("Ограничить", "", "", output)), id, x, y);
    }
    CFBDElement& Variable(int32_t id, int32_t x, int32_t y) {
        return Place(CFBDElemVariable::CreateNew(Style(), RealVariable("Огр")), id, x, y);
    }
    template <typename Element> CFBDElement& Place(std::unique_ptr<Element> element, int32_t id, int32_t x, int32_t y) {
        element->SetId(id);
        element->MoveTo(x, y);
        return scheme.Add(std::move(element));
    }
    // A line laid out as the route calculator lays it, routed among the scheme's lines and elements and then added.
    CFBDConnection& Route(int32_t id, CFBDElement& source, CFBDElement& destination) {
        auto line =
            std::make_unique<CFBDConnection>(Style(), CFBDConnection::Ends{&source, 1, false, &destination, 1, false});
        line->SetId(id);
        laid = line->GetPoints();
        FbdLineRouter(scheme).Route(*line, source, destination);
        return scheme.AddConnection(std::move(line));
    }

    RecordingScheme scheme;
    // The route of the last line before it was routed.
    std::vector<CFBDConnection::RoutePoint> laid;
};

// Two lines whose laid-out routes bend at the same place, one inside the other's rows: laid out, the picture says
// the first output feeds both inputs. The second is moved aside.
TEST(FbdLineRouter, ALineOfAnotherOutputNeverSharesAStretch) {
    RoutedScheme routed;
    CFBDElement& limit = routed.Function(1, 100, 100);
    CFBDElement& compare = routed.Function(2, 100, 180);
    CFBDElement& bound = routed.Variable(3, 400, 250);
    CFBDElement& pump = routed.Variable(4, 400, 140);
    const CFBDConnection& first = routed.Route(11, limit, bound);
    const CFBDConnection& second = routed.Route(12, compare, pump);

    CFBDConnection laid(Style(), CFBDConnection::Ends{&compare, 1, false, &pump, 1, false});
    ASSERT_TRUE(SharesAStretch(first, laid)) << "the laid-out routes share their bend";
    EXPECT_FALSE(SharesAStretch(first, second, 2 * FbdLineRouter::Clearance)) << "where there is room, well apart";
    ExpectJoinsItsContacts(second, compare, pump);
    for (const CFBDElement* element : {&limit, &compare, &bound, &pump})
        EXPECT_FALSE(RunsThrough(second, element->GetRect()));
}

// Lines from one output branch: they may run together.
TEST(FbdLineRouter, LinesOfOneOutputMayRunTogether) {
    RoutedScheme routed;
    CFBDElement& limit = routed.Function(1, 100, 100);
    CFBDElement& bound = routed.Variable(3, 400, 250);
    CFBDElement& pump = routed.Variable(4, 400, 140);
    routed.Route(11, limit, bound);
    const CFBDConnection& second = routed.Route(12, limit, pump);
    EXPECT_EQ(second.GetPoints(), routed.laid);
}

// A route that stays clear is the laid-out one, point for point.
TEST(FbdLineRouter, AClearRouteIsTheLaidOutOne) {
    RoutedScheme routed;
    CFBDElement& limit = routed.Function(1, 100, 100);
    CFBDElement& pump = routed.Variable(4, 400, 180);
    CFBDElement& back = routed.Variable(5, 100, 300);
    EXPECT_EQ(routed.Route(11, limit, pump).GetPoints(), routed.laid);
    EXPECT_EQ(routed.laid.size(), 4U);
    EXPECT_EQ(routed.Route(12, limit, back).GetPoints(), routed.laid);
    EXPECT_EQ(routed.laid.size(), 6U);
}

// An element in the way: the straight route would run through it, the routed one goes round it, clear of its
// border.
TEST(FbdLineRouter, ARouteGoesRoundAnElementInItsWay) {
    RoutedScheme routed;
    CFBDElement& limit = routed.Function(1, 100, 100);
    CFBDElement& pump = routed.Variable(4, 500, 100);
    const FbdPoint output = limit.GetContactPoint(1, false);
    CFBDElement& between = routed.Variable(5, 300, output.y - 10);
    const CFBDConnection& line = routed.Route(11, limit, pump);
    CFBDConnection laid(Style(), CFBDConnection::Ends{&limit, 1, false, &pump, 1, false});
    ASSERT_TRUE(RunsThrough(laid, between.GetRect()));
    const FbdRect body = between.GetRect();
    constexpr int32_t c = FbdLineRouter::Clearance;
    EXPECT_FALSE(RunsThrough(line, {body.left - c, body.top - c, body.right + c, body.bottom + c}));
    ExpectJoinsItsContacts(line, limit, pump);
}

// A line that must go back does not turn up or down through the label of the output it leaves.
TEST(FbdLineRouter, ALineGoingBackTurnsBeyondTheOutputsLabel) {
    RoutedScheme routed;
    CFBDElement& limit = routed.Function(1, 300, 100, "Результат");
    CFBDElement& back = routed.Variable(5, 100, 300);
    const CFBDConnection& line = routed.Route(11, limit, back);
    const FbdPoint output = limit.GetContactPoint(1, false);
    const auto& points = line.GetPoints();
    ASSERT_GE(points.size(), 3U);
    EXPECT_GT(points[1].x, output.x + 9 * 8) << "beyond the nine letters of the label";
    ExpectJoinsItsContacts(line, limit, back);
}

} // namespace
