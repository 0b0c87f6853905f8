/*
 * Checks what the layers painted over a scheme's elements draw: contact types and names, run
 * order, online values and the outline of a move. A test builds an element at a known place and
 * hands it with a visitor to Paint, which returns the painter's calls as lines of text. The
 * expected boxes are worked out from the contacts' own rectangles and a fixed text measure, so no
 * real font matters. Only then picks the calls of one name out of the list.
 */
#include "FixtureScheme.h"
#include "RecordingPainter.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_paint/CFBDDrawContName.h"
#include "studio/fbd_paint/CFBDDrawContType.h"
#include "studio/fbd_paint/CFBDDrawMoveContour.h"
#include "studio/fbd_paint/CFBDDrawRunOrder.h"
#include "studio/fbd_paint/CFBDDrawVariableValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Text is measured 6 units a character and 15 high in the labels' 10-size font.
constexpr int32_t LabelHeight = 15;

// Each visit gets a painter of its own, so the calls of two paints by one visitor don't mix. The
// painter ends with this function, so SetDC has to come before each Accept. A depth of 0 means
// that every Save met its Restore and no pen, font or raster operation leaks into the next layer.
template <typename Visitor> std::vector<std::string> Paint(Visitor& visitor, CFBDElement& element) {
    RecordingPainter painter;
    visitor.SetDC(painter);
    element.Accept(visitor);
    EXPECT_EQ(painter.Depth(), 0);
    return painter.calls;
}

// A call of two inputs, the second without a name, and one output; the number input comes first when numbered.
std::unique_ptr<CFBDElemFunction> Function(bool numbered = false) {
    FunctionCallTemplate call;
    call.FunctionName = "БОЛЬШЕ";
    call.Inputs[0] = {1, FbdReal32, "АБ"};
    call.Inputs[1] = {2, FbdLogical, ""};
    // WithTypeNames has no name for this type, which makes the output the untyped contact of these
    // tests.
    call.Outputs[0] = {1, FbdInteger16, "Р"};
    call.IsNumbering = numbered ? 1 : 0;
    call.HasNumber = numbered ? 1 : 0;
    auto function = CFBDElemFunction::CreateNew(Style(), call);
    function->MoveTo(100, 50);
    function->SetRect({100, 50, 200, 90});
    return function;
}

FbdPaintEnvironment WithTypeNames() {
    FbdPaintEnvironment environment;
    environment.typeShortName = [](int32_t code) -> std::string {
        switch (code) {
        case FbdReal32:
            return "В32";
        case FbdLogical:
            return "Л";
        default:
            return "";
        }
    };
    return environment;
}

// The box and text calls of a label whose box spans [left, right) and starts at top.
std::vector<std::string> Label(const std::string& text, int32_t left, int32_t right, int32_t top) {
    // The text keeps one unit of room on either side, so callers pass a box 6 units a character
    // plus 2 wide: 18 + 2 = 20 for "В32". The box begins one unit below the text's top and shares
    // its bottom.
    return {"Rectangle " + RectText({left, top + 1, right, top + LabelHeight}),
            "Text \"" + text + "\" " + RectText({left + 1, top, right - 1, top + LabelHeight}) + " 0"};
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(ContactTypeLayer, TypesGoInsideTheElementBesideEachContactAndUntypedOnesGetAnEmptyBox) {
    auto function = Function();
    const FbdRect in1 = function->GetInputs()[0]->GetRect();
    const FbdRect in2 = function->GetInputs()[1]->GetRect();
    const FbdRect out = function->GetOutputs()[0]->GetRect();
    const FbdPaintEnvironment environment = WithTypeNames();
    CFBDDrawContType types(environment);
    const auto calls = Paint(types, *function);
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 5),
                ElementsAre("Save", "Font Arial Cyr 15 200", "Pen solid 0 0,0,0 inside", "Brush solid 255,255,255",
                            "SetTextColor 0,0,0"));
    // Boxes and texts are paired by index, in the box, text order that Label gives, so a text
    // landing in the wrong box fails.
    const auto labels = Only(calls, "Rectangle");
    const auto texts = Only(calls, "Text");
    std::vector<std::string> drawn;
    for (size_t i = 0; i < labels.size(); ++i) {
        drawn.push_back(labels[i]);
        drawn.push_back(texts[i]);
    }
    // Right of an input and left of an output both lie inside the element. The label is centred on
    // the contact: 4 down from its top, less 7, which is half of 15 in whole numbers. The output's
    // box is 0 + 2 wide.
    EXPECT_EQ(drawn, Joined({Label("В32", in1.right + 1, in1.right + 21, in1.top + 4 - 7),
                             Label("Л", in2.right + 1, in2.right + 9, in2.top + 4 - 7),
                             Label("", out.left - 3, out.left - 1, out.top + 4 - 7)}));
}

