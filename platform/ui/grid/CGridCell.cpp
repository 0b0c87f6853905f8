/*
 * Resolves a cell's format, font and margin: the cell's own value if it has one, else the default
 * cell's, asked for at each call so that a later change there shows at once. Without a grid there
 * is no default cell, and the getters answer 0 or null.
 */
#include "platform/ui/grid/CGridCell.h"

#include "platform/ui/grid/CGridDefaultCell.h"

namespace ui {

// The cell keeps a copy of its own, so the caller's font need not outlive the call.
void CGridCell::SetFont(const GridFont* font) {
    if (font)
        font_ = std::make_unique<GridFont>(*font);
    else
        font_.reset();
}

std::uint32_t CGridCell::GetFormat() const {
    if (format_ != FollowDefault)
        return format_;
    const CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetFormat() : 0;
}

const GridFont* CGridCell::GetFont() const {
    if (font_)
        return font_.get();
    const CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetFont() : nullptr;
}

unsigned CGridCell::GetMargin() const {
    if (margin_ != FollowDefault)
        return margin_;
    const CGridDefaultCell* defaultCell = GetDefaultCell();
    return defaultCell ? defaultCell->GetMargin() : 0;
}

void CGridCell::Reset() {
    CGridCellBase::Reset();
    text_.Clear();
    image_ = -1;
    format_ = FollowDefault;
    textColour_ = CLR_DEFAULT;
    backColour_ = CLR_DEFAULT;
    font_.reset();
    margin_ = FollowDefault;
    editing_ = false;
    // Cut off from its grid, the cell finds no default cell until SetGrid is called again.
    grid_ = nullptr;
    recordId_ = 0;
}

bool CGridCell::BeginEdit() {
    editing_ = true;
    return true;
}

} // namespace ui
