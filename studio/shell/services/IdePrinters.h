#pragma once
// The printers the IDE prints on: those installed in the system, and after them a printer that writes a PDF
// file, which is always there. The default is the system's default printer, else the PDF printer.

#include "studio/shell/services/PageSetupValues.h"

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

namespace studio {

namespace IdePrinters {

inline constexpr const char* PdfPrinterName = "Печать в файл PDF";

QStringList Names();
QString DefaultName();
bool IsPdfPrinter(const QString& name);
// The printer by name, at high resolution; the PDF printer writes to the file given.
std::unique_ptr<QPrinter> Open(const QString& name, const QString& pdfFile);
// The paper and orientation a printer starts with; the PDF printer's sheet is A4 in portrait.
PrinterSetup PrinterSetupOf(const QString& name);
// The page settings' orientation and paper put on a printer; the sheet is wholly printable, since the
// printing library lays the margins out itself.
void ApplySetup(QPrinter& printer, const PrinterSetup& setup);

} // namespace IdePrinters

} // namespace studio
