/*
 * Checks how a diagram line gets its route, keeps it through storage and copying, and bends when
 * an end, a grabbed segment or a joined element moves. A test builds its line from live blocks,
 * from a stored row or through the Loaded helper, applies an operation and compares the resulting
 * coordinates. Order matters in two places: a segment has to be hit before it can be moved, and
 * the following flags have to be set before the line is told to follow.
 */
#include "studio/fbd_model/CFBDConnection.h"

#include "ElementTestSupport.h"
#include "RecordBytes.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CConnectionPointsLayout.h"
#include "studio/fbd_model/CFBDElemFunction.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using fbdformat::FbdField;

namespace {

using namespace studio;
using namespace studio::testing;
using fbdformat::FbdRecord;
using Route = std::vector<FbdPoint>;

// Drops the id and number of each point, so two routes compare equal on coordinates alone; tests
// that care about those fields read GetPoints directly.
Route PointsOf(const CFBDConnection& line) {
    Route route;
    for (const auto& point : line.GetPoints())
        route.push_back({point.x, point.y});
    return route;
}

// The owner number is 4 whatever line receives the row. AddPoint is expected to accept such rows
// on a line with id 12, so pairing rows with their line is left to the caller.
FbdRecord PointRow(int32_t id, int32_t number, float x, float y) {
    FbdRecord row(fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind));
    row.SetInt(FbdField::RecordID, id);
    row.SetInt(FbdField::FBDOwnerTable, fbdformat::FbdConnectionKind);
    row.SetInt(FbdField::FBDOwnerNumber, 4);
    row.SetFloat(FbdField::FBDLeft, x);
    row.SetFloat(FbdField::FBDTop, y);
    row.SetInt(FbdField::FBDNumber, number);
    return row;
}

// A stored line with the route given, its points numbered in order.
std::unique_ptr<CFBDConnection> Loaded(const Route& route) {
    auto line = std::make_unique<CFBDConnection>(Style(), FbdRecord(fbdformat::SchemeTable(313)));
    for (std::size_t i = 0; i < route.size(); ++i) {
        // Ids start at 10 and numbers at 1, so an id or number of 0 later marks a corner that the
        // line inserted itself.
        line->AddPoint(PointRow(static_cast<int32_t>(i + 10), static_cast<int32_t>(i + 1),
                                static_cast<float>(route[i].x), static_cast<float>(route[i].y)));
    }
    return line;
}

// A function block with one input and one output at (x, y).
std::unique_ptr<CFBDElemFunction> Block(int32_t id, int32_t x, int32_t y) {
    FunctionCallTemplate call;
    call.FunctionName = "F";
    call.Inputs[0] = {1, FbdReal32, "A"};
    call.Outputs[0] = {1, FbdReal32, "Q"};
    auto block = CFBDElemFunction::CreateNew(Style(), call);
    block->SetId(id);
    block->MoveTo(x, y);
    return block;
}

