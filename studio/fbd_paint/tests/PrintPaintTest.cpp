/*
 * Checks how lines that cross a printed page border are marked, cut and printed, by comparing the
 * exact drawing calls. The fixture sets up one page grid and two blocks, on page 1 and page 2.
 * Place runs the marking pass, which leaves its result on the line as a page crossing; Print then
 * draws the line and cuts it where that stored crossing says. A test that expects a cut line must
 * therefore call Place before Print. Tests change settings or move blocks between passes to see
 * what follows.
 */
#include "FakePageSource.h"
#include "FixtureScheme.h"
#include "RecordingPainter.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_paint/CDrawElementVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFBDElemGotoMarker.h"
#include "studio/fbd_paint/CFbdConnectioVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFbdCrossPageConnVisitor.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A call block of one input and one output whose rectangle starts at (x, y).
std::unique_ptr<CFBDElemFunction> Block(int32_t x, int32_t y) {
    FunctionCallTemplate call;
    call.FunctionName = "F";
    call.Inputs[0] = {1, FbdReal32, "A"};
    call.Outputs[0] = {1, FbdReal32, "Q"};
    auto block = CFBDElemFunction::CreateNew(Style(), call);
    block->MoveTo(x, y);
    block->SetBounds(x, y, 100, 20);
    return block;
}

// A stored line from the output of one block to the input of another along the route given.
std::unique_ptr<CFBDConnection> Line(CFBDElement& source, CFBDElement& destination,
                                     const std::vector<FbdPoint>& route) {
    auto line = LoadedLine(route, false, false);
    // The line refers to the blocks themselves, so they must outlive it, and moving a block later
    // changes the page its end is found on.
    line->SetSource(&source);
    line->SetDestination(&destination);
    return line;
}

// Pages of 716 × 1045 units, nine to a row: page 1 is (0, 0, 716, 1045), page 2 right of it, page 10 below it.
class PrintPainting : public ::testing::Test {
protected:
    PrintPainting() {
        // Both settings start on, so that a marker is drawn with its arrow and its label; tests
        // switch them off one at a time.
        source.settings.crossPageMarks = true;
        source.settings.markerBorders = true;
        CFbdPageMarginMarker& grid = Grid();
        grid.SetViewFile("a.dfb");
        grid.LoadPrintSettings(true);
        grid.SetDC(painter, Screen);
        grid.SetDefaultExtent();
    }

    CFbdPageMarginMarker& Grid() { return CFbdPageMarginMarker::GetInstance(source); }

    // One placing pass over the lines, drawing the markers.
    std::vector<std::string> Place(std::initializer_list<CFBDConnection*> lines) {
        RecordingPainter markers;
        // A new visitor for each pass starts the pairs at 1 again, so lines whose numbers are
        // compared must go into one call.
        CFbdCrossPageConnVisitor visitor(Grid(), source.settings);
        visitor.SetDC(markers);
        for (CFBDConnection* line : lines)
            line->Accept(visitor);
        return markers.calls;
    }

    // Uses the crossing the last Place left on the line; without one, or with crossPageMarks off,
    // the line comes out as one polyline.
    std::vector<std::string> Print(CFBDConnection& line) {
        RecordingPainter printed;
        CFbdConnectioVisitorForPrintPreview visitor(source.settings);
        visitor.SetDC(printed);
        line.Accept(visitor);
        return printed.calls;
    }

    FakePageSource source;
    RecordingPainter painter;
    // Output contact on page 1, input contact on page 2; the route leaves page 1 through its right border at
    // y = 300 and enters page 2 through its left border.
    std::unique_ptr<CFBDElemFunction> from = Block(500, 100);
    // The blocks span x 500 to 600 and 900 to 1000, so the border at x = 716 lies between them.
    std::unique_ptr<CFBDElemFunction> to = Block(900, 100);
    std::vector<FbdPoint> route{{605, 105}, {660, 105}, {660, 300}, {850, 300}, {850, 105}, {896, 105}};
};

