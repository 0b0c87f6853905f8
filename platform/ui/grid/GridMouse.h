#pragma once
// The grid's mouse as one machine of modes: selecting cells, rows and columns by dragging, sizing rows and
// columns by their borders in the headings, a second press on the focus cell that opens its editor, heading
// clicks that sort or select, the wheel and the scrolling while a selection is dragged past the window's edge.
// The window hands in presses, moves and releases in client pixels and carries out what comes back.

#include "platform/ui/grid/GridGeometry.h"
#include "platform/ui/grid/GridKeyboard.h"

namespace ui {

class GridModel;

enum class GridCursor { Unchanged, Arrow, SizeWestEast, SizeNorthSouth };

struct GridMouseResult {
    GridCursor cursor = GridCursor::Unchanged;
    // Capture the mouse and run the auto-scroll timer until the release.
    bool capture = false;
    // Open the editor of editCell; the press point relative to the cell.
    bool edit = false;
    CCellID editCell;
    GridPoint editPoint;
    // Start dragging the selection.
    bool beginDrag = false;
    bool repaintAll = false;
};

struct GridWheelScroll {
    GridScrollCode code = SB_LINEUP;
    int count = 0;
};

class GridMouse {
public:
    GridMouse(GridModel& grid, GridGeometry& geometry, GridKeyboard& keyboard)
        : grid_(grid), geometry_(geometry), keyboard_(keyboard) {}

    GridMouseResult OnLButtonDown(GridPoint point, GridModifiers modifiers);
    GridMouseResult OnMouseMove(GridPoint point, bool leftButtonDown);
    GridMouseResult OnLButtonUp(GridPoint point);
    GridMouseResult OnLButtonDblClk(GridPoint point);
    GridMouseResult OnRButtonDown(GridPoint point, GridModifiers modifiers);
    // The scroll steps a wheel turn asks for.
    GridWheelScroll OnMouseWheel(int delta) const;
    // One tick of the auto-scroll timer with the cursor where it is now; true when the view moved.
    bool OnTimer(GridPoint cursor);
    // The press is over without a release (the capture went elsewhere).
    void OnCaptureLost();

    // Heading clicks; the dictionary view and the watch panes override what they do through these.
    bool OnFixedRowClick(CCellID cell, bool sortAllowed);
    void OnFixedColumnClick(CCellID cell, bool dropOld);

    // Where the border being dragged would be put now (x for a column, y for a row); valid while sizing.
    int GetTrackingLine() const { return trackingLine_; }
    bool IsSizing() const;

private:
    // The point's offset into the cell, (0, 0) when it has no origin.
    GridPoint PointInCell(CCellID cell, GridPoint point) const;
    void MoveFocusTo(CCellID cell);
    void StartSizing(bool columns, GridPoint point);
    bool FinishSizing(bool columns, GridPoint point);

    GridModel& grid_;
    GridGeometry& geometry_;
    GridKeyboard& keyboard_;
    GridPoint clickDownPoint_;
    CCellID clickDownCell_;
    int trackingLine_ = 0;
};

} // namespace ui
