/*
 * Shows which bound functions support which platforms as a grid of check marks and lets the user
 * toggle them. Reload rebuilds rows_ and columns_ from the library and the catalogue, and
 * OnEditCell uses the same two lists to turn a cell back into a function and a platform. The rows
 * are plain pointers into the library, so Reload has to run again before its functions are
 * destroyed or replaced.
 */
#include "shelfdesk/ui/TargetBindList.h"

#include "shelfdesk/core/LibraryDoc.h"
#include "shelfdesk/core/PlatformTitle.h"
#include "shelfdesk/core/SortKey.h"
#include "shelfdesk/core/TargetCodes.h"

#include <algorithm>

namespace shelfdesk {

TargetBindList::TargetBindList(QWidget* parent) : ui::CGridCtrl(parent) {
    ui::GridSettings& settings = Model().Settings();
    settings.allowColumnResize = false;
    settings.allowRowResize = false;
    // Sorting inside the grid would break the pairing of grid row r with rows_[r - 1] that
    // OnEditCell depends on.
    settings.sortOnClick = false;
    settings.titleTips = true;
}

void TargetBindList::Reload(LibraryDoc* library, const shelf::LibrarianDat& catalogue) {
    library_ = library;
    rows_.clear();
    columns_.clear();
    if (library != nullptr) {
        // Function positions count from 1, so the upper bound is included.
        for (std::size_t position = 1; position <= library->GetFunctionCount(); ++position) {
            const FunctionDoc& function = library->GetFunction(position);
            if (function.GetBindType() == BindPlatform && library->GetPlatformBinds().HasRow(&function)) {
                rows_.push_back(&function);
            }
        }
        // Stable, so functions with equal lower-case keys keep their library order.
        std::stable_sort(rows_.begin(), rows_.end(), [](const FunctionDoc* a, const FunctionDoc* b) {
            return LowerSortKey(a->GetDisplayName()) < LowerSortKey(b->GetDisplayName());
        });
        try {
            const auto& targets = catalogue.GetTypeTargets(BindPlatform);
            columns_.assign(targets.begin(), targets.end());
        } catch (const shelf::DefaultLibrarianDatErrorHandler::Error&) {
            // A catalogue error leaves just the column of function names.
            columns_.clear();
        }
    }
    ui::GridModel& model = Model();
    model.Settings().editable = library != nullptr && library->IsEditable();
    // One extra row and column hold the headings, so data starts at cell (1, 1).
    model.SetRowCount(static_cast<int>(rows_.size()) + 1);
    model.SetColumnCount(static_cast<int>(columns_.size()) + 1);
    model.SetFixedRowCount(1);
    model.SetFixedColumnCount(1);
    for (std::size_t col = 0; col < columns_.size(); ++col) {
        model.SetItemText(0, static_cast<int>(col) + 1, PlatformTitle(catalogue, columns_[col]));
    }
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        model.SetItemText(static_cast<int>(row) + 1, 0, rows_[row]->GetDisplayName());
        for (std::size_t col = 0; col < columns_.size(); ++col) {
            const bool set = library->GetPlatformBinds().GetCell(rows_[row], columns_[col]);
            model.SetItemText(static_cast<int>(row) + 1, static_cast<int>(col) + 1, set ? Checked : "");
        }
    }
    Geometry().AutoSize();
    Refresh();
}

void TargetBindList::OnEditCell(int row, int col, ui::GridPoint, unsigned) {
    if (library_ == nullptr || !library_->IsEditable() || row < 1 || col < 1 || row > static_cast<int>(rows_.size()) ||
        col > static_cast<int>(columns_.size())) {
        return;
    }
    // Cell (2, 3) stands for rows_[1] and columns_[2].
    const FunctionDoc* function = rows_[static_cast<std::size_t>(row) - 1];
    const shelf::CTargetCode column = columns_[static_cast<std::size_t>(col) - 1];
    const bool set = !library_->GetPlatformBinds().GetCell(function, column);
    library_->GetPlatformBinds().SetCell(function, column, set);
    library_->SetModified(true);
    Model().SetItemText(row, col, set ? Checked : "");
    Refresh();
    // Comes last, so the listener finds the table, the modified flag and the grid up to date.
    changed();
}

} // namespace shelfdesk
