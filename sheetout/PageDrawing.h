#pragma once
// Drawing one page of an image cut by a PageGrid: the page's part of the image lands at the margins, clipped to
// the part, on any painter whose device pixels the grid was computed for.

#include "sheetout/DeviceCaps.h"
#include "sheetout/PageGrid.h"

class QImage;
class QPaintDevice;
class QPainter;
class QPicture;
class QRectF;

namespace sheetout {

namespace page_drawing {

DeviceCaps CapsOf(const QPaintDevice& device);

ImageSize SizeOf(const QImage& bitmap);
// The size a metafile prints at: its bounds with both edges included.
ImageSize PrintSizeOf(const QPicture& metafile);
// The size the print dialog's preview draws a metafile at: its bounds without the far edges.
ImageSize PreviewSizeOf(const QPicture& metafile);

// Plays the whole metafile stretched from its bounds into the rectangle.
void PlayMetafile(QPainter& painter, const QPicture& metafile, const QRectF& target);

// The page's part of the bitmap, copied without smoothing from the bitmap's pixels.
void DrawBitmapPage(QPainter& painter, const QImage& bitmap, const PageGrid& grid, int page);

// The page's part of the metafile, moved by the alignment offset (device pixels) and clipped to it.
void DrawMetafilePage(QPainter& painter, const QPicture& metafile, const PageGrid& grid, int page, int offsetX = 0,
                      int offsetY = 0);

} // namespace page_drawing

} // namespace sheetout
