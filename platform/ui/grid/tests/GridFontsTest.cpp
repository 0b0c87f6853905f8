/*
 * Checks that a font set for the whole grid reaches the corner, fixed row, fixed column and
 * ordinary cells that have none of their own, while a cell given its own font beforehand keeps it.
 */
#include "platform/ui/grid/GridFonts.h"

#include "platform/ui/grid/tests/GridTestSupport.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

TEST(GridFonts, TheDefaultCellsTakeTheFontAndCellsOfTheirOwnKeepTheirs) {
    const gridtest::FixedTextMetrics metrics;
    GridModel grid(&metrics);
    gridtest::FillGrid(grid, 3, 3);
    const GridFont own{"Courier", -20};
    grid.SetItemFont(2, 2, own);
    const GridFont larger{"Arial", -16, 700};
    SetGridFont(grid, larger);
    EXPECT_EQ(GetGridFont(grid), larger);
    for (const auto& [row, col] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        EXPECT_EQ(*grid.GetItemFont(row, col), larger) << row << "," << col;
    }
    EXPECT_EQ(*grid.GetItemFont(2, 2), own);
}

} // namespace

} // namespace ui
