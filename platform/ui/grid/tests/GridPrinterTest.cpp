#include "platform/ui/grid/GridPrinter.h"

#include "platform/ui/grid/tests/GridTestSupport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ui {

namespace {

QString PdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PageText(const QString& pdf, int page) {
    return PdfTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int PdfPageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class GridPrinting : public ::testing::Test {
protected:
    // Rows of 100 units under a heading row of 20, three columns of 100.
    void FillRows(int dataRows) {
        testing::FillGrid(grid, dataRows + 1, 3, 1, 0);
        grid.SetRowHeight(0, 20);
        for (int row = 1; row <= dataRows; ++row) {
            grid.SetRowHeight(row, 100);
        }
        for (int col = 0; col < 3; ++col) {
            grid.SetColumnWidth(col, 100);
        }
    }

    int PrintToPdf() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        GridPrinter gridPrinter(grid, GridPrintMargins{}, QStringLiteral("Переменные"), QStringLiteral("ИСР VELMOR"));
        EXPECT_TRUE(gridPrinter.Print(printer));
        return gridPrinter.GetPageCount();
    }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("grid.pdf"));
    GridModel grid;
};

TEST_F(GridPrinting, EveryPageHasItsBandsAndTheHeadingRow) {
    FillRows(12);
    const int pages = PrintToPdf();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(pdf), pages);
    for (int page = 1; page <= pages; ++page) {
        const QString text = PageText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Переменные"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("ИСР VELMOR"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("r0c1"))) << text.toStdString();
    }
    EXPECT_TRUE(PageText(pdf, 1).contains(QStringLiteral("r1c2")));
    EXPECT_FALSE(PageText(pdf, pages).contains(QStringLiteral("r1c2")));
    EXPECT_TRUE(PageText(pdf, pages).contains(QStringLiteral("r12c2")));
}

TEST_F(GridPrinting, AGridWithoutRowsPrintsOnePageOfHeadings) {
    FillRows(0);
    EXPECT_EQ(PrintToPdf(), 1);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QString text = PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("r0c2")));
}

} // namespace

} // namespace ui
