#include "studio/shell/services/DocumentPrinting.h"

#include "studio/shell/services/CVLPrint.h"
#include "studio/shell/services/IdePrinters.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <algorithm>

int PrintMetafile(CVLPrint& print, QPrinter& printer, const QPicture& metafile, const QString& documentName,
                  PrintRange range) {
    const sheetout::PageSettings& settings = print.GetPageSettings();
    IdePrinters::ApplySetup(printer, PrinterSetup{settings.paper, settings.orientation});
    const PageCount pages = print.CalcNumPages(&printer, metafile);
    const int total = pages.across * pages.down;
    const int first = std::max(range.first, 1);
    const int last = range.last == 0 ? total : std::min(range.last, total);
    if (first > last) {
        return 0;
    }
    printer.setDocName(documentName);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return 0;
    }
    for (int page = first; page <= last; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return 0;
        }
        print.ViewPrintPage(painter, &printer, metafile, page - 1);
    }
    return painter.end() ? last - first + 1 : 0;
}
