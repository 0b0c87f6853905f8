/*
 * Pins down how each kind of scheme element is painted, as text recorded from the painter calls.
 * Placed and Function build elements at known rectangles, Paint runs the element visitor over one
 * of them, and the tests compare the full call list or the calls Only picks out. The first test
 * fixes the whole order of a selected function; the later ones vary one thing at a time, such as
 * fill, pen width, alignment or commenting. Contact rectangles and commented colours are read back
 * from the element, so the expectations follow the model's layout and style.
 */
#include "FixtureScheme.h"
#include "RecordingPainter.h"
#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_paint/CFBDDrawElementVisitor.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Each call uses a fresh recorder and visitor, so one test can paint the same element again after
// changing it and see only the new calls. The environment matters to the current position mark,
// whose colour depends on it.
std::vector<std::string> Paint(CFBDElement& element, const FbdPaintEnvironment& environment = {}) {
    RecordingPainter painter;
    CFBDDrawElementVisitor visitor(environment);
    visitor.SetDC(painter);
    element.Accept(visitor);
    EXPECT_EQ(painter.Depth(), 0) << "every Save is matched by a Restore";
    return painter.calls;
}

// Takes the element over, places it and hands it back, so a creation can be wrapped in one
// expression. The default rectangle is 200 by 60; captions inset by 2 units therefore read
// 102,52,298,108 in the expectations.
template <typename Element>
std::unique_ptr<Element> Placed(std::unique_ptr<Element> element, FbdRect rect = {100, 50, 300, 110}) {
    element->MoveTo(rect.left, rect.top);
    element->SetRect(rect);
    return element;
}

// A function with the given number of inputs and one output, 100 by 40 units. The number text is
// filled in either way, but it is painted only when both numbering flags are set.
std::unique_ptr<CFBDElemFunction> Function(int32_t inputs, bool numbered) {
    FunctionCallTemplate call;
    call.LibraryName = "СТАНДАРТ";
    call.FunctionName = "БОЛЬШЕ";
    // Map keys count from 0 while contact numbers and names count from 1: key 0 holds contact 1,
    // named x1.
    for (int32_t i = 0; i < inputs; ++i)
        call.Inputs[static_cast<uint32_t>(i)] = {i + 1, FbdReal32, "x" + std::to_string(i + 1)};
    call.Outputs[0] = {1, FbdLogical, "y"};
    call.IsNumbering = numbered ? 1 : 0;
    call.HasNumber = numbered ? 1 : 0;
    call.NumberText = "17";
    return Placed(CFBDElemFunction::CreateNew(Style(), call), {100, 50, 200, 90});
}

// The frame comes first, then contacts, handles and the breakpoint mark, so later parts lie over
// earlier ones; the caption has a Save and Restore of its own. A handle is a white square of 8
// units with a black one of 6 inside, centred on a corner: 100,50 gives 96,46,104,54 and
// 97,47,103,53. The corners go clockwise from the top left. The mark is 10 units across and keeps
// 1 unit from the left and bottom edges, hence 101,79,111,89.
TEST(ElementPainter, SelectedFunctionWithBreakpointDrawsFrameContactsHandlesMarkAndCaptionInOrder) {
    auto function = Function(2, false);
    function->SetSelected(true);
    function->SetBreakpoint();
    ASSERT_EQ(function->GetRect(), (FbdRect{100, 50, 200, 90}));
    const auto& in = function->GetInputs();
    const auto& out = function->GetOutputs();
    // The expected list indexes these contacts, so a wrong count must stop the test here.
    ASSERT_EQ(in.size(), 2u);
    ASSERT_EQ(out.size(), 1u);

    EXPECT_THAT(Paint(*function), ElementsAreArray<std::string>({
                                      "Save",
                                      "Pen solid 1 247,85,103 inside",
                                      "Brush solid 119,236,255",
                                      "Rectangle 100,50,200,90",
                                      "Pen solid 1 247,85,103 inside",
                                      "Brush solid 119,236,255",
                                      "Rectangle " + RectText(in[0]->GetRect()),
                                      "Rectangle " + RectText(in[1]->GetRect()),
                                      "Rectangle " + RectText(out[0]->GetRect()),
                                      "Fill 96,46,104,54 255,255,255",
                                      "Fill 97,47,103,53 0,0,0",
                                      "Fill 196,46,204,54 255,255,255",
                                      "Fill 197,47,203,53 0,0,0",
                                      "Fill 196,86,204,94 255,255,255",
                                      "Fill 197,87,203,93 0,0,0",
                                      "Fill 96,86,104,94 255,255,255",
                                      "Fill 97,87,103,93 0,0,0",
                                      "Pen solid 1 220,0,0 inside",
                                      "Brush solid 200,0,0",
                                      "Ellipse 101,79,111,89",
                                      "Restore",
                                      "Save",
                                      "Font Times New Roman Cyr 15 200",
                                      "SetTextColor 175,60,255",
                                      "Text \"БОЛЬШЕ\" 102,52,198,88 1",
                                      "Restore",
                                  }));
}

