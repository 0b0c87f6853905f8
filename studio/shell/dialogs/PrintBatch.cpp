/*
 * Walks the print list and has the host find, open, activate and print each file, then resets the
 * batch state in the settings.
 */
#include "studio/shell/dialogs/PrintBatch.h"

namespace studio {

void RunPrintBatch(PrintSettings& settings, PrintBatchHost& host) {
    // A copy, so changes to the settings' list during host calls cannot disturb the loop.
    const std::vector<std::string> batch = settings.printList;
    for (const std::string& name : batch) {
        if (!host.FindFile(name)) {
            continue;
        }
        const bool wasOpen = host.IsOpen(name);
        if (!wasOpen && !host.Open(name)) {
            continue;
        }
        host.Activate(name);
        const PrintableDocument document = host.GetActiveDocument();
        if (document == PrintableDocument::DiagramWithoutView) {
            continue;
        }
        if (document != PrintableDocument::None) {
            // Set before each print, whatever the previous one left in the flag.
            settings.printDirect = true;
            host.PrintActive();
        }
        if (!wasOpen) {
            host.Close(name);
        }
    }
    settings.printDirect = false;
    settings.pageOffset = 0;
}

} // namespace studio
