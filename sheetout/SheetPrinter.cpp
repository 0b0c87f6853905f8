/*
 * Runs a print job from a list of page numbers: AllPages makes the list for a whole grid, and
 * PrintPages draws the pages in the order given.
 */
#include "sheetout/SheetPrinter.h"

#include "sheetout/PrintResultCode.h"

#include <QPainter>
#include <QPrinter>

namespace sheetout {

namespace sheet_printer {

HRESULT PrintPages(QPrinter& printer, const char* documentName, const std::vector<int>& pages,
                   const std::function<void(QPainter&, int page)>& drawPage) {
    if (pages.empty())
        return print_result::kPrinted;
    printer.setDocName(QString::fromUtf8(documentName));
    QPainter painter;
    if (!painter.begin(&printer))
        return print_result::kStartDocumentFailed;
    // The first failure is kept: a failing end counts just when no page failed to start.
    HRESULT result = print_result::kPrinted;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Beginning the painter already opens the first sheet, so three pages need two new ones.
        if (i > 0 && !printer.newPage()) {
            result = print_result::kStartPageFailed;
            break;
        }
        drawPage(painter, pages[i]);
    }
    // The last page ends with the document.
    if (!painter.end() && result == print_result::kPrinted)
        result = print_result::kEndPageFailed;
    return result;
}

std::vector<int> AllPages(int pagesAcross, int pagesDown) {
    std::vector<int> pages;
    // Multiplied in 64 bits, where two ints cannot overflow; 3 x 2 gives pages 0 to 5.
    const long long count = static_cast<long long>(pagesAcross) * pagesDown;
    for (long long page = 0; page < count; ++page)
        pages.push_back(static_cast<int>(page));
    return pages;
}

} // namespace sheet_printer

} // namespace sheetout
