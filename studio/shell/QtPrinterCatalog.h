#pragma once
// The printers the IDE prints on, as the application's printer choice sees them.

#include "studio/shell/PrinterDefaults.h"

namespace studio {

class QtPrinterCatalog : public PrinterCatalog {
public:
    std::string DefaultPrinter() const override;
    bool IsInstalled(const std::string& printer) const override;
};

} // namespace studio
