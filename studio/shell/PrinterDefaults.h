#pragma once
// The application's choice of printer, which page setup and printing start from. Until the user chooses
// one, and when the chosen one has been removed, it is the system's default printer.

#include <string>

namespace studio {

// The printers of the system.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Empty when no printer is installed.
    virtual std::string DefaultPrinter() const = 0;
    virtual bool IsInstalled(const std::string& printer) const = 0;
};

// What a print dialog starts with: the printer's name, empty for none.
struct PrintDialogRecord {
    std::string deviceName;
};

class PrinterDefaults {
public:
    explicit PrinterDefaults(const PrinterCatalog& catalog) : catalog_(catalog) {}

    // Brings the choice up to date and hands it to the record; false, with no printer in the record, when
    // the system has none.
    bool GetPrinterDeviceDefaults(PrintDialogRecord& record);
    // The printer the user chose in a print or page-setup dialog.
    void SelectPrinter(const std::string& printer) { selected_ = printer; }
    const std::string& GetSelectedPrinter() const { return selected_; }

private:
    const PrinterCatalog& catalog_;
    std::string selected_;
};

} // namespace studio
