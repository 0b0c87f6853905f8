/*
 * Checks the page arithmetic of PageGrid on made-up devices, so no printer is needed: margins to
 * pixels, image size to scaled size and page counts, a page number to its part of the image, then
 * stretching and alignment. Outside the margin cases the devices have 600 dpi and the images
 * mostly 96, a scale of 6.25.
 */
#include "sheetout/PageGrid.h"

#include <gtest/gtest.h>

namespace sheetout {

namespace {

// The margin goes to all four sides, in tenths of a millimetre: 100 is 10 mm.
PageSettings Settings(int margin = 0, int sourceDpi = 96) {
    PageSettings settings;
    settings.Init();
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin =
        static_cast<std::int16_t>(margin);
    settings.sourceDpiX = settings.sourceDpiY = static_cast<std::int16_t>(sourceDpi);
    return settings;
}

// A 600 dpi device whose whole area is printable (no margins in the settings).
DeviceCaps Printer600(int width, int height) {
    return {600, 600, width, height};
}

} // namespace

TEST(PageGridTest, MarginsRoundToTensOfPixels) {
    struct Case {
        int margin;
        int dpi;
        int pixels;
    };
    // 10 mm at 600 dpi is 236.2 pixels and goes up to 240, 20 mm is 472.4 and goes down to 470:
    // the nearest ten, not the next one.
    for (const Case& c :
         {Case{100, 600, 240}, Case{100, 300, 120}, Case{200, 600, 470}, Case{0, 600, 0}, Case{50, 96, 20}}) {
        EXPECT_EQ(PageGrid::MarginPixels(c.margin, c.dpi), c.pixels) << c.margin << " at " << c.dpi;
    }
}

TEST(PageGridTest, BitmapOfScreenResolutionCutIntoPrinterPages) {
    // 1500 x 1000 times 6.25 is 9375 x 6250, which needs three columns of 4000 and two rows of
    // 6000.
    const PageGrid grid(Printer600(4000, 6000), Settings(), {1500, 1000});
    EXPECT_FLOAT_EQ(grid.ScaleX(), 6.25f);
    EXPECT_EQ(grid.ScaledWidth(), 9375);
    EXPECT_EQ(grid.ScaledHeight(), 6250);
    EXPECT_EQ(grid.PagesAcross(), 3);
    EXPECT_EQ(grid.PagesDown(), 2);

    const PageGrid::Position fourth = grid.Locate(4);
    EXPECT_EQ(fourth.row, 1);
    EXPECT_EQ(fourth.column, 1);
    const PageGrid::Position third = grid.Locate(3);
    EXPECT_EQ(third.row, 1);
    EXPECT_EQ(third.column, 0);

    // Page 5 is column 2, row 1: it starts at 2 x 4000 and 6000 and holds what remains, 9375 -
    // 8000 by 6250 - 6000.
    const PageGrid::Part last = grid.PartOf(5);
    EXPECT_EQ(last.x, 8000);
    EXPECT_EQ(last.y, 6000);
    EXPECT_EQ(last.width, 1375);
    EXPECT_EQ(last.height, 250);
    const PageGrid::Part inner = grid.PartOf(1);
    EXPECT_EQ(inner.width, 4000);
    EXPECT_EQ(inner.height, 6000);
}

TEST(PageGridTest, ImageFillingTheLastColumnExactlyKeepsItFull) {
    // The scaled width 9375 is exactly 3 x 3125, where a plain remainder would give the last page
    // a width of 0.
    const PageGrid grid(Printer600(3125, 6000), Settings(), {1500, 1000});
    EXPECT_EQ(grid.PagesAcross(), 3);
    EXPECT_EQ(grid.PartOf(2).width, 3125);
}

// A 2000 x 1000 metafile drawn at 96 dpi on A4 portrait at 600 dpi with 10 mm margins.
TEST(PageGridTest, MetafileOnA4At600Dpi) {
    const PageGrid grid(Printer600(4960, 7016), Settings(100), {2000, 1000});
    EXPECT_EQ(grid.Left(), 240);
    EXPECT_EQ(grid.Top(), 240);
    EXPECT_EQ(grid.PrintableWidth(), 4480);
    EXPECT_EQ(grid.PrintableHeight(), 6536);
    EXPECT_EQ(grid.ScaledWidth(), 12500);
    EXPECT_EQ(grid.ScaledHeight(), 6250);
    EXPECT_EQ(grid.PagesAcross(), 3);
    EXPECT_EQ(grid.PagesDown(), 1);
    EXPECT_EQ(grid.PartOf(2).width, 12500 - 2 * 4480);
}

TEST(PageGridTest, MarginsLeavingNoPrintableAreaAreRefused) {
    // 600 dpi: margins of 105 mm each side take 2 x 2480 of a 4960 pixel sheet.
    EXPECT_THROW(PageGrid(Printer600(4960, 7016), Settings(1050), {2000, 1000}), PageGrid::NoPrintableArea);
    EXPECT_THROW(PageGrid(Printer600(4960, 7016), Settings(3000), {2000, 1000}), PageGrid::NoPrintableArea);
    EXPECT_THROW(PageGrid(Printer600(0, 0), Settings(), {2000, 1000}), PageGrid::NoPrintableArea);
    // 104 mm rounds to 2460 pixels; two such margins leave 40 of 4960.
    EXPECT_NO_THROW(PageGrid(Printer600(4960, 7016), Settings(1040), {2000, 1000}));
}

TEST(PageGridTest, SourceResolutionZeroCountsAsOne) {
    // Taken as 1 dpi, the scale is 600 / 1 instead of a division by zero.
    const PageGrid grid(Printer600(4000, 6000), Settings(0, 0), {2, 3});
    EXPECT_FLOAT_EQ(grid.ScaleX(), 600.0f);
    EXPECT_EQ(grid.ScaledWidth(), 1200);
    EXPECT_EQ(grid.ScaledHeight(), 1800);
}

TEST(PageGridTest, EmptyImageHasNoPagesButLocatesOnTheFirst) {
    const PageGrid grid(Printer600(4000, 6000), Settings(), {0, 0});
    EXPECT_EQ(grid.PagesAcross(), 0);
    EXPECT_EQ(grid.PagesDown(), 0);
    // A plain division by the pages across would be by 0 here; page 0 must still have a place.
    EXPECT_EQ(grid.Locate(0).column, 0);
    EXPECT_EQ(grid.Locate(0).row, 0);
}

TEST(PageGridTest, StretchingFitsTheImageToTheSheet) {
    // Three pages across and two down unstretched.
    PageGrid toWidth(Printer600(4000, 6000), Settings(), {1500, 1000});
    toWidth.Stretch(true, false, false);
    EXPECT_EQ(toWidth.PagesAcross(), 1);
    EXPECT_EQ(toWidth.PagesDown(), 2);

    PageGrid proportional(Printer600(4000, 6000), Settings(), {1500, 1000});
    proportional.Stretch(false, false, true);
    EXPECT_EQ(proportional.PagesAcross(), 1);
    EXPECT_EQ(proportional.PagesDown(), 1);
    EXPECT_EQ(proportional.ScaledWidth(), 4000);
    // The width's factor 4000 / 1500 is smaller than the height's 6000 / 1000, so it rules both:
    // 1000 x 2.6667 is 2666.7, cut to 2666.
    EXPECT_EQ(proportional.ScaledHeight(), 2666);

    PageGrid unchanged(Printer600(4000, 6000), Settings(), {1500, 1000});
    unchanged.Stretch(false, false, false);
    EXPECT_EQ(unchanged.ScaledWidth(), 9375);
}

TEST(PageGridTest, AlignmentMovesOnlyTheLastPartUnlessProportional) {
    PageSettings settings = Settings();
    const PageGrid grid(Printer600(4000, 6000), settings, {1500, 1000});
    // Centring halves the free space, 5751 to 2875 with the half dropped. Page 0 is full and stays
    // put; page 3, first in the last row, moves down only. 0x66 joins the bits of 0x44 and 0x22
    // and acts like 0x22.
    struct Case {
        std::uint16_t alignment;
        int page;
        double x;
        double y;
    };
    // The last column is 1375 wide, the last row 250 high: 2626 and 5751 free (one more than the gap).
    for (const Case& c : {Case{0x11, 5, 0, 0}, Case{0x44, 5, 1313, 2875}, Case{0x22, 5, 2626, 5751},
                          Case{0x22, 0, 0, 0}, Case{0x22, 3, 0, 5751}, Case{0x66, 5, 2626, 5751}}) {
        settings.alignment = c.alignment;
        const PageGrid::Offset offset = grid.AlignmentOffset(c.page, settings);
        EXPECT_EQ(offset.x, c.x) << std::hex << c.alignment << " page " << c.page;
        EXPECT_EQ(offset.y, c.y) << std::hex << c.alignment << " page " << c.page;
    }
    settings.alignment = 0xA2;
    // With the 0x80 bit page 0 moves too, by the last column's free space: 4000 - 1374 = 2626.
    EXPECT_EQ(grid.AlignmentOffset(0, settings).x, 4000 - 9374 % 4000);
    settings.alignment = 0x22;
    settings.stretchToWidth = 1;
    // Stretched to the width, nothing is free across; the shift down stays.
    EXPECT_EQ(grid.AlignmentOffset(5, settings).x, 0);
    EXPECT_EQ(grid.AlignmentOffset(5, settings).y, 5751);
}

} // namespace sheetout
