/*
 * Prints a text view's lines through QPainter, wrapped to the margins and with a page footer. A
 * whole text is measured first and cut where the heights fill a page; a selection is cut by a
 * fixed line count instead. Both ways hand a page callback to PrintPageRange and draw through
 * PrintPage, so measuring and drawing must use the same font, tab expansion and wrapping.
 */
#include "studio/text_editor/TextPrinting.h"

#include "platform/win/CodePage.h"
#include "studio/text_editor/TextPageLayout.h"
#include "studio/text_editor/TextViewModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace studio {

namespace {

constexpr int ScreenDpi = 96;
constexpr int ViewFontHeight = 17;
// Pages of a printed selection: fewer lines when the sheet lies on its side.
constexpr int SelectionLinesPortrait = 60;
constexpr int SelectionLinesLandscape = 40;

// An inch is 254 tenths of a millimetre: 200 tenths at 600 dpi give 472 pixels, rounded down.
int TenthsOfMmToPixels(int tenths, int dpi) {
    return tenths * dpi / 254;
}

} // namespace

TextPrinting::TextPrinting(const TextViewModel& view, const MarginRect& margins) : view_(view), margins_(margins) {}

QFont TextPrinting::PrintFont(const QPrinter& printer) {
    QFont font(QStringLiteral("Times New Roman Cyr"));
    font.setStyleHint(QFont::Serif);
    // Scales the screen height to the printer's resolution: 17 pixels at 96 dpi become 106 at 600
    // dpi.
    font.setPixelSize(ViewFontHeight * printer.resolution() / ScreenDpi);
    return font;
}

int TextPrinting::PrintLineHeight(const QPrinter& printer) {
    return QFontMetrics(PrintFont(printer), &printer).height();
}

// The paint rectangle is moved to begin at 0,0 before the margins are taken off, the same
// coordinates PrintPage uses for the footer.
QRect TextPrinting::TextRect(const QPrinter& printer) const {
    const int dpi = printer.resolution();
    const QRect page =
        printer.pageLayout().paintRectPixels(dpi).translated(-printer.pageLayout().paintRectPixels(dpi).topLeft());
    QRect text = page.adjusted(TenthsOfMmToPixels(margins_.left, dpi), TenthsOfMmToPixels(margins_.top, dpi),
                               -TenthsOfMmToPixels(margins_.right, dpi), -TenthsOfMmToPixels(margins_.bottom, dpi));
    // The footer band keeps one and a half lines free at the bottom.
    const int lineHeight = PrintLineHeight(printer);
    // A bottom margin larger than the footer band stays in force; a smaller one is widened to it.
    text.setBottom(std::min(text.bottom(), page.bottom() - lineHeight / 2 - lineHeight));
    return text;
}

const std::vector<int>& TextPrinting::Layout(QPrinter& printer) {
    const QFontMetrics metrics(PrintFont(printer), &printer);
    const QRect text = TextRect(printer);
    std::vector<int> heights;
    for (int line = 0; line < view_.GetLineCount(); ++line) {
        const std::string_view bytes = view_.GetLineText(line);
        // An empty line has no text to measure but still takes one line of height, here and in
        // PrintPage alike.
        if (bytes.empty()) {
            heights.push_back(metrics.height());
            continue;
        }
        // Tabs are expanded while each character is still one byte; in UTF-8 a Cyrillic letter
        // takes two and would shift the tab stops.
        const QString shown = QString::fromStdString(win::AnsiToUtf8(view_.ExpandChars(bytes, 0)));
        heights.push_back(metrics.boundingRect(QRect(0, 0, text.width(), 0), Qt::TextWordWrap, shown).height());
    }
    pageStarts_ = TextPageStarts(heights, text.height());
    return pageStarts_;
}

void TextPrinting::PrintPage(QPainter& painter, const QPrinter& printer, int page, int first, int end, int pageCount) {
    const QRect text = TextRect(printer);
    const QFont font = PrintFont(printer);
    painter.setFont(font);
    const QFontMetrics metrics(font, &printer);
    int y = text.top();
    for (int line = first; line < end; ++line) {
        const std::string_view bytes = view_.GetLineText(line);
        if (bytes.empty()) {
            y += metrics.height();
            continue;
        }
        const QString shown = QString::fromStdString(win::AnsiToUtf8(view_.ExpandChars(bytes, 0)));
        QRect drawn;
        painter.drawText(QRect(text.left(), y, text.width(), text.bottom() - y + 1), Qt::TextWordWrap, shown, &drawn);
        // Advances by the height actually drawn, so a line wrapped into three rows pushes the next
        // one down by all three.
        y += std::max(drawn.height(), metrics.height());
    }
    const QString footer = QString::fromUtf8(FooterFormat).arg(page).arg(pageCount);
    const int dpi = printer.resolution();
    const QRect sheet =
        printer.pageLayout().paintRectPixels(dpi).translated(-printer.pageLayout().paintRectPixels(dpi).topLeft());
    const int lineHeight = metrics.height();
    painter.drawText(
        QRect(sheet.left(), sheet.bottom() - lineHeight / 2 - lineHeight, sheet.width(), lineHeight / 2 + lineHeight),
        Qt::AlignHCenter | Qt::AlignBottom, footer);
}

int TextPrinting::Print(QPrinter& printer, PrintRange range) {
    // Must come first: the page count and the callback below both read the starts it stores.
    Layout(printer);
    const int pages = static_cast<int>(pageStarts_.size());
    return PrintPageRange(printer, range, pages, [&](QPainter& painter, int page) {
        // Pages count from 1, so pageStarts_[page] is already the start of the next page; the last
        // page runs to the end of the text.
        const int end = page < pages ? pageStarts_[page] : view_.GetLineCount();
        PrintPage(painter, printer, page, pageStarts_[page - 1], end, pages);
    });
}

int TextPrinting::PrintSelection(QPrinter& printer, int firstLine, int lastLine) {
    const QRect text = TextRect(printer);
    const int perPage = text.width() > text.height() ? SelectionLinesLandscape : SelectionLinesPortrait;
    const int pages = (lastLine - firstLine) / perPage + 1;
    return PrintPageRange(printer, PrintRange{}, pages, [&](QPainter& painter, int page) {
        const TextPageLines lines = SelectionPageLines(page, perPage, firstLine, lastLine);
        PrintPage(painter, printer, page, lines.first, lines.end, pages);
    });
}

} // namespace studio
