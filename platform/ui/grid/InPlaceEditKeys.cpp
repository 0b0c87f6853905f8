/*
 * Maps Qt key events to the grid's key codes; Ctrl is tested first, so a plain arrow yields
 * NoEndKey, while other modifiers held with Ctrl make no difference.
 */
#include "platform/ui/grid/InPlaceEditKeys.h"

#include <QKeyEvent>

namespace ui {

unsigned EndKeyOfCtrlNavigation(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) {
        return NoEndKey;
    }
    switch (event.key()) {
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    default:
        return NoEndKey;
    }
}

} // namespace ui
