#pragma once
// The system's printers as Qt's print support sees them (CUPS on Linux).

#include "studio/shell/PrinterDefaults.h"

class QtPrinterCatalog : public PrinterCatalog {
public:
    std::string DefaultPrinter() const override;
    bool IsInstalled(const std::string& printer) const override;
};
