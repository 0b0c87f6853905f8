#pragma once
// The print settings the project manager keeps for the open project: how printed pages are numbered and
// marked, the batch of files to print, and the sheet of the last page setup. A project reset restores the
// defaults.

#include <string>
#include <vector>

namespace studio {

struct PrintSettings {
    enum Numbering { Through = 1, PerFile = 2, NoNumber = 3 };
    enum NumberFormat { PageOnly = 1, PageOfTotal = 2, SectionAndPage = 3, FileAndPage = 4, NoFormat = 5 };

    int numberingMode = Through;
    int numberFormat = PageOnly;
    int firstNumber = 1;
    int numberPosition = 0; // index into the position texts, "Слева" first
    bool markerBorders = false;
    bool crossPageMarks = false;
    // While on, the views print without asking; on exactly while the print list holds a file.
    bool printDirect = false;
    int pageOffset = 0; // pages already printed in the running batch, however many
    std::vector<std::string> printList;

    // The margins (0.1 mm: left, top, right, bottom) and paper (mm) of the last page setup.
    int margins[4] = {100, 100, 100, 100};
    int paperWidthMm = 0;
    int paperHeightMm = 0;

    // The number pages start from: the print parameters dialog shows a first number of 0 as 1, and so it counts,
    // or the first two pages of a file would both be labelled 1.
    int FirstPageNumber() const { return firstNumber > 0 ? firstNumber : 1; }
};

} // namespace studio
