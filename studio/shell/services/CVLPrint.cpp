/*
 * Keeps one set of page settings and hands it, as a record, to the printing library for counting
 * and drawing pages. Init fills the settings once; PageSetup then loads the project's values into
 * a copy, lets the dialog edit it, and commits and stores it only after acceptance. Margins are
 * 1/100 mm in the dialog values but 1/10 mm in the settings and the project, so they are converted
 * each way. ViewPrintPage does not initialise anything itself and relies on an earlier call having
 * done so.
 */
#include "studio/shell/services/CVLPrint.h"

#include "sheetout/SheetOut.h"
#include "studio/shell/ShellProjectManager.h"

#include <cstdint>

namespace studio {

namespace {

constexpr int HundredthsPerTenth = 10;
constexpr std::uint16_t DefaultAlignment = 17;
constexpr std::int16_t ScreenDpi = 96;

// The division drops the remainder: 1000 (10 mm) becomes 100, and 1005 becomes 100 as well.
std::int16_t Tenths(int hundredths) {
    return static_cast<std::int16_t>(hundredths / HundredthsPerTenth);
}

} // namespace

CVLPrint::CVLPrint(PrinterDefaults printerDefaults, PageSetupDialog dialog)
    : printerDefaults_(std::move(printerDefaults)), dialog_(std::move(dialog)) {}

void CVLPrint::SetFixedFields() {
    settings_.scaleX = 1.0f;
    settings_.scaleY = 1.0f;
    settings_.sourceDpiX = ScreenDpi;
    settings_.sourceDpiY = ScreenDpi;
    settings_.alignment = DefaultAlignment;
}

void CVLPrint::TakeMargins(const PageSetupValues& values) {
    SetMargins(Tenths(values.left), Tenths(values.top), Tenths(values.right), Tenths(values.bottom));
}

bool CVLPrint::Init() {
    if (loaded_) {
        return true;
    }
    // The printing library is linked into the program, so it is there as soon as the program runs.
    loaded_ = true;
    settings_.Init();
    dialogValues_ = PageSetupValues{};
    // With no printer the margins are not taken over, yet loaded_ is already set, so this query is
    // not repeated by later Init calls.
    const std::optional<PrinterSetup> printer = printerDefaults_();
    if (!printer) {
        return false;
    }
    dialogValues_.printer = *printer;
    TakeMargins(dialogValues_);
    return true;
}

bool CVLPrint::PageSetup(ShellProjectManager* projectManager) {
    if (!Init()) {
        return false;
    }
    // Asked afresh each time, as the printer may have changed since Init.
    const std::optional<PrinterSetup> printer = printerDefaults_();
    FilePageSettings stored;
    if (projectManager == nullptr || !projectManager->IsProjectOpen() ||
        !projectManager->GetActivePageSettings(stored)) {
        return false;
    }
    // Edited as a copy: a cancelled dialog leaves dialogValues_, the settings and the sheet as
    // they were.
    PageSetupValues values = dialogValues_;
    values.left = stored.left * HundredthsPerTenth;
    values.top = stored.top * HundredthsPerTenth;
    values.right = stored.right * HundredthsPerTenth;
    values.bottom = stored.bottom * HundredthsPerTenth;
    // The project's paper and orientation replace the ones from the last setup only while there is
    // a default printer.
    if (printer) {
        values.printer = PrinterSetup{static_cast<std::uint16_t>(stored.format),
                                      static_cast<std::uint16_t>(stored.orientation)};
    }
    if (!dialog_(values)) {
        return false;
    }
    dialogValues_ = values;
    TakeMargins(values);
    SetFixedFields();
    settings_.orientation = values.printer.orientation;
    settings_.paper = values.printer.paper;
    paper_ = PaperSize{values.PaperWidth(), values.PaperHeight()};

    stored = FilePageSettings{settings_.leftMargin,  settings_.topMargin,   settings_.rightMargin,
                              settings_.bottomMargin, settings_.orientation, settings_.paper};
    return projectManager->StoreActivePageSettings(stored);
}

PageCount CVLPrint::CalcNumPages(const QPaintDevice* printer, const QPicture& metafile) {
    if (!Init()) {
        return {};
    }
    const sheetout::PageSettings::Record record = settings_.ToRecord();
    std::int32_t pages[2] = {0, 0};
    // A negative result means failure, and the page counts are then not used.
    if (CalcNumPagesWmf(printer, &metafile, record.data(), pages) < 0) {
        return {};
    }
    return PageCount{pages[0], pages[1]};
}

void CVLPrint::ViewPrintPage(QPainter& target, const QPaintDevice* printer, const QPicture& metafile, int page) {
    if (!loaded_) {
        return;
    }
    // The record is built anew for each page, so a page is drawn with the settings in force at
    // that moment.
    const sheetout::PageSettings::Record record = settings_.ToRecord();
    ViewPrintPageWmf(&target, printer, &metafile, record.data(), page);
}

MarginRect CVLPrint::GetMargins() {
    if (!Init()) {
        return {};
    }
    return MarginRect{settings_.leftMargin, settings_.topMargin, settings_.rightMargin, settings_.bottomMargin};
}

void CVLPrint::SetMargins(int left, int top, int right, int bottom) {
    settings_.leftMargin = static_cast<std::int16_t>(left);
    settings_.topMargin = static_cast<std::int16_t>(top);
    settings_.rightMargin = static_cast<std::int16_t>(right);
    settings_.bottomMargin = static_cast<std::int16_t>(bottom);
}

PaperSize CVLPrint::GetPaperSizeMm() const {
    constexpr int HundredthsPerMm = 100;
    if (paper_) {
        return PaperSize{paper_->width / HundredthsPerMm, paper_->height / HundredthsPerMm};
    }
    // No setup has been accepted yet, so the sheet is worked out from the codes: A4 in portrait
    // gives 21000 by 29700, returned as 210 by 297.
    PageSetupValues sheet;
    sheet.printer = PrinterSetup{settings_.paper, settings_.orientation};
    return PaperSize{sheet.PaperWidth() / HundredthsPerMm, sheet.PaperHeight() / HundredthsPerMm};
}

} // namespace studio