TEST_F(PrintPainting, ALineFromPage1ToPage2GetsAPairOfMarkersAtThePageBorder) {
    // The list counts from 0 while the crossing counts pages from 1, so index 1 is page 2,
    // starting where page 1 ends at x = 716.
    ASSERT_EQ(Grid().GetPageRects()[1], (FbdRect{716, 0, 1432, 1045}));
    auto line = Line(*from, *to, route);
    EXPECT_THAT(Place({line.get()}),
                ElementsAre("Save", "Pen solid 1 0,0,0 inside", "Brush horizontal 0,0,0",
                            // The arrow points right, its flat side 25 units inside the page's right edge.
                            "Polyline 691,280 701,280 711,300 701,320 691,320 691,280", "Font Arial 9 200",
                            "Text \"2.1\" 692,290,731,320 0", "Restore", "Save", "Pen solid 1 0,0,0 inside",
                            "Brush horizontal 0,0,0", "Polyline 736,280 726,280 716,300 726,320 736,320 736,280",
                            "Font Arial 9 200", "Text \"1.1\" 696,290,735,320 2", "Restore"));
    const FbdPageCrossing& crossing = line->GetPageCrossing();
    EXPECT_EQ(crossing.sourcePage, 1);
    EXPECT_EQ(crossing.destinationPage, 2);
    // Point 2, (660, 300), is the last on page 1 and point 3, (850, 300), the first on page 2: x =
    // 716 lies between them.
    EXPECT_EQ(crossing.leaveIndex, 2u);
    EXPECT_EQ(crossing.enterIndex, 3u);
    EXPECT_EQ(crossing.leaveSide, FbdPageMarker::RightSide);
    EXPECT_EQ(crossing.enterSide, FbdPageMarker::LeftSide);

    // The printed line runs from each end to the middle of its marker's flat side; the stretch between is left out.
    EXPECT_THAT(Only(Print(*line), "Polyline"),
                ElementsAre("Polyline 605,105 660,105 660,300 691,300", "Polyline 896,105 850,105 850,300 736,300"));
}

