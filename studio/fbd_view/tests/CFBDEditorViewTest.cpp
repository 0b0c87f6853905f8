/*
 * Drives the diagram view through a shared fixture and checks zoom steps, scroll limits, painted
 * pixels, mouse and drop events, the delayed refresh of values and the marked position. A test
 * sets up the fixture's scheme or host, acts on the view, then reads positions, a picture of the
 * window or the host's recorded calls. The view starts at 100 % and unscrolled, so scheme units
 * and pixels coincide until a test zooms or scrolls.
 */
#include "ViewFixture.h"
#include "studio/fbd_paint/QtFbdPainter.h"
#include "studio/fbd_view/FbdViewInput.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace studio::testing {
namespace {

QRgb ToRgb(int32_t color) {
    // Goes through the painter's own conversion, so that expected colours have the form in which
    // QImage::pixel returns them.
    return QtFbdPainter::ToQColor(color).rgb();
}

const QRgb White = qRgb(255, 255, 255);
const int32_t Blue = Rgb(0, 0, 255);
const int32_t Green = Rgb(0, 160, 0);

using ViewZoomTest = ViewFixture;

TEST_F(ViewZoomTest, TheTableRunsFrom25To200PerCentAndAnIndexOutsideItChangesNothing) {
    struct Case {
        int32_t from;
        int32_t asked;
        bool changed;
        int32_t percent;
    };
    const Case cases[] = {
        {3, 0, true, 25},   {3, 6, true, 200},   {3, 4, true, 125}, {0, -1, false, 25},
        {6, 7, false, 200}, {2, 100, false, 75}, {5, 1, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.asked);
        // Sets a known step first, so that a refused index can be seen to leave it: from step 2,
        // asking for 100 keeps 75 %. The first case sets the default step 3 again and must still
        // get true, since the result tells a valid index and not a change.
        ASSERT_TRUE(view.SetZoom(c.from));
        EXPECT_EQ(view.SetZoom(c.asked), c.changed);
        EXPECT_EQ(view.GetZoomPercent(), c.percent);
    }
    EXPECT_EQ(FbdViewZoom::PercentOf(-3), 25) << "an index below the table reads as its first step";
    EXPECT_EQ(FbdViewZoom::PercentOf(9), 200) << "and one above it as its last";
}

TEST_F(ViewZoomTest, ZoomingInAt200AndOutAt25DoesNothingAndIsDisabledThere) {
    std::vector<int32_t> told;
    view.SetZoomListener([&told](int32_t index) { told.push_back(index); });
    view.SetZoom(6);
    EXPECT_FALSE(view.CanZoomIn());
    EXPECT_TRUE(view.CanZoomOut());
    view.ZoomIn();
    EXPECT_EQ(view.GetZoomPercent(), 200);
    view.SetZoom(0);
    EXPECT_FALSE(view.CanZoomOut());
    view.ZoomOut();
    EXPECT_EQ(view.GetZoomPercent(), 25);
    view.ZoomDefault();
    EXPECT_EQ(view.GetZoomPercent(), 100);
    // The indexes come from SetZoom(6), SetZoom(0) and ZoomDefault; ZoomIn at step 6 and ZoomOut
    // at step 0 must add nothing in between.
    EXPECT_EQ(told, (std::vector<int32_t>{6, 0, 3})) << "the zoom box hears of real changes only";
}

TEST_F(ViewZoomTest, ZoomKeepsTheSchemePointAtTheTopLeftCorner) {
    view.ScrollToPosition({1000, 2000});
    ASSERT_EQ(view.GetScrollPosition(), QPoint(1000, 2000));
    view.SetZoom(6);
    // Scroll positions are in pixels, so the same scheme point (1000, 2000) lies at twice the
    // distance at 200 %, and at (500, 1000) after the change to 50 %.
    EXPECT_EQ(view.GetScrollPosition(), QPoint(2000, 4000));
    EXPECT_EQ(view.GetVisibleArea().left, 1000);
    EXPECT_EQ(view.GetVisibleArea().top, 2000);
    view.SetZoom(1);
    EXPECT_EQ(view.GetScrollPosition(), QPoint(500, 1000));
    EXPECT_EQ(view.GetVisibleArea().left, 1000);
}

TEST_F(ViewZoomTest, ZoomingOutClampsAPointTheSmallerRangeCannotReach) {
    // Kept exactly, this corner would move to (1250, 2750) at 25 %. That is past the end of the
    // range as soon as the client is more than 250 pixels wide and high, so both coordinates must
    // be clamped.
    view.ScrollToPosition({5000, 11000});
    view.SetZoom(0);
    // At 25 % the drawing area is 1500 × 3000 pixels.
    EXPECT_EQ(view.GetScrollPosition(), QPoint(1500 - Client().width(), 3000 - Client().height()));
}

TEST_F(ViewZoomTest, TheVisibleAreaIsTheClientInSchemeUnits) {
    view.SetZoom(1);
    view.ScrollToPosition({100, 50});
    const FbdRect area = view.GetVisibleArea();
    // At 50 % one pixel covers two scheme units, so the scroll position (100, 50) is the scheme
    // point (200, 100). Client pixel (10, 10) is (110, 60) with the scroll added, which gives
    // (220, 120).
    EXPECT_EQ(area, (FbdRect{200, 100, 200 + Client().width() * 2, 100 + Client().height() * 2}));
    EXPECT_EQ(view.ToLogical({10, 10}), (FbdPoint{220, 120}));
    EXPECT_EQ(view.ToDevice({220, 120}), QPoint(10, 10));
}

using ViewScrollTest = ViewFixture;

TEST_F(ViewScrollTest, ScrollingStopsAtZeroAndAtTheLimitOfEachBar) {
    struct Case {
        QPoint asked;
        QPoint expected;
    };
    // The drawing area is 6000 × 12000 pixels at 100 %; the furthest position still fills the
    // client, hence the client's size is taken off.
    const int limitX = 6000 - Client().width();
    const int limitY = 12000 - Client().height();
    const Case cases[] = {
        {{-50, -1}, {0, 0}},
        {{300, 400}, {300, 400}},
        {{limitX + 1, 400}, {limitX, 400}},
        {{100000, 100000}, {limitX, limitY}},
        {{-7, limitY}, {0, limitY}},
    };
    for (const Case& c : cases) {
        view.ScrollToPosition(c.asked);
        EXPECT_EQ(view.GetScrollPosition(), c.expected) << c.asked.x() << "," << c.asked.y();
    }
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), limitX);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), limitY);
}

