/*
 * Works out the sheet's size from the paper code, swapping the sides for landscape: A4 is 21000
 * wide and 29700 high in portrait, 29700 wide and 21000 high in landscape.
 */
#include "studio/shell/services/PageSetupValues.h"

#include "sheetout/PageSettings.h"
#include "studio/shell/services/PaperFormats.h"

namespace studio {

namespace {

constexpr int HundredthsPerMm = 100;

bool Landscape(const PrinterSetup& printer) {
    return printer.orientation == sheetout::PageSettings::kLandscape;
}

} // namespace

int PageSetupValues::PaperWidth() const {
    const PaperFormat& format = FindPaperFormat(printer.paper);
    return (Landscape(printer) ? format.heightMm : format.widthMm) * HundredthsPerMm;
}

int PageSetupValues::PaperHeight() const {
    const PaperFormat& format = FindPaperFormat(printer.paper);
    return (Landscape(printer) ? format.widthMm : format.heightMm) * HundredthsPerMm;
}

} // namespace studio
