/*
 * Runs a diagram's print or preview from start to end: the project and print service are wrapped
 * for a job, a printer is obtained, the job is prepared, its pages are drawn and the job is ended.
 * Printing and preview share the same page drawing, and EndPrinting follows only a Prepare that
 * succeeded.
 */
#include "studio/fbd_print/FbdPrinting.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/CPreviewViewEx.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_print/FbdPrintJob.h"
#include "studio/fbd_print/FbdPrintService.h"
#include "studio/fbd_print/IdePrintProject.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/services/DocumentPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <filesystem>

namespace studio {

namespace {

constexpr const char* NotPrintedText = "Не удалось напечатать схему";

// The sheet in the printer's pixels, from its top-left corner.
QRect SheetOf(const QPrinter& printer) {
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    // Moved to the origin, since the margins would otherwise be counted as an offset: a printable
    // area starting at (100,100) becomes one of the same size at (0,0).
    return paint.translated(-paint.topLeft());
}

int PrintPages(FbdPrintJob& job, QPrinter& printer, PrintRange range) {
    return PrintPageRange(printer, range, job.GetMaxPage(), [&](QPainter& painter, int page) {
        job.PrintPage(painter, printer, page, SheetOf(printer));
    });
}

} // namespace

int PrintScheme(CMainFrame& frame, const CFBDEditorDoc& document, const FbdPictureOptions& options, QWidget* parent) {
    const std::string fileName = document.GetFileName();
    IdePrintProject project(frame, fileName);
    ShellPrintService service(&frame.GetPrintHelper());
    const bool direct = project.GetPrintSettings().printDirect;
    // The name offered for a PDF is the document's own path with the extension changed, so
    // scheme.dfb gives scheme.pdf in the same folder.
    const std::string pdf = std::filesystem::path(document.GetPathName()).replace_extension(".pdf").string();
    const std::optional<PreparedPrinting> prepared =
        PreparePrinting(frame, QString::fromStdString(pdf), !document.Selection().GetElements().empty(), parent);
    if (!prepared) {
        return 0;
    }
    QPrinter& printer = *prepared->printer;
    printer.setDocName(QString::fromStdString(fileName));
    FbdPrintJob job(document, fileName, project, service, options);
    if (!job.Prepare(direct ? FbdPrintJob::Kind::Direct : FbdPrintJob::Kind::Print, printer, prepared->selection)) {
        return 0;
    }
    const int pages = PrintPages(job, printer, prepared->range);
    // Needed even when no page came out, because Prepare has already changed the state that this
    // puts back.
    job.EndPrinting();
    if (pages == 0) {
        ui::GetMessageService().Show(NotPrintedText, "", ui::MessageIcon::Error);
    }
    return pages;
}

void PreviewScheme(CMainFrame& frame, const CFBDEditorDoc& document, const FbdPictureOptions& options,
                   QWidget* parent) {
    const std::string fileName = document.GetFileName();
    IdePrintProject project(frame, fileName);
    ShellPrintService service(&frame.GetPrintHelper());
    const std::unique_ptr<QPrinter> printer = PreviewPrinter(frame);
    FbdPrintJob job(document, fileName, project, service, options);
    if (!job.Prepare(FbdPrintJob::Kind::Preview, *printer, false)) {
        return;
    }
    // Both callbacks hold references to locals, which stay alive because exec returns only once
    // the window is closed; the job is ended after that, as the window may ask for the pages until
    // then. Printing from the window runs a job of its own.
    ui::CPreviewViewEx preview(
        *printer, [&job](QPrinter& target) { PrintPages(job, target, PrintRange{}); },
        [&] { PrintScheme(frame, document, options, parent); }, parent);
    preview.exec();
    job.EndPrinting();
}

} // namespace studio
