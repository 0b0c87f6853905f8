/*
 * Checks page setup, page counting and printing of a drawing without a real printer or dialog.
 * CVLPrint gets both as callbacks: one answers the printer's defaults or nothing, the other edits
 * the values of the page-setup dialog. Accepted values go to the project's stored settings and to
 * the printer's own margins and page size, from which the drawing is cut into sheets. The printing
 * tests write PDF files to a temporary folder, and some render them back to images to count pages
 * or look at single pixels.
 */
#include "studio/shell/services/CVLPrint.h"

#include "OpenProjectFake.h"
#include "studio/shell/services/DocumentPrinting.h"
#include "studio/shell/services/IdePrinters.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace studio {

namespace {

// The page-setup dialog as a script: what it was shown, and what the user does.
struct ScriptedPageSetup {
    std::vector<PageSetupValues> shown;
    std::vector<std::function<bool(PageSetupValues&)>> answers;

    // The returned callback keeps a pointer to this object, so the script must outlive the
    // CVLPrint that holds it; the tests declare it first. The values are recorded before the
    // answer edits them, and a call with no answer left throws from at().
    CVLPrint::PageSetupDialog Dialog() {
        return [this](PageSetupValues& values) {
            shown.push_back(values);
            const auto answer = answers.at(shown.size() - 1);
            return answer(values);
        };
    }
};

// Stands in for the query of the default printer: default settings when one is installed, no value
// when there is none.
CVLPrint::PrinterDefaults Printer(bool installed) {
    return [installed]() -> std::optional<PrinterSetup> {
        return installed ? std::optional(PrinterSetup{}) : std::nullopt;
    };
}

// A picture of the given size whose upper half is black and lower half grey.
QPicture Drawing(int width, int height) {
    QPicture picture;
    QPainter painter(&picture);
    painter.fillRect(QRect(0, 0, width, height / 2), Qt::black);
    // The lower half takes height - height / 2, so an odd height leaves no gap: 901 splits into
    // 450 and 451.
    painter.fillRect(QRect(0, height / 2, width, height - height / 2), Qt::gray);
    painter.end();
    // The size is set explicitly, so page counts rest on the width and height asked for and not on
    // bounds worked out while drawing.
    picture.setBoundingRect(QRect(0, 0, width, height));
    return picture;
}

TEST(CVLPrintTest, FirstInitSetsTenMillimetreMarginsWithAPrinter) {
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(true), dialog.Dialog());
    EXPECT_TRUE(print.Init());
    const MarginRect margins = print.GetMargins();
    // Margins are in tenths of a millimetre, so 100 is 10 mm.
    EXPECT_EQ(margins.left, 100);
    EXPECT_EQ(margins.top, 100);
    EXPECT_EQ(margins.right, 100);
    EXPECT_EQ(margins.bottom, 100);
    const sheetout::PageSettings& settings = print.GetPageSettings();
    EXPECT_EQ(settings.paper, 9);
    EXPECT_EQ(settings.orientation, 1);
    EXPECT_EQ(settings.alignment, 17);
    EXPECT_EQ(settings.sourceDpiX, 96);
    EXPECT_EQ(settings.sourceDpiY, 96);
    EXPECT_FLOAT_EQ(settings.scaleX, 1.0f);
    // The record the printing library gets, byte for byte: size 30, A4, margins 100, portrait, scales 1.0,
    // alignment 17, no spare bits, 96 dpi both ways.
    const sheetout::PageSettings::Record expected = {30, 0,    9,    0, 100, 0,    100,  0,  100, 0, 100, 0,  1, 0,  0,
                                                     0,  0x80, 0x3F, 0, 0,   0x80, 0x3F, 17, 0,   0, 0,   96, 0, 96, 0};
    EXPECT_EQ(settings.ToRecord(), expected);
}

TEST(CVLPrintTest, WithoutAPrinterAtTheFirstInitLaterOnesAnswerTrueWithNoMargins) {
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(false), dialog.Dialog());
    EXPECT_FALSE(print.Init());
    // Only the first call reports the missing printer. The second answers true although the
    // margins are still 0, so a true result does not prove that margins were set; SetMargins still
    // works in this state.
    EXPECT_TRUE(print.Init());
    const MarginRect margins = print.GetMargins();
    EXPECT_EQ(margins.left + margins.top + margins.right + margins.bottom, 0);
    print.SetMargins(50, 60, 70, 80);
    EXPECT_EQ(print.GetMargins().bottom, 80);
}

