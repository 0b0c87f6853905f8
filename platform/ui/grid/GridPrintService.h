#pragma once
// What a program hands its grids for printing: the printer a print goes to, chosen by the user in the program's
// own way, the printer a preview lays the pages out for, and the preview window. The IDE answers with its print
// dialog and its printers; a side program with the printing library's printers alone.

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace ui {

class GridPrintService {
public:
    // Draws every page of the document on the printer, as printing does.
    using PagePainter = std::function<void(QPrinter&)>;

    virtual ~GridPrintService() = default;

    // The printer, with the page range the user chose; nothing when the user cancelled. A printer that writes a
    // file writes one named after the document unless the user names another.
    virtual std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentName, QWidget* parent) = 0;
    // The printer the pages of a preview are laid out for; nothing is asked.
    virtual std::unique_ptr<QPrinter> PreviewPrinter() = 0;
    // Shows the pages until the user closes the preview; print prints the document for real.
    virtual void Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                         QWidget* parent) = 0;
    // Told the pages of every finished print.
    virtual void Printed(int pages) = 0;
};

// The service the grids of this program print through; none until the program sets one, and without one a grid
// does not print.
GridPrintService* GetGridPrintService();
void SetGridPrintService(GridPrintService* service);

} // namespace ui
