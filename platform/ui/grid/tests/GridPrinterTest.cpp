/*
 * Prints grids into PDF files in a temporary folder and checks the files from outside, with the
 * command line tools pdfinfo for the page count and pdftotext for the text of a page. Some tests
 * call GridPrinter directly, others go through CGridCtrl, either with a given printer or with a
 * scripted print service that stands in for the dialogs. Cells are recognised by texts such as
 * r12c2, row 12 and column 2, which show what landed on which page.
 */
#include "platform/ui/grid/GridPrinter.h"

#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/grid/GridPrintService.h"
#include "platform/ui/grid/tests/GridTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ui {

namespace {

// Runs a tool to its end and returns what it wrote, or an empty string if it doesn't start, takes
// over a minute or fails. An empty text also satisfies a check that something is absent, so such
// checks stand beside one for a text that must be there.
QString PdfTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Pages count from 1. The same number as first and last page limits the output to that page, and
// the final "-" sends it to standard output.
QString PageText(const QString& pdf, int page) {
    return PdfTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// Reads the number from a line such as "Pages:   3". Without one the result is -1, which no real
// page count equals.
int PdfPageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(PdfTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// A4 upright into a PDF file.
class PdfPrinter : public QPrinter {
public:
    // The format is set outright because the preview's file name does not end in .pdf. A fixed
    // paper size and orientation keep the page counts independent of the machine's default
    // printer.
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
        // One fixed row and no fixed column; the heading row comes on top of the data rows, so
        // zero data rows still leave a row 0.
        gridtest::FillGrid(grid, dataRows + 1, 3, 1, 0);
        grid.SetRowHeight(0, 20);
        for (int row = 1; row <= dataRows; ++row) {
            grid.SetRowHeight(row, 100);
        }
        for (int col = 0; col < 3; ++col) {
            grid.SetColumnWidth(col, 100);
        }
    }

    // Returns the page count the printer itself worked out, for comparison with the file's. Each
    // call overwrites the same file.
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
    // With a single page, the first and the last would be the same and the checks on rows 1 and 12
    // would contradict each other.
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
    // Has no title of its own, so the title printed has to be found further up, at the window
    // around it.
    QWidget frame(&window);
    auto* grid = new CGridCtrl(&frame);
    gridtest::FillGrid(grid->Model(), 41, 3);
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
    // Sets the header after the call above set the footer: the -1 in second place must keep that
    // 40, not bring back the default. The other five values were never changed.
    grid->SetPrintMargins(40, -1, -1, -1, -1, -1, -1);
    int margins[7];
    grid->GetPrintMargins(margins[0], margins[1], margins[2], margins[3], margins[4], margins[5], margins[6]);
    EXPECT_EQ(std::vector<int>(std::begin(margins), std::end(margins)), (std::vector<int>{40, 40, 4, 4, 1, 1, 1}));
    EXPECT_GT(pagesPrinted(), pages);
    QGuiApplication::setApplicationDisplayName(programTitle);
}

// A program's print service as a test scripts it: the printer it hands out writes a PDF file, with the page range
// the user would have chosen, or nothing when the user cancels; its preview paints the pages there and then
// presses "print".
class ScriptedPrintService : public GridPrintService {
public:
    explicit ScriptedPrintService(QString file) : file_(std::move(file)) {}

    std::unique_ptr<QPrinter> ChoosePrinter(const QString& documentName, QWidget*) override {
        // Recorded before the cancel check, so that a cancelled choice can still be seen to have
        // been asked for.
        chosenFor.push_back(documentName);
        if (cancel) {
            return nullptr;
        }
        auto printer = std::make_unique<PdfPrinter>(file_);
        // The default range of 0 to 0 leaves the printer without one, and all pages are printed.
        if (range.first > 0) {
            printer->setFromTo(range.first, range.second);
        }
        return printer;
    }
    // A file of its own, so that the preview's pages and the real printing can be counted
    // separately.
    std::unique_ptr<QPrinter> PreviewPrinter() override { return std::make_unique<PdfPrinter>(file_ + ".preview"); }
    // Paints before it prints, as a user would first see the pages. Calling print() leads back to
    // ChoosePrinter for the real file.
    void Preview(QPrinter& printer, const PagePainter& paint, const std::function<void()>& print, QWidget*) override {
        paint(printer);
        previewed.push_back(printer.outputFileName());
        if (printFromPreview) {
            print();
        }
    }
    void Printed(int pages) override { printed.push_back(pages); }

    bool cancel = false;
    bool printFromPreview = false;
    std::pair<int, int> range{0, 0};
    std::vector<QString> chosenFor;
    std::vector<QString> previewed;
    std::vector<int> printed;

private:
    QString file_;
};

class GridPrintingThroughTheService : public ::testing::Test {
protected:
    GridPrintingThroughTheService() {
        window.setWindowTitle(QStringLiteral("Переменные"));
        // Rows enough for three pages and more whatever the fonts' heights.
        gridtest::FillGrid(grid->Model(), 150, 3);
        SetGridPrintService(&service);
    }
    // The service is registered for the whole program. This body runs before the members are
    // destroyed, so the pointer is withdrawn while the service still exists.
    ~GridPrintingThroughTheService() override { SetGridPrintService(nullptr); }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("service.pdf"));
    ScriptedPrintService service{pdf};
    QWidget window;
    CGridCtrl* grid = new CGridCtrl(&window);
};

TEST_F(GridPrintingThroughTheService, TheServicesPrinterGetsThePagesAndHearsHowManyWerePrinted) {
    const QString programTitle = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("ИСР VELMOR"));
    ASSERT_TRUE(grid->Print());
    QGuiApplication::setApplicationDisplayName(programTitle);
    // The job bears the program's name.
    EXPECT_EQ(service.chosenFor, (std::vector<QString>{QStringLiteral("ИСР VELMOR")}));
    const int pages = PdfPageCount(pdf);
    ASSERT_GT(pages, 1);
    EXPECT_EQ(service.printed, (std::vector<int>{pages}));
    // arg() replaces both %1 markers with the same number, so of four pages the last must read
    // "Page 4 of 4".
    EXPECT_TRUE(PageText(pdf, pages).contains(QStringLiteral("Page %1 of %1").arg(pages)));
}

