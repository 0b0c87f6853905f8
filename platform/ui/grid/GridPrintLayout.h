#pragma once
// How a grid is laid out on printed pages, in the units of the page: the fixed rows head every page and the fixed
// columns stand beside every row; the other rows are split over pages, and in true-size printing the other columns
// too. Horizontal sizes of the margins count average character widths of the printer font, vertical ones its
// character heights.

#include <string>
#include <vector>

namespace ui {

struct GridPrintMargins {
    int header = 2;
    int footer = 2;
    int left = 4;
    int right = 4;
    // Kept and handed back, but the layout does not use them.
    int top = 1;
    int bottom = 1;
    // Between the header band and the column headings.
    int gap = 1;

    // Takes each requested size that is not negative; a negative one keeps the old size.
    void Update(const GridPrintMargins& requested);
};

// What the layout is computed from.
struct GridPrintMeasures {
    int characterWidth = 1;
    int characterHeight = 1;
    // The printable area in device pixels.
    int paperWidth = 0;
    int paperHeight = 0;
    // Printing at the grid's size on the screen rather than scaled to fit the page width.
    bool trueSize = false;
    int screenDpiX = 96;
    int screenDpiY = 96;
    int printerDpiX = 600;
    int printerDpiY = 600;
    // The width of the whole grid, fixed columns included.
    int virtualWidth = 0;
    int fixedRowHeight = 0;
    int fixedColumnWidth = 0;
    // The sizes of the rows and columns that are not fixed, in their order.
    std::vector<int> rowHeights;
    std::vector<int> columnWidths;
};

// The rows and columns of one page, as indexes into the lists of rows and columns that are not fixed; end is one
// past the last.
struct GridPrintPage {
    std::size_t firstRow = 0;
    std::size_t endRow = 0;
    std::size_t firstColumn = 0;
    std::size_t endColumn = 0;
};

class GridPrintLayout {
public:
    GridPrintLayout(const GridPrintMargins& margins, const GridPrintMeasures& measures);

    int LogicalPageWidth() const { return logicalWidth_; }
    int LogicalPageHeight() const { return logicalHeight_; }
    // The height left for rows that are not fixed, and the width for columns that are not fixed.
    int PageHeight() const { return pageHeight_; }
    int PageWidth() const { return pageWidth_; }
    int MarginsWidth() const { return marginsWidth_; }
    // From the left edge of the page to the header band, the grid and the footer band.
    int LeftMarginWidth() const { return leftMarginWidth_; }
    int HeaderBandHeight() const { return headerHeight_; }
    int FooterBandHeight() const { return footerHeight_; }
    // From the top of the page to the top of the fixed rows.
    int HeadingsTop() const { return headingsTop_; }
    // Pages side by side that one band of rows needs.
    int PageMultiplier() const { return static_cast<int>(columnPageStarts_.size()); }
    int PageCount() const { return static_cast<int>(rowPageStarts_.size() * columnPageStarts_.size()); }
    // Pages count from 1; a page out of range has no rows or columns.
    GridPrintPage Page(int page) const;

private:
    int logicalWidth_ = 0;
    int logicalHeight_ = 0;
    int pageHeight_ = 0;
    int pageWidth_ = 0;
    int marginsWidth_ = 0;
    int leftMarginWidth_ = 0;
    int headerHeight_ = 0;
    int footerHeight_ = 0;
    int headingsTop_ = 0;
    std::size_t rowCount_ = 0;
    std::size_t columnCount_ = 0;
    std::vector<std::size_t> rowPageStarts_;
    std::vector<std::size_t> columnPageStarts_;
};

// The index of the first size on each page: a page takes sizes while their sum stays within the page size, and
// never fewer than one, so that a size larger than a page still gets a page of its own. One page when there are no
// sizes.
std::vector<std::size_t> SplitIntoPages(const std::vector<int>& sizes, int pageSize);

// The left text of the footer band.
std::string FormatPageNumber(int page, int pageCount);

} // namespace ui
