#pragma once
// The open project as printing a diagram sees it in the IDE: the project manager's print settings, page marking
// and the page settings it keeps for each file, the application's printer and the screen.

#include "studio/fbd_print/FbdPrintProject.h"

#include <string>

namespace studio {

class CMainFrame;

class IdePrintProject final : public FbdPrintProject {
public:
    // fileName: the file of the document printed, which the page labels name.
    IdePrintProject(CMainFrame& frame, std::string fileName);

    const PrintSettings& GetPrintSettings() const override;
    PrintSettings& EditPrintSettings() override;
    bool IsPageMarking() const override;
    void SetPageMarking(bool marking) override;
    bool FindFilePage(const std::string& fileName, FilePageSettings& page) const override;
    bool GetPrinterResolution(FbdSize& dpi) const override;
    FbdSize GetScreenResolution() const override;
    std::string GetActiveFileName() const override { return fileName_; }

private:
    CMainFrame& frame_;
    std::string fileName_;
    // Without a project nothing is numbered through a batch.
    PrintSettings noProject_;
};

} // namespace studio
