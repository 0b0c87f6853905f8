#pragma once
// The grid's font as its window is given one: the four default cells take it, so every cell without a font of its
// own follows, and the sizes measured from it.

#include "platform/ui/grid/GridTypes.h"

namespace ui {

class GridModel;

void SetGridFont(GridModel& grid, const GridFont& font);
// The font of the ordinary default cell.
const GridFont& GetGridFont(const GridModel& grid);

} // namespace ui
