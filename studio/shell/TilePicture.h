#pragma once
// The shell's drawn pictures: a few letters on a rounded tile, for toolbar buttons and the about box.

#include <QColor>
#include <QPixmap>
#include <QString>

namespace studio {

// A square picture of the given size; no border when the border colour is invalid.
QPixmap TilePicture(int size, const QColor& fill, const QColor& border, const QColor& ink, const QString& text);

} // namespace studio
