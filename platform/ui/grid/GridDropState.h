#pragma once
// The grid as the target of a drag: the cell under the pointer is highlighted while it could take the drop, and a
// drop pastes into the grid's selection under the paste rules (the cell under the pointer only has to be
// editable). The window turns the pointer into a cell and the answer into the drag's action.

#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/ReservedNames.h"

#include <string_view>

namespace ui {

class GridModel;

enum class DropEffect { None, Copy, Move };

class GridDropState {
public:
    // `cell` is the cell under the pointer that is not fixed, invalid when there is none.
    DropEffect OnDragEnter(GridModel& grid, CCellID cell, bool offersText, bool control);
    DropEffect OnDragOver(GridModel& grid, CCellID cell, bool offersText, bool control);
    void OnDragLeave(GridModel& grid);
    bool OnDrop(GridModel& grid, std::string_view text, const ReservedNames& reserved);

    CCellID GetLastDragOverCell() const { return lastDragOver_; }

private:
    void Highlight(GridModel& grid, CCellID cell, bool on) const;

    CCellID lastDragOver_;
};

} // namespace ui