// Going right, the line has four points and turns at the middle x: 100 and 200 give 150. Otherwise
// it has six: 10 units out of the output, along a crossing row, and into the input from 10 units
// left. The distant crossing adds the truncated half of the row difference to the output's row, so
// from 250 to 45 it is 250 - 102 = 148, where halving the sum would give 147. An inverted end is
// first pulled 9 units clear of its contact, and ends that then coincide give an empty route.
TEST(CFBDConnectionTest, TheRouteOfANewLine) {
    struct Case {
        FbdPoint output;
        FbdPoint input;
        bool outputInverted;
        bool inputInverted;
        Route route;
    };
    const Case cases[] = {
        {{100, 50}, {200, 80}, false, false, {{100, 50}, {150, 50}, {150, 80}, {200, 80}}},
        // Back to an input on about the same row: 50 below.
        {{200, 50}, {100, 60}, false, false, {{200, 50}, {210, 50}, {210, 100}, {90, 100}, {90, 60}, {100, 60}}},
        {{200, 50}, {100, 30}, false, false, {{200, 50}, {210, 50}, {210, 100}, {90, 100}, {90, 30}, {100, 30}}},
        // Back to an input further away: across halfway between the rows, truncated toward zero.
        {{200, 50}, {100, 250}, false, false, {{200, 50}, {210, 50}, {210, 150}, {90, 150}, {90, 250}, {100, 250}}},
        {{200, 250}, {100, 45}, false, false, {{200, 250}, {210, 250}, {210, 148}, {90, 148}, {90, 45}, {100, 45}}},
        // Straight below: not to the right, so it goes round.
        {{100, 50}, {100, 90}, false, false, {{100, 50}, {110, 50}, {110, 70}, {90, 70}, {90, 90}, {100, 90}}},
        {{100, 50}, {200, 50}, true, true, {{109, 50}, {150, 50}, {150, 50}, {191, 50}}},
        {{100, 50}, {101, 50}, false, false, {{100, 50}, {100, 50}, {100, 50}, {101, 50}}},
        {{100, 50}, {100, 50}, false, false, {}},
        // The inverted ends meet.
        {{100, 50}, {118, 50}, true, true, {}},
    };
    for (const Case& c : cases) {
        CConnectionPointsLayout layout;
        // Compute returns true for the two empty routes as well, so the result does not tell
        // whether there is anything to draw; the point count does.
        EXPECT_TRUE(layout.Compute(c.output.x, c.output.y, c.input.x, c.input.y, c.outputInverted, c.inputInverted));
        Route route;
        for (int32_t i = 0; i < layout.GetPointCount(); ++i)
            route.push_back(layout.GetPoint(i));
        EXPECT_EQ(route, c.route) << c.output.x << "," << c.output.y << " -> " << c.input.x << "," << c.input.y;
        EXPECT_EQ(layout.GetPoint(-1), (FbdPoint{}));
        EXPECT_EQ(layout.GetPoint(layout.GetPointCount()), (FbdPoint{}));
    }
}

TEST(CFBDConnectionTest, ANewLineRunsBetweenTheContactsItJoins) {
    const auto source = Block(3, 100, 100);
    const auto destination = Block(8, 300, 160);
    const FbdPoint start = source->GetContactPoint(1, false);
    const FbdPoint end = destination->GetContactPoint(1, true);

    const CFBDConnection line(Style(), {source.get(), 1, true, destination.get(), 1, false});
    EXPECT_EQ(line.GetId(), 0);
    EXPECT_EQ(line.GetSource(), source.get());
    EXPECT_EQ(line.GetSourceKind(), fbdformat::FbdFunctionKind);
    EXPECT_EQ(line.GetSourceId(), 3);
    EXPECT_EQ(line.GetDestinationId(), 8);
    EXPECT_TRUE(line.IsOutputInverted());
    EXPECT_FALSE(line.IsCommented());
    // The output is inverted, so its end lies 9 units right of the contact, and the middle is
    // taken from that shifted end.
    const int32_t middle = (start.x + 9 + end.x) / 2;
    EXPECT_EQ(PointsOf(line), (Route{{start.x + 9, start.y}, {middle, start.y}, {middle, end.y}, end}));
    // A computed route has no rows yet, hence id 0, but its points are numbered from 1 at once.
    // Corners inserted by a later move have number 0 too.
    for (std::size_t i = 0; i < line.GetPoints().size(); ++i) {
        EXPECT_EQ(line.GetPoints()[i].id, 0);
        EXPECT_EQ(line.GetPoints()[i].number, i + 1);
    }

    // An input the destination does not have is taken at (0, 0): the line goes back to it.
    const CFBDConnection astray(Style(), {source.get(), 1, false, destination.get(), 2, false});
    EXPECT_EQ(PointsOf(astray).back(), (FbdPoint{0, 0}));
    EXPECT_EQ(astray.GetPoints().size(), 6u);
}

