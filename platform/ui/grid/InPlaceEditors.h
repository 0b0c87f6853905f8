#pragma once
// Opening the editor of a grid cell: a list for a combo cell, a one-line edit for every other cell. The grid
// window calls this when editing starts and learns the result from the editor's end record.

#include "platform/ui/grid/CInPlaceEdit.h"

#include <QRect>
#include <functional>

namespace ui {

class GridModel;

using EditEndHandler = std::function<void(const GridDispInfo&)>;

// The editor opened over the cell's rectangle (in the parent's coordinates), or none: a combo cell opened with
// Return shows no list, and a cell that cannot be edited opens nothing. The cell counts as being edited until the
// end handler has run. An editor still open when it is deleted ends then, so the window deletes it before the grid
// goes.
// `firstKey` is the key or character that started the editing (see EditStartOfKey).
QWidget* OpenInPlaceEditor(QWidget* parent, GridModel& grid, int row, int col, const QRect& rect, unsigned firstKey,
                           const ReservedNames& reserved, const EditEndHandler& onEnd);

} // namespace ui
