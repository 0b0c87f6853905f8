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
#include <gtest/gtest.h>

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
    void SetUp() override {
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        writer.AddElement(fbdformat::FbdSequenceOpKind, 0, [&](fbdformat::FbdRecord& record) {
            record.SetFloat("FBDLeft", static_cast<float>(Block.left));
            record.SetFloat("FBDTop", static_cast<float>(Block.top));
            record.SetFloat("FBDWidth", static_cast<float>(Block.right - Block.left));
            record.SetFloat("FBDHeight", static_cast<float>(Block.bottom - Block.top));
            record.SetInt("FBDLineColor", 0);
            record.SetInt("FBDFillStyle", -1);
        });
        writer.Save();
        document = MakeDocument();
        ASSERT_TRUE(document->Open(Path(), false));
    }

    static constexpr FbdRect Block{20, 20, 420, 220};
};

TEST_F(LoopBlockOnPaperTest, TheSheetShowsEveryEdgeOfALoopBlockWhole) {
    const std::unique_ptr<QPrinter> printer =
        IdePrinters::Open(QString::fromUtf8(IdePrinters::PdfPrinterName), OutputDir + QStringLiteral("/loop.pdf"));
    IdePrinters::ApplySetup(*printer, PrinterSetup{});
    FbdPrintJob job(*document, "scheme.dfb", project, shellService);
    ASSERT_TRUE(job.Prepare(FbdPrintJob::Kind::Preview, *printer, false));
    ASSERT_EQ(job.GetMaxPage(), 1);
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const QRect sheet = paint.translated(-paint.topLeft());
    // A tenth of the printer's dots: a line of one scheme unit is more than one pixel wide.
    QImage image(sheet.size() / 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        job.PrintPage(painter, *printer, 1, sheet);
    }
    job.EndPrinting();
    image.save(OutputDir + QStringLiteral("/loop-sheet.png"));
    // The block's outline: the extent of the dark pixels, and how many of each edge's pixels are dark.
    QRect ink;
    // The label at the foot of the sheet is left out.
    for (int y = 0; y < image.height() / 2; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 100)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    const auto darkAlong = [&](QPoint from, QPoint step, int count) {
        int dark = 0;
        for (int i = 0; i < count; ++i)
            dark += qGray(image.pixel(from + step * i)) < 100 ? 1 : 0;
        return dark;
    };
    const int across = ink.width() - 4;
    const int down = ink.height() - 4;
    EXPECT_GT(darkAlong(ink.topLeft() + QPoint(2, 0), {1, 0}, across), across * 9 / 10) << "top edge";
    EXPECT_GT(darkAlong(ink.bottomLeft() + QPoint(2, 0), {1, 0}, across), across * 9 / 10) << "bottom edge";
    EXPECT_GT(darkAlong(ink.topRight() + QPoint(0, 2), {0, 1}, down), down * 9 / 10) << "right edge";
}

} // namespace
} // namespace studio::testing