TEST(CVLPrintTest, PageSetupSeedsFromTheFileAndStoresWhatWasAccepted) {
    OpenProjectFake project;
    project.stored.left = 150;
    ScriptedPageSetup dialog;
    dialog.answers.push_back([](PageSetupValues& values) {
        // The dialog works in hundredths of a millimetre and the project in tenths: the stored 150
        // is shown as 1500, and the 2000 entered here is stored as 200.
        values.left = 2000;
        values.printer.orientation = 2;
        return true;
    });
    CVLPrint print(Printer(true), dialog.Dialog());
    ASSERT_TRUE(print.PageSetup(&project));
    ASSERT_EQ(dialog.shown.size(), 1u);
    EXPECT_EQ(dialog.shown[0].left, 1500); // 15 mm
    EXPECT_EQ(dialog.shown[0].top, 1000);
    EXPECT_EQ(project.stored.left, 200);
    EXPECT_EQ(project.stored.top, 100);
    EXPECT_EQ(project.stored.orientation, 2);
    EXPECT_EQ(project.stored.format, 9);
    EXPECT_EQ(project.stores, 1);
    EXPECT_EQ(print.GetMargins().left, 200);
    EXPECT_EQ(print.GetPageSettings().orientation, 2);
    // A4 in landscape.
    EXPECT_EQ(print.GetPaperSizeMm().width, 297);
    EXPECT_EQ(print.GetPaperSizeMm().height, 210);
}

TEST(CVLPrintTest, ACancelledPageSetupChangesNothing) {
    OpenProjectFake project;
    ScriptedPageSetup dialog;
    // The first round is accepted to reach a known state with one store. The second edits margin
    // and paper before it answers false, so the checks show that those edits are thrown away.
    dialog.answers.push_back([](PageSetupValues&) { return true; });
    dialog.answers.push_back([](PageSetupValues& values) {
        values.left = 3000;
        values.printer.paper = 8;
        return false;
    });
    CVLPrint print(Printer(true), dialog.Dialog());
    EXPECT_TRUE(print.PageSetup(&project));
    EXPECT_FALSE(print.PageSetup(&project));
    EXPECT_EQ(print.GetPaperSizeMm().width, 210);
    EXPECT_EQ(print.GetPaperSizeMm().height, 297);
    EXPECT_EQ(print.GetMargins().left, 100);
    EXPECT_EQ(project.stores, 1);
}

TEST(CVLPrintTest, PageSetupNeedsAnOpenProjectWithAnActiveFile) {
    ShellProjectManager noProject;
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(true), dialog.Dialog());
    // A manager without an open project and a null one are both refused before the dialog appears.
    EXPECT_FALSE(print.PageSetup(&noProject));
    EXPECT_FALSE(print.PageSetup(nullptr));
    EXPECT_TRUE(dialog.shown.empty());
}

TEST(CVLPrintTest, CountsPagesOfAMetafileAndDrawsNothingBeforeInit) {
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(true), dialog.Dialog());
    // A4 at 600 dpi; a 2000 x 1000 metafile at 96 dpi is 12500 x 6250 printer pixels.
    QImage device(4960, 7016, QImage::Format_RGB32);
    // 600 dots per inch / 0.0254 metres is about 23622 dots per metre.
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    device.fill(Qt::white);
    const QPicture metafile = Drawing(2000, 1000);

    QPainter painter(&device);
    print.ViewPrintPage(painter, &device, metafile, 0);
    painter.end();
    EXPECT_EQ(device.pixel(1000, 1000), qRgb(255, 255, 255));

    const PageCount pages = print.CalcNumPages(&device, metafile);
    // 12500 / 4960 is 2.5, so three sheets across, and 6250 fits into 7016, so one down. Taking
    // off 10 mm margins, about 236 pixels a side, gives the same counts. A null device gives 0.
    EXPECT_EQ(pages.across, 3);
    EXPECT_EQ(pages.down, 1);
    EXPECT_EQ(print.CalcNumPages(nullptr, metafile).across, 0);
}