TEST_F(ViewScrollTest, ALineStepIsATenthOfTheWidthAcrossAndATwentiethOfTheHeightDown) {
    EXPECT_EQ(view.horizontalScrollBar()->singleStep(), Client().width() / 10);
    EXPECT_EQ(view.verticalScrollBar()->singleStep(), Client().height() / 20);
    EXPECT_EQ(view.verticalScrollBar()->pageStep(), Client().height());
}

using ViewPaintTest = ViewFixture;

// How many pixels of the rectangle have the colour.
int CountColour(const QImage& image, QRect rect, QRgb colour) {
    int count = 0;
    // QRect's bottom and right are the last pixels inside it, hence the inclusive loops. The
    // rectangle must lie within the image, as QImage::pixel has no valid answer outside it.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

TEST_F(ViewPaintTest, TheSchemeIsPaintedWhereItLiesAtEveryZoom) {
    const CFBDElemVariable& variable = AddVariable(1, {100, 100, 200, 120});
    AddLine(1, {{200, 200}, {400, 200}}, Blue);
    const QRgb fill = ToRgb(variable.GetFill().color);
    struct Case {
        int32_t zoom;
        QPoint scroll;
        // The variable's rectangle on the screen.
        QRect element;
        // Where the line crosses x = 300.
        QPoint onLine;
    };
    // Expected places are the scheme coordinates times the zoom, less the scroll position. In the
    // last case the variable's corner (100, 100) becomes (200, 200) at 200 % and (100, 100) after
    // scrolling, and the line's point (300, 200) becomes (600, 400) and then (500, 300).
    const Case cases[] = {
        {3, {0, 0}, {100, 100, 100, 20}, {300, 200}},
        {1, {0, 0}, {50, 50, 50, 10}, {150, 100}},
        {0, {0, 0}, {25, 25, 25, 5}, {75, 50}},
        {6, {100, 100}, {100, 100, 200, 40}, {500, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        // The zoom comes first because it moves the scroll position itself, which the next call
        // then sets to the case's own.
        view.SetZoom(c.zoom);
        view.ScrollToPosition(c.scroll);
        const QImage image = Picture();
        // Keeps each picture for looking at; a failed save does not fail the test.
        image.save(QStringLiteral("%1/view-zoom-%2.png").arg(VIEW_OUTPUT_DIR).arg(view.GetZoomPercent()));
        const QRect element = c.element;
        // The fill covers most of the rectangle; its name and its frame the rest.
        EXPECT_GT(CountColour(image, element, fill), element.width() * element.height() / 4);
        EXPECT_EQ(CountColour(image, element.translated(0, element.height() + 4), fill), 0) << "nothing below it";
        // A thin line falls on one pixel row, which the rounding of the zoom may put one row off.
        EXPECT_GE(CountColour(image, QRect(c.onLine - QPoint(0, 1), QSize(1, 3)), ToRgb(Blue)), 1);
        // Looks at the rows from 8 to 4 above the line, clear of the one row of rounding allowed
        // just before.
        EXPECT_EQ(CountColour(image, QRect(c.onLine - QPoint(0, 8), QSize(1, 5)), ToRgb(Blue)), 0);
    }
}

TEST_F(ViewPaintTest, ScrollingMovesThePicture) {
    AddLine(1, {{200, 300}, {400, 300}}, Blue);
    view.ScrollToPosition({150, 250});
    const QImage image = Picture();
    // The line at height 300 appears 250 rows higher, on row 50; across, it runs from 200 - 150 =
    // 50 to 250, so column 100 is on it.
    EXPECT_EQ(image.pixel(100, 50), ToRgb(Blue));
    EXPECT_EQ(image.pixel(100, 60), White);
}

TEST_F(ViewPaintTest, ACommentedLineIsDrawnUnderTheActiveLineItCrosses) {
    // The commented line has the higher id: painted in the map's order it would come last and lie on top.
    AddLine(1, {{300, 100}, {300, 400}}, Blue);
    const CFBDConnection& commented = AddLine(2, {{100, 250}, {500, 250}}, Green, true);
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(300, 250), ToRgb(Blue));
    // The line is asked for its drawing pen, so the test does not depend on how a commented line's
    // colour comes about.
    EXPECT_EQ(image.pixel(200, 250), ToRgb(commented.GetDrawingPen().color)) << "the commented line is there";
}

TEST_F(ViewPaintTest, ALineWhoseOnlySegmentInTheWindowIsSlantedIsNotPainted) {
    AddLine(1, {{100, 100}, {300, 300}}, Blue);
    // The level segment at height 400 is enough for the slanted one to be drawn as well: (400,
    // 410) is the middle of the segment from (300, 400) to (500, 420). The first line has only a
    // slanted segment, with (200, 200) as its middle.
    AddLine(2, {{100, 400}, {300, 400}, {500, 420}}, Green);
    const QImage image = Picture();
    EXPECT_EQ(image.pixel(200, 200), White);
    EXPECT_EQ(image.pixel(200, 400), ToRgb(Green)) << "a line with a straight segment in the window is whole";
    EXPECT_NE(image.pixel(400, 410), White);
}

TEST_F(ViewPaintTest, GridDotsFollowTheStepsAndTheZoomAndAZeroStepDrawsNone) {
    host.options.showGrid = true;
    host.options.gridColor = static_cast<uint32_t>(Rgb(255, 0, 0));
    host.options.horisontalGridStep = 20;
    host.options.verticalGridStep = 10;
    const QRgb red = qRgb(255, 0, 0);
    QImage image = Picture();
    // 300 is a multiple of the step 20 across, and 250 and 260 are multiples of the step 10 down;
    // 310 falls halfway between two dots.
    EXPECT_EQ(image.pixel(300, 250), red);
    EXPECT_EQ(image.pixel(300, 260), red);
    EXPECT_EQ(image.pixel(310, 250), White) << "between two dots across";
    EXPECT_EQ(image.pixel(301, 250), White);
    view.SetZoom(1);
    image = Picture();
    EXPECT_EQ(image.pixel(150, 125), red) << "scheme point (300, 250) at 50 %";
    EXPECT_EQ(image.pixel(151, 125), White);

    // One step of each pair is zero, and that must remove the whole grid and not just one
    // direction. The zoom is still 50 %, so (150, 125) is the pixel that showed a dot a moment
    // ago, and (0, 0) lies on a multiple of every step.
    for (const auto& [across, down] : {std::pair{0, 10}, std::pair{20, 0}}) {
        host.options.horisontalGridStep = across;
        host.options.verticalGridStep = down;
        image = Picture();
        EXPECT_EQ(image.pixel(150, 125), White) << across << " × " << down;
        EXPECT_EQ(image.pixel(0, 0), White);
    }
    // Usable steps are put back, so that the missing dot can only come from showGrid.
    host.options.horisontalGridStep = 20;
    host.options.verticalGridStep = 10;
    host.options.showGrid = false;
    EXPECT_EQ(Picture().pixel(150, 125), White) << "the grid is off";
}

TEST_F(ViewPaintTest, AnExposedStripIsPaintedAsTheWholeWindowIs) {
    AddVariable(1, {100, 100, 190, 120});
    AddLine(1, {{200, 300}, {400, 300}}, Blue);
    host.options.showGrid = true;
    host.options.gridColor = static_cast<uint32_t>(Rgb(255, 0, 0));
    view.ScrollToPosition({37, 13});
    const QImage whole = Picture();
    const QRect strip(120, 50, 230, 300);
    const QImage part = view.viewport()->grab(strip).toImage();
    EXPECT_EQ(part, whole.copy(strip));
}

TEST(GridStart, StartsAtTheMultipleAtOrBeforeTheEdgeAndOneStepBackInTheUpperHalf) {
    struct Case {
        int32_t edge;
        int32_t step;
        int32_t start;
    };
    // For 25 the multiple before the edge is 20, and the remainder 5, exactly half a step, already
    // counts as the upper half, so the start is 10. Negative edges round down, not towards zero:
    // -3 goes to -10 with remainder 7 and so on to -20, while -8 has remainder 2 and stays at -10.
    const Case cases[] = {{0, 10, 0},   {3, 10, 0},    {7, 10, -10}, {20, 10, 20},
                          {25, 10, 10}, {-3, 10, -20}, {-8, 10, -10}};
    for (const Case& c : cases)
        EXPECT_EQ(FbdSchemePainting::GridStart(c.edge, c.step), c.start) << c.edge << " by " << c.step;
}

using ViewEventTest = ViewFixture;

TEST_F(ViewEventTest, AClickSelectsTheElementUnderItAndAClickOnNothingClearsTheSelection) {
    AddVariable(4, {100, 100, 190, 120});
    view.SetZoom(1);
    // At 50 % this pixel is the scheme point (120, 110), inside the variable; the later click at
    // (150, 55) is (300, 110), to the right of it. Clearing must come before selecting, or the new
    // selection would be lost.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 55));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clear selection", "select 302 4"}));
    host.calls.clear();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 55));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"clear selection"}));
}

