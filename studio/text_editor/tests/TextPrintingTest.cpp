/*
 * Checks how text lines are split into pages, first on bare numbers, then in a PDF that is really
 * printed. The print test sizes a sheet for 45 lines, lays out and prints 100, and reads the
 * result back through PageCount and PageText. Those two run pdftoppm and pdftotext, so the print
 * test fails where these programs are not installed.
 */
#include "studio/text_editor/TextPrinting.h"

#include "studio/shell/services/IdePrinters.h"
#include "studio/text_editor/CSTTextBuffer.h"
#include "studio/text_editor/TextPageLayout.h"
#include "studio/text_editor/TextViewModel.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace studio {

namespace {

TEST(TextPageLayoutTest, LinesFillPagesByTheirHeight) {
    EXPECT_EQ(TextPageStarts(std::vector<int>(100, 10), 450), (std::vector<int>{0, 45, 90}));
    EXPECT_EQ(TextPageStarts({10, 30, 10, 10}, 40), (std::vector<int>{0, 2}));
    EXPECT_EQ(TextPageStarts({}, 40), (std::vector<int>{0}));
    const TextPageLines first = SelectionPageLines(1, 60, 10, 75);
    const TextPageLines second = SelectionPageLines(2, 60, 10, 75);
    EXPECT_EQ(first.first, 10);
    EXPECT_EQ(first.end, 70);
    EXPECT_EQ(second.first, 70);
    EXPECT_EQ(second.end, 76);
}

// The text of one page of a PDF file.
QString PageText(const QString& pdf, int page) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                   QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Renders each page to its own small PNG and counts the images, or returns -1 on failure. Earlier
// page-*.png files in the folder would be counted too.
int PageCount(const QString& pdf, const QString& folder) {
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf,
                                              folder + QStringLiteral("/page")});
    if (!render.waitForFinished(60000) || render.exitCode() != 0) {
        return -1;
    }
    return QDir(folder).entryList({QStringLiteral("page-*.png")}, QDir::Files).size();
}

TEST(TextPrintingTest, AHundredLinesAtFortyFivePerPageStartPagesAtZeroFortyFiveAndNinety) {
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("text.pdf"));
    CSTTextBuffer buffer;
    buffer.InitNew();
    std::string text;
    for (int line = 0; line < 100; ++line) {
        // The last line gets no break, otherwise the buffer would end with an extra empty line.
        text += "строка " + std::to_string(line) + (line < 99 ? "\r\n" : "");
    }
    int endLine = 0;
    int endChar = 0;
    // "строка" in code page 1251.
    std::string ansi;
    for (std::size_t at = 0; at < text.size();) {
        // The six Cyrillic letters take 12 bytes in UTF-8 and 6 in the code page.
        if (text.compare(at, 12, "строка") == 0) {
            ansi += "\xF1\xF2\xF0\xEE\xEA\xE0";
            at += 12;
        } else {
            ansi += text[at++];
        }
    }
    buffer.InsertText(nullptr, 0, 0, ansi, endLine, endChar, 1);
    TextViewModel view;
    view.AttachToBuffer(&buffer);

    // A sheet just tall enough for 45 lines between 10 mm margins (the footer band lies in the bottom one).
    const auto printer = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), pdf);
    // The resolution is set before the line height is measured, because the conversion to
    // millimetres below assumes 600 pixels an inch.
    printer->setResolution(600);
    printer->setFullPage(true);
    const int lineHeight = TextPrinting::PrintLineHeight(*printer);
    const double pixelsPerMm = 600 / 25.4;
    // Half a line of slack absorbs rounding without letting a 46th line fit. With a line height of
    // 100 pixels this is 4550 / 23.62 + 20, about 212.6 mm.
    const double heightMm = (45 * lineHeight + lineHeight / 2) / pixelsPerMm + 20;
    printer->setPageSize(QPageSize(QSizeF(150, heightMm), QPageSize::Millimeter));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    const MarginRect margins{100, 100, 100, 100};
    TextPrinting printing(view, margins);
    EXPECT_EQ(printing.Layout(*printer), (std::vector<int>{0, 45, 90}));
    ASSERT_EQ(printing.Print(*printer), 3);

    EXPECT_EQ(PageCount(pdf, folder.path()), 3);
    const QString second = PageText(pdf, 2);
    EXPECT_TRUE(second.trimmed().startsWith(QStringLiteral("строка 45"))) << second.left(40).toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("строка 89")));
    EXPECT_FALSE(second.contains(QStringLiteral("строка 90")));
    EXPECT_TRUE(second.contains(QStringLiteral("Стр. 2/3")));
    EXPECT_TRUE(PageText(pdf, 3).trimmed().startsWith(QStringLiteral("строка 90")));
}

} // namespace

} // namespace studio
