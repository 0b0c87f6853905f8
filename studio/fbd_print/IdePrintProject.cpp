/*
 * Answers what printing asks about the project by looking up the frame's project manager on each
 * such call, so no pointer to it is kept between calls. Without a manager, settings come from an
 * object held here, marking is off and no file has a page.
 */
#include "studio/fbd_print/IdePrintProject.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/services/DocumentPrinting.h"
#include "studio/shell/services/IdePrinters.h"

#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

namespace studio {

IdePrintProject::IdePrintProject(CMainFrame& frame, std::string fileName)
    : frame_(frame), fileName_(std::move(fileName)) {}

const PrintSettings& IdePrintProject::GetPrintSettings() const {
    ShellProjectManager* projectManager = frame_.GetProjectManager();
    return projectManager != nullptr ? projectManager->GetPrintSettings() : noProject_;
}

PrintSettings& IdePrintProject::EditPrintSettings() {
    ShellProjectManager* projectManager = frame_.GetProjectManager();
    // Without a project, changes land in this object's own settings and are lost with it.
    return projectManager != nullptr ? projectManager->GetPrintSettings() : noProject_;
}

bool IdePrintProject::IsPageMarking() const {
    const ShellProjectManager* projectManager = frame_.GetProjectManager();
    return projectManager != nullptr && projectManager->GetPageMarking();
}

void IdePrintProject::SetPageMarking(bool marking) {
    if (ShellProjectManager* projectManager = frame_.GetProjectManager()) {
        projectManager->SetPageMarking(marking);
    }
}

bool IdePrintProject::FindFilePage(const std::string& fileName, FilePageSettings& page) const {
    const ShellProjectManager* projectManager = frame_.GetProjectManager();
    return projectManager != nullptr && projectManager->GetFilePageSettings(fileName, page);
}

bool IdePrintProject::GetPrinterResolution(FbdSize& dpi) const {
    // Opens the chosen printer anew on each call just to read its resolution.
    const std::unique_ptr<QPrinter> printer = IdePrinters::Open(ChosenPrinter(frame_), QString());
    // Filled in even when the result is false, so the caller must check the result before using
    // it.
    dpi = {printer->logicalDpiX(), printer->logicalDpiY()};
    return dpi.width > 0 && dpi.height > 0;
}

FbdSize IdePrintProject::GetScreenResolution() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        // With no screen there is still a usable resolution, so callers never get zero from this
        // branch.
        return {96, 96};
    }
    // The cast drops the fraction: 96.7 becomes 96.
    return {static_cast<int32_t>(screen->logicalDotsPerInchX()), static_cast<int32_t>(screen->logicalDotsPerInchY())};
}

} // namespace studio
