/*
 * Tables of cases for the functions that turn stored style numbers into the painter's fonts,
 * brushes and pens. Each table covers the ordinary values and those just outside the range, since
 * a style number is accepted whatever it is.
 */
#include "studio/fbd_paint/FbdStyleObjects.h"

#include <gtest/gtest.h>

namespace studio {
namespace {

// Flags are bits: 1 weight 600, 2 italic, 4 underline, 8 strikeout, so 5 is heavy and underlined.
// Height is size * 3 / 2 cut towards zero: 11 gives 16 and -3 gives -4.
TEST(CreateStyleFont, HeightIsHalfAgainTheSizeAndTheFlagsChooseWeightAndLines) {
    struct Case {
        int32_t flags;
        int32_t size;
        int32_t height;
        int32_t weight;
        bool italic;
        bool underline;
        bool strikeout;
    };
    const Case cases[] = {
        {0, 10, 15, 200, false, false, false}, {0, 11, 16, 200, false, false, false},
        {0, -3, -4, 200, false, false, false}, {5, 10, 15, 600, false, true, false},
        {2, 6, 9, 200, true, false, false},    {8, 12, 18, 200, false, false, true},
        {15, 0, 0, 600, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags " << c.flags << " size " << c.size);
        const FbdDrawFont font = CreateStyleFont("Arial Cyr", c.flags, c.size);
        EXPECT_EQ(font.face, "Arial Cyr");
        EXPECT_EQ(font.height, c.height);
        EXPECT_EQ(font.weight, c.weight);
        EXPECT_EQ(font.italic, c.italic);
        EXPECT_EQ(font.underline, c.underline);
        EXPECT_EQ(font.strikeout, c.strikeout);
        EXPECT_EQ(font.escapement, 0);
    }
}

// No brush and a hollow brush are different results: below -1 there is none, while -1 and anything
// above 6 give a hollow one. The colour is carried along even when hollow.
TEST(CreateStyleBrush, FillStylesAreHatchesSolidOrNothingAndBelowMinusOneFail) {
    struct Case {
        int32_t style;
        std::optional<FbdBrushStyle> expected;
    };
    const Case cases[] = {
        {-2, std::nullopt},
        {-100, std::nullopt},
        {-1, FbdBrushStyle::Hollow},
        {0, FbdBrushStyle::Horizontal},
        {1, FbdBrushStyle::Vertical},
        {2, FbdBrushStyle::ForwardDiagonal},
        {3, FbdBrushStyle::BackwardDiagonal},
        {4, FbdBrushStyle::Cross},
        {5, FbdBrushStyle::DiagonalCross},
        {6, FbdBrushStyle::Solid},
        {7, FbdBrushStyle::Hollow},
        {255, FbdBrushStyle::Hollow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto brush = CreateStyleBrush(c.style, 0x123456);
        ASSERT_EQ(brush.has_value(), c.expected.has_value());
        if (brush) {
            EXPECT_EQ(brush->style, *c.expected);
            EXPECT_EQ(brush->color, 0x123456);
        }
    }
}

// Other negative styles, such as -5, are solid here, though the same number yields no brush. The
// last member, true, keeps the pen inside the outline.
TEST(CreateStylePen, OnlyMinusOneDrawsNothingAndEveryPenStaysInsideWhatItOutlines) {
    struct Case {
        int32_t style;
        FbdPenStyle expected;
    };
    const Case cases[] = {
        {-1, FbdPenStyle::None}, {0, FbdPenStyle::Solid}, {2, FbdPenStyle::Solid}, {-5, FbdPenStyle::Solid}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(CreateStylePen(c.style, 3, 0xff), (FbdDrawPen{c.expected, 3, 0xff, true}));
    }
}

} // namespace
} // namespace studio
