#pragma once
// The grid window as a place to drop text on, and as the start of a drag of its selection. The target watches the
// drag events of the window it is registered with, so the window itself handles none of them.

#include "platform/ui/grid/GridDropState.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace ui {

class CGridDropTarget : public QObject {
    Q_OBJECT
public:
    // The cell that is not fixed under a point of the window, invalid when there is none.
    using CellAtPoint = std::function<CCellID(QPoint)>;

    CGridDropTarget(GridModel& grid, CellAtPoint cellAt);

    void SetReservedNames(const ReservedNames& reserved) { reserved_ = &reserved; }
    // False when already registered or without a window.
    bool Register(QWidget* window);
    void Revoke();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridModel& grid_;
    CellAtPoint cellAt_;
    const ReservedNames* reserved_ = &NoReservedNames();
    QPointer<QWidget> window_;
    GridDropState state_;
};

// Drags the grid's selection from the window, when the grid allows dragging; a move empties the cells dragged.
void BeginGridDrag(QWidget* source, GridModel& grid);

} // namespace ui
