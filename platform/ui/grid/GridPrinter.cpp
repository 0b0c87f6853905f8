/*
 * Draws a grid on a printer, page by page. Print measures the font, paper and grid, builds a
 * GridPrintLayout from that, and maps the layout's logical units onto the paper, so the drawing
 * code below works in logical units alone. PrintPage then draws the header, the headings, the
 * cells and the footer, and both headings and cells go through PrintBlock to PrintCell. The page
 * count must be stored before the first page is drawn, because the footer shows it.
 */
#include "platform/ui/grid/GridPrinter.h"

#include "platform/ui/grid/GridCellPainter.h"
#include "platform/ui/grid/GridModel.h"
#include "platform/ui/grid/GridSettings.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <numeric>

namespace ui {

namespace {

// The printer font's average character width is taken over these letters but the last.
constexpr char MeasuredLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
// Both the length of the measured text and the divisor of its width, so the average stays right
// only while the two uses share it.
constexpr int MeasuredLetterCount = 52;

// Left and top are the fallbacks because DT_LEFT and DT_TOP are zero and cannot be tested as bits.
// Centre wins when a format carries both centre and right.
Qt::Alignment AlignmentOf(std::uint32_t format) {
    Qt::Alignment alignment = (format & DT_CENTER)  ? Qt::AlignHCenter
                              : (format & DT_RIGHT) ? Qt::AlignRight
                                                    : Qt::AlignLeft;
    alignment |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    return alignment;
}

} // namespace

GridPrinter::GridPrinter(const GridModel& grid, const GridPrintMargins& margins, QString windowTitle,
                         QString programTitle)
    : grid_(grid), margins_(margins), windowTitle_(std::move(windowTitle)), programTitle_(std::move(programTitle)),
      font_(QStringLiteral("Arial")) {
    // A pixel size counts logical units once the painter's window is set, so the text scales with
    // the cells. The bold font is copied afterwards to get the same size.
    font_.setPixelSize(10);
    boldFont_ = font_;
    boldFont_.setWeight(QFont::Bold);
}

// Font sizes come from metrics without a printer, which keeps them in the same units as the grid's
// own sizes; only the paper is in device pixels. Without a primary screen the default screen
// resolution stays in place.
GridPrintMeasures GridPrinter::Measure(const QPrinter& printer) const {
    GridPrintMeasures measures;
    const QFontMetrics metrics(font_);
    measures.characterWidth =
        metrics.horizontalAdvance(QString::fromLatin1(MeasuredLetters, MeasuredLetterCount)) / MeasuredLetterCount;
    measures.characterHeight = metrics.height();
    const QRect paper = printer.pageLayout().paintRectPixels(printer.resolution());
    measures.paperWidth = paper.width();
    measures.paperHeight = paper.height();
    measures.printerDpiX = printer.logicalDpiX();
    measures.printerDpiY = printer.logicalDpiY();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        measures.screenDpiX = static_cast<int>(screen->logicalDotsPerInchX());
        measures.screenDpiY = static_cast<int>(screen->logicalDotsPerInchY());
    }
    measures.trueSize = grid_.Settings().printTrueSize;
    measures.virtualWidth = grid_.GetVirtualWidth();
    measures.fixedRowHeight = grid_.GetFixedRowHeight();
    measures.fixedColumnWidth = grid_.GetFixedColumnWidth();
    // Rows without height are listed too. An entry's index plus the fixed row count must remain
    // its row number in the grid, since PageRows turns indexes back that way; the columns follow
    // the same rule.
    for (int row = grid_.GetFixedRowCount(); row < grid_.GetRowCount(); ++row) {
        measures.rowHeights.push_back(grid_.GetRowHeight(row));
    }
    for (int col = grid_.GetFixedColumnCount(); col < grid_.GetColumnCount(); ++col) {
        measures.columnWidths.push_back(grid_.GetColumnWidth(col));
    }
    return measures;
}

