/*
 * Widens the visible, user-resizable columns of a header to their size hint and shrinks none.
 */
#include "platform/ui/ColumnCaptionFit.h"

#include <QHeaderView>

namespace ui {

void FitColumnsToCaptions(QHeaderView& header) {
    for (int section = 0; section < header.count(); ++section) {
        // Stretched, fixed and content-sized sections are skipped, since their widths are not the
        // user's to drag.
        if (header.isSectionHidden(section) || header.sectionResizeMode(section) != QHeaderView::Interactive) {
            continue;
        }
        const int caption = header.sectionSizeHint(section);
        if (header.sectionSize(section) < caption) {
            header.resizeSection(section, caption);
        }
    }
}

} // namespace ui
