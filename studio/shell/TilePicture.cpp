/*
 * Draws bold text centred on a rounded tile, with transparent corners and measures derived from
 * the size.
 */
#include "studio/shell/TilePicture.h"

#include <QPainter>
#include <algorithm>

namespace studio {

QPixmap TilePicture(int size, const QColor& fill, const QColor& border, const QColor& ink, const QString& text) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(fill);
    painter.setPen(border.isValid() ? QPen(border) : QPen(Qt::NoPen));
    // Integer division, so sizes below 48 get 1 pixel and 48 gets 2; the minimum keeps a border's
    // outer half inside the picture.
    const qreal margin = std::max(1, size / 24);
    const qreal radius = size / 7.0;
    painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), radius, radius);
    QFont font = painter.font();
    font.setPixelSize(size / 2);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}

} // namespace studio
