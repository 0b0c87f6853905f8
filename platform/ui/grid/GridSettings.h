#pragma once
// The switches and colours of one grid, with the values a new grid starts with.

#include "platform/ui/grid/GridTypes.h"

namespace ui {

enum GridLines : int { GVL_NONE = 0, GVL_HORZ = 1, GVL_VERT = 2, GVL_BOTH = 3 };

// The system colours the default cells follow until somebody gives them others.
struct GridSystemColours {
    COLORREF windowText = RGB(0, 0, 0);
    COLORREF window = RGB(255, 255, 255);
    COLORREF face3d = RGB(240, 240, 240);
    COLORREF shadow3d = RGB(160, 160, 160);
    friend bool operator==(const GridSystemColours&, const GridSystemColours&) = default;
};

struct GridSettings {
    COLORREF gridBkColour = RGB(160, 160, 160);
    COLORREF gridLineColour = RGB(192, 192, 192);
    COLORREF titleTipBackColour = CLR_DEFAULT;
    COLORREF titleTipTextColour = CLR_DEFAULT;
    int gridLines = GVL_BOTH;
    bool editable = true;
    bool allowDragAndDrop = false;
    // Selection by whole rows.
    bool listMode = false;
    // With list mode: at most one row selected.
    bool singleRowSelection = false;
    bool singleColSelection = false;
    bool allowDraw = true;
    bool enableSelection = true;
    // A click on a fixed-row heading selects its column; on a fixed-column heading its row.
    bool fixedRowSelection = true;
    bool fixedColumnSelection = true;
    bool sortOnClick = false;
    // Tab moves between cells rather than between the controls of a dialog.
    bool handleTabKey = true;
    bool titleTips = true;
    bool hiddenColUnhide = true;
    bool hiddenRowUnhide = true;
    bool allowColHide = true;
    bool allowRowHide = true;
    bool allowRowResize = true;
    bool allowColumnResize = true;
    // The headings of the focus cell's row and column are drawn sunken.
    bool trackFocusCell = true;
    bool frameFocusCell = true;
    bool shadedPrintOut = true;
    // Printed at the size shown on the screen, the columns split over pages too, rather than scaled to the
    // page width.
    bool printTrueSize = false;
    // 0x1 measures the fixed rows, 0x2 the others.
    int autoSizeStyle = 3;
    // Pixels either side of a border within which the mouse grabs it.
    int resizeCaptureRange = 3;
    int autoScrollInterval = 25;
    // Rows per wheel notch; -1 scrolls a page per notch.
    int mouseScrollLines = 3;
};

} // namespace ui
