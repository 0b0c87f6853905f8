#pragma once
// How printed lines fall on pages: each page takes lines while they fit into the text height; a line that
// would pass the bottom starts the next page.

#include <vector>

namespace studio {

// The first line of each page, from the printed height of every line.
std::vector<int> TextPageStarts(const std::vector<int>& lineHeights, int textHeight);
// The lines of a page when a selection of lines is printed: linesPerPage from the selection's first line on.
struct TextPageLines {
    int first = 0;
    int end = 0; // one past the last line
};
TextPageLines SelectionPageLines(int page, int linesPerPage, int firstLine, int lastLine);

} // namespace studio
