/*
 * Connects a grid control with its edit commands, its drop target and its title tip. The
 * constructor does the wiring: commands and drops work on the grid's model, and an event filter on
 * the viewport turns mouse moves into title tips. The reserved names are shared by commands, drop
 * target and cell editors, so they are to be changed through SetReservedNames, which reaches all
 * three.
 */
#include "platform/ui/grid/GridExchange.h"

#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/InPlaceEditors.h"
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace ui {

namespace {

// Red is in the lowest byte, then green, then blue: 0x00FF8000 gives red 0, green 128 and blue
// 255. CLR_DEFAULT becomes an invalid QColor, which stands for no colour chosen.
QColor ColourOrDefault(COLORREF colour) {
    if (colour == CLR_DEFAULT) {
        return {};
    }
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

GridExchange::GridExchange(CGridCtrl& grid)
    : QObject(&grid), grid_(grid),
      commands_(
          grid.Model(), [&grid] { return grid.Geometry().GetTopLeftNonFixedCell(); }, &grid),
      dropTarget_(grid.Model(),
                  [&grid](QPoint point) {
                      return grid.Geometry().GetCellFromPt({point.x(), point.y()}, false);
                  }),
      titleTip_(grid.viewport()) {
    // The factory reads reserved_ each time an editor is opened, so names set later apply to the
    // next editor. The tip is hidden first so that it does not cover the editor.
    grid.SetEditorFactory([this](CGridCtrl& owner, CCellID cell, const QRect& rect, unsigned firstKey) {
        titleTip_.Hide();
        return InPlaceEditorFactory(*reserved_)(owner, cell, rect, firstKey);
    });
    dropTarget_.Register(grid.viewport());
    // Without tracking Qt reports moves only while a button is held, and the filter shows tips
    // only when none is.
    grid.viewport()->setMouseTracking(true);
    grid.viewport()->installEventFilter(this);
    // A tip is placed by its cell's rectangle, which no longer fits once the grid has scrolled.
    connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, &titleTip_, &CTitleTip::Hide);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, &titleTip_, &CTitleTip::Hide);
}

// Only the address is kept here, so the names must outlive the editors' use of them.
void GridExchange::SetReservedNames(const ReservedNames& reserved) {
    reserved_ = &reserved;
    commands_.SetReservedNames(reserved);
    dropTarget_.SetReservedNames(reserved);
}

bool GridExchange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_.viewport() && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        if (move->buttons() == Qt::NoButton) {
            ShowTitleTip(move->position().toPoint());
        }
    }
    // The base class answers false, so the viewport still receives the move.
    return QObject::eventFilter(watched, event);
}

void GridExchange::ShowTitleTip(QPoint point) {
    const GridModel& model = grid_.Model();
    if (!model.Settings().titleTips || grid_.IsEditing()) {
        return;
    }
    const CCellID cell = grid_.Geometry().GetCellFromPt({point.x(), point.y()});
    const CGridCellBase* shown = model.IsValid(cell) ? model.GetCell(cell.row, cell.col) : nullptr;
    if (!shown || shown->GetTipText().empty()) {
        return;
    }
    const QRect cellRect = grid_.CellRect(cell.row, cell.col);
    const int margin = static_cast<int>(shown->GetMargin());
    const GridFont* font = shown->GetFont();
    // The text area is the cell less its margin on the left and right, while the whole cell is
    // passed as well.
    titleTip_.Show(cellRect.adjusted(margin, 0, -margin, 0), QString::fromUtf8(shown->GetTipText()), 0, cellRect,
                   font ? std::optional(QtGridTextMetrics::ToQFont(*font)) : std::nullopt,
                   ColourOrDefault(model.Settings().titleTipTextColour),
                   ColourOrDefault(model.Settings().titleTipBackColour));
}

} // namespace ui
