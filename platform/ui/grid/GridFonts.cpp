/*
 * Writes one font through every pairing of fixed and ordinary row and column, then notifies once,
 * when all four default cells already agree.
 */
#include "platform/ui/grid/GridFonts.h"

#include "platform/ui/grid/GridModel.h"

namespace ui {

void SetGridFont(GridModel& grid, const GridFont& font) {
    for (const bool fixedRow : {false, true}) {
        for (const bool fixedCol : {false, true}) {
            grid.GetDefaultCell(fixedRow, fixedCol)->SetFont(&font);
        }
    }
    grid.NotifyChanged();
}

const GridFont& GetGridFont(const GridModel& grid) {
    return *grid.GetDefaultCell(false, false)->GetFont();
}

} // namespace ui