TEST_F(PrintPainting, LabelsNameTheOtherPageInTheNumberingOfThePrintSettings) {
    struct Case {
        int mode;
        int first;
        int offset;
        const char* leave;
        const char* enter;
    };
    // Through adds offset and first number: page 2 gives 4 + 2 + 3 - 1 = 8 and page 1 gives 7.
    // PerFile expects neither to count, and NoNumber leaves just the pair number, 1.
    const Case cases[] = {
        {PrintSettings::Through, 1, 0, "2.1", "1.1"},
        {PrintSettings::Through, 3, 4, "8.1", "7.1"},
        // A first number of 0 counts as 1, as the print parameters show it.
        {PrintSettings::Through, 0, 0, "2.1", "1.1"},
        {PrintSettings::PerFile, 3, 4, "2.1", "1.1"},
        {PrintSettings::NoNumber, 1, 0, "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leave);
        source.settings.numberingMode = c.mode;
        source.settings.firstNumber = c.first;
        source.settings.pageOffset = c.offset;
        auto line = Line(*from, *to, route);
        Place({line.get()});
        ASSERT_TRUE(line->GetPageCrossing().leave && line->GetPageCrossing().enter);
        EXPECT_EQ(line->GetPageCrossing().leave->label, c.leave);
        EXPECT_EQ(line->GetPageCrossing().enter->label, c.enter);
    }
}

TEST_F(PrintPainting, PairsAreNumberedInTheOrderTheLinesAreVisited) {
    auto first = Line(*from, *to, route);
    // Both ends are on page 1, so this line must neither get a marker nor use up a number: the
    // line after it is pair 2, not 3.
    auto sameSheet = Line(*from, *from, {{605, 105}, {620, 105}});
    auto second = Line(*from, *to, route);
    Place({first.get(), sameSheet.get(), second.get()});
    EXPECT_EQ(first->GetPageCrossing().leave->pairNumber, 1);
    EXPECT_FALSE(sameSheet->GetPageCrossing().leave);
    EXPECT_EQ(second->GetPageCrossing().leave->pairNumber, 2);
    EXPECT_EQ(second->GetPageCrossing().enter->label, "1.2");
}

TEST_F(PrintPainting, WithoutMarkerBordersOnlyTheLabelsAppear) {
    source.settings.markerBorders = false;
    auto line = Line(*from, *to, route);
    const auto calls = Place({line.get()});
    EXPECT_THAT(Only(calls, "Polyline"), IsEmpty());
    EXPECT_EQ(Only(calls, "Text").size(), 2u);
}

TEST_F(PrintPainting, WithMarkersOffLinesPrintWholeAndNoMarkerIsDrawnEvenFromAnEarlierRendering) {
    auto line = Line(*from, *to, route);
    Place({line.get()});
    ASSERT_TRUE(line->GetPageCrossing().leave);
    // The markers are still on the line, and Print must ignore them because of the setting alone.
    source.settings.crossPageMarks = false;
    EXPECT_THAT(Only(Print(*line), "Polyline"),
                ElementsAre("Polyline 605,105 660,105 660,300 850,300 850,105 896,105"));
    EXPECT_THAT(Only(Place({line.get()}), "Text"), IsEmpty());
}

// Markers of an earlier rendering must go whenever a rendering places none, or the line is still printed cut at
// their old places.
TEST_F(PrintPainting, MarkersOfAnEarlierRenderingGoWhenARenderingPlacesNone) {
    struct Case {
        const char* what;
        std::function<void(CFBDConnection&)> change;
    };
    // The lambdas capture the fixture, so from and to mean the blocks of the current round. x =
    // 300 is on page 1, x = -500 is left of the grid, and y = 1100 is below page 1's bottom at
    // 1045 while the source block stays at y = 100.
    const Case cases[] = {
        {"both ends on one page", [&](CFBDConnection&) { to->MoveTo(300, 100); }},
        {"the destination on no page", [&](CFBDConnection&) { to->MoveTo(-500, 100); }},
        {"the source on no page", [&](CFBDConnection&) { from->MoveTo(500, 20000); }},
        {"the route starting off the source page", [&](CFBDConnection& line) { line.MoveStartTo(100, 1100, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh blocks undo the previous round's move; that round's line is already destroyed, so
        // it no longer points at the blocks replaced here.
        from = Block(500, 100);
        to = Block(900, 100);
        auto line = Line(*from, *to, route);
        Place({line.get()});
        ASSERT_TRUE(line->GetPageCrossing().leave && line->GetPageCrossing().enter);
        c.change(*line);
        Place({line.get()});
        EXPECT_FALSE(line->GetPageCrossing().leave);
        EXPECT_FALSE(line->GetPageCrossing().enter);
        EXPECT_EQ(Only(Print(*line), "Polyline").size(), 1u) << "printed whole";
    }
}

TEST_F(PrintPainting, ASegmentAcrossTheBorderThatIsNeitherVerticalNorHorizontalGivesAMarkerWithoutSide) {
    auto line = Line(*from, *to, {{605, 105}, {660, 105}, {850, 300}, {896, 105}});
    const auto calls = Place({line.get()});
    // From (660, 105) to (850, 300) both coordinates change, so no border side is chosen. The
    // marker still exists, which is why the line is cut, but there is nothing to draw at the gap.
    EXPECT_EQ(line->GetPageCrossing().leave->side, FbdPageMarker::NoSide);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(Only(Print(*line), "Polyline"), ElementsAre("Polyline 605,105 660,105", "Polyline 896,105 850,300"));
}

TEST_F(PrintPainting, SelectedElementsAndLinesPrintWithoutTheirSelectionMarks) {
    from->SetSelected(true);
    from->SetBreakpoint();
    FbdPaintEnvironment environment;
    RecordingPainter printed;
    CDrawElementVisitorForPrintPreview elements(environment);
    elements.SetDC(printed);
    from->Accept(elements);
    EXPECT_THAT(Only(printed.calls, "Fill"), IsEmpty());
    EXPECT_EQ(Only(printed.calls, "Ellipse").size(), 1u) << "the breakpoint is printed";
    // Leaving out the marks must not clear the selection itself.
    EXPECT_TRUE(from->IsSelected());

    auto line = Line(*from, *to, route);
    line->SetSelected(true);
    source.settings.crossPageMarks = false;
    EXPECT_THAT(Only(Print(*line), "Polyline"), ElementsAre(::testing::StartsWith("Polyline 605,105")));
    EXPECT_THAT(Only(Print(*line), "Ellipse"), IsEmpty());
}

} // namespace
} // namespace studio::testing
