/*
 * Derives a default cell's margin and its row and column size from the font, or uses fixed sizes
 * when no text metrics can be reached.
 */
#include "platform/ui/grid/CGridDefaultCell.h"

#include "platform/ui/grid/GridModel.h"

namespace ui {

CGridDefaultCell::CGridDefaultCell() {
    SetFormat(DefaultCellFormat);
}

void CGridDefaultCell::SetFont(const GridFont* font) {
    if (!font)
        return;
    font_ = *font;
    const GridModel* grid = GetGrid();
    const GridTextMetrics* metrics = grid ? grid->GetTextMetrics() : nullptr;
    if (!metrics) {
        SetMargin(3);
        width_ = 40;
        height_ = 16;
        return;
    }
    SetMargin(static_cast<unsigned>(metrics->TextExtent(font_, " ").cx));
    const GridSize size = metrics->TextExtent(font_, " XXXXXXXXXXXX ");
    width_ = size.cx;
    // In whole numbers: a text 15 high gives 45 / 2 = 22.
    height_ = size.cy * 3 / 2;
}

} // namespace ui
