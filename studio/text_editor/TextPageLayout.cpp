/*
 * Splits printed lines into pages, either by their measured heights or by a fixed number of lines.
 */
#include "studio/text_editor/TextPageLayout.h"

#include <algorithm>

namespace studio {

std::vector<int> TextPageStarts(const std::vector<int>& lineHeights, int textHeight) {
    std::vector<int> starts{0};
    int used = lineHeights.empty() ? 0 : lineHeights.front();
    for (std::size_t line = 1; line < lineHeights.size(); ++line) {
        // Heights 10, 10, 10 in a text height of 25 give starts 0 and 2. A line taller than the
        // page still gets one.
        if (used + lineHeights[line] > textHeight) {
            starts.push_back(static_cast<int>(line));
            used = 0;
        }
        used += lineHeights[line];
    }
    return starts;
}

TextPageLines SelectionPageLines(int page, int linesPerPage, int firstLine, int lastLine) {
    const int first = (page - 1) * linesPerPage + firstLine;
    return {first, std::min(first + linesPerPage, lastLine + 1)};
}

} // namespace studio