// Builds the 37 bytes of a line row: 4 for the id, 11 for the output end (kind, id, 16-bit contact
// number, inversion), 11 for the input end in the same order, and 11 for colour, width, 16-bit
// style and the commented flag.
RecordBytes StoredLine(uint8_t comment) {
    RecordBytes bytes;
    bytes.Int32(12).Int32(301).Int32(3).Int16(2).Byte(1);
    bytes.Int32(302).Int32(9).Int16(1).Byte(0);
    bytes.Int32(Rgb(1, 2, 3)).Int32(2).Int16(-1).Byte(comment);
    return bytes;
}

TEST(CFBDConnectionTest, TheStoredRowByteForByte) {
    const RecordBytes stored = StoredLine(1);
    ASSERT_EQ(stored.Bytes().size(), 37u);
    const CFBDConnection line(Style(), Row(fbdformat::FbdConnectionKind, stored.Bytes()));
    EXPECT_EQ(line.GetId(), 12);
    EXPECT_EQ(line.GetSourceKind(), 301);
    EXPECT_EQ(line.GetSourceId(), 3);
    EXPECT_EQ(line.GetOutputNumber(), 2);
    EXPECT_TRUE(line.IsOutputInverted());
    EXPECT_EQ(line.GetDestinationKind(), 302);
    EXPECT_EQ(line.GetDestinationId(), 9);
    EXPECT_EQ(line.GetInputNumber(), 1);
    EXPECT_FALSE(line.IsInputInverted());
    EXPECT_EQ(line.GetPen(), (FbdPen{Rgb(1, 2, 3), 2, -1}));
    EXPECT_TRUE(line.IsCommented());
    // The row holds kinds and ids of the joined elements, not the elements, so a line read from it
    // has no source pointer; its points come from rows of their own.
    EXPECT_EQ(line.GetSource(), nullptr);
    EXPECT_TRUE(line.GetPoints().empty());
    EXPECT_EQ(line.MakeRecord().Bytes(), stored.Bytes());

    // Writing into a row of another table is the caller's fault.
    FbdRecord other(fbdformat::SchemeTable(fbdformat::FbdConnectionPointKind));
    EXPECT_THROW(line.ToRecord(other), CFBDElement::RecordKindError);
    EXPECT_THROW(CFBDConnection(Style(), other), CFBDElement::RecordKindError);
}

TEST(CFBDConnectionTest, TheStyleGivesThePenAndTheCommentedColour) {
    const FbdRecord& style = Style();
    const CFBDConnection line(Style(), Row(fbdformat::FbdConnectionKind, StoredLine(0).Bytes()));
    EXPECT_EQ(line.GetCommentedLineColor(), style.GetInt(FbdField::FBDIsCommentContLineColor));
    const CFBDConnection fresh(style, CFBDConnection::Ends{});
    EXPECT_EQ(fresh.GetPen(),
              (FbdPen{style.GetInt(FbdField::FBDConnectionLineColor), style.GetInt(FbdField::FBDConnectionLineWidth),
                      style.GetInt(FbdField::FBDConnectionLineStyle)}));

    struct Case {
        bool commented;
        bool closesLoop;
        FbdPen pen;
    };
    // Being commented outranks closing a loop: with both flags set the line has the commented
    // colour and its own width 2. A loop alone gives red and width 3. The line style stays that of
    // the row in the three cases.
    const Case cases[] = {
        {false, false, {Rgb(1, 2, 3), 2, -1}},
        {false, true, {Rgb(255, 0, 0), 3, -1}},
        {true, true, {line.GetCommentedLineColor(), 2, -1}},
    };
    for (const Case& c : cases) {
        CFBDConnection drawn(Style(), Row(fbdformat::FbdConnectionKind, StoredLine(0).Bytes()));
        drawn.SetCommented(c.commented);
        drawn.SetClosesLoop(c.closesLoop);
        EXPECT_EQ(drawn.GetDrawingPen(), c.pen) << c.commented << c.closesLoop;
    }
}

