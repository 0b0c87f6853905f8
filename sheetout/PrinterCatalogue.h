#pragma once
// The printers the print dialog offers: their names, the default one, and a printer object for a name.

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace sheetout {

class PrinterCatalogue {
public:
    virtual ~PrinterCatalogue() = default;
    virtual QStringList Names() const = 0;
    virtual QString DefaultName() const = 0;
    // The printer with its own default settings.
    virtual std::unique_ptr<QPrinter> Open(const QString& name) const = 0;
};

// The printers installed in the system.
class SystemPrinters : public PrinterCatalogue {
public:
    QStringList Names() const override;
    QString DefaultName() const override;
    std::unique_ptr<QPrinter> Open(const QString& name) const override;
};

} // namespace sheetout
