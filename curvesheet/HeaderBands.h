#pragma once
// The cells of a list header whose captions run over several lines: neighbouring columns whose captions begin
// with the same lines share one cell for those lines ("Архивный тренд" over its five columns), and each column's
// remaining lines fill one cell down to the bottom.

#include <string>
#include <vector>

namespace curvesheet {

struct HeaderCell {
    int firstColumn;
    int lastColumn;
    // The cell covers bands topBand to bottomBand, both included; band 0 is the top line of the header.
    int topBand;
    int bottomBand;
    std::string text;
    bool operator==(const HeaderCell&) const = default;
};

// The largest number of lines of a caption ("\n" between lines); 1 for no captions.
int HeaderLineCount(const std::vector<std::string>& captions);
// The cells for the captions of the columns in display order.
std::vector<HeaderCell> HeaderBands(const std::vector<std::string>& captions);

} // namespace curvesheet
