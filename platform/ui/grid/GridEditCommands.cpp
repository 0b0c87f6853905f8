/*
 * Binds each edit command to a handler and to a function that tells whether it is enabled, and
 * carries the commands out between the grid and the system clipboard. Copy and cut build their
 * data with CopySelectedData, while paste passes the clipboard's text to PasteText. The handlers
 * are public and can be called without their state being asked, so cut and paste test the editable
 * setting themselves.
 */
#include "platform/ui/grid/GridEditCommands.h"

#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/grid/GridClipboardText.h"
#include "platform/ui/grid/GridModel.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QWidget>

namespace ui {

std::unique_ptr<QMimeData> CopySelectedData(const GridModel& grid, bool report) {
    const std::optional<std::string> text = CopySelectedText(grid, report);
    if (!text) {
        return nullptr;
    }
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(*text));
    return data;
}

GridEditCommands::GridEditCommands(GridModel& grid, TopLeftCell topLeft, QWidget* window)
    : grid_(grid), topLeft_(std::move(topLeft)), window_(window) {
    using namespace StandardCommandId;
    // A local of the constructor, so the state functions below capture it by value; they also keep
    // this, which ties them to the object's address.
    const auto state = [](bool enabled) { return CommandState{enabled, false}; };
    Handle(
        EditCopy, [this] { OnEditCopy(); }, [this, state] { return state(CanCopy()); });
    Handle(
        EditCut, [this] { OnEditCut(); }, [this, state] { return state(grid_.Settings().editable && CanCopy()); });
    Handle(
        EditPaste, [this] { OnEditPaste(); },
        [this, state] {
            const QMimeData* data = QApplication::clipboard()->mimeData();
            return state(grid_.IsCellEditable(grid_.GetFocusCell()) && data && data->hasText());
        });
    Handle(
        EditDeleteSelection, [this] { OnDeleteSelection(); }, [this, state] { return state(CanCopy()); });
    Handle(
        EditSelectAll, [this] { OnEditSelectAll(); },
        [this, state] { return state(grid_.Settings().enableSelection); });
}

bool GridEditCommands::CanCopy() const {
    const CCellRange range = grid_.GetSelectedCellRange();
    return grid_.IsValid(range) && range.Count() > 0;
}

void GridEditCommands::OnEditCopy() {
    // Without data the clipboard keeps what it had. With data the clipboard takes ownership, hence
    // the release.
    if (std::unique_ptr<QMimeData> data = CopySelectedData(grid_, true)) {
        QApplication::clipboard()->setMimeData(data.release());
    }
}

void GridEditCommands::OnEditCut() {
    if (!grid_.Settings().editable) {
        return;
    }
    // The cells are emptied only once their text is on the clipboard, so a selection that cannot
    // be copied is not lost.
    if (std::unique_ptr<QMimeData> data = CopySelectedData(grid_, true)) {
        QApplication::clipboard()->setMimeData(data.release());
        grid_.EmptySelectedCells();
    }
}

void GridEditCommands::OnEditPaste() {
    if (!grid_.Settings().editable) {
        return;
    }
    // The target only decides whether the paste may start, as PasteText requires this cell to be
    // editable; the text itself goes into the selection.
    CCellID target = grid_.GetFocusCell();
    if (!grid_.IsValid(target)) {
        target = topLeft_();
    }
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!grid_.IsValid(target) || !data || !data->hasText()) {
        return;
    }
    PasteText(grid_, target, data->text().toStdString(), *reserved_);
    if (window_) {
        window_->setFocus();
    }
}

void GridEditCommands::OnDeleteSelection() {
    DeleteSelection(grid_);
}

void GridEditCommands::OnEditSelectAll() {
    grid_.SelectAllCells();
}

} // namespace ui
