#pragma once
// The print service a side program hands its grids: the printing library's printers, the default one set up in
// the platform's print dialog (no page range or selection to choose: a grid prints whole), and the preview
// window over it.

#include "platform/ui/grid/GridPrintService.h"
#include "sheetout/PrinterCatalogue.h"

namespace sheetout {

class SheetOutGridPrinting : public ui::GridPrintService {
public:
    explicit SheetOutGridPrinting(const PrinterCatalogue& printers) : printers_(printers) {}

    // Without an installed printer the pages go to a PDF file named after the document.
    std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentName, QWidget* parent) override;
    std::unique_ptr<QPrinter> PreviewPrinter() override;
    void Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                 QWidget* parent) override;
    void Printed(int) override {}

protected:
    // The platform's print dialog over the printer; false when the user cancels.
    virtual bool SetUp(QPrinter& printer, QWidget* parent);

private:
    std::unique_ptr<QPrinter> DefaultPrinter(const QString& documentName) const;

    const PrinterCatalogue& printers_;
};

} // namespace sheetout
