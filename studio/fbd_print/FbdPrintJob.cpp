/*
 * Runs one print or preview of a diagram: Prepare renders the scheme and counts its sheets,
 * PrintPage draws one sheet from that stored picture, and EndPrinting updates the page offset and
 * puts the page marking back. Prepare must come first, since the later steps use its picture, kind
 * and page count. CountPages works without a job, on a scheme its caller passes in.
 */
#include "studio/fbd_print/FbdPrintJob.h"

#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_paint/QtFbdPainter.h"
#include "studio/fbd_print/FbdPageNumbering.h"
#include "studio/fbd_print/FbdPrintProject.h"
#include "studio/fbd_print/FbdPrintService.h"

#include <QPaintDevice>
#include <QPainter>

namespace studio {

FbdPrintJob::FbdPrintJob(const CFBDEditorDoc& document, std::string fileName, FbdPrintProject& project,
                         FbdPrintService& service, FbdPictureOptions options)
    : scheme_(document, fileName, project, std::move(options)), fileName_(std::move(fileName)), project_(project),
      service_(service), savedMarking_(project.IsPageMarking()) {}

int FbdPrintJob::CountPages(const FbdSchemePicture& scheme, FbdPrintService& service, const QPaintDevice& printer) {
    if (!service.IsAvailable()) {
        return 0;
    }
    const PageCount pages = service.CalcNumPages(printer, scheme.Render(false));
    return pages.across * pages.down;
}

bool FbdPrintJob::Prepare(Kind kind, const QPaintDevice& printer, bool selectionChosen) {
    if (!service_.IsAvailable()) {
        return false;
    }
    kind_ = kind;
    if (kind == Kind::Preview) {
        project_.EditPrintSettings().printDirect = false;
    }
    // Saved before marking is turned on; a second Prepare without EndPrinting between would save
    // true and lose the project's own value.
    savedMarking_ = project_.IsPageMarking();
    project_.SetPageMarking(true);
    // The sheets are counted with the margins they are printed with, which the crossing markers follow too.
    TakeFileMargins();
    // A preview renders the whole scheme, whatever was selected.
    picture_ = scheme_.Render(selectionChosen && kind == Kind::Print);
    const PageCount pages = service_.CalcNumPages(printer, picture_);
    maxPage_ = pages.across * pages.down;
    return true;
}

void FbdPrintJob::PrintPage(QPainter& painter, const QPaintDevice& printer, int page, const QRect& sheet) {
    // A file without page settings prints nothing, as there are no margins to take.
    if (!service_.IsAvailable() || !TakeFileMargins()) {
        return;
    }
    QtFbdPainter labels(painter);
    CFbdPageMarginMarker& grid = CFbdPageMarginMarker::GetInstance(project_);
    grid.SetViewFile(fileName_);
    grid.LoadPrintSettings(true);
    grid.SetDC(labels, {printer.logicalDpiX(), printer.logicalDpiY()});
    grid.SetPageNumber(PageLabelNumber(project_.GetPrintSettings(), fileName_, page));
    grid.SetPageCount(maxPage_);
    painter.save();
    // QRect's right() is left + width - 1, so a sheet 800 wide from 0 gives 799; adding 1 gives
    // the edge itself.
    grid.DrawPageNumbers({sheet.left(), sheet.top(), sheet.right() + 1, sheet.bottom() + 1});
    painter.restore();
    // Pages count from 1 here and from 0 in the service.
    service_.ViewPrintPage(painter, printer, picture_, page - 1);
}

bool FbdPrintJob::TakeFileMargins() {
    FilePageSettings file;
    if (!project_.FindFilePage(fileName_, file)) {
        return false;
    }
    service_.SetMargins(file.left, file.top, file.right, file.bottom);
    return true;
}

void FbdPrintJob::EndPrinting() {
    PrintSettings& settings = project_.EditPrintSettings();
    settings.pageOffset = PageOffsetAfterPrint(settings, kind_ == Kind::Preview, maxPage_);
    project_.SetPageMarking(savedMarking_);
}

} // namespace studio
