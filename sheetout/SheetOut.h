#pragma once
// The printing library's exports: an image larger than a sheet is scaled from its own resolution to the
// printer's and printed over a grid of sheets, counted row by row; any one sheet can be drawn for a preview.
//
// A bitmap is a QImage, a metafile a QPicture (its bounding rectangle gives its size). A printer is a QPrinter
// (it stands for the printer and its settings); a "printer device" is any paint device whose resolution and
// size the pages are measured against; a target is an active painter. `settings` points to the 30-byte
// page-settings record (see PageSettings). The results are the codes of PrintResultCode.h, E_FAIL or 0.

#include "platform/com/HResult.h"

#include <cstdint>

class QImage;
class QPaintDevice;
class QPainter;
class QPicture;
class QPrinter;
class QWidget;

#define SHEETOUT_EXPORT __attribute__((visibility("default")))

extern "C" {

// pages[0] = pages across, pages[1] = pages down; E_FAIL (pages untouched) without a device or when the margins
// leave no printable area.
SHEETOUT_EXPORT HRESULT CalcNumPages(const QPaintDevice* printer, const QImage* bitmap, const std::uint8_t* settings,
                                     std::int32_t* pages);
SHEETOUT_EXPORT HRESULT CalcNumPagesWmf(const QPaintDevice* printer, const QPicture* metafile,
                                        const std::uint8_t* settings, std::int32_t* pages);

// Print the whole image as one document, in the settings' orientation.
SHEETOUT_EXPORT HRESULT SheetOut(QPrinter* printer, const QImage* bitmap, const std::uint8_t* settings,
                                 const char* documentName);
SHEETOUT_EXPORT HRESULT PrintWmf(QPrinter* printer, const QPicture* metafile, const std::uint8_t* settings,
                                 const char* documentName);

// One page (0-based) of a bitmap at the margins of the painter's own device; no page is started or ended.
SHEETOUT_EXPORT HRESULT PrintPage(QPainter* painter, const QImage* bitmap, const std::uint8_t* settings,
                                  std::int32_t page);
// One page drawn on the target in the printer device's pixels; the caller maps them onto its preview.
SHEETOUT_EXPORT HRESULT ViewPrintPage(QPainter* target, const QPaintDevice* printer, const QImage* bitmap,
                                      const std::uint8_t* settings, std::int32_t page);
SHEETOUT_EXPORT HRESULT ViewPrintPageWmf(QPainter* target, const QPaintDevice* printer, const QPicture* metafile,
                                         const std::uint8_t* settings, std::int32_t page);

// The text of a result code (UTF-8, cut at a whole character to fit the buffer with its terminating zero);
// E_FAIL with the buffer untouched for a code not known.
SHEETOUT_EXPORT HRESULT PrintResult(HRESULT code, std::int32_t bufferSize, char* buffer);

// The modal print dialog with preview over a metafile, or over a bitmap when no metafile is given. E_FAIL without
// an image; otherwise 0, printed or cancelled. On "Печать" the record receives the dialog's settings.
SHEETOUT_EXPORT HRESULT PrintPrevDlg(QWidget* parent, const QPicture* metafile, const QImage* bitmap,
                                     const char* documentName, std::uint8_t* settings, std::int32_t showSetup);
}
