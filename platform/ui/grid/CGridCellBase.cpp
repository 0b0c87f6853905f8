/*
 * Does the work common to all cell classes through their virtual getters and setters: finding the
 * default cell, copying one cell to another and measuring text. What a class does not override
 * keeps the base's neutral answer.
 */
#include "platform/ui/grid/CGridCellBase.h"

#include "platform/ui/grid/CGridDefaultCell.h"
#include "platform/ui/grid/GridModel.h"

#include <algorithm>

namespace ui {

const CGridDefaultCell* CGridCellBase::GetDefaultCell() const {
    const GridModel* grid = GetGrid();
    return grid ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::Assign(const CGridCellBase& source) {
    SetGrid(source.GetGrid());
    SetText(source.GetText());
    SetImage(source.GetImage());
    SetData(source.GetData());
    SetState(source.GetState());
    SetFormat(source.GetFormat());
    SetTextClr(source.GetTextClr());
    SetBackClr(source.GetBackClr());
    // GetFont would return the default cell's font for a cell without its own; passing null
    // instead lets the copy go on following its default.
    SetFont(source.IsDefaultFont() ? nullptr : source.GetFont());
    SetMargin(source.GetMargin());
}

GridSize CGridCellBase::GetTextExtent(std::string_view text) const {
    const CGridDefaultCell* defaultCell = GetDefaultCell();
    const GridModel* grid = GetGrid();
    const GridTextMetrics* metrics = grid ? grid->GetTextMetrics() : nullptr;
    const GridFont* font = GetFont();
    // Measuring needs both a grid with metrics and a font; otherwise the default cell's size
    // stands in, or zero by zero without a grid.
    if (!metrics || !font)
        return defaultCell ? GridSize{defaultCell->GetWidth(), defaultCell->GetHeight()} : GridSize{};

    const std::uint32_t format = GetFormat();
    GridSize size;
    if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE)) {
        size = metrics->TextExtent(*font, text);
    } else {
        // A wrapping cell is as wide as its widest line and as tall as its lines together.
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            // On the last line `end` is npos and the count is huge; substr cuts it to what is
            // left.
            const GridSize line = metrics->TextExtent(*font, text.substr(start, end - start));
            size.cx = std::max(size.cx, line.cx);
            size.cy += line.cy;
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    const int margin = static_cast<int>(GetMargin());
    size.cx += 4 * margin;
    size.cy += 2 * margin;
    // Text turned a quarter swaps width and height. With a margin of 3, text of 50 by 10 first
    // grows to 62 by 16, then becomes 16 wide and 62 + 12 = 74 tall.
    if (font->escapement == 900 || font->escapement == -900) {
        std::swap(size.cx, size.cy);
        size.cy += 4 * margin;
    }
    return size;
}

} // namespace ui
