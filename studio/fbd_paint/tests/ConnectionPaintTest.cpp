/*
 * Pins down what a connection line draws by comparing painter calls written out as text.
 * LoadedLine gives a line with exactly the wanted route, and Paint runs the drawing visitor over
 * it into a recording painter. A test then compares the whole list, where order matters, or just
 * the calls of one sort picked out with Only.
 */
#include "FixtureScheme.h"
#include "RecordingPainter.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The visitor gets its painter before the line accepts it. The depth has to be back at zero
// afterwards, so a Save without its Restore fails whichever test painted the line.
std::vector<std::string> Paint(CFBDConnection& line) {
    RecordingPainter painter;
    CFbdDrawConnectionVisitor visitor;
    visitor.SetDC(painter);
    line.Accept(visitor);
    EXPECT_EQ(painter.Depth(), 0);
    return painter.calls;
}

// The inversion circles lie beyond the ends: x 1 to 10 before the output at 10, x 50 to 59 after
// the input at 50. The outlines follow at offsets 1, -1, 2 and -2, and at the corner 50,10 offset
// 1 gives 49,11 while -1 gives 51,9. Handles reach 3 units around each point, white for the route
// and black for the branch.
TEST(ConnectionPainter, SelectedLineWithInvertedEndsAndABranchDrawsEveryPartInOrder) {
    auto line = LoadedLine({{10, 10}, {50, 10}, {50, 40}}, true, true);
    line->SetPen({Rgb(0, 0, 255), 1, 0});
    line->SetSelected(true);
    line->AddBranchPoint({30, 10});
    EXPECT_THAT(Paint(*line), ElementsAreArray<std::string>({
                                  "Save",
                                  "Pen solid 1 0,0,255 inside",
                                  "Polyline 10,10 50,10 50,40",
                                  "Brush solid 255,255,255",
                                  "Ellipse 1,5,10,15",
                                  "Ellipse 50,35,59,45",
                                  "Pen solid 1 255,255,255",
                                  "Polyline 10,11 49,11 49,40",
                                  "Pen solid 1 255,255,255",
                                  "Polyline 10,9 51,9 51,40",
                                  "Pen solid 1 0,0,0",
                                  "Polyline 10,12 48,12 48,40",
                                  "Pen solid 1 0,0,0",
                                  "Polyline 10,8 52,8 52,40",
                                  "Pen solid 1 0,0,0",
                                  "Brush solid 255,255,255",
                                  "Ellipse 7,7,13,13",
                                  "Ellipse 47,7,53,13",
                                  "Ellipse 47,37,53,43",
                                  "Pen solid 1 0,0,0",
                                  "Brush solid 0,0,0",
                                  "Ellipse 27,7,33,13",
                                  "Restore",
                              }));
}

// The point 20,0 lies on a straight stretch and moves only sideways, to 20,1, while the corner
// 40,0 moves on both axes, to 39,1. Polyline 0 is the line itself, followed by the four outlines.
TEST(ConnectionPainter, StraightStretchesOfTheOutlineKeepOneOffset) {
    auto line = LoadedLine({{0, 0}, {20, 0}, {40, 0}, {40, 30}, {10, 30}}, false, false);
    line->SetSelected(true);
    const auto calls = Paint(*line);
    const auto polylines = Only(calls, "Polyline");
    ASSERT_EQ(polylines.size(), 5u);
    EXPECT_EQ(polylines[1], "Polyline 0,1 20,1 39,1 39,29 10,29");
    EXPECT_EQ(polylines[2], "Polyline 0,-1 20,-1 41,-1 41,31 10,31");
}

// Being commented wins over closing a loop, and then the width stays 2; only the uncommented loop
// line goes from 2 to 3.
TEST(ConnectionPainter, PenIsTheCommentedColourOrTheLoopsRedOneUnitWiderOrTheLinesOwn) {
    struct Case {
        const char* what;
        bool commented;
        bool loop;
        std::string pen;
    };
    auto probe = LoadedLine({{0, 0}, {10, 0}}, false, false);
    const Case cases[] = {
        {"own", false, false, "Pen solid 2 0,128,0 inside"},
        {"loop", false, true, "Pen solid 3 255,0,0 inside"},
        {"commented", true, false, "Pen solid 2 " + ColorText(probe->GetCommentedLineColor()) + " inside"},
        {"commented loop", true, true, "Pen solid 2 " + ColorText(probe->GetCommentedLineColor()) + " inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto line = LoadedLine({{0, 0}, {10, 0}}, false, false);
        line->SetPen({Rgb(0, 128, 0), 2, 0});
        line->SetCommented(c.commented);
        line->SetClosesLoop(c.loop);
        // Call 0 is the Save, so the line's pen is call 1.
        const auto calls = Paint(*line);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls[1], c.pen);
    }
}

// Selection and inverted ends add nothing without points, and not even a Save is recorded.
TEST(ConnectionPainter, ALineWithoutRouteDrawsNothing) {
    auto line = LoadedLine({}, true, true);
    line->SetSelected(true);
    EXPECT_THAT(Paint(*line), IsEmpty());
}

} // namespace
} // namespace studio::testing
