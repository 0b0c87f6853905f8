/*
 * Paints schemes through the real Qt painter and checks the colours of single pixels or the
 * columns that text covers. PaintFixture runs the view's layers over the fixture at a zoom; other
 * tests drive one visitor over elements of their own, or the print visitors over a line that
 * crosses a page border. Expected places come from the elements' rectangles and expected colours
 * from their pens and fills. Text is judged by its extent rather than its exact pixels, since
 * letter shapes depend on the fonts at hand. Some images are also saved for viewing.
 */
#include "FakePageSource.h"
#include "FixtureScheme.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_paint/CDrawElementVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFBDDrawContName.h"
#include "studio/fbd_paint/CFBDDrawContType.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"
#include "studio/fbd_paint/CFBDDrawRunOrder.h"
#include "studio/fbd_paint/CFBDDrawVariableValue.h"
#include "studio/fbd_paint/CFbdConnectioVisitorForPrintPreview.h"
#include "studio/fbd_paint/CFbdCrossPageConnVisitor.h"
#include "studio/fbd_paint/CFbdDrawConnectionVisitor.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_paint/FbdStyleObjects.h"
#include "studio/fbd_paint/QtFbdPainter.h"
#include "studio/shell/CKeyWordsStore.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <cstdlib>
#include <gtest/gtest.h>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

// The grey differs from the white of a handle's ring, so an unpainted spot can be told from a
// white one. It is also lighter than the limit of InkedColumns and so never counts as ink.
constexpr QRgb Background = qRgb(200, 200, 200);
// A platform version id whose type table has every type.
constexpr uint32_t PlatformVersion8 = 14;

template <typename Visitor> void Visit(const FixtureScheme& scheme, Visitor& visitor) {
    for (const auto& element : scheme.elements)
        element->Accept(visitor);
}

// The fixture as the view paints it, layer by layer in the view's order over a grey ground, at the zoom, written
// out for the eye: page borders, elements, lines, contact types and names, run order and online values.
QImage PaintFixture(const FixtureScheme& scheme, double zoom, const char* fileName) {
    QImage image(static_cast<int>(820 * zoom), static_cast<int>(500 * zoom), QImage::Format_RGB32);
    image.fill(Background);
    {
        // The inner block ends the painter before the image is saved and returned. The zoom lives
        // in this painter alone, so the visitors go on working in scheme units.
        QPainter qpainter(&image);
        qpainter.scale(zoom, zoom);
        QtFbdPainter painter(qpainter);

        FakePageSource source;
        ScreenGrid(source, painter).DrawPageBorders();

        // The environment's function refers to this store, so the store is declared first and
        // outlives the visitors that ask for names.
        CKeyWordsStore keywords;
        keywords.Rebuild(PlatformVersion8);
        FbdPaintEnvironment environment;
        environment.typeShortName = [&keywords](int32_t type) { return keywords.GetTypeShortName(type); };
        // Later layers cover earlier ones, so the order of the visits is part of the result:
        // labels have to come after the elements and lines they lie on.
        CFBDDrawElementVisitor elements(environment);
        elements.SetDC(painter);
        Visit(scheme, elements);
        CFbdDrawConnectionVisitor lines;
        lines.SetDC(painter);
        for (const auto& line : scheme.connections)
            line->Accept(lines);
        CFBDDrawContType types(environment);
        types.SetDC(painter);
        Visit(scheme, types);
        CFBDDrawContName names(environment);
        names.SetDC(painter);
        Visit(scheme, names);
        CFBDDrawRunOrder order(environment);
        order.SetDC(painter);
        Visit(scheme, order);
        CFBDDrawVariableValue values(environment);
        values.SetDC(painter);
        Visit(scheme, values);
    }
    image.save(QString(PAINT_OUTPUT_DIR) + "/" + fileName);
    return image;
}

// Goes through the painter's own colour conversion, so that an expected colour and a painted one
// can be compared exactly.
QRgb ToRgb(int32_t color) {
    return QtFbdPainter::ToQColor(color).rgb();
}