TEST(CFBDConnectionTest, StoredPointsAreTruncatedAndOrderedByNumber) {
    // Rows arrive with the numbers 3, 1, -1, 2, and each AddPoint puts its row in place by number,
    // so the reading order has no effect.
    CFBDConnection line(Style(), Row(fbdformat::FbdConnectionKind, StoredLine(0).Bytes()));
    EXPECT_TRUE(line.AddPoint(PointRow(31, 3, 30.9f, -0.5f)));
    EXPECT_TRUE(line.AddPoint(PointRow(32, 1, 10.2f, 11.99f)));
    // Numbers compare unsigned: -1 is the largest.
    EXPECT_TRUE(line.AddPoint(PointRow(33, -1, 50, 50)));
    EXPECT_TRUE(line.AddPoint(PointRow(34, 2, -20.7f, 5)));
    const std::vector<CFBDConnection::RoutePoint> expected = {
        {32, 1, 10, 11}, {34, 2, -20, 5}, {31, 3, 30, 0}, {33, 0xFFFFFFFFu, 50, 50}};
    EXPECT_EQ(line.GetPoints(), expected);
    EXPECT_THROW(line.AddPoint(line.MakeRecord()), CFBDElement::RecordKindError);
}

TEST(CFBDConnectionTest, PointRowsKeepTheRouteOrder) {
    auto line = Loaded({{100, 50}, {100, 80}});
    line->SetId(4);
    // The move inserts two corners without rows or numbers.
    line->MoveEndBy(5, 0);
    ASSERT_EQ(line->GetPoints().size(), 4u);
    EXPECT_EQ(line->GetPoints()[1].number, 0u);
    RecordBytes corner;
    // The corner's x is halfway after the move, (100 + 105) / 2 = 102. Its row carries the number
    // 2, its position counted from 1, not the 0 it has in memory.
    corner.Int32(0).Int32(313).Int32(4).Float(102).Float(50).Int32(2);
    ASSERT_EQ(corner.Bytes().size(), 24u);
    EXPECT_EQ(line->MakePointRecord(1).Bytes(), corner.Bytes());

    CFBDConnection reloaded(Style(), line->MakeRecord());
    // The rows go in as 4, 2, 1, 3. If the inserted corners were written with their number 0, both
    // would sort ahead of the start and the reloaded route would differ.
    for (const std::size_t i : {3u, 1u, 0u, 2u})
        reloaded.AddPoint(line->MakePointRecord(i));
    EXPECT_EQ(PointsOf(reloaded), PointsOf(*line));
    EXPECT_EQ(reloaded.GetPoints()[0].id, 10);
}

TEST(CFBDConnectionTest, APastedCopyIsANewLine) {
    auto source = Loaded({{0, 0}, {50, 0}, {50, 40}});
    source->SetId(7);
    source->SetPen({Rgb(9, 9, 9), 3, 0});
    source->SetCommented(true);
    source->SetClosesLoop(true);
    const auto block = Block(3, 0, 0);
    source->SetSource(block.get());
    // The copy takes the pen, the commented state, the coordinates and the point numbers. It
    // leaves behind the line's id, the point ids, the joined element and the loop mark.
    const CFBDConnection copy(Style(), *source);
    EXPECT_EQ(copy.GetId(), 0);
    EXPECT_EQ(copy.GetSource(), nullptr);
    EXPECT_EQ(copy.GetPen(), (FbdPen{Rgb(9, 9, 9), 3, 0}));
    EXPECT_TRUE(copy.IsCommented());
    EXPECT_FALSE(copy.ClosesLoop());
    EXPECT_EQ(PointsOf(copy), PointsOf(*source));
    for (const auto& point : copy.GetPoints())
        EXPECT_EQ(point.id, 0);
    EXPECT_EQ(copy.GetPoints()[2].number, 3u);
}

struct MoveCase {
    Route route;
    FbdPoint offset;
    Route moved;
};

