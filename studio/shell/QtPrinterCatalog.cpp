#include "studio/shell/QtPrinterCatalog.h"

#include <QPrinterInfo>

std::string QtPrinterCatalog::DefaultPrinter() const {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        return printer.printerName().toStdString();
    }
    // Without a default the first printer serves, as the system's own dialogs offer it first.
    const QStringList names = QPrinterInfo::availablePrinterNames();
    return names.isEmpty() ? std::string() : names.front().toStdString();
}

bool QtPrinterCatalog::IsInstalled(const std::string& printer) const {
    return QPrinterInfo::availablePrinterNames().contains(QString::fromStdString(printer));
}