// Returns false when the painter cannot start, a new page fails or the painter cannot finish.
// After a failed page, pagesPrinted_ still tells how many were drawn.
bool GridPrinter::Print(QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const GridPrintMeasures measures = Measure(printer);
    const GridPrintLayout layout(margins_, measures);
    pageCount_ = layout.PageCount();
    int first = 1;
    int last = pageCount_;
    // A first page of 0 means that no range was chosen. A range is cut to the pages that exist: 2
    // to 9 of 5 pages prints 2 to 5, and 7 to 9 prints nothing.
    if (printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage());
    }
    pagesPrinted_ = 0;
    // Window and viewport together scale logical units to device pixels: a window 600 wide on
    // paper 4800 pixels wide makes each unit 8 pixels.
    painter.setWindow(0, 0, layout.LogicalPageWidth(), layout.LogicalPageHeight());
    painter.setViewport(0, 0, measures.paperWidth, measures.paperHeight);
    for (int page = first; page <= last; ++page) {
        // Starting the painter already opened the first page, so a new one is asked for only
        // between pages; otherwise the print would begin with a blank sheet.
        if (page > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        PrintPage(painter, layout, page);
        ++pagesPrinted_;
    }
    return painter.end();
}

// Turns layout indexes, which leave out the fixed rows, into grid rows: with 1 fixed row, indexes
// 20 up to but not including 23 become rows 21, 22 and 23.
std::vector<int> GridPrinter::PageRows(const GridPrintPage& page) const {
    std::vector<int> rows(page.endRow - page.firstRow);
    std::iota(rows.begin(), rows.end(), grid_.GetFixedRowCount() + static_cast<int>(page.firstRow));
    return rows;
}

std::vector<int> GridPrinter::PageColumns(const GridPrintPage& page) const {
    std::vector<int> cols(page.endColumn - page.firstColumn);
    std::iota(cols.begin(), cols.end(), grid_.GetFixedColumnCount() + static_cast<int>(page.firstColumn));
    return cols;
}

void GridPrinter::PrintPage(QPainter& painter, const GridPrintLayout& layout, int page) {
    const int left = layout.LeftMarginWidth();
    const int bandWidth = layout.LogicalPageWidth() - layout.MarginsWidth();
    // PrintCell sets no font of its own, so the cells are drawn in whatever font the painter holds
    // here.
    painter.setFont(font_);
    PrintHeader(painter, QRect(left, 0, bandWidth, layout.HeaderBandHeight()));
    const GridPrintPage cells = layout.Page(page);
    // Row headings and cells share this top edge, and both walk the same rows with the same
    // heights, which keeps each heading level with its row.
    const int dataTop = layout.HeadingsTop() + grid_.GetFixedRowHeight();
    PrintRowHeadings(painter, cells, left, dataTop);
    PrintColumnHeadings(painter, cells, left, layout.HeadingsTop());
    PrintBlock(painter, PageRows(cells), PageColumns(cells), left + grid_.GetFixedColumnWidth(), dataTop);
    painter.setFont(font_);
    PrintFooter(
        painter,
        QRect(left, layout.LogicalPageHeight() - layout.FooterBandHeight(), bandWidth, layout.FooterBandHeight()), page,
        pageCount_);
}

// Places cells by adding up sizes from the top left corner. Rows and columns without a positive
// size are skipped entirely, so they take no space and leave no grid lines.
void GridPrinter::PrintBlock(QPainter& painter, const std::vector<int>& rows, const std::vector<int>& cols, int left,
                             int top) {
    int y = top;
    for (const int row : rows) {
        const int height = grid_.GetRowHeight(row);
        if (height <= 0) {
            continue;
        }
        int x = left;
        for (const int col : cols) {
            const int width = grid_.GetColumnWidth(col);
            if (width > 0) {
                PrintCell(painter, row, col, QRect(x, y, width, height));
                x += width;
            }
        }
        y += height;
    }
}

void GridPrinter::PrintColumnHeadings(QPainter& painter, const GridPrintPage& page, int left, int top) {
    std::vector<int> fixedRows(static_cast<std::size_t>(grid_.GetFixedRowCount()));
    std::iota(fixedRows.begin(), fixedRows.end(), 0);
    std::vector<int> cols = PageColumns(page);
    // The corner cells, where fixed rows and fixed columns cross, are printed only on the leftmost
    // page of a band. The other pages leave that corner empty but still shift by the fixed column
    // width, so the headings stand above their columns.
    if (page.firstColumn == 0) {
        std::vector<int> withFixed(static_cast<std::size_t>(grid_.GetFixedColumnCount()));
        std::iota(withFixed.begin(), withFixed.end(), 0);
        withFixed.insert(withFixed.end(), cols.begin(), cols.end());
        PrintBlock(painter, fixedRows, withFixed, left, top);
        return;
    }
    PrintBlock(painter, fixedRows, cols, left + grid_.GetFixedColumnWidth(), top);
}