// The point next to the start follows only across the first segment: in y when that is horizontal,
// in x when it is vertical. Thus (0, 10) takes the corner (150, 50) to (150, 60). A two-point line
// has no corner to shift, so a move across it adds two, while a move along it adds none. A line of
// three points with a slanted first segment, or of a single point, stays unmoved.
TEST(CFBDConnectionTest, MovingTheStart) {
    const MoveCase cases[] = {
        {{{100, 50}, {150, 50}, {150, 80}, {200, 80}}, {0, 10}, {{100, 60}, {150, 60}, {150, 80}, {200, 80}}},
        {{{100, 50}, {150, 50}, {150, 80}, {200, 80}}, {-7, 0}, {{93, 50}, {150, 50}, {150, 80}, {200, 80}}},
        {{{100, 50}, {100, 90}, {150, 90}}, {4, 6}, {{104, 56}, {104, 90}, {150, 90}}},
        // A two-point line gets its corners halfway, taken after the move.
        {{{100, 50}, {200, 50}}, {0, 10}, {{100, 60}, {150, 60}, {150, 50}, {200, 50}}},
        {{{100, 50}, {100, 90}}, {20, 0}, {{120, 50}, {110, 50}, {110, 90}, {100, 90}}},
        {{{100, 50}, {200, 50}}, {6, 0}, {{106, 50}, {200, 50}}},
        {{{100, 50}, {150, 70}, {200, 70}}, {5, 5}, {{100, 50}, {150, 70}, {200, 70}}},
        {{{100, 50}, {150, 50}}, {0, 0}, {{100, 50}, {150, 50}}},
        {{{100, 50}}, {3, 3}, {{100, 50}}},
    };
    for (const MoveCase& c : cases) {
        auto line = Loaded(c.route);
        line->MoveStartBy(c.offset.x, c.offset.y);
        EXPECT_EQ(PointsOf(*line), c.moved) << c.route.size() << " by " << c.offset.x << "," << c.offset.y;
    }
}

// Unlike at the start, a two-point line gets corners even when its end moves along it. With the
// end at 205 both land on x (100 + 205) / 2 = 152. A zero offset adds nothing.
TEST(CFBDConnectionTest, MovingTheEnd) {
    const MoveCase cases[] = {
        {{{100, 50}, {200, 50}}, {5, 0}, {{100, 50}, {152, 50}, {152, 50}, {205, 50}}},
        {{{100, 50}, {150, 50}, {150, 80}, {200, 80}}, {5, 10}, {{100, 50}, {150, 50}, {150, 90}, {205, 90}}},
        {{{100, 50}, {150, 50}, {150, 80}}, {5, 10}, {{100, 50}, {155, 50}, {155, 90}}},
        // A slanted last segment still moves: its next-to-last point follows in y.
        {{{100, 50}, {150, 50}, {170, 80}}, {5, 10}, {{100, 50}, {150, 60}, {175, 90}}},
        {{{100, 50}, {100, 90}}, {0, 6}, {{100, 50}, {100, 50}, {100, 96}, {100, 96}}},
        {{{100, 50}, {150, 50}}, {0, 0}, {{100, 50}, {150, 50}}},
    };
    for (const MoveCase& c : cases) {
        auto line = Loaded(c.route);
        line->MoveEndBy(c.offset.x, c.offset.y);
        EXPECT_EQ(PointsOf(*line), c.moved) << c.route.size() << " by " << c.offset.x << "," << c.offset.y;
    }
}

TEST(CFBDConnectionTest, MovingAnEndOntoAContactSetsItsInversion) {
    auto line = Loaded({{100, 50}, {150, 50}, {150, 80}, {200, 80}});
    line->MoveStartTo(90, 60, true);
    EXPECT_TRUE(line->IsOutputInverted());
    line->MoveEndTo(220, 70, true);
    EXPECT_TRUE(line->IsInputInverted());
    EXPECT_EQ(PointsOf(*line), (Route{{99, 60}, {150, 60}, {150, 70}, {211, 70}}));
    // The same contact without inversion gives 220 again, since the shift is worked out from the
    // given contact and not from the line's present end.
    line->MoveEndTo(220, 70, false);
    EXPECT_FALSE(line->IsInputInverted());
    EXPECT_EQ(PointsOf(*line).back(), (FbdPoint{220, 70}));
}

