#pragma once
// Windows that open at a size of their own still fit a small screen: the size is cut to the room the screen leaves,
// less the frame the window manager draws around the owner window.

#include <QSize>

class QWidget;

namespace ui {

// The size wanted, cut so that a window with the owner's frame fits the owner's screen (the primary screen without
// an owner).
QSize FitOnScreen(QSize wanted, const QWidget* owner);

} // namespace ui
