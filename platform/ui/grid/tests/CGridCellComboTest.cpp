/*
 * Checks where a combo cell puts its drop button and when it has none.
 */
#include "platform/ui/grid/CGridCellCombo.h"

#include <gtest/gtest.h>

namespace ui {

namespace {

constexpr GridRect Cell{10, 20, 109, 39};

TEST(CGridCellCombo, TheDropButtonSitsInTheTopRightCorner) {
    CGridCellCombo combo;
    // The corners are inclusive: 109 - 17 + 1 = 93 on the left and 20 + 16 - 1 = 35 at the bottom.
    EXPECT_EQ(combo.GetDropButtonRect(Cell, 17, 16, true), (GridRect{93, 20, 109, 35}));
}

TEST(CGridCellCombo, NoDropButtonWhileEditedReadOnlyOrTooSmall) {
    CGridCellCombo combo;
    EXPECT_EQ(combo.GetDropButtonRect(Cell, 17, 16, false), std::nullopt);
    // Rows 20 to 35 are 16 pixels, no more than the button's own height, which is already too
    // small.
    EXPECT_EQ(combo.GetDropButtonRect({10, 20, 109, 35}, 17, 16, true), std::nullopt);
    EXPECT_EQ(combo.GetDropButtonRect({10, 20, 25, 39}, 17, 16, true), std::nullopt);
    combo.SetState(CellReadOnly);
    EXPECT_EQ(combo.GetDropButtonRect(Cell, 17, 16, true), std::nullopt);
    combo.SetState(0);
    combo.BeginEdit();
    EXPECT_EQ(combo.GetDropButtonRect(Cell, 17, 16, true), std::nullopt);
    combo.OnEndEdit();
    EXPECT_NE(combo.GetDropButtonRect(Cell, 17, 16, true), std::nullopt);
}

} // namespace

} // namespace ui