// Only the part of the offset across the segment counts: (12, 30) on a vertical segment shifts it
// by 12. When the segment touches both ends of the line, as with two points, a corner is added at
// each.
TEST(CFBDConnectionTest, MovingTheGrabbedSegment) {
    struct Case {
        Route route;
        FbdPoint grab;
        FbdPoint offset;
        Route moved;
    };
    const Case cases[] = {
        // A middle segment moves across itself; its neighbours stretch.
        {{{100, 50}, {150, 50}, {150, 80}, {200, 80}},
         {150, 60},
         {12, 30},
         {{100, 50}, {162, 50}, {162, 80}, {200, 80}}},
        {{{100, 50}, {110, 50}, {110, 100}, {90, 100}, {90, 60}, {100, 60}},
         {100, 100},
         {5, 20},
         {{100, 50}, {110, 50}, {110, 120}, {90, 120}, {90, 60}, {100, 60}}},
        // At an end a corner is added so that the end stays on its contact.
        {{{100, 50}, {150, 50}, {150, 80}}, {120, 50}, {0, -10}, {{100, 50}, {100, 40}, {150, 40}, {150, 80}}},
        {{{100, 50}, {150, 50}, {150, 80}}, {150, 70}, {10, 0}, {{100, 50}, {160, 50}, {160, 80}, {150, 80}}},
        {{{100, 50}, {200, 50}}, {150, 50}, {3, 8}, {{100, 50}, {100, 58}, {200, 58}, {200, 50}}},
        // Along itself a segment does not move.
        {{{100, 50}, {150, 50}, {150, 80}, {200, 80}},
         {150, 60},
         {0, 30},
         {{100, 50}, {150, 50}, {150, 80}, {200, 80}}},
        {{{100, 50}, {150, 50}}, {120, 50}, {10, 0}, {{100, 50}, {150, 50}}},
        {{{100, 50}, {100, 50}, {150, 50}}, {100, 50}, {10, 10}, {{100, 50}, {100, 50}, {150, 50}}},
    };
    for (const Case& c : cases) {
        auto line = Loaded(c.route);
        // HitSegment chooses the segment that MoveSegment works on. In the last case the grab
        // point lies on a segment of zero length and on the next one; the first is taken, and it
        // does not move.
        ASSERT_TRUE(line->HitSegment(c.grab.x, c.grab.y));
        line->MoveSegment(c.offset.x, c.offset.y);
        EXPECT_EQ(PointsOf(*line), c.moved) << c.grab.x << "," << c.grab.y;
    }

    // The grabbed segment stays the moved one, so a second step moves it on.
    auto line = Loaded({{100, 50}, {200, 50}});
    line->HitSegment(150, 50);
    line->MoveSegment(0, 8);
    // The first step put a corner ahead of the segment, so the grab has to move up one place with
    // it. The second step adds no further corners and ends at 50 + 8 + 2 = 60.
    line->MoveSegment(0, 2);
    EXPECT_EQ(PointsOf(*line), (Route{{100, 50}, {100, 60}, {200, 60}, {200, 50}}));
    for (const auto& point : line->GetPoints())
        EXPECT_EQ(point.number == 0, point.id == 0);
}

