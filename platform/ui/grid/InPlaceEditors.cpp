#include "platform/ui/grid/InPlaceEditors.h"

#include "platform/ui/grid/CGridCellCombo.h"
#include "platform/ui/grid/CInPlaceEdit.h"
#include "platform/ui/grid/CInPlaceList.h"

namespace ui {

GridEditorFactory InPlaceEditorFactory(const ReservedNames& reserved) {
    return [&reserved](CGridCtrl& grid, CCellID cell, const QRect& rect, unsigned firstKey) -> GridCellEditor* {
        const CGridCellBase* edited = grid.Model().GetCell(cell.row, cell.col);
        const auto* combo = dynamic_cast<const CGridCellCombo*>(edited);
        const EditStart start = EditStartOfKey(firstKey);
        if (!edited || (combo && start == EditStart::ReturnKey)) {
            return nullptr;
        }
        const auto handBack = [&grid](const GridDispInfo& info) {
            grid.OnEndInPlaceEdit(info.row, info.col, info.text, info.lastKey);
        };
        const QString text = QString::fromUtf8(edited->GetText());
        const auto typed = static_cast<char32_t>(firstKey);
        if (combo) {
            auto* list = new CInPlaceList(grid.viewport(), rect, combo->GetStyle(), cell.row, cell.col,
                                          combo->GetOptions(), text, start, typed);
            QObject::connect(list, &CInPlaceList::EditEnded, &grid, handBack);
            return list;
        }
        auto* editor =
            new CInPlaceEdit(grid.viewport(), rect, cell.row, cell.col, text, edited->GetEditMode(), reserved);
        QObject::connect(editor, &CInPlaceEdit::EditEnded, &grid, handBack);
        editor->SetInitialInput(start, typed);
        return editor;
    };
}

} // namespace ui
