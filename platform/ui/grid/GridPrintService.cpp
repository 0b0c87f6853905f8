#include "platform/ui/grid/GridPrintService.h"

#include "platform/ui/widgets/CPreviewViewEx.h"
#include "sheetout/PrinterCatalogue.h"

#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace ui {

namespace {

GridPrintService* installed = nullptr;

std::unique_ptr<QPrinter> DefaultPrinter(const QString& documentName) {
    const sheetout::SystemPrinters printers;
    std::unique_ptr<QPrinter> printer = printers.Open(printers.DefaultName());
    printer->setDocName(documentName);
    // Without an installed printer the pages go to a file.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        printer->setOutputFileName(documentName + QStringLiteral(".pdf"));
    }
    return printer;
}

} // namespace

std::unique_ptr<QPrinter> SheetOutPrintService::ChoosePrinter(const QString& documentName, QWidget* parent) {
    std::unique_ptr<QPrinter> printer = DefaultPrinter(documentName);
    QPrintDialog dialog(printer.get(), parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    return printer;
}

std::unique_ptr<QPrinter> SheetOutPrintService::PreviewPrinter() {
    return DefaultPrinter(QString());
}

void SheetOutPrintService::Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                                   QWidget* parent) {
    CPreviewViewEx preview(printer, paint, print, parent);
    preview.exec();
}

GridPrintService& GetGridPrintService() {
    static SheetOutPrintService library;
    return installed != nullptr ? *installed : library;
}

void SetGridPrintService(GridPrintService* service) {
    installed = service;
}

} // namespace ui
