#pragma once
// The IDE as the page grid sees it, with the answers a test sets: file a.dfb in the project, A4, 10 mm margins, a
// 600-dpi printer and a 96-dpi screen; and the page grid set up over it for the screen.

#include "studio/fbd_paint/CFbdPageMarginMarker.h"
#include "studio/fbd_paint/FbdPageSource.h"

#include <string>

namespace studio::testing {

constexpr FbdSize Screen{96, 96};

class FakePageSource final : public FbdPageSource {
public:
    PrintSettings settings;
    bool marking = true;
    bool printer = true;
    FbdSize printerDpi{600, 600};
    FilePageSettings page;
    std::string activeFile = "a.dfb";

    const PrintSettings& GetPrintSettings() const override { return settings; }
    bool IsPageMarking() const override { return marking; }
    bool FindFilePage(const std::string& fileName, FilePageSettings& found) const override {
        if (fileName != "a.dfb")
            return false;
        found = page;
        return true;
    }
    bool GetPrinterResolution(FbdSize& dpi) const override {
        dpi = printerDpi;
        return printer;
    }
    FbdSize GetScreenResolution() const override { return Screen; }
    std::string GetActiveFileName() const override { return activeFile; }
};

// The one page grid over the source, drawing on the painter as on the screen, for file a.dfb with black borders.
inline CFbdPageMarginMarker& ScreenGrid(FakePageSource& source, FbdPainter& painter) {
    CFbdPageMarginMarker& grid = CFbdPageMarginMarker::GetInstance(source);
    grid.SetViewFile("a.dfb");
    grid.LoadPrintSettings(true);
    grid.SetDC(painter, Screen);
    grid.SetBorderColor(0);
    grid.SetDefaultExtent();
    return grid;
}

} // namespace studio::testing