// Each case gives a factory and the complete list of texts expected, so an extra text fails as
// well as a missing one. The number that ends each entry is the format handed to DrawText.
TEST(ElementPainter, CaptionOfEveryKindWithItsTextRectangleAndFormat) {
    struct Case {
        const char* kind;
        // A factory rather than a ready element, so that the element is made inside the loop,
        // under the trace that names its kind.
        std::function<std::unique_ptr<CFBDElement>()> make;
        std::vector<std::string> texts;
    };
    // The parameter sets are captured by reference and read when the loop calls the factories, so
    // they have to outlive it. This one joins name and index into x[i+1].
    CFBDElemVariable::Parameters indexed;
    indexed.pattern = 4;
    indexed.name = "x";
    indexed.index = "i+1";
    // Left at its defaults: the caption is then empty, yet a Text call is still made.
    CFBDElemVariable::Parameters unnamed;
    CFBDElemVariable::Parameters shown;
    shown.pattern = 1;
    shown.variableType = 1;
    shown.variableNumber = 4;
    CFBDElemMessage::Parameters text;
    text.text = "Авария";
    // An event is written as three lines joined by \r\n: dictionary and event, each with its code
    // in brackets before the name, then the variable. They fill the same rectangle as a plain
    // message's text, from 66 down, below the title.
    CFBDElemMessage::Parameters event;
    event.messageType = 1;
    event.dictionaryCode = 3;
    event.dictionaryName = "Насосы";
    event.eventCode = 12;
    event.eventName = "Пуск";
    event.variableName = "p1";
    // A type that is neither text nor event leaves just the title.
    CFBDElemMessage::Parameters unknown;
    unknown.messageType = 7;
    CFBDElemVariableDA::Parameters byArray;
    byArray.pattern = 4;
    byArray.variableName = "М";
    byArray.dataArrayName = "Д1";
    const Case cases[] = {
        {"BlockOrder",
         [] { return Placed(CFBDElemBlockOrder::CreateNew(Style())); },
         {"Text \"ПОРЯДОК\" 102,52,298,108 0"}},
        {"Message text",
         [&] { return Placed(CFBDElemMessage::CreateNew(Style(), text)); },
         {"Text \"СООБЩЕНИЕ\" 110,52,298,108 16", "Text \"Авария\" 110,66,296,108 0"}},
        {"Message event",
         [&] { return Placed(CFBDElemMessage::CreateNew(Style(), event)); },
         {"Text \"СООБЩЕНИЕ\" 110,52,298,108 16",
          "Text \"Словарь - (3) Насосы\r\nСобытие - (12) Пуск\r\nПеременная - p1\" 110,66,296,108 0"}},
        {"Message of another type",
         [&] { return Placed(CFBDElemMessage::CreateNew(Style(), unknown)); },
         {"Text \"СООБЩЕНИЕ\" 110,52,298,108 16"}},
        {"DataArray",
         [] {
             auto array = Placed(CFBDElemDataArray::CreateNew(Style(), "Д1"));
             const int32_t numbers[] = {3, 5, 8};
             array->SetNumbers(numbers);
             return array;
         },
         {"Text \"Д1 3\" 102,52,298,108 17"}},
        {"SequenceOp",
         [] { return Placed(CFBDElemSequenceOp::CreateNew(Style())); },
         {"Text \"    ДЛЯ\" 105,52,298,108 0"}},
        {"Exit",
         [] {
             // Exit and Break are placed 100 by 20 instead of the default, so their text rectangle
             // is 102,52,198,68.
             return Placed(CFBDElemExit::CreateNew(Style()), {100, 50, 200, 70});
         },
         {"Text \"Выход\" 102,52,198,68 7"}},
        {"Break",
         [] {
             return Placed(CFBDElemBreak::CreateNew(Style()), {100, 50, 200, 70});
         },
         {"Text \"Прервать\" 102,52,198,68 7"}},
        {"Comment",
         [] { return Placed(CFBDElemComment::CreateNew(Style(), "Пуск насоса")); },
         {"Text \"Пуск насоса\" 102,52,298,108 16"}},
        {"ProcedureCall",
         [] {
             return Placed(CFBDElemProcedureCall::CreateNew(Style(), {"ПУСК", 0}));
         },
         {"Text \"ПУСК\" 105,52,298,108 1"}},
        {"Constant",
         [] {
             return Placed(CFBDElemConstant::CreateNew(Style(), {"ПРЕДЕЛ", FbdReal32, 1, "2.5"}));
         },
         {"Text \"ПРЕДЕЛ\" 102,52,298,108 1"}},
        {"Variable of an array element",
         [&] { return Placed(CFBDElemVariable::CreateNew(Style(), indexed)); },
         {"Text \"x[i+1]\" 102,52,298,108 1"}},
        {"Variable of no kind",
         [&] { return Placed(CFBDElemVariable::CreateNew(Style(), unnamed)); },
         {"Text \"\" 102,52,298,108 1"}},
        {"Variable shown by its full name",
         [&] {
             // With the full name switched on, the display text replaces the caption built from
             // the parameters. Its rectangle is inset by 5 units at the sides instead of 2, giving
             // 105 to 295.
             auto variable = Placed(CFBDElemVariable::CreateNew(Style(), shown));
             variable->SetShowFullName(1);
             variable->SetDisplayText("Давление в коллекторе");
             return variable;
         },
         {"Text \"Давление в коллекторе\" 105,52,295,108 0"}},
        {"VariableDA",
         [&] { return Placed(CFBDElemVariableDA::CreateNew(Style(), byArray)); },
         {"Text \"М[Д1]\" 102,52,298,108 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto element = c.make();
        EXPECT_THAT(Only(Paint(*element), "Text"), ElementsAreArray(c.texts));
    }
}

// The divider ends at 299, one short of the right edge at 300. The captions stay 2 units off it on
// either side: the upper one ends at y - 2, the lower one starts at y + 2 and runs to 148.
TEST(ElementPainter, ConditionalOpDrawsItsDividerAndBothSectionCaptions) {
    auto block = Placed(CFBDElemConditionalOp::CreateNew(Style()), {100, 50, 300, 150});
    const int32_t y = block->GetDividerY();
    // Keeps the divider well inside the block's 50 to 150, so both sections have room for a
    // caption.
    ASSERT_GT(y, 60);
    ASSERT_LT(y, 140);
    const auto calls = Paint(*block);
    EXPECT_THAT(Only(calls, "Polyline"),
                ElementsAre("Polyline 100," + std::to_string(y) + " 299," + std::to_string(y)));
    EXPECT_THAT(Only(calls, "Text"), ElementsAre("Text \"    ЕСЛИ\" 105,52,298," + std::to_string(y - 2) + " 0",
                                                 "Text \"    ИНАЧЕ\" 105," + std::to_string(y + 2) + ",298,148 0"));
}

// DrawText takes a single ampersand as a mark for underlining the next character, so the painter
// is handed a doubled one. The doubling is for drawing alone: the element's own text stays a&b,
// with the leading blanks gone.
TEST(ElementPainter, ExpressionKeepsItsTrimmedTextAndDrawsItsAmpersandsLiterally) {
    auto expression = Placed(CFBDElemExpression::CreateNew(Style(), {"   a&b", FbdLogical, 0, ""}));
    EXPECT_THAT(Only(Paint(*expression), "Text"), ElementsAre("Text \"a&&b\" 102,52,298,108 1"));
    EXPECT_EQ(expression->GetText(), "a&b");
}

// Alignments 0, 1 and 2 give a function the formats 0, 1 and 2, but an exit 1, 7 and 3. Outside
// that range both get 1, which is the function's format for alignment 1 and the exit's for
// alignment 0.
TEST(ElementPainter, AlignmentChoosesTheFormatAndAnUnknownOneFallsBackPerKind) {
    struct Case {
        int32_t alignment;
        uint32_t function;
        uint32_t exit;
    };
    const Case cases[] = {{0, 0, 1}, {1, 1, 7}, {2, 2, 3}, {3, 1, 1}, {-1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        auto function = Function(1, false);
        // The font is read, changed in one field and set again, so that the alignment is the only
        // difference between cases. A function's caption follows its text font, an exit's its name
        // font.
        FbdFont font = function->GetTextFont();
        font.alignment = c.alignment;
        function->SetTextFont(font);
        EXPECT_THAT(Only(Paint(*function), "Text"),
                    ElementsAre("Text \"БОЛЬШЕ\" 102,52,198,88 " + std::to_string(c.function)));
        auto exit = Placed(CFBDElemExit::CreateNew(Style()), {100, 50, 200, 70});
        font = exit->GetNameFont();
        font.alignment = c.alignment;
        exit->SetNameFont(font);
        EXPECT_THAT(Only(Paint(*exit), "Text"), ElementsAre("Text \"Выход\" 102,52,198,68 " + std::to_string(c.exit)));
    }
}

// Style -1 still yields a pen and a brush, ones that leave no trace, so the frame's Rectangle call
// is made all the same. Contacts bring their own pen and brush. The counts are 3 rectangles for
// frame, input and output, and 8 fills for four handles of two squares.
TEST(ElementPainter, NoLineAndNoFillStillShowContactsHandlesAndCaption) {
    auto function = Function(1, false);
    function->SetLinePen({0, 1, -1});
    function->SetFill({0, -1});
    function->SetSelected(true);
    const auto calls = Paint(*function);
    EXPECT_THAT(Only(calls, "Pen"), ElementsAre("Pen none 1 0,0,0 inside", "Pen solid 1 247,85,103 inside"));
    EXPECT_THAT(Only(calls, "Brush"), ElementsAre("Brush hollow 0,0,0", "Brush solid 119,236,255"));
    EXPECT_EQ(Only(calls, "Rectangle").size(), 3u);
    EXPECT_EQ(Only(calls, "Fill").size(), 8u);
    EXPECT_EQ(Only(calls, "Text").size(), 1u);
}

// Style -2 yields no brush at all, unlike -1, and painting of the body stops there. The position
// rectangle survives because it is drawn before the frame; it lies 5 units outside the element, so
// 100,50,200,90 becomes 95,45,205,95.
TEST(ElementPainter, AFillStyleWithNoBrushSkipsFrameContactsHandlesAndMarkButNotCaptionOrPosition) {
    auto function = Function(1, false);
    function->SetFill({0, -2});
    function->SetSelected(true);
    function->SetBreakpoint();
    function->SetCurrentPosition(true);
    const auto calls = Paint(*function);
    EXPECT_THAT(Only(calls, "Rectangle"), ElementsAre("Rectangle 95,45,205,95"));
    EXPECT_THAT(Only(calls, "Fill"), IsEmpty());
    EXPECT_THAT(Only(calls, "Ellipse"), IsEmpty());
    EXPECT_EQ(Only(calls, "Text").size(), 1u);

    // Now the frame has a brush and the contacts have none: only the contacts drop out, while
    // frame and handles are drawn.
    function->SetFill({0, 6});
    function->SetContactFill({0, -2});
    const auto noContacts = Paint(*function);
    EXPECT_THAT(Only(noContacts, "Rectangle"), ElementsAre("Rectangle 95,45,205,95", "Rectangle 100,50,200,90"));
    EXPECT_EQ(Only(noContacts, "Fill").size(), 8u);
}

// The half is a whole-number division: a frame pen of 4 grows the rectangle by 2, to 98,48,202,92,
// and a contact pen of 3 grows it by 1. A pen of 1 grows it by 0, which is why the other tests see
// the plain rectangles.
TEST(ElementPainter, WideFramesAndContactsAreInflatedByHalfTheirWidth) {
    auto function = Function(1, false);
    function->SetLinePen({0, 4, 0});
    function->SetContactPen({0, 3, 0});
    const auto grown = [](FbdRect rect) {
        return RectText({rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1});
    };
    EXPECT_THAT(Only(Paint(*function), "Rectangle"),
                ElementsAre("Rectangle 98,48,202,92", "Rectangle " + grown(function->GetInputs()[0]->GetRect()),
                            "Rectangle " + grown(function->GetOutputs()[0]->GetRect())));
}

// The first input is the one hidden, so the four rectangles are the frame, inputs 1 and 2 by
// index, and the output. The number goes into a strip 14 units high, from bottom - 16 to bottom -
// 2, and is written before the name. The name's rectangle is not shortened for it, and the font is
// set once for each text.
TEST(ElementPainter, NumberedFunctionHidesItsNumberInputAndWritesTheNumberAtTheBottom) {
    auto numbered = Function(3, true);
    const auto& in = numbered->GetInputs();
    const auto calls = Paint(*numbered);
    const auto rectangles = Only(calls, "Rectangle");
    ASSERT_EQ(rectangles.size(), 4u);
    EXPECT_EQ(rectangles[1], "Rectangle " + RectText(in[1]->GetRect()));
    EXPECT_EQ(rectangles[2], "Rectangle " + RectText(in[2]->GetRect()));
    const int32_t bottom = numbered->GetRect().bottom;
    EXPECT_THAT(Only(calls, "Text"), ElementsAre("Text \"17\" 102," + std::to_string(bottom - 16) + ",198," +
                                                     std::to_string(bottom - 2) + " 1",
                                                 "Text \"БОЛЬШЕ\" 102,52,198," + std::to_string(bottom - 2) + " 1"));
    EXPECT_THAT(Only(calls, "Font"), ElementsAre("Font Times New Roman Cyr 15 200", "Font Times New Roman Cyr 15 200"));

    // Without numbering the same three inputs are all drawn, which makes five rectangles, and the
    // number is not written.
    auto shown = Function(3, false);
    EXPECT_EQ(Only(Paint(*shown), "Rectangle").size(), 5u);
    EXPECT_EQ(Only(Paint(*shown), "Text").size(), 1u);
}

// The mark's colour depends on the environment, not on the element, which is marked as current in
// both cases.
TEST(ElementPainter, CurrentPositionIsRedOnlyInTheDebuggedSchemeAndWhiteElsewhere) {
    struct Case {
        bool debugged;
        const char* pen;
    };
    const Case cases[] = {{true, "Pen solid 2 210,0,0 inside"}, {false, "Pen solid 2 255,255,255 inside"}};
    for (const Case& c : cases) {
        auto function = Function(1, false);
        function->SetCurrentPosition(true);
        FbdPaintEnvironment environment;
        environment.debuggedSchemeActive = c.debugged;
        const auto calls = Paint(*function, environment);
        // The range below reads calls 1 to 3, after the Save, so there must be at least four.
        ASSERT_GE(calls.size(), 4u);
        EXPECT_THAT(std::vector<std::string>(calls.begin() + 1, calls.begin() + 4),
                    ElementsAre(c.pen, "Brush hollow 255,255,255", "Rectangle 95,45,205,95"));
    }
}

// Line, fill, contacts and caption all switch to the commented colours. The breakpoint mark does
// not: its outline stays 220,0,0, and its grey fill of 235,235,235 comes from being disabled,
// where an enabled one has 200,0,0.
TEST(ElementPainter, CommentedElementUsesTheSchemesCommentedColours) {
    auto function = Function(1, false);
    function->SetCommented(true);
    function->SetBreakpoint();
    function->EnableBreakpoint(false);
    const auto calls = Paint(*function);
    const std::string line = ColorText(function->GetCommentedLineColor());
    const std::string fill = ColorText(function->GetCommentedFillColor());
    const std::string contactLine = ColorText(function->GetCommentedContactLineColor());
    const std::string contactFill = ColorText(function->GetCommentedContactFillColor());
    EXPECT_THAT(Only(calls, "Pen"),
                ElementsAre("Pen solid 1 " + line + " inside", "Pen solid 1 " + contactLine + " inside",
                            "Pen solid 1 220,0,0 inside"));
    EXPECT_THAT(Only(calls, "Brush"),
                ElementsAre("Brush solid " + fill, "Brush solid " + contactFill, "Brush solid 235,235,235"));
    EXPECT_THAT(Only(calls, "SetTextColor"),
                ElementsAre("SetTextColor " + ColorText(function->GetCommentedTextColor())));
}

// A broad check over the fixture scheme's elements: exact output is left to the tests above, and
// Paint itself checks the balance of Save and Restore.
TEST(ElementPainter, EveryKindOfTheFixtureIsPaintedWithBalancedStateAndItsCaption) {
    const FixtureScheme scheme = MakeFixtureScheme();
    for (const auto& element : scheme.elements) {
        SCOPED_TRACE(element->GetKind());
        const auto calls = Paint(*element);
        EXPECT_FALSE(Only(calls, "Text").empty());
        EXPECT_EQ(calls.front(), "Save");
    }
}

} // namespace
} // namespace studio::testing
