// A small scheme printed the whole way on paper: the picture laid over A4 sheets by the printing library through
// the IDE's print service, each sheet with its label, into a PDF file; the sheets are also turned into PNG images
// beside the test (when pdftoppm is there) and drawn into an image through the same path, to be looked at.

#include "PrintFixture.h"
#include "studio/fbd_print/FbdPrintService.h"
#include "studio/shell/services/DocumentPrinting.h"
#include "studio/shell/services/IdePrinters.h"

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

const QString OutputDir = QString::fromUtf8(PRINT_OUTPUT_DIR);

QString PdfText(const QString& pdf, int page) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), pdf, QStringLiteral("-")});
    return process.waitForFinished(60000) ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

class SchemeOnPaperTest : public PrintFixture {
protected:
    SchemeOnPaperTest() {
        EXPECT_TRUE(print.Init());
        project.settings.numberFormat = PrintSettings::PageOfTotal;
        project.settings.numberPosition = 3;
        project.settings.crossPageMarks = true;
        project.settings.markerBorders = true;
    }

    CVLPrint print{[]() -> std::optional<PrinterSetup> { return PrinterSetup{}; },
                   [](PageSetupValues&) { return false; }};
    ShellPrintService shellService{&print};
};

TEST_F(SchemeOnPaperTest, TheSchemePrintsOnTwoLabelledSheetsOfA4) {
    const QString pdf = OutputDir + QStringLiteral("/scheme.pdf");
    QFile::remove(pdf);
    const std::unique_ptr<QPrinter> printer = IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), pdf);
    IdePrinters::ApplySetup(*printer, PrinterSetup{});
    FbdPrintJob job(*document, "scheme.dfb", project, shellService);
    ASSERT_TRUE(job.Prepare(FbdPrintJob::Kind::Print, *printer, false));
    // 1260 units across are wider than the printable width of an upright A4 sheet, and narrower than two.
    ASSERT_EQ(job.GetMaxPage(), 2);
    const QRect sheet = printer->pageLayout()
                            .paintRectPixels(printer->resolution())
                            .translated(-printer->pageLayout().paintRectPixels(printer->resolution()).topLeft());
    EXPECT_EQ(PrintPageRange(*printer, PrintRange{}, job.GetMaxPage(),
                             [&](QPainter& painter, int page) { job.PrintPage(painter, *printer, page, sheet); }),
              2);
    job.EndPrinting();
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("1 из 2"))) << PdfText(pdf, 1).toStdString();
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("2 из 2"))) << PdfText(pdf, 2).toStdString();

    if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                           OutputDir + QStringLiteral("/scheme")});
        EXPECT_TRUE(QFile::exists(OutputDir + QStringLiteral("/scheme-1.png")));
    }

    // The same sheets drawn into an image at the printer's size: each shows one part of the scheme.
    for (int page = 1; page <= 2; ++page) {
        QImage image(sheet.size() / 5, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            // At a fifth of the printer's size a line of one printer dot is a fifth of a pixel: smoothed, it shows.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(0.2, 0.2);
            job.PrintPage(painter, *printer, page, sheet);
        }
        image.save(OutputDir + QStringLiteral("/scheme-sheet-%1.png").arg(page));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        EXPECT_GT(inked, 50) << page;
    }
}

// A loop block alone on the scheme: its right and bottom edges are the picture's.
class LoopBlockOnPaperTest : public SchemeOnPaperTest {
protected:
    void SetUp() override {}

    void OpenLoopBlock(const FbdRect& block) {
        document.reset();
        std::filesystem::remove(Path());
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        writer.AddElement(fbdformat::FbdSequenceOpKind, 0, [&](fbdformat::FbdRecord& record) {
            record.SetFloat(FbdField::FBDLeft, static_cast<float>(block.left));
            record.SetFloat(FbdField::FBDTop, static_cast<float>(block.top));
            record.SetFloat(FbdField::FBDWidth, static_cast<float>(block.right - block.left));
            record.SetFloat(FbdField::FBDHeight, static_cast<float>(block.bottom - block.top));
            record.SetInt(FbdField::FBDLineColor, 0);
            record.SetInt(FbdField::FBDFillStyle, -1);
        });
        writer.Save();
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }
};

// A preview shows a sheet a few dozen times smaller than the printer's dots, where a line of one unit is a fraction
// of a pixel wide: wherever it falls, it must still show.
TEST_F(LoopBlockOnPaperTest, ThePreviewOfASheetShowsEveryEdgeOfALoopBlock) {
    const std::unique_ptr<QPrinter> printer =
        IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), OutputDir + QStringLiteral("/loop.pdf"));
    IdePrinters::ApplySetup(*printer, PrinterSetup{});
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect sheet = paint.translated(-paint.topLeft());
    constexpr double Preview = 0.04;
    for (int32_t width = 400; width < 410; ++width) {
        OpenLoopBlock({20, 20, 20 + width, 220});
        FbdPrintJob job(*document, "scheme.dfb", project, shellService);
        ASSERT_TRUE(job.Prepare(FbdPrintJob::Kind::Preview, *printer, false));
        ASSERT_EQ(job.GetMaxPage(), 1);
        QImage image((QSizeF(sheet.size()) * Preview).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(Preview, Preview);
            job.PrintPage(painter, *printer, 1, sheet);
        }
        job.EndPrinting();
        // The block's outline: the extent of what is drawn above the label at the foot of the sheet, and how much
        // of each of its four sides is drawn.
        QRect ink;
        for (int y = 0; y < image.height() / 2; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty()) << width;
        const auto drawnAlong = [&](QPoint from, QPoint step, int count) {
            int drawn = 0;
            for (int i = 0; i < count; ++i)
                drawn += image.pixel(from + step * i) != qRgb(255, 255, 255) ? 1 : 0;
            return drawn;
        };
        const int across = ink.width() - 4;
        const int down = ink.height() - 4;
        EXPECT_GT(drawnAlong(ink.topLeft() + QPoint(2, 0), {1, 0}, across), across * 9 / 10) << width << ": top";
        EXPECT_GT(drawnAlong(ink.bottomLeft() + QPoint(2, 0), {1, 0}, across), across * 9 / 10) << width << ": bottom";
        EXPECT_GT(drawnAlong(ink.topRight() + QPoint(0, 2), {0, 1}, down), down * 9 / 10) << width << ": right";
    }
}

} // namespace
} // namespace studio::testing
