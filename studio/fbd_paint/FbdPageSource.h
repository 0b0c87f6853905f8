#pragma once
// What the page grid reads of the IDE: the project's print settings and page marking, the page settings the
// project keeps for each file, the printer and the screen. The project manager answers for the real IDE.

#include "studio/fbd_paint/FbdPainter.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/services/PrintSettings.h"

#include <string>

namespace studio {

class FbdPageSource {
public:
    virtual ~FbdPageSource() = default;

    virtual const PrintSettings& GetPrintSettings() const = 0;
    // The page borders are shown over diagrams.
    virtual bool IsPageMarking() const = 0;
    // False for a file outside the project.
    virtual bool FindFilePage(const std::string& fileName, FilePageSettings& page) const = 0;
    // Dots per inch of the application's printer; false when there is none.
    virtual bool GetPrinterResolution(FbdSize& dpi) const = 0;
    // Dots per inch of the screen the views paint on.
    virtual FbdSize GetScreenResolution() const = 0;
    // The file of the program document in the active window; empty when there is none.
    virtual std::string GetActiveFileName() const = 0;
};

} // namespace studio
