#pragma once
// A grid of the automatic-variables pane: its names come from the debugger, so only the value column can be
// edited, names cannot be dropped in, and it has no menu of its own.

#include "studio/debugging/watch/CVariableView.h"

namespace studio {

class CAutoVariableView : public CVariableView {
    Q_OBJECT
public:
    using CVariableView::CVariableView;

protected:
    void MarkNameRow(int row) override;
    void OnDeleteSelection() override;
    void OnFocusReceived() override;
    bool RefreshesAfterScrolling() const override;
    void ShowContextMenu(const QPoint&) override {}
    bool AcceptsDroppedNames() const override { return false; }
};

} // namespace studio
