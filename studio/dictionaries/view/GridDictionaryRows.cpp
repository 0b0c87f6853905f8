/*
 * Passes the checks' reads and corrections straight to the grid and keeps no copy of its own.
 */
#include "studio/dictionaries/view/GridDictionaryRows.h"

#include "platform/ui/grid/GridModel.h"

namespace studio {

int GridDictionaryRows::GetRowCount() const {
    return grid_.GetRowCount();
}

int GridDictionaryRows::GetColumnCount() const {
    return grid_.GetColumnCount();
}

std::string GridDictionaryRows::GetItemText(int row, int column) const {
    return std::string(grid_.GetItemText(row, column));
}

std::int32_t GridDictionaryRows::GetItemData(int row) const {
    // The heading row and rows out of range have no record and answer 0.
    return row < 1 || row >= grid_.GetRowCount() ? 0 : static_cast<std::int32_t>(grid_.GetItemData(row, 0));
}

// Stores without committing, so the correction joins the undo step its caller closes.
void GridDictionaryRows::SetItemText(int row, int column, const std::string& text) {
    grid_.SetItemText(row, column, text, true, false);
}

} // namespace studio
