#pragma once
// The print dialog's picture of one sheet: the sheet with its shadow at the scale that fits the preview area,
// dotted lines along the margins, and the page's part of the metafile in the printable area.

#include "sheetout/DeviceCaps.h"
#include "sheetout/PageGrid.h"
#include "sheetout/PageSettings.h"

#include <QImage>
#include <optional>

class QPalette;
class QPicture;

namespace sheetout {

namespace preview_painter {

inline constexpr QRgb kMarginLineColour = qRgb(50, 100, 100);

// `grid` is the page grid of the preview size of the metafile on the device, or none when the margins leave no
// printable area (then the sheet is drawn empty).
QImage DrawPreview(QSize area, const DeviceCaps& device, const std::optional<PageGrid>& grid,
                   const PageSettings& settings, const QPicture& metafile, int page, const QPalette& palette);

} // namespace preview_painter

} // namespace sheetout
