/*
 * Places the drop-down button of a list cell, or says that there is none.
 */
#include "platform/ui/grid/CGridCellCombo.h"

namespace ui {

std::optional<GridRect> CGridCellCombo::GetDropButtonRect(const GridRect& cellRect, int scrollBarWidth,
                                                          int scrollBarHeight, bool editable) const {
    if (!editable || IsReadOnly() || IsEditing() || cellRect.Width() <= scrollBarHeight ||
        cellRect.Height() <= scrollBarHeight) {
        return std::nullopt;
    }
    // Both edges count as inside: with right = 100 and a width of 17 the button covers 84 to 100.
    return GridRect{cellRect.right + 1 - scrollBarWidth, cellRect.top, cellRect.right,
                    cellRect.top + scrollBarHeight - 1};
}

} // namespace ui