TEST_F(ViewEventTest, AClickOnAMemberOfABlockSelectsTheMember) {
    // Two variables serve as block and member. The outer one has an area of 450 × 350 = 157500 and
    // the inner one 90 × 20 = 1800, so the inner one wins at (120, 110), where both are hit.
    AddVariable(1, {50, 50, 500, 400});
    AddVariable(2, {100, 100, 190, 120});
    EXPECT_EQ(view.Input().ElementAt({120, 110}), &host.scheme.Element(fbdformat::FbdVariableKind, 2));
    EXPECT_EQ(view.Input().ElementAt({300, 300}), &host.scheme.Element(fbdformat::FbdVariableKind, 1));
}

TEST_F(ViewEventTest, ClicksDoNotEditWhileDebugging) {
    AddVariable(4, {100, 100, 190, 120});
    host.ideMode = IdeModeDebug;
    // An input made over the same host is pressed directly, so that its answer can be checked. The
    // point lies on the variable, which leaves the mode as the only reason for not selecting it.
    FbdViewInput input(host);
    EXPECT_FALSE(input.Press({150, 110}, Qt::NoModifier));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ViewEventTest, DropsOfFilesOrTextAreRefused) {
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.dfb"))});
    for (QMimeData* data : {&text, &file}) {
        // Enter, move and drop are each sent straight to the viewport, so a refusal is proved for
        // every event by itself and not just as a result of the refused enter.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
        QDragMoveEvent move(QPoint(60, 60), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &move);
        EXPECT_FALSE(move.isAccepted());
        QDropEvent drop(QPointF(60, 60), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &drop);
        EXPECT_FALSE(drop.isAccepted());
    }
}

