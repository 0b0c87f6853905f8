/*
 * Renders a reduced sheet for the print dialog, working in device pixels and multiplying by one
 * factor, k, to reach preview pixels. Background, shadow and sheet come first, then the margin
 * lines, then the page's part of the metafile, drawn in an image of its own. Each stage returns
 * early when there is no room or no grid for the next.
 */
#include "sheetout/PreviewPainter.h"

#include "sheetout/PageDrawing.h"

#include <QPainter>
#include <QPalette>
#include <QPicture>
#include <algorithm>

namespace sheetout {

namespace preview_painter {

QImage DrawPreview(QSize area, const DeviceCaps& device, const std::optional<PageGrid>& grid,
                   const PageSettings& settings, const QPicture& metafile, int page, const QPalette& palette) {
    QImage image(area, QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Button));
    const int sheetWidth = std::max(device.horzRes, 1);
    const int sheetHeight = std::max(device.vertRes, 1);
    // The 20 pixels leave room for the shadow and a border. An area of 220 by 320 and a device of
    // 2000 by 3000 give k = 0.1, a sheet from x = 5 to 205 and a shadow reaching 215.
    const double k = std::min(static_cast<double>(area.width() - 20) / sheetWidth,
                              static_cast<double>(area.height() - 20) / sheetHeight);
    if (k <= 0)
        return image;
    const QRectF sheet((area.width() - 20 - k * sheetWidth) / 2 + 5, (area.height() - 20 - k * sheetHeight) / 2 + 5,
                       k * sheetWidth, k * sheetHeight);
    QPainter painter(&image);
    painter.fillRect(sheet.translated(10, 10), palette.color(QPalette::Dark));
    painter.fillRect(sheet, palette.color(QPalette::Base));
    if (!grid)
        return image;

    const QRect printable = QRectF(sheet.left() + grid->Left() * k, sheet.top() + grid->Top() * k,
                                   grid->PrintableWidth() * k, grid->PrintableHeight() * k)
                                .toRect();
    painter.setPen(QPen(QColor(kMarginLineColour), 1, Qt::DotLine));
    // The lines lie just outside the printable rectangle, so the page drawn later does not cover
    // them.
    painter.drawLine(printable.left() - 1, 0, printable.left() - 1, area.height());
    painter.drawLine(printable.left() + printable.width(), 0, printable.left() + printable.width(), area.height());
    painter.drawLine(0, printable.top() - 1, area.width(), printable.top() - 1);
    painter.drawLine(0, printable.top() + printable.height(), area.width(), printable.top() + printable.height());
    // Rounding can shrink the rectangle to nothing, and no painter could open on an empty part
    // image.
    if (printable.isEmpty())
        return image;

    const PageGrid::Position at = grid->Locate(page);
    QImage part(printable.size(), QImage::Format_RGB32);
    part.fill(palette.color(QPalette::Base));
    {
        QPainter partPainter(&part);
        page_drawing::PlayMetafile(partPainter, metafile,
                                   QRectF(-at.column * grid->PrintableWidth() * k,
                                          -at.row * grid->PrintableHeight() * k, grid->ScaledWidth() * k,
                                          grid->ScaledHeight() * k));
    }
    // The offset is in device pixels, hence the k. A proportional, centred image 600 wide on 1000
    // printable pixels shifts by 200, or 20 in the preview at k = 0.1; the clip cuts what is
    // pushed past the margins.
    const PageGrid::Offset offset = grid->AlignmentOffset(page, settings);
    painter.setClipRect(printable);
    painter.drawImage(QPointF(printable.left() + offset.x * k, printable.top() + offset.y * k), part);
    return image;
}

} // namespace preview_painter

} // namespace sheetout
