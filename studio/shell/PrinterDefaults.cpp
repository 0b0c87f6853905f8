/*
 * Settles the selected printer at each request, before copying it to the record.
 */
#include "studio/shell/PrinterDefaults.h"

namespace studio {

bool PrinterDefaults::GetPrinterDeviceDefaults(PrintDialogRecord& record) {
    if (selected_.empty() || !catalog_.IsInstalled(selected_)) {
        // The replacement is stored, so reinstalling the removed printer does not restore the
        // earlier choice.
        selected_ = catalog_.DefaultPrinter();
    }
    record.deviceName = selected_;
    return !selected_.empty();
}

} // namespace studio
