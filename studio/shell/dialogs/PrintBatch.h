#pragma once
// A batch of project files printed one after another from the print dialog: each file is opened if needed,
// printed through its own view without a further dialog, and closed again if it was not open before.

#include "studio/shell/services/PrintSettings.h"

#include <string>

namespace studio {

enum class PrintableDocument { None, DiagramWithView, DiagramWithoutView, Text };

// What a batch needs of the project and its documents.
class PrintBatchHost {
public:
    virtual ~PrintBatchHost() = default;
    virtual bool FindFile(const std::string& name) = 0;
    virtual bool IsOpen(const std::string& name) = 0;
    // Opens the file's document; false when it cannot be opened (the project reports why).
    virtual bool Open(const std::string& name) = 0;
    virtual void Activate(const std::string& name) = 0;
    virtual PrintableDocument GetActiveDocument() = 0;
    // Prints the active document through its view, with the settings' print-direct flag on.
    virtual void PrintActive() = 0;
    virtual void Close(const std::string& name) = 0;
    // Saves every modified document and the project file.
    virtual void SaveAll() = 0;
};

// The print dialog's result after a batch: the calling view prints nothing more itself.
inline constexpr int BatchPrinted = 100;

// Prints the print list in order; files not in the project or not opened are skipped. Print direct is
// cleared and the page offset reset afterwards; the list stays.
void RunPrintBatch(PrintSettings& settings, PrintBatchHost& host);

} // namespace studio
