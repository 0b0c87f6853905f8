#pragma once
// The editors the grid window opens on its cells: a list for a combo cell, a one-line edit of the cell's edit mode
// for every other cell. Each hands its text and ending key back to the grid as it ends.

#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/ReservedNames.h"

namespace ui {

// The factory to give CGridCtrl::SetEditorFactory; the reserved names must outlive the grid. A combo cell opened
// with Return shows no list.
GridEditorFactory InPlaceEditorFactory(const ReservedNames& reserved);

} // namespace ui
