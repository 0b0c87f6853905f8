/*
 * Cuts a wanted window size to a screen's available area, width and height each on its own.
 */
#include "platform/ui/widgets/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace ui {

QSize FitOnScreen(QSize wanted, const QWidget* owner) {
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return wanted;
    QSize room = screen->availableGeometry().size();
    // The wanted size is without a frame, so the frame's share leaves the room first.
    if (owner != nullptr && owner->isWindow())
        room -= owner->frameGeometry().size() - owner->size();
    return wanted.boundedTo(room);
}

} // namespace ui