// Gives each test its own folder for PDFs and the images made from them.
class PrintToPdfTest : public testing::Test {
protected:
    QString Path(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    // The PDF's pages as PNG files at the resolution given; empty when it could not be rendered.
    QStringList RenderPages(const QString& pdf, int dpi) const {
        QProcess render;
        // The images share the prefix "page" in the fixture's folder, so a second call in one test
        // could also list pages left by the first. Sorting by name puts them in page order.
        render.start(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, Path("page")});
        if (!render.waitForFinished(60000) || render.exitCode() != 0) {
            return {};
        }
        return QDir(folder_.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir folder_;
};

TEST_F(PrintToPdfTest, ADiagramWiderThanASheetPrintsOnTwoPdfPages) {
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(true), dialog.Dialog());
    const auto printer = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), Path("diagram.pdf"));
    printer->setResolution(600);
    // 1400 x 900 at 96 dpi is 8750 x 5625 printer pixels: two sheets of 4480 printable pixels across.
    const QPicture metafile = Drawing(1400, 900);
    // 8750 / 4480 is just under 2, so two sheets. The file is read back while the printer object
    // still exists, so it has to be complete once PrintMetafile returns.
    ASSERT_EQ(PrintMetafile(print, *printer, metafile, QStringLiteral("Схема")), 2);

    const QStringList pages = RenderPages(Path("diagram.pdf"), 50);
    ASSERT_EQ(pages.size(), 2);
    // At 50 dpi an A4 sheet is 413 x 585 pixels and the 10 mm margins are about 20 pixels.
    const QImage first(folder_.filePath(pages[0]));
    ASSERT_FALSE(first.isNull());
    EXPECT_NEAR(first.width(), 413, 2);
    // At 50 dpi the drawing is 900 * 50 / 96, about 469 pixels high, and starts at about 20. Black
    // therefore ends near 254 and grey near 489, which puts the rows 100, 300 and 500 in black,
    // grey and empty paper.
    EXPECT_EQ(qGray(first.pixel(5, 5)), 255);     // the margin stays white
    EXPECT_LT(qGray(first.pixel(100, 100)), 20);  // the black upper half
    EXPECT_GT(qGray(first.pixel(100, 300)), 100); // the grey lower half
    EXPECT_LT(qGray(first.pixel(100, 300)), 200);
    EXPECT_EQ(qGray(first.pixel(100, 500)), 255); // below the drawing
}

TEST_F(PrintToPdfTest, ARangeLimitsThePagesAndAnEmptyOneNothing) {
    ScriptedPageSetup dialog;
    CVLPrint print(Printer(true), dialog.Dialog());
    const QPicture metafile = Drawing(1400, 900);
    const auto second = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), Path("second.pdf"));
    // The drawing has two pages, so the range 2 to 5 leaves page 2 alone, and 3 to 3 lies past the
    // end and prints none.
    EXPECT_EQ(PrintMetafile(print, *second, metafile, QStringLiteral("Схема"), PrintRange{2, 5}), 1);
    EXPECT_EQ(RenderPages(Path("second.pdf"), 20).size(), 1);
    const auto none = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), Path("none.pdf"));
    EXPECT_EQ(PrintMetafile(print, *none, metafile, QStringLiteral("Схема"), PrintRange{3, 3}), 0);
}

TEST_F(PrintToPdfTest, APageRangeCallsThePagesItHoldsInOrder) {
    const struct {
        PrintRange range;
        int pageCount;
        std::vector<int> pages;
    } cases[] = {
        {{}, 3, {1, 2, 3}},  // the whole document
        {{0, 2}, 3, {1, 2}}, // a first page below 1 starts at the first
        {{2, 9}, 3, {2, 3}}, // the last page is cut to the document's
        {{3, 3}, 3, {3}},    // one page
        {{4, 0}, 3, {}},     // past the end: nothing
        {{2, 1}, 3, {}},     // reversed: nothing
        {{}, 0, {}},         // an empty document
    };
    int job = 0;
    for (const auto& c : cases) {
        // Each case prints to its own file, range1.pdf onwards, and the same number names the case
        // in a failure.
        const auto printer = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName),
                                               Path(("range" + std::to_string(++job) + ".pdf").c_str()));
        std::vector<int> printed;
        // The callback gets page numbers counted from 1 and a painter already active; the result
        // is the number of pages it was called for, 0 when the range holds none.
        const int count = PrintPageRange(*printer, c.range, c.pageCount, [&](QPainter& painter, int page) {
            EXPECT_TRUE(painter.isActive());
            printed.push_back(page);
        });
        EXPECT_EQ(printed, c.pages) << job;
        EXPECT_EQ(count, static_cast<int>(c.pages.size())) << job;
    }
}

} // namespace

} // namespace studio
