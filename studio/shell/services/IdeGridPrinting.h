#pragma once
// The IDE's printing for its grids (the dictionaries, the watch panes): the printer and range from the IDE's print
// dialog on the application's printer, set up for the active file; the preview on that printer; and the pages
// printed counted towards the running batch, as a program's pages are.

#include "platform/ui/grid/GridPrintService.h"

namespace studio {

class CMainFrame;

class IdeGridPrinting : public ui::GridPrintService {
public:
    explicit IdeGridPrinting(CMainFrame& frame) : frame_(frame) {}

    // The PDF printer writes into the project's folder.
    std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentName, QWidget* parent) override;
    std::unique_ptr<QPrinter> PreviewPrinter() override;
    void Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                 QWidget* parent) override;
    void Printed(int pages) override;

private:
    CMainFrame& frame_;
};

} // namespace studio