// The reach is a half-open box around the segment: for y 50 it covers 47 to 52. It extends past
// the ends as well, so x 97 still hits a segment beginning at 100. At the shared corner (150, 50)
// the earlier segment wins.
TEST(CFBDConnectionTest, HittingASegmentReachesThreeUnitsOffTheBottomEdgeExcluded) {
    struct Case {
        FbdPoint at;
        bool hit;
        uint32_t first;
    };
    // A horizontal segment at y 50 from x 100 to 150, then a vertical one down to y 80.
    const Case cases[] = {
        {{120, 47}, true, 0},  {{120, 53}, false, 0}, {{120, 52}, true, 0}, {{97, 50}, true, 0},   {{96, 50}, false, 0},
        {{153, 65}, false, 0}, {{152, 65}, true, 1},  {{150, 50}, true, 0}, {{147, 83}, false, 0}, {{147, 82}, true, 1},
    };
    for (const Case& c : cases) {
        auto line = Loaded({{100, 50}, {150, 50}, {150, 80}});
        EXPECT_EQ(line->HitSegment(c.at.x, c.at.y), c.hit) << c.at.x << "," << c.at.y;
        EXPECT_EQ(line->GetGrabbedSegment().first, c.first);
        EXPECT_EQ(line->GetGrabbedSegment().second, c.hit ? c.first + 1 : 0);
    }
}

TEST(CFBDConnectionTest, FollowingMovedElements) {
    const auto source = Block(3, 100, 100);
    const auto destination = Block(8, 300, 160);
    auto joined = [&] {
        return std::make_unique<CFBDConnection>(
            Style(), CFBDConnection::Ends{source.get(), 1, false, destination.get(), 1, true});
    };

    // Both ends: the whole route moves by the offset, then the ends settle on the contacts where they are now.
    auto line = joined();
    const Route before = PointsOf(*line);
    ASSERT_EQ(before.size(), 4u);
    source->MoveBy(10, 20);
    destination->MoveBy(10, 25);
    line->SetSourceFollowing(true);
    line->SetDestinationFollowing(true);
    line->FollowElements(10, 20);
    Route expected;
    for (const FbdPoint& point : before)
        expected.push_back({point.x + 10, point.y + 20});
    // The destination went 5 units further down than the offset. The last segment is horizontal,
    // so the corner before the end drops with it.
    expected[2].y += 5;
    expected[3].y += 5;
    EXPECT_EQ(PointsOf(*line), expected);
    EXPECT_EQ(PointsOf(*line).back().x + 9, destination->GetContactPoint(1, true).x);

    // One end: it moves by its element's last move, whatever the offset given.
    line = joined();
    const Route placed = PointsOf(*line);
    // Only the recorded move is set and the block itself stays, which shows that the line goes by
    // that record and not by the contact's position.
    destination->SetLastMove({-4, 6});
    line->SetDestinationFollowing(true);
    line->FollowElements(100, 100);
    EXPECT_EQ(PointsOf(*line).back(), (FbdPoint{placed.back().x - 4, placed.back().y + 6}));
    EXPECT_EQ(PointsOf(*line).front(), placed.front());

    line = joined();
    source->SetLastMove({0, 7});
    line->SetSourceFollowing(true);
    line->FollowElements(100, 100);
    EXPECT_EQ(PointsOf(*line).front(), (FbdPoint{placed.front().x, placed.front().y + 7}));
    EXPECT_EQ(PointsOf(*line).back(), placed.back());

    line = joined();
    line->FollowElements(10, 20);
    EXPECT_EQ(PointsOf(*line), placed);
}

TEST(CFBDConnectionTest, BranchPointsAreKeptOnceAndTheLineVisitsItsSlot) {
    CFBDConnection line(Style(), CFBDConnection::Ends{});
    // A repeated point is dropped, and the others keep the order in which they came.
    line.AddBranchPoint({5, 6});
    line.AddBranchPoint({5, 6});
    line.AddBranchPoint({6, 5});
    EXPECT_EQ(line.GetBranchPoints(), (Route{{5, 6}, {6, 5}}));
    SlotRecorder visitor;
    line.Accept(visitor);
    EXPECT_EQ(visitor.slot, "Connection");
    EXPECT_EQ(line.GetKind(), 313);
}

} // namespace
