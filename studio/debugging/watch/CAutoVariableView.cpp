/*
 * Adapts the watch grid to names it does not own: they are locked against typing, unlocked briefly
 * for deletion, and refreshed on focus once the pane has a current view.
 */
#include "studio/debugging/watch/CAutoVariableView.h"

#include "studio/debugging/watch/CVariableComponent.h"
#include "studio/debugging/watch/WatchPaneHost.h"

namespace studio {

void CAutoVariableView::MarkNameRow(int row) {
    CVariableView::MarkNameRow(row);
    // Adds the flag to the state the base class has just set, keeping the other bits.
    Model().SetItemState(row, NameColumn, Model().GetItemState(row, NameColumn) | ui::CellReadOnly);
}

void CAutoVariableView::OnDeleteSelection() {
    // The names are read-only; the grid can empty the selected ones only once they are not.
    for (int row = 1; row < Model().GetRowCount(); ++row)
        Model().SetItemState(row, NameColumn, Model().GetItemState(row, NameColumn) & ~ui::CellReadOnly);
    CVariableView::OnDeleteSelection();
    // Locks the names again, by the row count left after the deletion.
    for (int row = 1; row < Model().GetRowCount(); ++row)
        MarkNameRow(row);
}

void CAutoVariableView::OnFocusReceived() {
    if (owner_.GetCurrentView() != nullptr)
        RefreshPausing(true);
}

bool CAutoVariableView::RefreshesAfterScrolling() const {
    return host_.GetHandMode() == 1;
}

} // namespace studio
