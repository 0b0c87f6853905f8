/*
 * Answers each question by asking IdePrinters anew, keeping no list of its own, and converts
 * between std::string and QString on the way.
 */
#include "studio/shell/QtPrinterCatalog.h"

#include "studio/shell/services/IdePrinters.h"

namespace studio {

std::string QtPrinterCatalog::DefaultPrinter() const {
    return IdePrinters::DefaultName().toStdString();
}

bool QtPrinterCatalog::IsInstalled(const std::string& printer) const {
    return IdePrinters::Names().contains(QString::fromStdString(printer));
}

} // namespace studio