// Columns of the rectangle that hold a pixel darker than the threshold.
std::pair<int, int> InkedColumns(const QImage& image, QRect rect) {
    // Stays -1 when no column holds ink, which callers test before they work out a width.
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // One dark pixel is enough for a column, so the scan leaves it at once. Going left to
            // right, the first such column is kept and the last one overwritten: ink in columns 5,
            // 6 and 9 gives {5, 9}, gaps included.
            if (qGray(image.pixel(x, y)) < 180) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST(PaintedImage, ElementsLinesHandlesAndMarksLieWhereTheRecordsPlaceThem) {
    const FixtureScheme scheme = MakeFixtureScheme();
    const QImage image = PaintFixture(scheme, 1.0, "fixture-100.png");
    const auto& function = static_cast<const CFBDElemFunction&>(scheme.Find(fbdformat::FbdFunctionKind));
    // The probes below are plain numbers that hold only while the function lies here, so a moved
    // fixture stops the test at this line.
    ASSERT_EQ(function.GetRect(), (FbdRect{220, 100, 320, 190}));

    struct Probe {
        const char* what;
        int x;
        int y;
        QRgb expected;
    };
    const CFBDConnection& toBranch = *scheme.connections.back();
    const FbdPoint dot = toBranch.GetBranchPoints().front();
    const auto& first = scheme.connections.front()->GetPoints();
    // The right edge is probed at 319 because the rectangle's right side, 320, is not part of it.
    // The point 270,98 lies two units above the frame and must still be ground. Probes on lines
    // and contacts are worked out from the model instead, so they follow the fixture.
    const Probe probes[] = {
        {"branch dot", dot.x, dot.y, qRgb(0, 0, 0)},
        {"first line, middle of its first segment", (first[0].x + first[1].x) / 2, first[0].y,
         ToRgb(scheme.connections.front()->GetPen().color)},
        {"function fill", 300, 170, ToRgb(function.GetFill().color)},
        {"function frame, top edge", 270, 100, ToRgb(function.GetLinePen().color)},
        {"function frame, right edge", 319, 150, ToRgb(function.GetLinePen().color)},
        {"outside the function", 270, 98, Background},
        {"handle core at the top-left corner", 220, 100, qRgb(0, 0, 0)},
        {"handle ring at the top-left corner", 216, 96, qRgb(255, 255, 255)},
        {"handle core at the bottom-right corner", 322, 192, qRgb(0, 0, 0)},
        {"enabled breakpoint", 226, 184, qRgb(200, 0, 0)},
        {"input contact", function.GetInputs()[0]->GetX() + 4, function.GetInputs()[0]->GetY() + 4,
         ToRgb(function.GetContactFill().color)},
        {"loop block has no fill", 200, 300, Background},
        // Pages of 716 units: the first border dash runs down from the top.
        {"page border", 716, 2, qRgb(0, 0, 0)},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(image.pixel(probe.x, probe.y), probe.expected);
    }
}

// A picture records every font the painters set, the painter's first one without a face among them; played back
// it paints what painting straight onto an image paints.
TEST(PaintedImage, APictureRecordsTheSchemeAndPlaysItBackAsPaintedDirectly) {
    const FixtureScheme scheme = MakeFixtureScheme();
    const QImage direct = PaintFixture(scheme, 1.0, "fixture-direct.png");
    // The inner block ends the recording before the picture is played back. A picture holds only
    // drawing commands and no ground, so the target image is filled first.
    QPicture picture;
    {
        QPainter qpainter(&picture);
        QtFbdPainter painter(qpainter);
        FbdPaintEnvironment environment;
        CFBDDrawElementVisitor elements(environment);
        elements.SetDC(painter);
        Visit(scheme, elements);
    }
    QImage played(direct.size(), QImage::Format_RGB32);
    played.fill(Background);
    {
        QPainter painter(&played);
        painter.drawPicture(0, 0, picture);
    }
    const auto& function = static_cast<const CFBDElemFunction&>(scheme.Find(fbdformat::FbdFunctionKind));
    EXPECT_EQ(played.pixel(300, 170), ToRgb(function.GetFill().color));
    EXPECT_EQ(played.pixel(270, 100), ToRgb(function.GetLinePen().color));
}

TEST(PaintedImage, ExpressionShowsItsAmpersandInsteadOfUnderliningTheNextLetter) {
    const FixtureScheme scheme = MakeFixtureScheme();
    const QImage image = PaintFixture(scheme, 1.0, "fixture-100.png");
    const auto& expression = static_cast<const CFBDElemExpression&>(scheme.Find(fbdformat::FbdExpressionKind));
    const FbdRect rect = expression.GetRect();
    // The text lies between the frame and the output contact, which reaches into the element.
    const int32_t textRight = expression.GetOutputs()[0]->GetX() - 1;
    // The rectangle keeps 2 units off the frame and stops short of the output contact, whose dark
    // pixels would otherwise count as letters.
    const auto [first, last] =
        InkedColumns(image, QRect(rect.left + 2, rect.top + 2, textRight - rect.left - 2, rect.bottom - rect.top - 4));
    ASSERT_GE(first, 0) << "the caption is drawn";
    // The tiny image is never looked at; it only gives the painter a device to measure the text on
    // in the element's own font.
    QImage scratch(10, 10, QImage::Format_RGB32);
    QPainter qpainter(&scratch);
    QtFbdPainter measure(qpainter);
    const FbdFont& font = expression.GetTextFont();
    measure.SetFont(CreateStyleFont(font.face, font.style, font.height));
    const int32_t withAmpersand = measure.MeasureText("a&b").width;
    const int32_t withoutAmpersand = measure.MeasureText("ab").width;
    // Makes the next check mean something. Ink is a little narrower than the measured width, so 3
    // units are allowed; the ampersand has to add at least that much, or "ab" alone could pass.
    ASSERT_GT(withAmpersand, withoutAmpersand + 2);
    EXPECT_GE(last - first + 1, withAmpersand - 3) << "three characters, not two";
}

TEST(PaintedImage, AFunctionAsWideAsItsCaptionWidthShowsItsWholeName) {
    // A scheme file made new sizes its elements 0 wide: a function is then as narrow as it can be.
    fbdformat::FbdRecord style = Style();
    // The style is a copy, so the shared default properties stay as they are for the other tests.
    style.SetFloat(FbdField::FBDFunctionWidth, 0);
    FunctionCallTemplate call;
    call.FunctionName = "Среднее";
    const std::unique_ptr<CFBDElemFunction> function = CFBDElemFunction::CreateNew(style, call);
    // The caption alone is looked at: no frame, and a fill of the background's colour.
    function->SetLinePen({0, 1, -1});
    function->SetFill({0xffffff, 6});
    QImage image(600, 60, QImage::Format_RGB32);
    QPainter qpainter(&image);
    QtFbdPainter painter(qpainter);
    const FbdPaintEnvironment environment;
    CFBDDrawElementVisitor elements(environment);
    elements.SetDC(painter);
    // The columns the caption inks when the element is the width given.
    const auto inked = [&](int32_t width) {
        // Wipes the caption of the width before, as one image serves all the widths. The element
        // starts at 20, the same column as the measured rectangle, so ink beyond the given width
        // is not counted.
        image.fill(Qt::white);
        function->SetBounds(20, 10, width, function->GetHeight());
        function->Accept(elements);
        const auto [first, last] = InkedColumns(image, QRect(20, 12, width, function->GetHeight() - 4));
        return first < 0 ? 0 : last - first + 1;
    };
    const int32_t needed = CFBDDrawElementVisitor::CaptionWidth(painter, *function, environment);
    // With 200 units to spare the caption is shown in full, and its inked width is what the
    // narrower ones are held against: the least width has to fall short of it, the needed width
    // must not.
    const int32_t whole = inked(needed + 200);
    ASSERT_GT(whole, 0) << "the caption is drawn";
    EXPECT_LT(inked(function->GetMinWidth()), whole) << "the narrowest function cuts the name";
    EXPECT_GE(inked(needed), whole) << "every letter of the name";
}

// At the width its caption needs, a new function's name and an expression's text stay clear of the labels of
// their contacts' types.
TEST(PaintedImage, TheTypeLabelsOfAnElementAsWideAsItsCaptionWidthLeaveItsTextClear) {
    fbdformat::FbdRecord style = Style();
    style.SetFloat(FbdField::FBDFunctionWidth, 0);
    style.SetFloat(FbdField::FBDExpressionWidth, 0);
    FunctionCallTemplate call;
    call.FunctionName = "Ограничить";
    call.Inputs[0] = {1, FbdReal32, "x"};
    call.Inputs[1] = {2, FbdReal32, "max"};
    call.Outputs[0] = {1, FbdReal32, "r"};
    CFBDValueElement::Parameters expression;
    expression.text = "Огр < Уставка";
    expression.valueType = FbdLogical;
    std::vector<std::unique_ptr<CFBDElement>> elements;
    elements.push_back(CFBDElemFunction::CreateNew(style, call));
    elements.push_back(CFBDElemExpression::CreateNew(style, expression));
    FbdPaintEnvironment environment;
    environment.typeShortName = [](int32_t type) { return type == FbdLogical ? std::string("Лог") : "Вещ32"; };
    QImage image(600, 120, QImage::Format_RGB32);
    QPainter qpainter(&image);
    QtFbdPainter painter(qpainter);
    for (const auto& element : elements) {
        // The environment goes in because the width has to leave room for the type labels, whose
        // texts come from it.
        const int32_t width = CFBDDrawElementVisitor::CaptionWidth(painter, *element, environment);
        element->SetBounds(40, 20, width, element->GetHeight());
        const FbdRect rect = element->GetRect();
        // Only the text inside: no frame and no contacts' boxes at the edges.
        const QRect inside(rect.left + 6, rect.top + 2, rect.right - rect.left - 12, rect.bottom - rect.top - 4);
        image.fill(Qt::white);
        CFBDDrawElementVisitor captions(environment);
        captions.SetDC(painter);
        element->Accept(captions);
        // The caption is painted alone to learn which columns its letters take. The image is then
        // wiped and the labels are painted alone, so ink found in those columns can only be a
        // label's.
        const auto [first, last] = InkedColumns(image, inside);
        ASSERT_GE(first, 0) << element->GetText();
        image.fill(Qt::white);
        CFBDDrawContType types(environment);
        types.SetDC(painter);
        element->Accept(types);
        const QRect text(first, inside.top(), last - first + 1, inside.height());
        EXPECT_EQ(InkedColumns(image, text).first, -1) << element->GetText() << ": a label covers the text";
        // Guards the check before it: with no labels drawn at all, the text would be clear for the
        // wrong reason.
        EXPECT_NE(InkedColumns(image, inside).first, -1) << element->GetText() << ": the labels are drawn";
    }
}

TEST(PaintedImage, ACaptionTooSmallToReadShowsAsALineOfItsColourWhereItsLettersWouldBe) {
    const FixtureScheme scheme = MakeFixtureScheme();
    const auto& function = static_cast<const CFBDElemFunction&>(scheme.Find(fbdformat::FbdFunctionKind));
    const QRgb text = ToRgb(function.GetTextFont().color);
    const FbdRect rect = function.GetRect();
    // The caption's rectangle at the zoom, and the columns of it that hold the caption's colour.
    const auto captionColumns = [&](const QImage& image, double zoom) {
        // The zoomed corners fall between pixels, so they are worked out as fractions and rounded
        // at the end: at 0.25 the left side is (220 + 2) × 0.25 = 55.5 and the width 96 × 0.25 =
        // 24.
        const QRect caption = QRectF((rect.left + 2) * zoom, (rect.top + 2) * zoom, (rect.right - rect.left - 4) * zoom,
                                     (rect.bottom - rect.top - 4) * zoom)
                                  .toRect();
        int first = -1;
        int last = -1;
        for (int x = caption.left(); x <= caption.right(); ++x) {
            for (int y = caption.top(); y <= caption.bottom(); ++y) {
                const QRgb pixel = image.pixel(x, y);
                // The three channel differences are added up and may reach 89, so that letter
                // edges blended with the fill still count as the caption's colour.
                if (std::abs(qRed(pixel) - qRed(text)) + std::abs(qGreen(pixel) - qGreen(text)) +
                        std::abs(qBlue(pixel) - qBlue(text)) <
                    90) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return std::pair{first, last};
    };
    const auto [smallFirst, smallLast] = captionColumns(PaintFixture(scheme, 0.25, "fixture-25.png"), 0.25);
    ASSERT_GE(smallFirst, 0) << "the caption shows at 25 %";
    const auto [first, last] = captionColumns(PaintFixture(scheme, 1.0, "fixture-100.png"), 1.0);
    ASSERT_GE(first, 0);
    // Centred as the letters are, and about as long.
    EXPECT_NEAR((smallFirst + smallLast) / 2.0, (first + last) / 2.0 * 0.25, 2.5);
    EXPECT_NEAR(smallLast - smallFirst, (last - first) * 0.25, 4);
}

TEST(PaintedImage, HalfZoomPaintsTheSameSchemeAtHalfTheCoordinates) {
    const FixtureScheme scheme = MakeFixtureScheme();
    const QImage image = PaintFixture(scheme, 0.5, "fixture-50.png");
    const auto& function = scheme.Find(fbdformat::FbdFunctionKind);
    EXPECT_EQ(image.size(), QSize(410, 250));
    // The points are those of the full-size test halved: 300,170 in the fill, 226,184 on the
    // breakpoint and 270,98 above the frame, the last cut from 49 to stay outside.
    EXPECT_EQ(image.pixel(150, 85), ToRgb(function.GetFill().color));
    EXPECT_EQ(image.pixel(113, 92), qRgb(200, 0, 0)) << "breakpoint";
    EXPECT_EQ(image.pixel(135, 49), Background) << "just above the function";
}

TEST(PaintedImage, APrintedLineAcrossPagesStopsAtItsMarkersOnEitherSideOfTheBorder) {
    FakePageSource source;
    source.settings.crossPageMarks = true;
    source.settings.markerBorders = true;
    FunctionCallTemplate call;
    call.FunctionName = "F";
    call.Inputs[0] = {1, FbdReal32, "A"};
    call.Outputs[0] = {1, FbdReal32, "Q"};
    std::vector<std::unique_ptr<CFBDElement>> elements;
    // Pages are 716 units wide with these margins, so the two functions stand on either side of
    // the first border. They are selected on purpose: the printed elements must come out without
    // handles.
    for (const int32_t x : {500, 900}) {
        elements.push_back(CFBDElemFunction::CreateNew(Style(), call));
        elements.back()->MoveTo(x, 100);
        elements.back()->SetBounds(x, 100, 100, 20);
        elements.back()->SetSelected(true);
    }
    // The route crosses the border at 716 on its stretch along y = 300, well below both functions,
    // so the probes there meet nothing but the line and its markers. The elements are declared
    // before the line that points to them and so outlive it.
    auto line = LoadedLine({{605, 105}, {660, 105}, {660, 300}, {850, 300}, {850, 105}, {896, 105}}, false, false);
    line->SetSource(elements[0].get());
    line->SetDestination(elements[1].get());
    line->SetPen({Rgb(0, 0, 255), 1, 0});

    QImage image(1100, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter qpainter(&image);
        QtFbdPainter painter(qpainter);
        // The view file is named before the settings are loaded, since loading depends on whether
        // that file belongs to the project. The source has to stay alive while the grid is used.
        CFbdPageMarginMarker& grid = CFbdPageMarginMarker::GetInstance(source);
        grid.SetViewFile("a.dfb");
        grid.LoadPrintSettings(true);
        grid.SetDC(painter, Screen);
        grid.SetDefaultExtent();
        grid.DrawPageBorders();
        FbdPaintEnvironment environment;
        CDrawElementVisitorForPrintPreview printedElements(environment);
        printedElements.SetDC(painter);
        for (const auto& element : elements)
            element->Accept(printedElements);
        // The markers' visitor takes the grid as well as the settings, because the places to mark
        // depend on where the page borders fall. It visits the line before the line itself is
        // printed.
        CFbdCrossPageConnVisitor markers(grid, source.settings);
        markers.SetDC(painter);
        line->Accept(markers);
        CFbdConnectioVisitorForPrintPreview printedLines(source.settings);
        printedLines.SetDC(painter);
        line->Accept(printedLines);
    }
    image.save(QString(PAINT_OUTPUT_DIR) + "/print-markers.png");

    const QRgb blue = qRgb(0, 0, 255);
    struct Probe {
        const char* what;
        int x;
        int y;
        QRgb expected;
    };
    // The line must be blue at 680 and again at 790 but absent at 713, just before the border. The
    // flat sides are probed at y = 285, off the line, so that their black cannot be mistaken for
    // it. At 500,100 a selected element would show a handle on screen.
    const Probe probes[] = {
        {"the line on page 1 up to the leave marker", 680, 300, blue},
        {"the line on page 2 from the enter marker", 790, 300, blue},
        {"no line between the arrow tips", 713, 300, qRgb(255, 255, 255)},
        {"the leave marker's flat side", 691, 285, qRgb(0, 0, 0)},
        {"the enter marker's flat side", 736, 285, qRgb(0, 0, 0)},
        {"no selection handle", 500, 100, ToRgb(elements[0]->GetLinePen().color)},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.what);
        EXPECT_EQ(image.pixel(probe.x, probe.y), probe.expected);
    }
}

} // namespace
} // namespace studio::testing