using ViewRefreshTest = ViewFixture;

TEST_F(ViewRefreshTest, ScrollingWhileEditingNeverAsksForValues) {
    view.ScrollToPosition({0, 300});
    // Waits until no refresh is pending, since an empty list straight after scrolling would prove
    // nothing. The minute is only an upper bound: qWaitFor returns as soon as the condition holds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.IsRefreshScheduled(); }, 60000));
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ViewRefreshTest, WhileDebuggingValuesAreAskedOnceScrollingHasStopped) {
    host.ideMode = IdeModeDebug;
    host.running = true;
    view.ScrollToPosition({0, 300});
    view.ScrollToPosition({0, 400});
    view.ScrollToPosition({100, 500});
    EXPECT_TRUE(host.calls.empty()) << "nothing while the view still scrolls";
    EXPECT_TRUE(view.IsRefreshScheduled());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.IsRefreshScheduled(); }, 60000));
    // Three scrolls give one round of calls. Its order matters: the program is paused before
    // values are requested, the refresh flag encloses the request, and the program resumes last.
    // The requested area is the one visible after the final scroll.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "refresh on", "values and redraw", "refresh off", "run"}));
    EXPECT_EQ(host.requestedAreas.back(), view.GetVisibleArea());

    host.calls.clear();
    host.running = false;
    view.ScrollToPosition({100, 700});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view.IsRefreshScheduled(); }, 60000));
    // The pause is still asked for; its answer decides whether "run" follows.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"pause", "refresh on", "values and redraw", "refresh off"}))
        << "a program that was not running stays so";
}

