#pragma once
// The main frame's one printing object: it holds the page settings every call of the printing library gets,
// runs the page setup against the settings the project keeps for the active program file, and wraps the two
// operations the views print with: the page count of a metafile and the drawing of one page.

#include "sheetout/PageSettings.h"
#include "studio/shell/services/PageSetupValues.h"

#include <functional>
#include <optional>

class QPaintDevice;
class QPainter;
class QPicture;

namespace studio {

class ShellProjectManager;

struct PageCount {
    int across = 0;
    int down = 0;
};

struct MarginRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct PaperSize {
    int width = 0;
    int height = 0;
};

class CVLPrint {
public:
    // The application's default printer; nothing when no printer is installed.
    using PrinterDefaults = std::function<std::optional<PrinterSetup>()>;
    // Shows the page-setup dialog over the values; true when the user accepted them.
    using PageSetupDialog = std::function<bool(PageSetupValues&)>;

    CVLPrint(PrinterDefaults printerDefaults, PageSetupDialog dialog);
    virtual ~CVLPrint() = default;

    // Sets the defaults on the first run; false without a printer at that run. Later runs answer true at
    // once, even when the first one found no printer (the margins then stay 0 until set).
    bool Init();
    // The page setup for the active program file of the open project; true when accepted and stored.
    bool PageSetup(ShellProjectManager* projectManager);
    // Pages across and down the metafile takes on the printer; (0, 0) when it cannot be printed.
    PageCount CalcNumPages(const QPaintDevice* printer, const QPicture& metafile);
    // Draws one page (from 0, row by row) on the target, measured against the printer.
    void ViewPrintPage(QPainter& target, const QPaintDevice* printer, const QPicture& metafile, int page);

    // In 0.1 mm; all 0 while Init fails.
    MarginRect GetMargins();
    void SetMargins(int left, int top, int right, int bottom);
    // The sheet of the last accepted page setup in whole millimetres; before one, the sheet of the settings'
    // paper and orientation.
    PaperSize GetPaperSizeMm() const;

    const sheetout::PageSettings& GetPageSettings() const { return settings_; }

private:
    void SetFixedFields();
    void TakeMargins(const PageSetupValues& values);

    PrinterDefaults printerDefaults_;
    PageSetupDialog dialog_;
    sheetout::PageSettings settings_;
    PageSetupValues dialogValues_;
    bool loaded_ = false;
    std::optional<PaperSize> paper_; // 1/100 mm
};

} // namespace studio
