/*
 * Checks how printer settings become a grid of pages over a scheme, and how the page number label
 * is worded and placed. Margins turn into printer dots, dots into a page size in scheme units, and
 * that size cuts the extent into border lines and page rectangles. The grid is one shared object,
 * so a test fills in its source first and then calls Grid() to set the grid up from it. Drawing
 * lands in a recording painter as lines of text.
 */
#include "FakePageSource.h"
#include "FixtureScheme.h"
#include "RecordingPainter.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_paint/CFbdPageMarginMarker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace studio::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The one grid, set up afresh for each test from its source: file a.dfb, A4, 10 mm margins, a 600-dpi printer,
// drawn on a 96-dpi device.
class PageGrid : public ::testing::Test {
protected:
    // The grid outlives a test while the source and painter are new in each, so a test has to
    // reach the grid through here before using it. Page settings changed afterwards count only
    // once they are loaded again.
    CFbdPageMarginMarker& Grid() { return ScreenGrid(source, painter); }

    FakePageSource source;
    RecordingPainter painter;
};

TEST(PageMargins, TenthsOfAMillimetreBecomePrinterDotsRoundedToTens) {
    struct Case {
        int32_t dpi;
        int32_t margin;
        int32_t pixels;
    };
    // An inch is 254 tenths of a millimetre: 600 × 100 / 254 = 236.2 goes up to 240, while 1200 ×
    // 5 / 254 = 23.6 goes down to 20.
    const Case cases[] = {{600, 100, 240}, {300, 100, 120}, {96, 100, 40}, {600, 0, 0}, {600, 250, 590}, {1200, 5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dpi << " dpi, " << c.margin);
        EXPECT_EQ(CFbdPageMarginMarker::MarginToPixels(c.dpi, c.margin), c.pixels);
    }
}

