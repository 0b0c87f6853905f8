#pragma once
// Printing of a text: the lines in a serif font scaled to the printer, inside the margins the project keeps
// for the file, cut into pages by their printed height, with "Стр. n/m" in the footer band.

#include "studio/shell/services/CVLPrint.h"
#include "studio/shell/services/DocumentPrinting.h"

#include <QFont>
#include <vector>

class QPainter;
class QPrinter;

namespace studio {

class TextViewModel;

class TextPrinting {
public:
    static constexpr const char* FooterFormat = "Стр. %1/%2";

    // margins in 0.1 mm.
    TextPrinting(const TextViewModel& view, const MarginRect& margins);

    // The font and the height of one line on the printer.
    static QFont PrintFont(const QPrinter& printer);
    static int PrintLineHeight(const QPrinter& printer);
    // Lays the pages out on the printer; the first line of each page.
    const std::vector<int>& Layout(QPrinter& printer);
    // Prints the pages of the range (every page by default), or the lines first..last (a selection) on pages
    // of their own; the number of pages printed, 0 when none could be.
    int Print(QPrinter& printer, PrintRange range = {});
    int PrintSelection(QPrinter& printer, int firstLine, int lastLine);

private:
    QRect TextRect(const QPrinter& printer) const;
    void PrintPage(QPainter& painter, const QPrinter& printer, int page, int first, int end, int pageCount);

    const TextViewModel& view_;
    MarginRect margins_;
    std::vector<int> pageStarts_;
};

} // namespace studio
