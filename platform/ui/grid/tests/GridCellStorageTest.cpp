/*
 * Checks that GridCellText gives back whatever it was assigned, from empty to 1000 bytes, and that
 * cells and their grid don't depend on each other's lifetime. The text tests go through Assign and
 * View, first reusing one object and then with a fresh one for each value. The pool test takes a
 * cell out of a GridModel, puts cells made elsewhere into it, and uses the first cell after the
 * model is gone.
 */
#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/GridCellText.h"
#include "platform/ui/grid/GridModel.h"

#include <gtest/gtest.h>
#include <string>

namespace ui {

namespace {

TEST(GridCellText, KeepsEveryTextWhetherInsideOrOutside) {
    const std::string inside(30, 'a');
    const std::string outside(31, 'b');
    const std::string cases[] = {"", "x", "Переменная_12345", inside, outside, std::string(1000, 'c'), ""};
    GridCellText text;
    // One object takes all the values in turn, so it has to grow past 30 bytes and shrink back to
    // empty without keeping anything of the previous text.
    for (const std::string& value : cases) {
        text.Assign(value);
        EXPECT_EQ(text.View(), value);
    }
    for (const std::string& value : cases) {
        GridCellText fresh;
        fresh.Assign(value);
        EXPECT_EQ(fresh.View(), value);
    }
}

TEST(GridCellText, TakesAPartOfItself) {
    struct Case {
        std::string text;
        std::size_t from;
        std::string expected;
    };
    const Case cases[] = {
        {"short text", 6, "text"},
        {std::string(40, 'x') + "tail", 2, std::string(38, 'x') + "tail"},
        {std::string(40, 'y') + "end", 30, "yyyyyyyyyyend"},
    };
    for (const Case& c : cases) {
        GridCellText text;
        text.Assign(c.text);
        // The argument is a view into the text's own storage, which Assign must not overwrite or
        // free before it has copied from it. In the last case 43 bytes cut at 30 leave 13, ten "y"
        // and "end".
        text.Assign(text.View().substr(c.from));
        EXPECT_EQ(text.View(), c.expected);
    }
}

// A cell its grid made may outlive the grid, and cells made elsewhere go into the grid and out again.
TEST(GridCellPool, CellsOutliveTheirGridAndMixWithCellsFromElsewhere) {
    // Declared outside the block so that it outlives the grid.
    std::unique_ptr<CGridCellBase> kept;
    {
        GridModel grid;
        grid.SetRowCount(3);
        grid.SetColumnCount(3);
        kept = grid.CreateCell(1, 1);
        ASSERT_TRUE(grid.SetCellType(2, 2, [] { return std::make_unique<CGridCellCombo>(); }));
        grid.SetItemText(2, 2, std::string(100, 'z'));
        grid.SetCell(1, 2, std::make_unique<CGridCell>());
        grid.DeleteRow(0);
        grid.SetItemText(0, 0, "again");
        EXPECT_EQ(grid.GetItemText(0, 0), "again");
    }
    kept->SetText("still here, and longer than the text kept inside");
    EXPECT_EQ(kept->GetText(), "still here, and longer than the text kept inside");
    kept.reset();
}

} // namespace

} // namespace ui
