/*
 * Converts between GridFont and QFont and measures a line of text through that conversion.
 * Escapement is not carried over, so turned text is measured as if it lay flat.
 */
#include "platform/ui/grid/QtGridTextMetrics.h"

#include <QFontMetrics>
#include <QString>

namespace ui {

const QtGridTextMetrics& QtGridTextMetrics::Shared() {
    static const QtGridTextMetrics metrics;
    return metrics;
}

QFont QtGridTextMetrics::ToQFont(const GridFont& font) {
    QFont result(QString::fromStdString(font.face));
    // Qt wants a positive pixel size, so the sign is dropped; a height of 0 keeps Qt's default
    // size.
    if (font.height < 0)
        result.setPixelSize(-font.height);
    else if (font.height > 0)
        result.setPixelSize(font.height);
    result.setWeight(static_cast<QFont::Weight>(font.weight));
    result.setItalic(font.italic);
    return result;
}

GridFont QtGridTextMetrics::FromQFont(const QFont& font) {
    GridFont result;
    result.face = font.family().toStdString();
    // A font sized in points reports a pixel size of -1, so its ascent stands in.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontMetrics(font).ascent();
    result.height = -pixels;
    result.weight = font.weight();
    result.italic = font.italic();
    return result;
}

GridSize QtGridTextMetrics::TextExtent(const GridFont& font, std::string_view text) const {
    const QFontMetrics metrics(ToQFont(font));
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // The height is the font's, so an empty text has width 0 but a full line's height.
    return {metrics.horizontalAdvance(string), metrics.height()};
}

} // namespace ui
