/*
 * Measures devices and images for a PageGrid, then draws one page of an image through that grid.
 * The sizes go into the grid's constructor, and the draw functions ask the finished grid for the
 * page's part. Bitmaps are cut in source pixels, while metafiles are played whole and clipped.
 */
#include "sheetout/PageDrawing.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

namespace sheetout {

namespace page_drawing {

DeviceCaps CapsOf(const QPaintDevice& device) {
    return {device.logicalDpiX(), device.logicalDpiY(), device.width(), device.height()};
}

ImageSize SizeOf(const QImage& bitmap) {
    return {bitmap.width(), bitmap.height()};
}

// A QRect's right edge is left + width - 1, so bounds from 0 to 99 give 100 here and 99 in
// PreviewSizeOf.
ImageSize PrintSizeOf(const QPicture& metafile) {
    const QRect bounds = metafile.boundingRect();
    return {bounds.right() - bounds.left() + 1, bounds.bottom() - bounds.top() + 1};
}

ImageSize PreviewSizeOf(const QPicture& metafile) {
    const QRect bounds = metafile.boundingRect();
    return {bounds.right() - bounds.left(), bounds.bottom() - bounds.top()};
}

void PlayMetafile(QPainter& painter, const QPicture& metafile, const QRectF& target) {
    const QRect bounds = metafile.boundingRect();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return;
    painter.save();
    // The transforms apply to the picture in reverse order: its bounds move to the origin, are
    // stretched to the target's size, then move to the target's corner.
    painter.translate(target.topLeft());
    painter.scale(target.width() / bounds.width(), target.height() / bounds.height());
    painter.translate(-bounds.topLeft());
    // A picture plays itself scaled from its own resolution to the device's; the target rectangle is already in
    // device pixels, so that scaling is undone.
    const QPaintDevice* device = painter.device();
    painter.scale(static_cast<double>(metafile.logicalDpiX()) / device->logicalDpiX(),
                  static_cast<double>(metafile.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, metafile);
    painter.restore();
}

void DrawBitmapPage(QPainter& painter, const QImage& bitmap, const PageGrid& grid, int page) {
    const PageGrid::Part part = grid.PartOf(page);
    const float scaleX = grid.ScaleX();
    const float scaleY = grid.ScaleY();
    if (scaleX <= 0 || scaleY <= 0)
        return;
    // Maps the part back to bitmap pixels, truncated: at scale 6.25, a part 3000 wide takes 480
    // source pixels. ScaleX and ScaleY come from the grid's constructor and are not changed by
    // Stretch.
    const QRect source(static_cast<int>(part.x / scaleX), static_cast<int>(part.y / scaleY),
                       static_cast<int>(part.width / scaleX), static_cast<int>(part.height / scaleY));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRect(grid.Left(), grid.Top(), part.width, part.height), bitmap, source);
    painter.restore();
}

void DrawMetafilePage(QPainter& painter, const QPicture& metafile, const PageGrid& grid, int page, int offsetX,
                      int offsetY) {
    const PageGrid::Part part = grid.PartOf(page);
    painter.save();
    // With left margin 100 and printable width 1000, column 1 plays the metafile from x = -900, so
    // its pixel 1000 lands on the margin; the clip hides the neighbouring pages.
    painter.setClipRect(QRect(grid.Left() + offsetX, grid.Top() + offsetY, part.width, part.height));
    PlayMetafile(
        painter, metafile,
        QRectF(grid.Left() - part.x + offsetX, grid.Top() - part.y + offsetY, grid.ScaledWidth(), grid.ScaledHeight()));
    painter.restore();
}

} // namespace page_drawing

} // namespace sheetout
