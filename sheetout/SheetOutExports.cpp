/*
 * Implements the C exports as thin layers over PageGrid, page_drawing and sheet_printer. Counting,
 * printing and drawing a single page build the same PageGrid from a device's measurements, the
 * settings record and the image size, so a page number means the same part of the image in each as
 * long as those three agree. Bitmaps and metafiles differ just in how their size is taken and how
 * a page is drawn; the rest is shared. No state is kept here between calls.
 */
#include "sheetout/CPrintPrevDlg.h"
#include "sheetout/PageDrawing.h"
#include "sheetout/PageGrid.h"
#include "sheetout/PrintResultCode.h"
#include "sheetout/SheetOut.h"
#include "sheetout/SheetPrinter.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <algorithm>
#include <cstring>
#include <optional>

using namespace sheetout;

namespace {

// Turns the exception for a sheet without printable area into an empty result, so that it does not
// leave through the C exports, whose callers expect a code.
std::optional<PageGrid> GridOn(const QPaintDevice& device, const std::uint8_t* settings, ImageSize image) {
    try {
        return PageGrid(page_drawing::CapsOf(device), PageSettings::Read(settings), image);
    } catch (const PageGrid::NoPrintableArea&) {
        return std::nullopt;
    }
}

HRESULT CountPages(const QPaintDevice* printer, const std::uint8_t* settings, ImageSize image, std::int32_t* pages) {
    if (!printer)
        return E_FAIL;
    const auto grid = GridOn(*printer, settings, image);
    if (!grid)
        return E_FAIL;
    pages[0] = grid->PagesAcross();
    pages[1] = grid->PagesDown();
    return 0;
}

// The checks and the page loop that printing a bitmap and printing a metafile share; `image` is known valid.
template <class Draw>
HRESULT PrintImage(QPrinter& printer, ImageSize image, const std::uint8_t* settings, const char* documentName,
                   Draw draw) {
    if (!settings)
        return print_result::kNoPageSettings;
    if (!documentName)
        return print_result::kNoDocumentName;
    const PageSettings page = PageSettings::Read(settings);
    // The orientation goes in before the grid is measured, since turning the sheet swaps its width
    // and height: A4 at 600 dpi is 4960 x 7016 upright and 7016 x 4960 on its side.
    printer.setPageOrientation(page.orientation == PageSettings::kLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    const auto grid = GridOn(printer, settings, image);
    if (!grid)
        return print_result::kNoPageSettings;
    // The draw call borrows the grid by reference; PrintPages uses it before it returns, so the
    // grid outlives the whole job.
    return sheet_printer::PrintPages(printer, documentName,
                                     sheet_printer::AllPages(grid->PagesAcross(), grid->PagesDown()),
                                     [&](QPainter& painter, int number) { draw(painter, *grid, number); });
}

bool PrinterKnown(const QPrinter* printer) {
    return printer && printer->isValid();
}

} // namespace

extern "C" {

HRESULT CalcNumPages(const QPaintDevice* printer, const QImage* bitmap, const std::uint8_t* settings,
                     std::int32_t* pages) {
    return CountPages(printer, settings, page_drawing::SizeOf(*bitmap), pages);
}

HRESULT CalcNumPagesWmf(const QPaintDevice* printer, const QPicture* metafile, const std::uint8_t* settings,
                        std::int32_t* pages) {
    return CountPages(printer, settings, page_drawing::PrintSizeOf(*metafile), pages);
}

HRESULT SheetOut(QPrinter* printer, const QImage* bitmap, const std::uint8_t* settings, const char* documentName) {
    // The checks run from printer to image, then settings, document name and grid in PrintImage;
    // with several bad arguments the first in this order decides the code.
    if (!PrinterKnown(printer))
        return print_result::kNoPrinterInformation;
    if (!bitmap || bitmap->isNull())
        return print_result::kInvalidBitmap;
    return PrintImage(*printer, page_drawing::SizeOf(*bitmap), settings, documentName,
                      [&](QPainter& painter, const PageGrid& grid, int page) {
                          page_drawing::DrawBitmapPage(painter, *bitmap, grid, page);
                      });
}

HRESULT PrintWmf(QPrinter* printer, const QPicture* metafile, const std::uint8_t* settings, const char* documentName) {
    if (!PrinterKnown(printer))
        return print_result::kNoPrinterInformation;
    if (!metafile || metafile->isNull())
        return print_result::kInvalidMetafile;
    return PrintImage(*printer, page_drawing::PrintSizeOf(*metafile), settings, documentName,
                      [&](QPainter& painter, const PageGrid& grid, int page) {
                          page_drawing::DrawMetafilePage(painter, *metafile, grid, page);
                      });
}

HRESULT PrintPage(QPainter* painter, const QImage* bitmap, const std::uint8_t* settings, std::int32_t page) {
    // The painter must be active, as its own device is both drawn on and measured.
    return ViewPrintPage(painter, painter->device(), bitmap, settings, page);
}

HRESULT ViewPrintPage(QPainter* target, const QPaintDevice* printer, const QImage* bitmap, const std::uint8_t* settings,
                      std::int32_t page) {
    const auto grid = GridOn(*printer, settings, page_drawing::SizeOf(*bitmap));
    if (!grid)
        return E_FAIL;
    page_drawing::DrawBitmapPage(*target, *bitmap, *grid, page);
    return 0;
}

HRESULT ViewPrintPageWmf(QPainter* target, const QPaintDevice* printer, const QPicture* metafile,
                         const std::uint8_t* settings, std::int32_t page) {
    const auto grid = GridOn(*printer, settings, page_drawing::PrintSizeOf(*metafile));
    if (!grid)
        return E_FAIL;
    page_drawing::DrawMetafilePage(*target, *metafile, *grid, page);
    return 0;
}

HRESULT PrintResult(HRESULT code, std::int32_t bufferSize, char* buffer) {
    const auto text = print_result::Text(code);
    if (!text)
        return E_FAIL;
    // A known code with no room for its text still succeeds and leaves the buffer alone; this also
    // keeps bufferSize - 1 from going negative and turning into a huge size.
    if (bufferSize <= 0)
        return 0;
    // One byte is kept for the terminating zero. A text "Ошибка" of 12 bytes in a buffer of 6
    // starts at length 5, which splits the third letter, so it drops to 4: two whole letters and
    // the zero.
    std::size_t length = std::min(text->size(), static_cast<std::size_t>(bufferSize - 1));
    // Never cut a letter in two: step back over the continuation bytes of a split character.
    while (length > 0 && length < text->size() && (static_cast<unsigned char>((*text)[length]) & 0xC0) == 0x80)
        --length;
    std::memcpy(buffer, text->data(), length);
    buffer[length] = '\0';
    return 0;
}

HRESULT PrintPrevDlg(QWidget* parent, const QPicture* metafile, const QImage* bitmap, const char* documentName,
                     std::uint8_t* settings, std::int32_t showSetup) {
    return CPrintPrevDlg::Run(parent, metafile, bitmap, documentName, settings, showSetup != 0);
}
}
