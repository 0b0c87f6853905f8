#pragma once
// Draws one cell into a painter: its background, selection and focus frame, the relief of a heading (sunken
// in the focus cell's row and column), the sort mark in the sort column's heading, the drop-down button of a
// combo cell, and the text in its format.

#include "platform/ui/grid/CellRange.h"
#include "platform/ui/grid/GridTypes.h"

#include <QColor>
#include <QPalette>
#include <QRect>

class QPainter;
class QStyle;
class QWidget;

namespace ui {

class CGridCellBase;
class GridModel;

QColor ToQColor(COLORREF colour);
COLORREF FromQColor(const QColor& colour);

class GridCellPainter {
public:
    // Colours and the button's look come from the window the cells are painted in.
    GridCellPainter(const GridModel& grid, const QWidget& window);

    // `rect` has inclusive right and bottom edges; without `erase` a cell without a colour of its own leaves the
    // background painted beneath it. False when there is nothing to draw.
    bool Draw(QPainter& painter, const CGridCellBase& cell, CCellID id, QRect rect, bool erase) const;

private:
    void DrawRelief(QPainter& painter, const QRect& rect, bool sunken) const;
    void DrawSortMark(QPainter& painter, QRect& rect, int margin) const;
    void DrawText(QPainter& painter, const CGridCellBase& cell, const QRect& rect) const;
    // Draws the button of a combo cell that has one and takes its room from `rect`.
    void DrawDropButton(QPainter& painter, const CGridCellBase& cell, QRect& rect) const;

    const GridModel& grid_;
    const QPalette& palette_;
    const QStyle& style_;
};

} // namespace ui
