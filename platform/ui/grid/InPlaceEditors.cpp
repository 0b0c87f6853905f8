/*
 * Opens a list or an edit over a cell and ties its end back to that cell: BeginEdit runs before
 * the editor is made, and OnEndEdit runs in the end handler just ahead of the caller's own.
 */
#include "platform/ui/grid/InPlaceEditors.h"

#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CInPlaceList.h"
#include "platform/ui/grid/GridModel.h"

namespace ui {

QWidget* OpenInPlaceEditor(QWidget* parent, GridModel& grid, int row, int col, const QRect& rect, unsigned firstKey,
                           const ReservedNames& reserved, const EditEndHandler& onEnd) {
    const EditStart start = EditStartOfKey(firstKey);
    const auto typed = static_cast<char32_t>(firstKey);
    CGridCellBase* cell = grid.GetCell(row, col);
    auto* combo = dynamic_cast<CGridCellCombo*>(cell);
    // BeginEdit stands last, so it is not called for a missing cell or a combo opened with Return,
    // where no editor would follow to end the edit.
    if (!cell || (combo && start == EditStart::ReturnKey) || !cell->BeginEdit()) {
        return nullptr;
    }
    const QString text = QString::fromUtf8(cell->GetText());
    const auto ended = [&grid, row, col, onEnd](const GridDispInfo& info) {
        // Looked up again by row and column, so no cell pointer is kept while the editor is open;
        // the grid itself is held by reference and must outlive it.
        if (CGridCellBase* edited = grid.GetCell(row, col)) {
            edited->OnEndEdit();
        }
        onEnd(info);
    };
    if (combo) {
        auto* list =
            new CInPlaceList(parent, rect, combo->GetStyle(), row, col, combo->GetOptions(), text, start, typed);
        QObject::connect(list, &CInPlaceList::EditEnded, list, ended);
        return list;
    }
    auto* editor = new CInPlaceEdit(parent, rect, row, col, text, cell->GetEditMode(), reserved);
    QObject::connect(editor, &CInPlaceEdit::EditEnded, editor, ended);
    editor->SetInitialInput(start, typed);
    return editor;
}

} // namespace ui
