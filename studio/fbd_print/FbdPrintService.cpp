/*
 * Passes each call on to the main frame's print service, which it borrows and does not own;
 * without one, the page count is zero and the other calls do nothing.
 */
#include "studio/fbd_print/FbdPrintService.h"

namespace studio {

PageCount ShellPrintService::CalcNumPages(const QPaintDevice& printer, const QPicture& picture) {
    return print_ != nullptr ? print_->CalcNumPages(&printer, picture) : PageCount{};
}

void ShellPrintService::ViewPrintPage(QPainter& target, const QPaintDevice& printer, const QPicture& picture,
                                      int page) {
    if (print_ != nullptr) {
        print_->ViewPrintPage(target, &printer, picture, page);
    }
}

void ShellPrintService::SetMargins(int left, int top, int right, int bottom) {
    if (print_ != nullptr) {
        print_->SetMargins(left, top, right, bottom);
    }
}

} // namespace studio
