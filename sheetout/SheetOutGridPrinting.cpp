/*
 * Serves grid printing from the catalogue's default printer: DefaultPrinter opens and names it,
 * ChoosePrinter then lets the user change it in a dialog, and PreviewPrinter hands it over without
 * asking. The caller owns the printer it gets.
 */
#include "sheetout/SheetOutGridPrinting.h"

#include "platform/ui/widgets/CPreviewViewEx.h"

#include <QPrintDialog>
#include <QPrinter>

namespace sheetout {

std::unique_ptr<QPrinter> SheetOutGridPrinting::DefaultPrinter(const QString& documentName) const {
    std::unique_ptr<QPrinter> printer = printers_.Open(printers_.DefaultName());
    printer->setDocName(documentName);
    // Qt falls back to PDF output when it has no such printer, and a PDF needs a file: "Report"
    // becomes Report.pdf, while a file name already set is kept.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        printer->setOutputFileName(documentName + QStringLiteral(".pdf"));
    }
    return printer;
}

bool SheetOutGridPrinting::SetUp(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

std::unique_ptr<QPrinter> SheetOutGridPrinting::ChoosePrinter(const QString& documentName, QWidget* parent) {
    std::unique_ptr<QPrinter> printer = DefaultPrinter(documentName);
    // Cancelling destroys the printer and yields null.
    return SetUp(*printer, parent) ? std::move(printer) : nullptr;
}

std::unique_ptr<QPrinter> SheetOutGridPrinting::PreviewPrinter() {
    return DefaultPrinter(QString());
}

void SheetOutGridPrinting::Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                                   QWidget* parent) {
    ui::CPreviewViewEx preview(printer, paint, print, parent);
    preview.exec();
}

} // namespace sheetout
