#pragma once
// A grid on paper: the printer font sets the margins, every page gets a header band (the window's title in the
// middle, the program's on the right) and a footer band (the page number on the left, date and time on the
// right), the fixed rows head every page and the fixed columns stand beside every row. The grid is scaled to the
// page width, or printed at its size on the screen with its columns split over pages too. Each part of the page
// is drawn by a hook of its own, so that a grid of another kind may draw it otherwise.

#include "platform/ui/grid/GridPrintLayout.h"

#include <QFont>
#include <QString>

class QPainter;
class QPrinter;
class QRect;

namespace ui {

class GridModel;

class GridPrinter {
public:
    GridPrinter(const GridModel& grid, const GridPrintMargins& margins, QString windowTitle, QString programTitle);
    virtual ~GridPrinter() = default;

    // Prints the printer's page range, or every page; false when printing could not start or a page was refused.
    bool Print(QPrinter& printer);
    // Of the last print: the pages of the whole grid, and those of the range printed.
    int GetPageCount() const { return pageCount_; }
    int GetPagesPrinted() const { return pagesPrinted_; }

protected:
    virtual void PrintHeader(QPainter& painter, const QRect& band);
    virtual void PrintFooter(QPainter& painter, const QRect& band, int page, int pageCount);
    // The fixed rows over the page's columns, beginning with the fixed columns on a page of the first columns.
    virtual void PrintColumnHeadings(QPainter& painter, const GridPrintPage& page, int left, int top);
    // The fixed columns beside the page's rows.
    virtual void PrintRowHeadings(QPainter& painter, const GridPrintPage& page, int left, int top);
    virtual void PrintCell(QPainter& painter, int row, int col, const QRect& rect);

    const GridModel& Grid() const { return grid_; }

private:
    GridPrintMeasures Measure(const QPrinter& printer) const;
    void PrintPage(QPainter& painter, const GridPrintLayout& layout, int page);
    // Prints the rows beside or below each other from a point; the cells of one row lie in the given columns.
    void PrintBlock(QPainter& painter, const std::vector<int>& rows, const std::vector<int>& cols, int left, int top);
    std::vector<int> PageRows(const GridPrintPage& page) const;
    std::vector<int> PageColumns(const GridPrintPage& page) const;

    const GridModel& grid_;
    GridPrintMargins margins_;
    QString windowTitle_;
    QString programTitle_;
    QFont font_;
    QFont boldFont_;
    int pageCount_ = 0;
    int pagesPrinted_ = 0;
};

} // namespace ui
