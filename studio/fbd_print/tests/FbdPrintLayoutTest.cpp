/*
 * Checks how a scheme is spread over print sheets without cutting elements that would fit on one.
 * The first test works on bare number spans and the breaks they lead to; the second lays out a
 * real scheme and looks at its elements and line. The layout changes the scheme itself for as long
 * as the layout object lives, so the second test compares the state before, during and after that
 * lifetime.
 */
#include "studio/fbd_print/FbdPrintLayout.h"

#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace studio::testing {
namespace {

using Break = FbdPrintLayout::Break;
using Span = FbdPrintLayout::Span;

TEST(FbdPrintLayout, ASpanThatFitsOnASheetStartsTheNextOneInsteadOfBeingCut) {
    const struct {
        const char* what;
        std::vector<Span> spans;
        // A break is the position where a move starts and the distance added from there on. The
        // span {90, 130} crosses 100, so it moves by 10. After that, {185, 215} lies at 195 to 225
        // and crosses 200, so 5 more are added.
        std::vector<Break> breaks;
    } cases[] = {
        {"within one sheet each", {{0, 80}, {100, 180}}, {}},
        {"across the border", {{0, 80}, {90, 130}}, {{90, 10}}},
        {"ending on the border", {{20, 100}}, {}},
        {"wider than a sheet, cut anyway", {{50, 170}}, {}},
        {"the second border after the first move", {{90, 130}, {185, 215}}, {{90, 10}, {185, 5}}},
        {"two starting together move once", {{95, 105}, {95, 150}}, {{95, 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FbdPrintLayout::Breaks(c.spans, 100), c.breaks) << c.what;
    // A shift applies from the break's own position, so 89 stays and 90 moves. Past both breaks
    // the distances add up to 10 + 5 = 15.
    EXPECT_EQ(FbdPrintLayout::ShiftAt({{90, 10}, {185, 5}}, 89), 0);
    EXPECT_EQ(FbdPrintLayout::ShiftAt({{90, 10}, {185, 5}}, 90), 10);
    EXPECT_EQ(FbdPrintLayout::ShiftAt({{90, 10}, {185, 5}}, 400), 15);
}

CFBDElement& Variable(RecordingScheme& scheme, int32_t id, int32_t x, int32_t y) {
    CFBDElemVariable::Parameters parameters;
    parameters.pattern = 3;
    parameters.name = "Огр";
    parameters.valueType = 1;
    auto variable = CFBDElemVariable::CreateNew(CFBDDefaultData::GetInstance().GetSchemeProperties(), parameters);
    variable->SetId(id);
    variable->MoveTo(x, y);
    // The scheme takes ownership, so the returned reference is good only while the scheme holds
    // the element.
    return scheme.Add(std::move(variable));
}

// On sheets 300 wide, an element across the first border moves to the second sheet while laid out, its line
// still joining the contacts in straight runs, and all is back in place afterwards.
TEST(FbdPrintLayout, TheSchemeIsLaidOutOnTheSheetsWhileItLivesAndPutBackAfter) {
    RecordingScheme scheme;
    CFBDElement& left = Variable(scheme, 1, 40, 40);
    CFBDElement& across = Variable(scheme, 2, 260, 140);
    const CFBDConnection& line = scheme.Connect(7, left, 1, across, 1);
    // The route and the rectangle below are copies; references would follow the layout's changes
    // and make the final comparison meaningless.
    const auto route = line.GetPoints();
    const FbdRect before = across.GetRect();
    // Makes sure the element really straddles the border at 300, without which the layout would
    // have nothing to move.
    ASSERT_LT(before.left, 300);
    ASSERT_GT(before.right, 300);
    {
        const FbdPrintLayout layout(scheme, {300, 1000});
        EXPECT_EQ(across.GetOuterRect().left, 300) << "at the start of the second sheet, its input's box too";
        EXPECT_EQ(left.GetX(), 40);
        const auto& points = line.GetPoints();
        ASSERT_EQ(points.size(), route.size());
        EXPECT_EQ((FbdPoint{points.front().x, points.front().y}), left.GetContactPoint(1, false));
        EXPECT_EQ((FbdPoint{points.back().x, points.back().y}), across.GetContactPoint(1, true));
        // Neighbouring points must share an x or a y, so stretching the line may not leave a
        // slanted run.
        for (std::size_t i = 1; i < points.size(); ++i)
            EXPECT_TRUE(points[i - 1].x == points[i].x || points[i - 1].y == points[i].y) << i;
    }
    // The layout object has gone out of scope here, and its end alone must have restored the
    // scheme.
    EXPECT_EQ(across.GetRect(), before);
    EXPECT_EQ(line.GetPoints(), route);
}

} // namespace
} // namespace studio::testing