TEST_F(PageGrid, PageSizeIsThePrintableAreaInSchemeUnits) {
    struct Case {
        const char* what;
        int orientation;
        int margin;
        FbdSize drawing;
        bool printer;
        FbdSize size;
    };
    // Margins of 20 mm round to 470 dots each, so the width is (4960 - 940) / 6.25 = 643.
    // Fractions are cut, not rounded: on the printer (4960 - 480) / 6 = 746.7 gives 746.
    const Case cases[] = {
        // 210 mm at 600 dpi is 4960 dots, less 2 × 240 for the margins, over 600 / 96.
        {"portrait", 1, 100, {96, 96}, true, {716, 1045}},
        {"landscape", 2, 100, {96, 96}, true, {1045, 716}},
        {"wider margins", 1, 200, {96, 96}, true, {643, 972}},
        // Drawn on the printer itself the page stands to the screen's resolution, in whole steps (600 / 96 = 6).
        {"on the printer", 1, 100, {600, 600}, true, {746, 1089}},
        {"no printer", 1, 100, {96, 96}, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        source.page = {c.margin, c.margin, c.margin, c.margin, c.orientation, 9};
        source.printer = c.printer;
        CFbdPageMarginMarker& grid = Grid();
        // This has to follow Grid(), which sets the screen's resolution, and come before the size
        // is asked for.
        grid.SetDC(painter, c.drawing);
        EXPECT_EQ(grid.GetPageSize(), c.size);
    }
}

TEST_F(PageGrid, AFileOutsideTheProjectLeavesTheSettingsOfTheLastFile) {
    source.page = {200, 200, 200, 200, 1, 9};
    CFbdPageMarginMarker& grid = Grid();
    EXPECT_EQ(grid.GetPageSize(), (FbdSize{643, 972}));
    // These settings would give 1045 × 716 if they were read. The size stays although a reload is
    // asked for, because the view file is not one of the project's.
    source.page = {100, 100, 100, 100, 2, 9};
    grid.SetViewFile("elsewhere.dfb");
    grid.LoadPrintSettings(true);
    EXPECT_EQ(grid.GetPageSize(), (FbdSize{643, 972}));
}

TEST_F(PageGrid, GridAndPagesCoverTheExtentRowByRow) {
    source.page = {100, 100, 100, 100, 1, 9};
    CFbdPageMarginMarker& grid = Grid();
    std::vector<std::unique_ptr<CFBDElement>> owned;
    owned.push_back(CFBDElemExit::CreateNew(Style()));
    owned.back()->MoveTo(1400, 2150);
    owned.back()->SetBounds(1400, 2150, 100, 50);
    owned.push_back(CFBDElemExit::CreateNew(Style()));
    owned.back()->MoveTo(10, 10);
    const CFBDElement* elements[] = {owned[0].get(), owned[1].get()};
    // The extent reaches to the furthest right and bottom, 1400 + 100 and 2150 + 50; the element
    // at 10,10, last in the list, does not pull it back.
    grid.SetExtentFromElements(elements);
    ASSERT_EQ(grid.GetExtent(), (FbdSize{1500, 2200}));

    grid.BuildGrid();
    using Segment = CFbdPageMarginMarker::Segment;
    // Borders repeat by a page from 0 while they fall inside the extent: 716 and 1432 lie before
    // 1500, 2148 does not. The lines themselves end at the extent.
    EXPECT_THAT(grid.GetBorderLines(), ElementsAre(Segment{{0, 0}, {0, 2200}}, Segment{{716, 0}, {716, 2200}},
                                                   Segment{{1432, 0}, {1432, 2200}}, Segment{{0, 0}, {1500, 0}},
                                                   Segment{{0, 1045}, {1500, 1045}}, Segment{{0, 2090}, {1500, 2090}}));
    const auto& pages = grid.GetPageRects();
    // Three columns by three rows. Index 3 opens the second row, and the last page keeps its full
    // size although it runs past the extent.
    ASSERT_EQ(pages.size(), 9u);
    EXPECT_EQ(pages[0], (FbdRect{0, 0, 716, 1045}));
    EXPECT_EQ(pages[1], (FbdRect{716, 0, 1432, 1045}));
    EXPECT_EQ(pages[3], (FbdRect{0, 1045, 716, 2090}));
    EXPECT_EQ(pages[8], (FbdRect{1432, 2090, 2148, 3135}));

    grid.SetExtentFromElements({});
    EXPECT_EQ(grid.GetExtent(), (FbdSize{0, 0}));
    EXPECT_THAT(grid.GetPageRects(), IsEmpty());
    // Without a printer the page is 0 × 0, so even the default extent holds no pages once the
    // settings are loaded again.
    source.printer = false;
    grid.SetDefaultExtent();
    grid.LoadPrintSettings(true);
    EXPECT_THAT(grid.GetPageRects(), IsEmpty());
}

TEST_F(PageGrid, BordersAreDashedLinesOnlyWhilePageMarkingIsOn) {
    source.marking = false;
    CFbdPageMarginMarker& grid = Grid();
    grid.DrawPageBorders();
    EXPECT_THAT(painter.calls, IsEmpty());

    // The grid is not set up again here: the marking switch has to be read at each drawing.
    source.marking = true;
    grid.DrawPageBorders();
    const auto lines = Only(painter.calls, "Polyline");
    // 6000 / 716 and 12000 / 1045, rounded up.
    EXPECT_EQ(lines.size(), 9u + 12u);
    EXPECT_EQ(lines.front(), "Polyline 0,0 0,12000");
    EXPECT_THAT(Only(painter.calls, "Pen"), ElementsAre("Pen dash 0 0,0,0"));
}

TEST_F(PageGrid, LabelTextFollowsTheNumberingModeAndFormat) {
    struct Case {
        int mode;
        int format;
        int first;
        std::vector<std::string> printList;
        int32_t page;
        int32_t count;
        std::string text;
    };
    // The section is the first number plus the file's index in the job, whatever the letter case:
    // a.dfb is found as A.DFB at index 2, so 1 + 2 = 3. In a job without the file the section is
    // the first number itself, 4.
    const Case cases[] = {
        // Through numbering: offset 3, second page of the file: n = 3 + 2 + 1 − 1.
        {PrintSettings::Through, PrintSettings::PageOfTotal, 1, {}, 5, 9, "5 из 9"},
        {PrintSettings::Through, PrintSettings::PageOnly, 1, {}, 5, 9, "-5-"},
        // Per file: the file third in the job, its second page.
        {PrintSettings::PerFile, PrintSettings::SectionAndPage, 1, {"x.dfb", "y.lg", "A.DFB"}, 2, 4, "3-2"},
        {PrintSettings::PerFile, PrintSettings::SectionAndPage, 4, {"other.dfb"}, 5, 4, "4-2"},
        {PrintSettings::PerFile, PrintSettings::FileAndPage, 1, {"a.dfb"}, 2, 4, "a.dfb(2 из 4)"},
        {PrintSettings::Through, PrintSettings::FileAndPage, 1, {"a.dfb"}, 2, 4, "a.dfb(2 из 4)"},
        {PrintSettings::PerFile, PrintSettings::PageOnly, 1, {}, 2, 4, ""},
        {PrintSettings::NoNumber, PrintSettings::PageOfTotal, 1, {}, 2, 4, ""},
        {PrintSettings::NoNumber, PrintSettings::NoFormat, 1, {}, 2, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        source.settings.numberingMode = c.mode;
        source.settings.numberFormat = c.format;
        source.settings.firstNumber = c.first;
        source.settings.printList = c.printList;
        CFbdPageMarginMarker& grid = Grid();
        grid.SetPageNumber(c.page);
        grid.SetPageCount(c.count);
        EXPECT_EQ(grid.GetLabelText(), c.text);
    }
}

TEST_F(PageGrid, LabelIsDrawnInItsBandTurnedAlongTheSidesWithTheFormatOfItsPosition) {
    struct Case {
        int position;
        int orientation;
        int format;
        std::string rect;
        uint32_t textFormat;
        bool turned;
    };
    // The page of 1000 × 1400 units, the ratios 6.25: bands of 187 units.
    const Case cases[] = {
        {0, 1, PrintSettings::PageOnly, "0,0,187,1400", 36, true},
        {1, 1, PrintSettings::PageOnly, "812,0,1000,1400", 36, true},
        {2, 1, PrintSettings::PageOnly, "0,0,1000,187", 1, false},
        {3, 1, PrintSettings::PageOnly, "0,1212,1000,1400", 1, false},
        {4, 1, PrintSettings::PageOnly, "0,1212,1000,1400", 1, false},
        {4, 2, PrintSettings::PageOnly, "20,700,207,1400", 289, true},
        // The band along the short side grows with the file name.
        {4, 2, PrintSettings::FileAndPage, "20,700,451,1400", 289, true},
        {5, 1, PrintSettings::PageOnly, "20,0,1187,1400", 36, true},
        {5, 2, PrintSettings::PageOnly, "0,1212,1000,1400", 1, false},
    };
    // A band is 187.5 units before the edges are cut to whole numbers, hence 1000 - 187.5 = 812
    // and not 813. Positions 4 and 5 depend on the orientation too: each is turned in one and lies
    // along the bottom in the other.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << c.position << " orientation " << c.orientation);
        source.page = {100, 100, 100, 100, c.orientation, 9};
        source.settings.numberingMode = PrintSettings::Through;
        source.settings.numberFormat = c.format;
        source.settings.numberPosition = c.position;
        source.activeFile = "a.dfb";
        painter.calls.clear();
        CFbdPageMarginMarker& grid = Grid();
        grid.SetPageNumber(1);
        grid.SetPageCount(2);
        grid.DrawPageNumbers({0, 0, 1000, 1400});
        const std::string text = c.format == PrintSettings::FileAndPage ? "a.dfb(1 из 2)" : "-1-";
        EXPECT_THAT(Only(painter.calls, "Text"),
                    ElementsAre("Text \"" + text + "\" " + c.rect + " " + std::to_string(c.textFormat)));
        EXPECT_THAT(Only(painter.calls, "Font"),
                    ElementsAre(std::string("Font Arial Cyr 62 400") + (c.turned ? " turned 900" : "")));
    }
}

TEST_F(PageGrid, NoLabelWithoutNumberingForAFileOutsideTheProjectOrAtAnUnknownPosition) {
    // Three reasons for no label come in turn, each with the one before taken away: numbering off,
    // a file outside the project, then an unknown position. Nothing is cleared in between, so the
    // one check at the end covers all three.
    source.settings.numberingMode = PrintSettings::NoNumber;
    source.settings.numberFormat = PrintSettings::PageOfTotal;
    CFbdPageMarginMarker& grid = Grid();
    grid.SetPageNumber(1);
    grid.DrawPageNumbers({0, 0, 1000, 1400});
    source.settings.numberingMode = PrintSettings::Through;
    grid.SetViewFile("elsewhere.dfb");
    grid.DrawPageNumbers({0, 0, 1000, 1400});
    source.settings.numberPosition = 6;
    grid.SetViewFile("a.dfb");
    grid.DrawPageNumbers({0, 0, 1000, 1400});
    EXPECT_THAT(painter.calls, IsEmpty());
}

} // namespace
} // namespace studio::testing
