/*
 * Tests the pointer against the four edges separately, so near two opposite edges of a small
 * rectangle the steps cancel to 0.
 */
#include "studio/fbd_view/FbdAutoScroll.h"

namespace studio {

QPoint FbdAutoScroll::Steps(const QRect& client, QPoint mouse) {
    QPoint steps;
    // QRect::right() is the last column inside, hence the added 1.
    if (client.right() + 1 - mouse.x() < Margin)
        steps.rx() += 1;
    if (mouse.x() - client.left() < Margin)
        steps.rx() -= 1;
    if (mouse.y() - client.top() < Margin)
        steps.ry() -= 1;
    if (client.bottom() + 1 - mouse.y() < Margin)
        steps.ry() += 1;
    return steps;
}

} // namespace studio