TEST(ContactNameLayer, NamesGoOutsideTheElementAndUnnamedContactsGetNoBox) {
    auto function = Function();
    const FbdRect in1 = function->GetInputs()[0]->GetRect();
    const FbdRect out = function->GetOutputs()[0]->GetRect();
    const FbdPaintEnvironment environment;
    CFBDDrawContName names(environment);
    const auto calls = Paint(names, *function);
    // "АБ" takes 12 + 2 = 14 units and ends one short of the input; "Р" takes 8 and starts one
    // past the output. The top of -3 is the 4 - 7 of the type labels.
    EXPECT_THAT(Only(calls, "Rectangle"), ElementsAre(Label("АБ", in1.left - 15, in1.left - 1, in1.top - 3)[0],
                                                      Label("Р", out.right + 1, out.right + 9, out.top - 3)[0]));
    EXPECT_THAT(Only(calls, "Text"), ElementsAre(Label("АБ", in1.left - 15, in1.left - 1, in1.top - 3)[1],
                                                 Label("Р", out.right + 1, out.right + 9, out.top - 3)[1]));
}

TEST(ContactLayers, NumberedFunctionsFirstInputGetsNeitherTypeNorName) {
    auto function = Function(true);
    ASSERT_EQ(function->GetInputs().size(), 2u);
    const FbdPaintEnvironment environment = WithTypeNames();
    CFBDDrawContType types(environment);
    CFBDDrawContName names(environment);
    EXPECT_THAT(Only(Paint(types, *function), "Text"),
                ElementsAre(::testing::HasSubstr("\"Л\""), ::testing::HasSubstr("\"\"")));
    // Two names are left out for different reasons: the first input's because of the numbering,
    // the second's because it is empty.
    EXPECT_THAT(Only(Paint(names, *function), "Text"), ElementsAre(::testing::HasSubstr("\"Р\"")));
}

TEST(LabelLayers, CommentedElementsGetNoLabelsButADataArrayKeepsItsValue) {
    auto function = Function();
    function->SetCommented(true);
    // The run order and value give those layers something to draw, so that their empty results
    // come from the commented state alone.
    function->SetRunOrder(4);
    function->GetOutputs()[0]->SetValue("1");
    const FbdPaintEnvironment environment = WithTypeNames();
    CFBDDrawContType types(environment);
    CFBDDrawContName names(environment);
    CFBDDrawRunOrder order(environment);
    CFBDDrawVariableValue values(environment);
    EXPECT_THAT(Paint(types, *function), IsEmpty());
    EXPECT_THAT(Paint(names, *function), IsEmpty());
    EXPECT_THAT(Paint(order, *function), IsEmpty());
    EXPECT_THAT(Paint(values, *function), IsEmpty());

    auto array = CFBDElemDataArray::CreateNew(Style(), "Д1");
    array->MoveTo(100, 50);
    array->SetRect({100, 50, 200, 80});
    array->SetCommented(true);
    array->SetValueText("17");
    // The value starts one unit past the right edge of 200 and is 2 × 6 + 2 = 14 wide. Its top is
    // the middle of the height, (50 + 80) / 2 = 65, less 7, and its bottom 15 lower.
    EXPECT_THAT(Only(Paint(values, *array), "Text"), ElementsAre("Text \"17\" 201,58,215,73 0"));
    array->SetValueText("");
    EXPECT_THAT(Paint(values, *array), IsEmpty());
}

TEST(RunOrderLayer, NumberSitsInABoxJustAboveTheTopLeftCornerAndZeroDrawsNothing) {
    auto function = Function();
    const FbdPaintEnvironment environment;
    CFBDDrawRunOrder order(environment);
    EXPECT_THAT(Paint(order, *function), IsEmpty());
    function->SetRunOrder(12);
    const auto calls = Paint(order, *function);
    // "12" is 12 wide and gets one unit on either side, from 100 to 114. The bottom of 49 stays
    // one unit clear of the element's top at 50.
    EXPECT_THAT(Only(calls, "Rectangle"), ElementsAre("Rectangle 100,37,114,49"));
    EXPECT_THAT(Only(calls, "Text"), ElementsAre("Text \"12\" 101,36,113,49 0"));
}

