#include "platform/ui/grid/InPlaceEditKeys.h"

#include <QKeyEvent>

namespace ui {

int EndKeyOfCtrlNavigation(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier)) {
        return EndByFocusLoss;
    }
    switch (event.key()) {
    case Qt::Key_PageUp:
        return EndByPageUp;
    case Qt::Key_PageDown:
        return EndByPageDown;
    case Qt::Key_Left:
        return EndByLeft;
    case Qt::Key_Up:
        return EndByUp;
    case Qt::Key_Right:
        return EndByRight;
    case Qt::Key_Down:
        return EndByDown;
    default:
        return EndByFocusLoss;
    }
}

} // namespace ui
