#include "platform/ui/grid/GridPrinter.h"

#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <QApplication>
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

// A4 upright into a PDF file.
class PdfPrinter : public QPrinter {
public:
    explicit PdfPrinter(const QString& file) : QPrinter(QPrinter::HighResolution) {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(file);
        setPageSize(QPageSize(QPageSize::A4));
        setPageOrientation(QPageLayout::Portrait);
    }
};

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
        PdfPrinter printer(pdf);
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

TEST(GridWindowPrinting, PrintsWithItsMarginsAndTheTitlesOfTheWindowAroundAndOfTheProgram) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("window.pdf"));
    const QString programTitle = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ИСР VELMOR"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Переменные"));
    QWidget frame(&window);
    auto* grid = new CGridCtrl(&frame);
    testing::FillGrid(grid->Model(), 41, 3);
    const auto pagesPrinted = [&] {
        PdfPrinter printer(pdf);
        EXPECT_TRUE(grid->Print(printer));
        return PdfPageCount(pdf);
    };
    const int pages = pagesPrinted();
    const QString text = PageText(pdf, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Переменные"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("ИСР VELMOR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of %1").arg(pages))) << text.toStdString();
    // Taller bands leave less room for rows; a negative size keeps the one before.
    grid->SetPrintMargins(-1, 40, -1, -1, -1, -1, -1);
    grid->SetPrintMargins(40, -1, -1, -1, -1, -1, -1);
    int margins[7];
    grid->GetPrintMargins(margins[0], margins[1], margins[2], margins[3], margins[4], margins[5], margins[6]);
    EXPECT_EQ(std::vector<int>(std::begin(margins), std::end(margins)), (std::vector<int>{40, 40, 4, 4, 1, 1, 1}));
    EXPECT_GT(pagesPrinted(), pages);
    QGuiApplication::setApplicationDisplayName(programTitle);
}

} // namespace

} // namespace ui