using ViewPositionTest = ViewFixture;

TEST_F(ViewPositionTest, TheMarkedPositionStaysInViewWhenTheWindowShrinksOverIt) {
    const struct {
        const char* what;
        int mode;
        bool marked;
        QPoint scroll;
        bool follows;
    } cases[] = {
        {"debugging, the position in view", IdeModeDebug, true, {0, 0}, true},
        {"the engineer scrolled it away", IdeModeDebug, true, {0, 1000}, false},
        {"no position marked", IdeModeDebug, false, {0, 0}, false},
        {"editing", IdeModeEdit, true, {0, 0}, false},
    };
    for (const auto& c : cases) {
        // The case before left the window 240 high, so each one restores the larger size and waits
        // until the view has it.
        view.resize(640, 480);
        ASSERT_TRUE(QTest::qWaitFor([this] { return view.height() == 480; }, 60000)) << c.what;
        host.ideMode = c.mode;
        CFBDElemVariable& element = AddVariable(1, {100, 0, 190, 20});
        const FbdRect visible = view.GetVisibleArea();
        // In the first case the view stands at the top, so this is about three quarters down the
        // 480 pixel window: in view now, below the edge once the height is 240.
        const int32_t low = visible.top + (visible.bottom - visible.top) * 3 / 4;
        element.SetRect({100, low, 190, low + 20});
        element.SetCurrentPosition(c.marked);
        view.ScrollToPosition(c.scroll);
        view.resize(640, 240);
        ASSERT_TRUE(QTest::qWaitFor([this] { return view.height() == 240; }, 60000)) << c.what;
        const FbdRect after = view.GetVisibleArea();
        // The element counts as in view only with its full height of 20. The next check adds that
        // the view scrolls down only when it follows the position, and otherwise stays where the
        // case put it.
        EXPECT_EQ(after.top <= low && low + 20 <= after.bottom, c.follows) << c.what;
        EXPECT_EQ(view.GetScrollPosition().y() != c.scroll.y(), c.follows) << c.what;
    }
}

} // namespace
} // namespace studio::testing
