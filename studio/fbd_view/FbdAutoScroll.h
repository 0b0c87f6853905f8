#pragma once
// Scrolling by itself while a drag goes on with the mouse beyond the window: every tick scrolls one line towards
// each side the pointer is beyond, or within a margin of.

#include <QPoint>
#include <QRect>

namespace studio {

class FbdAutoScroll {
public:
    static constexpr int PeriodMs = 100;
    static constexpr int Margin = 30;

    // The lines to scroll at one tick, each -1, 0 or 1, for the pointer at the point of the client rectangle.
    static QPoint Steps(const QRect& client, QPoint mouse);
};

} // namespace studio
