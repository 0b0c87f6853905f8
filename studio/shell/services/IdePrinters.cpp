/*
 * Looks up, opens and configures printers through Qt, treating the PDF printer as a reserved name
 * beside the system's own. Open picks the output by that name, while ApplySetup works on either
 * kind and translates the settings' paper and orientation codes into a Qt page layout.
 */
#include "studio/shell/services/IdePrinters.h"

#include "sheetout/PageSettings.h"
#include "studio/shell/services/PaperFormats.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace studio {

namespace {

// The format whose sheet is the size given, A4 when none is.
std::uint16_t PaperCode(const QPageSize& size) {
    // Sizes are compared in whole millimetres, since inch-based sheets are fractional: Letter is
    // 215.9 by 279.4 and matches the listed 216 by 279.
    const QSizeF millimetres = size.size(QPageSize::Millimeter);
    for (const PaperFormat& format : PaperFormatList()) {
        if (std::lround(millimetres.width()) == format.widthMm && std::lround(millimetres.height()) == format.heightMm) {
            return format.code;
        }
    }
    return PaperCodes::A4;
}

} // namespace

namespace IdePrinters {

QStringList Names() {
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(QString::fromUtf8(PdfPrinterName));
    return names;
}

QString DefaultName() {
    const QString system = QPrinterInfo::defaultPrinterName();
    return system.isEmpty() ? QString::fromUtf8(PdfPrinterName) : system;
}

bool IsPdfPrinter(const QString& name) {
    return name == QString::fromUtf8(PdfPrinterName);
}

std::unique_ptr<QPrinter> Open(const QString& name, const QString& pdfFile) {
    if (IsPdfPrinter(name)) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        return printer;
    }
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
}

PrinterSetup PrinterSetupOf(const QString& name) {
    // The PDF printer is unknown to the system, so it gets a null info, as does a name that is not
    // installed; both then return the default setup.
    const QPrinterInfo system = IsPdfPrinter(name) ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
    if (system.isNull()) {
        return PrinterSetup{};
    }
    return PrinterSetup{PaperCode(system.defaultPageSize()), sheetout::PageSettings::kPortrait};
}

void ApplySetup(QPrinter& printer, const PrinterSetup& setup) {
    const PaperFormat& format = FindPaperFormat(setup.paper);
    // The size is given in portrait even for a landscape sheet, because the orientation set next
    // does the turning; swapping the sides here would turn it twice.
    printer.setPageSize(QPageSize(QSizeF(format.widthMm, format.heightMm), QPageSize::Millimeter,
                                  QString::fromUtf8(format.name), QPageSize::FuzzyMatch));
    printer.setPageOrientation(setup.orientation == sheetout::PageSettings::kLandscape ? QPageLayout::Landscape
                                                                              : QPageLayout::Portrait);
    // Full-page mode puts the origin at the corner of the paper rather than of the printable area,
    // so margins are not applied twice.
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace IdePrinters

} // namespace studio
