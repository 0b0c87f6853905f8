/*
 * Carries grid text through Qt's drag and drop in both directions. As a drop target it filters the
 * events of one registered window, turns the pointer position into a cell and lets the drag state
 * decide what the grid accepts. As a source it offers the selected cells as a copy or a move, and
 * empties them after a move.
 */
#include "platform/ui/grid/CGridDropTarget.h"

#include "platform/ui/grid/GridEditCommands.h"
#include "platform/ui/grid/GridModel.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace ui {

namespace {

Qt::DropAction ActionOf(DropEffect effect) {
    switch (effect) {
    case DropEffect::Copy:
        return Qt::CopyAction;
    case DropEffect::Move:
        return Qt::MoveAction;
    case DropEffect::None:
        break;
    }
    return Qt::IgnoreAction;
}

// Takes the drag on with the action the grid answers, or refuses it.
void Answer(QDropEvent* event, DropEffect effect) {
    if (effect == DropEffect::None) {
        event->ignore();
        return;
    }
    event->setDropAction(ActionOf(effect));
    event->accept();
}

} // namespace

CGridDropTarget::CGridDropTarget(GridModel& grid, CellAtPoint cellAt) : grid_(grid), cellAt_(std::move(cellAt)) {}

bool CGridDropTarget::Register(QWidget* window) {
    // One window at a time: a second call fails until Revoke has let go of the first.
    if (window_ || !window) {
        return false;
    }
    window_ = window;
    window->setAcceptDrops(true);
    window->installEventFilter(this);
    return true;
}

void CGridDropTarget::Revoke() {
    if (window_) {
        window_->removeEventFilter(this);
        window_->setAcceptDrops(false);
    }
    window_ = nullptr;
}

bool CGridDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The cast holds for both events, because QDragEnterEvent derives from QDragMoveEvent.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const CCellID cell = cellAt_(drag->position().toPoint());
        const bool offersText = drag->mimeData() && drag->mimeData()->hasText();
        const bool control = (drag->modifiers() & Qt::ControlModifier) != 0;
        Answer(drag, event->type() == QEvent::DragEnter ? state_.OnDragEnter(grid_, cell, offersText, control)
                                                        : state_.OnDragOver(grid_, cell, offersText, control));
        // True ends the event here, so the window's own drag handlers don't run and can't change
        // the answer.
        return true;
    }
    case QEvent::DragLeave:
        state_.OnDragLeave(grid_);
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QMimeData* data = drop->mimeData();
        const std::string text = data && data->hasText() ? data->text().toStdString() : std::string();
        if (state_.OnDrop(grid_, text, *reserved_)) {
            drop->acceptProposedAction();
        } else {
            drop->ignore();
        }
        return true;
    }
    default:
        return false;
    }
}

void BeginGridDrag(QWidget* source, GridModel& grid) {
    if (!grid.Settings().allowDragAndDrop) {
        return;
    }
    std::unique_ptr<QMimeData> data = CopySelectedData(grid, true);
    if (!data) {
        return;
    }
    const CCellRange range = grid.GetSelectedCellRange();
    // The owner hears of the drag before it starts, with the top left cell of the selection: rows
    // 2 to 4 and columns 1 to 3 give cell 2, 1.
    grid.SendMessageToParent(range.minRow, range.minCol, NotifyBeginDrag);
    grid.SetMouseMode(MouseDragging);
    auto* drag = new QDrag(source);
    // The QDrag takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    // Blocks until the drag ends, so the cells stay filled while it runs; a copy or a cancelled
    // drag leaves them as they are.
    if (drag->exec(Qt::CopyAction | Qt::MoveAction) == Qt::MoveAction) {
        grid.EmptySelectedCells();
    }
}

} // namespace ui
