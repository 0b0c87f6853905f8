#pragma once
// The grid's edit commands through the system clipboard: copy, cut, paste, delete the selection and select all,
// each enabled by its own rule. A grid of another kind puts a target of its own before this one to do a command
// otherwise.

#include "platform/ui/CommandRouter.h"
#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/ReservedNames.h"

#include <functional>
#include <memory>

class QMimeData;
class QWidget;

namespace ui {

class GridModel;

// The selection as clipboard data, or none when it cannot be copied (reported when report is set).
std::unique_ptr<QMimeData> CopySelectedData(const GridModel& grid, bool report);

class GridEditCommands : public CommandTarget {
public:
    // Where a paste goes when the grid has no focus cell: the first cell that is not fixed in view.
    using TopLeftCell = std::function<CCellID()>;

    // The window, when there is one, takes the keyboard focus after a paste.
    GridEditCommands(GridModel& grid, TopLeftCell topLeft, QWidget* window = nullptr);

    void SetReservedNames(const ReservedNames& reserved) { reserved_ = &reserved; }
    const ReservedNames& GetReservedNames() const { return *reserved_; }

    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnDeleteSelection();
    void OnEditSelectAll();

private:
    bool CanCopy() const;

    GridModel& grid_;
    TopLeftCell topLeft_;
    QWidget* window_;
    const ReservedNames* reserved_ = &NoReservedNames();
};

} // namespace ui
