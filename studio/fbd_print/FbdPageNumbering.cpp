/*
 * Works out the number shown on a printed page and the offset carried to the next print, from the
 * print settings and the print list.
 */
#include "studio/fbd_print/FbdPageNumbering.h"

#include "platform/win/AnsiCompare.h"

#include <algorithm>

namespace studio {

bool IsInPrintList(const PrintSettings& settings, const std::string& fileName) {
    return std::any_of(settings.printList.begin(), settings.printList.end(),
                       [&](const std::string& listed) { return win::EqualNoCase(listed, fileName); });
}

int PageLabelNumber(const PrintSettings& settings, const std::string& fileName, int page) {
    const int first = settings.FirstPageNumber();
    if (settings.numberingMode == PrintSettings::Through && IsInPrintList(settings, fileName)) {
        // With offset 4 and first number 3, page 2 shows 4 + 2 + 3 - 1 = 8.
        return settings.pageOffset + page + first - 1;
    }
    return first + page - 1;
}

int PageOffsetAfterPrint(const PrintSettings& settings, bool preview, int pages) {
    return !preview && settings.printList.size() >= 2 ? settings.pageOffset + pages : 0;
}

} // namespace studio