void GridPrinter::PrintRowHeadings(QPainter& painter, const GridPrintPage& page, int left, int top) {
    std::vector<int> fixedCols(static_cast<std::size_t>(grid_.GetFixedColumnCount()));
    std::iota(fixedCols.begin(), fixedCols.end(), 0);
    PrintBlock(painter, PageRows(page), fixedCols, left, top);
}

void GridPrinter::PrintCell(QPainter& painter, int row, int col, const QRect& rect) {
    const bool fixedRow = row < grid_.GetFixedRowCount();
    const bool fixedCol = col < grid_.GetFixedColumnCount();
    const CGridDefaultCell* defaults = grid_.GetDefaultCell(fixedRow, fixedCol);
    // A colour is looked up in three steps: the cell's own, then that of the default cell for its
    // kind (fixed or not), then plain white or black when both are CLR_DEFAULT.
    const auto resolve = [](COLORREF own, COLORREF fallback, QColor plain) {
        const COLORREF colour = own != CLR_DEFAULT ? own : fallback;
        return colour != CLR_DEFAULT ? ToQColor(colour) : plain;
    };
    painter.save();
    if (grid_.Settings().shadedPrintOut) {
        painter.fillRect(rect, resolve(grid_.GetItemBkColour(row, col), defaults->GetBackClr(), Qt::white));
        painter.setPen(resolve(grid_.GetItemFgColour(row, col), defaults->GetTextClr(), Qt::black));
    } else {
        painter.setPen(Qt::black);
    }
    const int margin = static_cast<int>(defaults->GetMargin());
    // The margin narrows the text at the left and right only; the fill and the grid lines use the
    // full rectangle.
    painter.drawText(rect.adjusted(margin, 0, -margin, 0),
                     static_cast<int>(AlignmentOf(grid_.GetItemFormat(row, col))) | Qt::TextSingleLine,
                     QString::fromUtf8(grid_.GetItemText(row, col)));
    // The pen may still have the text colour, and the grid lines must be black.
    painter.setPen(Qt::black);
    const int lines = grid_.Settings().gridLines;
    // QRect::bottom() is the last line inside the rectangle, hence the added 1: a cell at y 20
    // with height 10 has bottom 29 and draws its lower line at 30, exactly where the next row
    // draws its upper one. The last row thus gets a closing line too. The vertical lines work the
    // same way with right().
    if (lines & GVL_HORZ) {
        painter.drawLine(rect.topLeft(), QPoint(rect.right() + 1, rect.top()));
        painter.drawLine(rect.bottomLeft() + QPoint(0, 1), rect.bottomRight() + QPoint(1, 1));
    }
    if (lines & GVL_VERT) {
        painter.drawLine(rect.topLeft(), QPoint(rect.left(), rect.bottom() + 1));
        painter.drawLine(rect.topRight() + QPoint(1, 0), rect.bottomRight() + QPoint(1, 1));
    }
    painter.restore();
}

void GridPrinter::PrintHeader(QPainter& painter, const QRect& band) {
    // Saving and restoring keeps the bold font out of the cells, which are drawn next with the
    // painter's current font.
    painter.save();
    painter.setFont(boldFont_);
    painter.setPen(Qt::black);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    painter.drawText(band, flags | Qt::AlignHCenter, windowTitle_);
    painter.drawText(band, flags | Qt::AlignRight, programTitle_);
    painter.drawLine(band.bottomLeft(), band.bottomRight());
    painter.restore();
}

void GridPrinter::PrintFooter(QPainter& painter, const QRect& band, int page, int pageCount) {
    painter.save();
    painter.setPen(Qt::black);
    painter.drawLine(band.topLeft(), band.topRight());
    painter.setFont(boldFont_);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    // The number is the page's place in the whole document, not in the chosen range: printing
    // pages 2 to 3 of 5 starts with "Page 2 of 5".
    painter.drawText(band, flags | Qt::AlignLeft, QString::fromStdString(FormatPageNumber(page, pageCount)));
    // The time is read anew for each page, so the pages of a long print can show different times.
    painter.drawText(band, flags | Qt::AlignRight,
                     QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    painter.restore();
}

} // namespace ui
