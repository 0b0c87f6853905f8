/*
 * Passes each query straight to Qt's QPrinterInfo and keeps nothing, so names are looked up
 * afresh; printers open in high-resolution mode, which is not QPrinter's default.
 */
#include "sheetout/PrinterCatalogue.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace sheetout {

QStringList SystemPrinters::Names() const {
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrinters::DefaultName() const {
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> SystemPrinters::Open(const QString& name) const {
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
}

} // namespace sheetout
