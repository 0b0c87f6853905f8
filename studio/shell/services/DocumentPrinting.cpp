/*
 * Turns a view's print request into a configured printer and then into one print job.
 * PreparePrinting opens the chosen printer directly or through the dialog, and in both cases
 * applies the file's paper and orientation last. PrintMetafile applies the printing object's own
 * settings, counts the pages and passes a drawing callback to PrintPageRange, which runs the job.
 * The project's print settings are shared state: their direct flag decides whether the dialog
 * appears, and CountPrintedPages advances their page offset.
 */
#include "studio/shell/services/DocumentPrinting.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/dialogs/CDlgPrintDialogExt.h"
#include "studio/shell/services/CVLPrint.h"
#include "studio/shell/services/IdePrinters.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <algorithm>

namespace studio {

namespace {

// Without an open project there is no batch to print: the dialog only ever prints the view's document.
class NoProjectDocuments : public PrintBatchHost {
public:
    bool FindFile(const std::string&) override { return false; }
    bool IsOpen(const std::string&) override { return false; }
    bool Open(const std::string&) override { return false; }
    void Activate(const std::string&) override {}
    PrintableDocument GetActiveDocument() override { return PrintableDocument::None; }
    void PrintActive() override {}
    void Close(const std::string&) override {}
    void SaveAll() override {}
};

// The orientation and paper the project keeps for the active document's file.
void SetUpForFile(CMainFrame& frame, QPrinter& printer) {
    // Without a project manager the record's default values are applied; a paper code that is not
    // in the format list ends up as A4.
    FilePageSettings file;
    if (ShellProjectManager* projectManager = frame.GetProjectManager()) {
        projectManager->GetActivePageSettings(file);
    }
    IdePrinters::ApplySetup(
        printer, PrinterSetup{static_cast<std::uint16_t>(file.format), static_cast<std::uint16_t>(file.orientation)});
}

} // namespace

QString ChosenPrinter(CMainFrame& frame) {
    PrintDialogRecord record;
    // The call's result is not needed: an empty device name already says that there is no printer
    // to use.
    frame.GetPrinterDefaults().GetPrinterDeviceDefaults(record);
    return record.deviceName.empty() ? QString::fromUtf8(IdePrinters::PdfPrinterName)
                                     : QString::fromStdString(record.deviceName);
}

std::optional<PreparedPrinting> PreparePrinting(CMainFrame& frame, const QString& pdfFile, bool hasSelection,
                                                QWidget* parent) {
    ShellProjectManager* projectManager = frame.GetProjectManager();
    // Stands in for the project's settings when there is no project manager, and lasts only for
    // this call.
    PrintSettings fallback;
    PrintSettings& settings = projectManager != nullptr ? projectManager->GetPrintSettings() : fallback;
    PreparedPrinting prepared;
    // The range and selection keep their defaults here, so the whole document is printed.
    if (settings.printDirect) {
        prepared.printer = IdePrinters::Open(ChosenPrinter(frame), pdfFile);
        SetUpForFile(frame, *prepared.printer);
        return prepared;
    }
    NoProjectDocuments noDocuments;
    PrintBatchHost* host = projectManager != nullptr ? projectManager->GetPrintBatchHost() : nullptr;
    CDlgPrintDialogExt dialog(settings, host != nullptr ? *host : noDocuments,
                              projectManager != nullptr ? projectManager->GetFileNames() : std::vector<std::string>(),
                              ChosenPrinter(frame), parent);
    dialog.SetPdfFile(pdfFile);
    dialog.EnableSelection(hasSelection);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Recorded only after acceptance, so a cancelled dialog does not change the application's
    // printer; the next ChosenPrinter call starts from this one.
    frame.GetPrinterDefaults().SelectPrinter(dialog.GetPrinterName().toStdString());
    prepared.printer = dialog.CreatePrinter();
    // Applied after the dialog has made its printer, so the file's paper and orientation replace
    // whatever that printer had.
    SetUpForFile(frame, *prepared.printer);
    if (dialog.GetRange() == CDlgPrintDialogExt::PageRange) {
        prepared.range = PrintRange{dialog.GetFromPage(), dialog.GetToPage()};
    }
    prepared.selection = dialog.GetRange() == CDlgPrintDialogExt::Selection;
    return prepared;
}

std::unique_ptr<QPrinter> PreviewPrinter(CMainFrame& frame) {
    // A preview is always of the view's own document, never part of a batch.
    if (ShellProjectManager* projectManager = frame.GetProjectManager()) {
        // With the flag off, a later PreparePrinting shows the dialog instead of printing at once.
        projectManager->GetPrintSettings().printDirect = false;
    }
    auto printer = IdePrinters::Open(ChosenPrinter(frame), QString());
    SetUpForFile(frame, *printer);
    return printer;
}

void CountPrintedPages(CMainFrame& frame, int pages) {
    if (ShellProjectManager* projectManager = frame.GetProjectManager()) {
        PrintSettings& settings = projectManager->GetPrintSettings();
        settings.pageOffset += pages;
    }
}

int PrintPageRange(QPrinter& printer, PrintRange range, int pageCount,
                   const std::function<void(QPainter& painter, int page)>& printPage) {
    // The range is cut to the document. For 5 pages, {3, 0} prints 3 to 5 and {2, 9} prints 2 to
    // 5, while {6, 8} gives first 6 and last 5, hence nothing. This is settled before the painter
    // begins, so an empty range starts no job.
    const int first = std::max(range.first, 1);
    const int last = range.last == 0 ? pageCount : std::min(range.last, pageCount);
    if (first > last) {
        return 0;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return 0;
    }
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already provides the first sheet. A failure here reports 0 even if
        // earlier pages were drawn, so callers do not count a broken job.
        if (page > first && !printer.newPage()) {
            painter.end();
            return 0;
        }
        printPage(painter, page);
    }
    return painter.end() ? last - first + 1 : 0;
}

int PrintMetafile(CVLPrint& print, QPrinter& printer, const QPicture& metafile, const QString& documentName,
                  PrintRange range) {
    const sheetout::PageSettings& settings = print.GetPageSettings();
    IdePrinters::ApplySetup(printer, PrinterSetup{settings.paper, settings.orientation});
    const PageCount pages = print.CalcNumPages(&printer, metafile);
    printer.setDocName(documentName);
    // A metafile 2 pages across and 3 down makes 6 pages. A failed count of (0, 0) makes 0, which
    // leaves the range empty and returns 0.
    return PrintPageRange(printer, range, pages.across * pages.down, [&](QPainter& painter, int page) {
        // The range counts pages from 1, the printing object from 0.
        print.ViewPrintPage(painter, &printer, metafile, page - 1);
    });
}

} // namespace studio
