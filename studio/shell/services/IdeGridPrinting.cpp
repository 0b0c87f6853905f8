/*
 * Adapts the grids' print service to the shell's document printing. ChoosePrinter moves the chosen
 * range onto the printer itself, because only the printer is returned to the grid, and a null
 * result means there is nothing to print. The grid reports its finished pages through Printed.
 */
#include "studio/shell/services/IdeGridPrinting.h"

#include "platform/ui/widgets/CPreviewViewEx.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/services/DocumentPrinting.h"

#include <QDir>
#include <QPrinter>

namespace studio {

std::unique_ptr<QPrinter> IdeGridPrinting::ChoosePrinter(const QString& documentName, QWidget* parent) {
    const ShellProjectManager* projectManager = frame_.GetProjectManager();
    const QDir folder(projectManager != nullptr ? QString::fromStdString(projectManager->GetProjectFolder())
                                                : QString());
    std::optional<PreparedPrinting> prepared =
        PreparePrinting(frame_, folder.filePath(documentName + QStringLiteral(".pdf")), false, parent);
    if (!prepared) {
        return nullptr;
    }
    prepared->printer->setDocName(documentName);
    // A chosen range of 2 to 5 is set on the printer; a last page of 0 stands for the whole
    // document and leaves the printer unrestricted.
    if (prepared->range.last != 0) {
        prepared->printer->setFromTo(prepared->range.first, prepared->range.last);
    }
    return std::move(prepared->printer);
}

std::unique_ptr<QPrinter> IdeGridPrinting::PreviewPrinter() {
    return studio::PreviewPrinter(frame_);
}

void IdeGridPrinting::Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print,
                              QWidget* parent) {
    ui::CPreviewViewEx preview(printer, paint, print, parent);
    preview.exec();
}

void IdeGridPrinting::Printed(int pages) {
    CountPrintedPages(frame_, pages);
}

} // namespace studio
