#pragma once
// What a grid tells its owner and its window: the owner's notifications, and the cells that must be painted again.

#include "platform/ui/grid/CellRange.h"

namespace ui {

enum GridNotifyCode : int {
    NotifyClick = -2,
    NotifyDblClick = -3,
    NotifyRClick = -5,
    NotifySelChanging = -100,
    NotifySelChanged = -101,
    NotifyBeginEdit = -105,
    NotifyEndEdit = -106,
    NotifyBeginDrag = -109,
};

class GridListener {
public:
    virtual ~GridListener() = default;
    // A notification for the grid's owner.
    virtual void OnGridNotify(GridNotifyCode, CCellID) {}
    // One cell looks different now.
    virtual void OnGridCellChanged(CCellID) {}
    // Sizes, counts or many cells changed: the scroll bars and the whole window follow.
    virtual void OnGridChanged() {}
};

} // namespace ui
