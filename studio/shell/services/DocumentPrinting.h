#pragma once
// How a view prints its document. Preparing asks the IDE's print dialog for the printer and the range, unless a
// batch of the print dialog is printing (the project's print direct); the printer is the application's choice,
// which the dialog keeps, turned to the orientation and paper the project keeps for the document's file. A
// diagram is then drawn into a metafile, cut into pages by the printing object, and every page of the range
// printed row by row into one print job.

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QPicture;
class QPrinter;
class QWidget;

namespace studio {

class CMainFrame;
class CVLPrint;

struct PrintRange {
    int first = 1; // 1-based, inclusive; 0 for the last page of the document
    int last = 0;
};

struct PreparedPrinting {
    std::unique_ptr<QPrinter> printer;
    PrintRange range;
    bool selection = false; // "Выделенное": the view prints its selection
};

// The application's printer: the one last chosen, else the PDF printer.
QString ChosenPrinter(CMainFrame& frame);
// Nothing when the user cancelled the dialog, or when the dialog printed a batch itself. The PDF printer
// writes to the file given unless the user names another; "Выделенное" is offered when the view has a
// selection.
std::optional<PreparedPrinting> PreparePrinting(CMainFrame& frame, const QString& pdfFile, bool hasSelection,
                                                QWidget* parent);
// The printer a preview draws on: the application's choice, set up for the document's file; no dialog, and
// no batch.
std::unique_ptr<QPrinter> PreviewPrinter(CMainFrame& frame);
// After a real print the pages count towards the running batch's page offset.
void CountPrintedPages(CMainFrame& frame, int pages);

// Prints the pages of the range that a document of pageCount pages has, each by printPage (1-based), into one
// job, a new sheet before each but the first. The number of pages printed; 0 when the range holds none of the
// document's pages or the job failed.
int PrintPageRange(QPrinter& printer, PrintRange range, int pageCount,
                   const std::function<void(QPainter& painter, int page)>& printPage);
// The number of pages printed; 0 when the metafile does not fit the printer's sheet or the job failed.
int PrintMetafile(CVLPrint& print, QPrinter& printer, const QPicture& metafile, const QString& documentName,
                  PrintRange range = {});

} // namespace studio