TEST(ValueLayer, ChangedValuesTurnRedAtARefreshAndStaySoUntilTheNext) {
    struct Step {
        const char* value;
        bool refresh;
        const char* color;
    };
    // The steps share one function, so their order matters: a refresh compares the value with that
    // of the refresh before, and a step without a value only paints again.
    const Step steps[] = {
        {"1", true, "255,0,0"},                              // from nothing to 1
        {"1", true, "0,0,0"},                                // unchanged
        {"0", true, "255,0,0"},                              // 1 to 0
        {nullptr, false, "255,0,0"},                         // a repaint keeps the colour of the refresh
        {"abc", true, "255,0,0"},    {"ABC", true, "0,0,0"}, // letter case alone is no change
        {nullptr, false, "0,0,0"},
    };
    auto function = Function();
    const FbdRect out = function->GetOutputs()[0]->GetRect();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value ? step.value : "repaint");
        if (step.value)
            function->GetOutputs()[0]->SetValue(step.value);
        FbdPaintEnvironment environment;
        environment.valueRefresh = step.refresh;
        // A new visitor for each step shows that the last value and its colour don't live in the
        // visitor: a repaint through another one still finds them.
        CFBDDrawVariableValue values(environment);
        const auto calls = Paint(values, *function);
        EXPECT_THAT(Only(calls, "SetTextColor"),
                    ElementsAre("SetTextColor 0,0,0", std::string("SetTextColor ") + step.color));
        const std::string& text = function->GetOutputs()[0]->GetCurrentValue();
        // The box ends 2 above the contact's middle. One character makes it 8 wide, three make it
        // 20.
        const FbdRect box{out.right + 2, out.top + 4 - LabelHeight - 2,
                          out.right + 4 + 6 * static_cast<int32_t>(text.size()), out.top + 4 - 2};
        EXPECT_THAT(Only(calls, "Rectangle"), ElementsAre("Rectangle " + RectText(box)));
    }
}

TEST(ValueLayer, LoopCounterIsShownAboveTheLoopExceptWhileDebuggingRemotely) {
    auto loop = CFBDElemSequenceOp::CreateNew(Style());
    loop->MoveTo(100, 50);
    loop->SetLoopCounter(7);
    FbdPaintEnvironment environment;
    CFBDDrawVariableValue values(environment);
    EXPECT_THAT(Only(Paint(values, *loop), "Text"), ElementsAre("Text \"7\" 100,35,108,50 0"));
    // The same visitor must notice the change, so it reads the environment at each paint and may
    // not outlive it.
    environment.debugRemote = true;
    EXPECT_THAT(Paint(values, *loop), IsEmpty());
}

TEST(LabelLayers, KindsWithoutLabelsArePaintedAgainWhole) {
    CFBDElemMessage::Parameters message;
    message.text = "Авария";
    auto element = CFBDElemMessage::CreateNew(Style(), message);
    auto comment = CFBDElemComment::CreateNew(Style(), "текст");
    const FbdPaintEnvironment environment = WithTypeNames();
    CFBDDrawContType types(environment);
    CFBDDrawContName names(environment);
    CFBDDrawVariableValue values(environment);
    EXPECT_THAT(Only(Paint(names, *element), "Text"),
                ElementsAre(::testing::HasSubstr("СООБЩЕНИЕ"), ::testing::HasSubstr("Авария")));
    EXPECT_THAT(Only(Paint(values, *element), "Text"),
                ElementsAre(::testing::HasSubstr("СООБЩЕНИЕ"), ::testing::HasSubstr("Авария")));
    // A message does have a contact type to show, so this layer draws that label alone instead of
    // the whole message. The comment is painted whole here too.
    EXPECT_THAT(Only(Paint(types, *element), "Text"), ElementsAre(::testing::HasSubstr("\"Л\"")));
    EXPECT_THAT(Only(Paint(types, *comment), "Text"), ElementsAre(::testing::HasSubstr("текст")));
}

TEST(MoveContourLayer, RefusedDropsAreSolidRedAndAllowedOnesDottedGreenBothInverting) {
    struct Case {
        bool refused;
        const char* pen;
    };
    const Case cases[] = {{true, "Pen solid 2 255,0,0"}, {false, "Pen dot 0 0,125,0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        auto function = Function();
        const FbdPaintEnvironment environment;
        CFBDDrawMoveContour contour(environment);
        contour.SetBad(c.refused);
        contour.SetOffset(15, -5);
        // The rectangle is the element's moved by the offset: 100 + 15, 50 - 5, 200 + 15, 90 - 5.
        // Under notxor, drawing the same outline again brings back the pixels beneath, so a
        // contour can be wiped without repainting the scheme. The operation goes back to copy for
        // whatever is drawn next.
        EXPECT_THAT(Paint(contour, *function), ElementsAre("Save", c.pen, "Brush hollow 0,0,0", "RasterOp notxor",
                                                           "Rectangle 115,45,215,85", "RasterOp copy", "Restore"));
    }
}

} // namespace
} // namespace studio::testing
