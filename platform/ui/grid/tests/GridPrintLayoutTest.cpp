#include "platform/ui/grid/GridPrintLayout.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

// A page whose height left for rows comes to the given value with the default margins: 6 character heights of
// bands and gaps and a fixed row of 20 are taken from the logical page.
GridPrintMeasures MeasuresWithPageHeight(int pageHeight, std::vector<int> rowHeights) {
    GridPrintMeasures measures;
    measures.characterWidth = 5;
    measures.characterHeight = 10;
    measures.fixedRowHeight = 20;
    measures.fixedColumnWidth = 30;
    // Scaled to the page width: the logical width is the grid plus 8 character widths of margins.
    measures.virtualWidth = 360;
    measures.paperWidth = 400;
    measures.paperHeight = pageHeight + 20 + 60;
    measures.rowHeights = std::move(rowHeights);
    measures.columnWidths = {100, 100, 130};
    return measures;
}

struct SplitCase {
    std::vector<int> rowHeights;
    int pageHeight;
    std::vector<GridPrintPage> pages;
};

class GridPrintPages : public testing::TestWithParam<SplitCase> {};

TEST_P(GridPrintPages, SplitTheRows) {
    const SplitCase& c = GetParam();
    const GridPrintLayout layout(GridPrintMargins{}, MeasuresWithPageHeight(c.pageHeight, c.rowHeights));
    ASSERT_EQ(layout.PageHeight(), c.pageHeight);
    ASSERT_EQ(layout.PageCount(), static_cast<int>(c.pages.size()));
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
        const GridPrintPage page = layout.Page(static_cast<int>(i) + 1);
        EXPECT_EQ(page.firstRow, c.pages[i].firstRow) << "page " << i + 1;
        EXPECT_EQ(page.endRow, c.pages[i].endRow) << "page " << i + 1;
        EXPECT_EQ(page.endColumn, 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, GridPrintPages,
                         testing::Values(SplitCase{{100, 100, 100}, 250, {{0, 2, 0, 3}, {2, 3, 0, 3}}},
                                         SplitCase{{100, 100, 50}, 250, {{0, 3, 0, 3}}},
                                         // A grid without rows still prints a page of headings.
                                         SplitCase{{}, 250, {{0, 0, 0, 3}}},
                                         // Hidden rows take no room; a row taller than a page gets a page of its own.
                                         SplitCase{
                                             {100, 0, 300, 100}, 250, {{0, 2, 0, 3}, {2, 3, 0, 3}, {3, 4, 0, 3}}}));

TEST(GridPrintLayout, BandsFollowTheMargins) {
    const GridPrintLayout layout(GridPrintMargins{}, MeasuresWithPageHeight(250, {100}));
    EXPECT_EQ(layout.LogicalPageWidth(), 400);
    EXPECT_EQ(layout.MarginsWidth(), 40);
    EXPECT_EQ(layout.LeftMarginWidth(), 20);
    EXPECT_EQ(layout.PageWidth(), 400 - 30 - 40);
    EXPECT_EQ(layout.HeaderBandHeight(), 20);
    EXPECT_EQ(layout.HeadingsTop(), 30);
    EXPECT_EQ(layout.FooterBandHeight(), 20);
    EXPECT_EQ(layout.PageMultiplier(), 1);
    EXPECT_EQ(layout.Page(0).endRow, 0u);
    EXPECT_EQ(layout.Page(2).endRow, 0u);
}

TEST(GridPrintLayout, TrueSizeSplitsTheColumnsToo) {
    GridPrintMeasures measures = MeasuresWithPageHeight(0, {200, 200, 100});
    measures.trueSize = true;
    // 96 / 600 of 4000 × 3200 printer pixels, three quarters of it: a logical page of 480 × 384.
    measures.paperWidth = 4000;
    measures.paperHeight = 3200;
    measures.columnWidths = {200, 200, 200};
    const GridPrintLayout layout(GridPrintMargins{}, measures);
    EXPECT_EQ(layout.LogicalPageWidth(), 480);
    EXPECT_EQ(layout.LogicalPageHeight(), 384);
    // 480 - 30 - 40 = 410 wide: two columns a page; 384 - 20 - 60 = 304 high: the rows in two bands.
    EXPECT_EQ(layout.PageMultiplier(), 2);
    ASSERT_EQ(layout.PageCount(), 4);
    const GridPrintPage fourth = layout.Page(4);
    EXPECT_EQ(fourth.firstRow, 1u);
    EXPECT_EQ(fourth.endRow, 3u);
    EXPECT_EQ(fourth.firstColumn, 2u);
    EXPECT_EQ(fourth.endColumn, 3u);
    EXPECT_EQ(layout.Page(2).firstColumn, 2u);
    EXPECT_EQ(layout.Page(2).endRow, 1u);
}

TEST(GridPrintMargins, NegativeSizesKeepTheOldOnes) {
    GridPrintMargins margins;
    margins.Update({-1, 3, -1, -1, -1, -1, -1});
    const GridPrintMargins expected{2, 3, 4, 4, 1, 1, 1};
    EXPECT_EQ(
        std::tie(margins.header, margins.footer, margins.left, margins.right, margins.top, margins.bottom, margins.gap),
        std::tie(expected.header, expected.footer, expected.left, expected.right, expected.top, expected.bottom,
                 expected.gap));
}

TEST(GridPrintFooter, NamesThePageAndThePageCount) {
    EXPECT_EQ(FormatPageNumber(2, 5), "Page 2 of 5");
}

} // namespace

} // namespace ui
