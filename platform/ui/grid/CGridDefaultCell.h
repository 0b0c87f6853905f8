#pragma once
// One of the four cells a grid takes its defaults from (ordinary, fixed row, fixed column, both): the format,
// margin, font and colours of every cell that has none of its own, and the size of a new row and column.

#include "platform/ui/grid/CGridCell.h"

namespace ui {

class CGridDefaultCell : public CGridCell {
public:
    CGridDefaultCell();

    // Also measures the font: the margin is one blank, the size that of " XXXXXXXXXXXX " with half a line more.
    void SetFont(const GridFont* font) override;
    const GridFont* GetFont() const override { return &font_; }
    std::uint32_t GetState() const override { return CGridCellBase::GetState() | CellReadOnly; }
    void SetData(std::intptr_t) override {}
    void SetState(std::uint32_t) override {}

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }

private:
    GridFont font_;
    int width_ = 30;
    int height_ = 10;
};

} // namespace ui