TEST_F(GridPrintingThroughTheService, OnlyThePagesOfTheChosenRangeArePrintedAndCounted) {
    // A full printing first finds the total, which the footers must go on naming when only pages 2
    // and 3 are printed: the file's first page reads "Page 2 of" that total, while the service is
    // told 2.
    ASSERT_TRUE(grid->Print());
    const int pages = PdfPageCount(pdf);
    ASSERT_GE(pages, 3);
    service.range = {2, 3};
    ASSERT_TRUE(grid->Print());
    EXPECT_EQ(PdfPageCount(pdf), 2);
    EXPECT_TRUE(PageText(pdf, 1).contains(QStringLiteral("Page 2 of %1").arg(pages)));
    EXPECT_TRUE(PageText(pdf, 2).contains(QStringLiteral("Page 3 of %1").arg(pages)));
    EXPECT_EQ(service.printed.back(), 2);
}

TEST_F(GridPrintingThroughTheService, ACancelledChoicePrintsNothingAndCountsNothing) {
    service.cancel = true;
    EXPECT_FALSE(grid->Print());
    // The service was asked once, but no printer was made, and so no file either.
    EXPECT_EQ(service.chosenFor.size(), 1u);
    EXPECT_TRUE(service.printed.empty());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(GridPrintingThroughTheService, ThePreviewShowsThePagesOnThePreviewPrinterAndItsPrintCommandPrintsForReal) {
    service.printFromPreview = true;
    grid->PrintPreview();
    ASSERT_EQ(service.previewed, (std::vector<QString>{pdf + ".preview"}));
    const int pages = PdfPageCount(pdf + ".preview");
    EXPECT_GT(pages, 1);
    EXPECT_EQ(PdfPageCount(pdf), pages);
    // One entry only: painting the preview is not reported as printed, the printing started from
    // it is.
    EXPECT_EQ(service.printed, (std::vector<int>{pages}));
}

// At true size the columns too are split over pages: the pages of one band of rows stand side by side, every page
// repeats the heading row over its own columns and the fixed column beside its rows.
TEST_F(GridPrinting, AtTrueSizeTheColumnsSplitAndEveryPageRepeatsItsHeadings) {
    gridtest::FillGrid(grid, 4, 8, 1, 1);
    // Eight columns of 300 units are too wide for one page at true size, while the four rows fit
    // on one.
    for (int col = 0; col < 8; ++col) {
        grid.SetColumnWidth(col, 300);
    }
    grid.Settings().printTrueSize = true;
    const int pages = PrintToPdf();
    ASSERT_EQ(PdfPageCount(pdf), pages);
    ASSERT_GE(pages, 2);
    const QString first = PageText(pdf, 1);
    const QString last = PageText(pdf, pages);
    EXPECT_TRUE(first.contains(QStringLiteral("r0c1"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("r0c7"))) << first.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("r0c7"))) << last.toStdString();
    EXPECT_FALSE(last.contains(QStringLiteral("r0c1"))) << last.toStdString();
    for (const QString& page : {first, last}) {
        // Row 3 is the last row. Its fixed cell on both pages shows that they are the left and
        // right ends of the same band of rows.
        EXPECT_TRUE(page.contains(QStringLiteral("r3c0"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Page "))) << page.toStdString();
    }
    // Scaled to the page width, the same grid takes one page.
    grid.Settings().printTrueSize = false;
    EXPECT_EQ(PrintToPdf(), 1);
}

} // namespace

} // namespace ui
