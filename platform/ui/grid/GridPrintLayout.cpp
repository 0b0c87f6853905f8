/*
 * Works out, in logical units, how much of a grid fits on a printed page and which rows and
 * columns each page shows. The constructor settles the logical page size first, takes headings,
 * bands and margins off it, and splits the row and column sizes over what is left; Page then only
 * looks up the resulting start lists.
 */
#include "platform/ui/grid/GridPrintLayout.h"

#include <cstdint>
#include <cstdio>

namespace ui {

namespace {

// a × b / c rounded to the nearest whole number, without overflow of the product.
int MultiplyDivide(int a, int b, int c) {
    if (c == 0) {
        return a;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    // Half the divisor takes the sign of the product because the division truncates toward zero: 7
    // × 1 / 2 gives (7 + 1) / 2 = 4, and -7 × 1 / 2 gives (-7 - 1) / 2 = -4.
    const std::int64_t half = (product >= 0) == (c > 0) ? c / 2 : -c / 2;
    return static_cast<int>((product + half) / c);
}

int KeepOrTake(int old, int requested) {
    return requested >= 0 ? requested : old;
}

} // namespace

void GridPrintMargins::Update(const GridPrintMargins& requested) {
    header = KeepOrTake(header, requested.header);
    footer = KeepOrTake(footer, requested.footer);
    left = KeepOrTake(left, requested.left);
    right = KeepOrTake(right, requested.right);
    top = KeepOrTake(top, requested.top);
    bottom = KeepOrTake(bottom, requested.bottom);
    gap = KeepOrTake(gap, requested.gap);
}

std::vector<std::size_t> SplitIntoPages(const std::vector<int>& sizes, int pageSize) {
    std::vector<std::size_t> starts{0};
    int sum = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        sum += sizes[i];
        // A page of 100 splits 40, 40, 40 at indexes 0 and 2. The second test keeps an oversized
        // first entry from opening the same page twice: 150, 20 starts pages at 0 and 1.
        if (sum > pageSize && i > starts.back()) {
            starts.push_back(i);
            sum = sizes[i];
        }
    }
    return starts;
}

GridPrintLayout::GridPrintLayout(const GridPrintMargins& margins, const GridPrintMeasures& measures)
    : marginsWidth_((margins.left + margins.right) * measures.characterWidth),
      leftMarginWidth_(margins.left * measures.characterWidth),
      headerHeight_(margins.header * measures.characterHeight),
      footerHeight_(margins.footer * measures.characterHeight),
      headingsTop_((margins.header + margins.gap) * measures.characterHeight), rowCount_(measures.rowHeights.size()),
      columnCount_(measures.columnWidths.size()) {
    if (measures.trueSize && measures.printerDpiX > 0 && measures.printerDpiY > 0) {
        logicalWidth_ = measures.screenDpiX * measures.paperWidth / measures.printerDpiX * 3 / 4;
        logicalHeight_ = measures.screenDpiY * measures.paperHeight / measures.printerDpiY * 3 / 4;
    } else {
        logicalWidth_ = measures.virtualWidth + marginsWidth_;
        logicalHeight_ = MultiplyDivide(logicalWidth_, measures.paperHeight, measures.paperWidth);
    }
    // The gap counts twice: once under the header band and once between the last row and the
    // footer band.
    pageHeight_ = logicalHeight_ - measures.fixedRowHeight -
                  (margins.header + margins.footer + 2 * margins.gap) * measures.characterHeight;
    pageWidth_ = logicalWidth_ - measures.fixedColumnWidth - marginsWidth_;
    rowPageStarts_ = SplitIntoPages(measures.rowHeights, pageHeight_);
    // When scaled to fit, the logical width already holds the whole grid, so one page across is
    // enough.
    columnPageStarts_ =
        measures.trueSize ? SplitIntoPages(measures.columnWidths, pageWidth_) : std::vector<std::size_t>{0};
}

GridPrintPage GridPrintLayout::Page(int page) const {
    if (page < 1 || page > PageCount()) {
        return {};
    }
    const std::size_t multiplier = columnPageStarts_.size();
    // Pages run across before they run down: with two pages side by side, page 3 is the second
    // band of rows and the first band of columns.
    const std::size_t vertical = (static_cast<std::size_t>(page) - 1) / multiplier;
    const std::size_t horizontal = (static_cast<std::size_t>(page) - 1) % multiplier;
    const auto end = [](const std::vector<std::size_t>& starts, std::size_t index, std::size_t count) {
        return index + 1 < starts.size() ? starts[index + 1] : count;
    };
    return {rowPageStarts_[vertical], end(rowPageStarts_, vertical, rowCount_), columnPageStarts_[horizontal],
            end(columnPageStarts_, horizontal, columnCount_)};
}

std::string FormatPageNumber(int page, int pageCount) {
    char text[64];
    std::snprintf(text, sizeof text, "Page %d of %d", page, pageCount);
    return text;
}

} // namespace ui
