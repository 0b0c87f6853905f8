/*
 * Runs the exported printing functions from end to end on small pictures and checks page counts,
 * result codes and painted pixels. A source picture is scaled from its 96 dpi to the device's
 * resolution and then cut into pages of the printable area, which is the sheet less its margins.
 * Real printing goes to PDF files whose pages are counted afterwards, while the counting and
 * single-page functions can work on a QImage in place of a printer. The settings travel as the raw
 * bytes of a PageSettings record.
 */
#include "PdfPages.h"
#include "TestPictures.h"
#include "sheetout/PageSettings.h"
#include "sheetout/PrintResultCode.h"
#include "sheetout/SheetOut.h"

#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace sheetout {

namespace {

// The margin is in tenths of a millimetre, so the default 100 is 10 mm on all four sides. The
// record is returned by value; passing data() of a temporary is fine within one call, but a
// pointer kept longer would dangle.
PageSettings::Record Settings(int margin = 100) {
    PageSettings settings;
    settings.Init();
    settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin =
        static_cast<std::int16_t>(margin);
    return settings.ToRecord();
}

// A small 600 dpi device: 10 mm margins are 240 pixels, leaving 520 x 520 printable.
QImage Device600(int width = 1000, int height = 1000, QImage::Format format = QImage::Format_RGB32) {
    QImage device(width, height, format);
    device.setDotsPerMeterX(23622);
    device.setDotsPerMeterY(23622);
    device.fill(Qt::white);
    return device;
}

// An exact comparison: a grey pixel from smoothing at an edge does not count as black, so the
// probes stay a few pixels away from the edges.
bool IsBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}

class SheetOutExportsTest : public ::testing::Test {
protected:
    QString PdfPath() const { return folder_.filePath("printed.pdf"); }

    // Removed with its files when the fixture goes, after the printers, which are locals of the
    // test bodies. Each test gets its own folder, so a check that no PDF exists cannot find one
    // from another test.
    QTemporaryDir folder_;
};

} // namespace

// A4 at 600 dpi: 4960 x 7016 pixels.
TEST_F(SheetOutExportsTest, CountsPagesOfAMetafileOnA4) {
    // One bit per pixel keeps a full sheet at about 4 MB, where 32 bits would need about 139 MB.
    const QImage a4 = Device600(4960, 7016, QImage::Format_Mono);
    const QPaintDevice* printer = &a4;
    const QPicture metafile = BlackPicture(2000, 1000);
    const auto settings = Settings();
    // Starts at -1 so that a count that was never written can be told from a real one.
    std::int32_t pages[2] = {-1, -1};
    // 2000 x 1000 at 96 dpi becomes 12500 x 6250 device pixels; on a printable area of 4480 x 6536
    // that takes three pages across and one down. The first number is the pages across, the second
    // the pages down.
    EXPECT_EQ(CalcNumPagesWmf(printer, &metafile, settings.data(), pages), 0);
    EXPECT_EQ(pages[0], 3);
    EXPECT_EQ(pages[1], 1);

    // Left unfilled because only the size matters for counting: 1500 across becomes 9375 pixels,
    // just over two pages of 4480, so a third is needed.
    const QImage bitmap(1500, 1000, QImage::Format_RGB32);
    EXPECT_EQ(CalcNumPages(printer, &bitmap, settings.data(), pages), 0);
    EXPECT_EQ(pages[0], 3);
    EXPECT_EQ(pages[1], 1);
}

TEST_F(SheetOutExportsTest, CountingRefusesNoDeviceAndNoPrintableArea) {
    const QPicture metafile = BlackPicture(2000, 1000);
    const auto printer = PdfPrinter(PdfPath());
    std::int32_t pages[2] = {-1, -1};
    auto settings = Settings();
    EXPECT_EQ(CalcNumPagesWmf(nullptr, &metafile, settings.data(), pages), E_FAIL);
    // Margins of 300 mm on each side exceed the whole A4 sheet, so nothing printable is left.
    settings = Settings(3000);
    EXPECT_EQ(CalcNumPagesWmf(printer.get(), &metafile, settings.data(), pages), E_FAIL);
    // Both refusals must leave the caller's counts untouched.
    EXPECT_EQ(pages[0], -1);
    EXPECT_EQ(pages[1], -1);
}

TEST_F(SheetOutExportsTest, PrintsAMetafileOverTwoPdfPages) {
    const auto printer = PdfPrinter(PdfPath());
    // 1400 x 900 at 96 dpi is 8750 x 5625 printer pixels: two pages of 4480 across, one down.
    const QPicture metafile = BlackPicture(1400, 900);
    const auto settings = Settings();
    EXPECT_EQ(PrintWmf(printer.get(), &metafile, settings.data(), "Схема 1"), print_result::kPrinted);
    // The printer object still exists here, so the file can be read only because PrintWmf has
    // already finished the document.
    ASSERT_TRUE(std::filesystem::exists(PdfPath().toStdString()));
    EXPECT_EQ(CountPdfPages(PdfPath().toStdString()), 2);
}

TEST_F(SheetOutExportsTest, PrintsABitmapInTheSettingsOrientation) {
    const auto printer = PdfPrinter(PdfPath());
    QImage bitmap(800, 1000, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    PageSettings settings;
    settings.Init();
    // Used for the second print only; the first one takes its own portrait record from Settings.
    settings.orientation = PageSettings::kLandscape;
    // Portrait: 5000 pixels across take two pages of 4480, 6250 down fit in one.
    EXPECT_EQ(SheetOut(printer.get(), &bitmap, Settings(100).data(), "bitmap"), print_result::kPrinted);
    EXPECT_EQ(CountPdfPages(PdfPath().toStdString()), 2);

    const auto second = PdfPrinter(folder_.filePath("landscape.pdf"));
    const auto record = [&] {
        settings.leftMargin = settings.rightMargin = settings.topMargin = settings.bottomMargin = 100;
        return settings.ToRecord();
    }();
    // Landscape: one page of 6536 across, two of 4480 down.
    EXPECT_EQ(SheetOut(second.get(), &bitmap, record.data(), "bitmap"), print_result::kPrinted);
    // Both orientations give two pages for this picture, so the page count alone could not tell
    // them apart; the printer's own layout shows that the setting was applied.
    EXPECT_EQ(second->pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(CountPdfPages(folder_.filePath("landscape.pdf").toStdString()), 2);
}

TEST_F(SheetOutExportsTest, PrintingChecksItsArgumentsInOrder) {
    const auto printer = PdfPrinter(PdfPath());
    const QImage bitmap(100, 100, QImage::Format_RGB32);
    const QImage noBitmap;
    const QPicture metafile = BlackPicture(100, 100);
    const QPicture noMetafile;
    const auto settings = Settings();
    const auto tooWide = Settings(3000);
    // Everything is missing here and the printer is reported first. The next calls supply one
    // argument more at a time, which fixes the order as printer, image, settings, document name.
    EXPECT_EQ(SheetOut(nullptr, nullptr, nullptr, nullptr), print_result::kNoPrinterInformation);
    EXPECT_EQ(SheetOut(printer.get(), nullptr, nullptr, nullptr), print_result::kInvalidBitmap);
    // An image object without content is refused with the same code as a null pointer.
    EXPECT_EQ(SheetOut(printer.get(), &noBitmap, settings.data(), "x"), print_result::kInvalidBitmap);
    EXPECT_EQ(SheetOut(printer.get(), &bitmap, nullptr, nullptr), print_result::kNoPageSettings);
    EXPECT_EQ(SheetOut(printer.get(), &bitmap, settings.data(), nullptr), print_result::kNoDocumentName);
    // A readable record whose margins leave no printable area gets the same code as a missing one.
    EXPECT_EQ(SheetOut(printer.get(), &bitmap, tooWide.data(), "x"), print_result::kNoPageSettings);
    EXPECT_EQ(PrintWmf(nullptr, &metafile, settings.data(), "x"), print_result::kNoPrinterInformation);
    EXPECT_EQ(PrintWmf(printer.get(), nullptr, nullptr, nullptr), print_result::kInvalidMetafile);
    EXPECT_EQ(PrintWmf(printer.get(), &noMetafile, settings.data(), "x"), print_result::kInvalidMetafile);
    EXPECT_EQ(PrintWmf(printer.get(), &metafile, nullptr, "x"), print_result::kNoPageSettings);
    EXPECT_EQ(PrintWmf(printer.get(), &metafile, settings.data(), nullptr), print_result::kNoDocumentName);
    // None of the refused calls may have started a document, since that would have left a file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(PdfPath().toStdString()));
}

// 200 x 50 at 96 dpi is 1250 x 312 device pixels: three pages across, the last one 210 wide.
TEST_F(SheetOutExportsTest, ViewDrawsOnlyThePagesPartAtTheMargins) {
    const QImage printer = Device600();
    const QPicture metafile = BlackPicture(200, 50);
    const auto settings = Settings();
    // The target has the printer's resolution, as a printed page has.
    QImage target = Device600();
    QPainter painter(&target);
    // The printer image only supplies the page measurements and the painter receives the drawing.
    // Pages are numbered from 0, so 2 is the third page, which starts at image pixel 1040 and has
    // 1250 - 1040 = 210 columns left.
    EXPECT_EQ(ViewPrintPageWmf(&painter, &printer, &metafile, settings.data(), 2), 0);
    painter.end();
    EXPECT_TRUE(IsBlack(target, 245, 245));
    EXPECT_TRUE(IsBlack(target, 240 + 205, 240 + 300));
    EXPECT_FALSE(IsBlack(target, 240 + 215, 245)); // beyond the last part
    EXPECT_FALSE(IsBlack(target, 200, 245));       // left margin: the earlier pages are clipped away
    EXPECT_FALSE(IsBlack(target, 245, 240 + 320)); // below the image
    EXPECT_FALSE(IsBlack(target, 245, 235));

    QImage beyond = Device600();
    QPainter beyondPainter(&beyond);
    // A page number past the last one is not an error: the call still returns 0 but draws nothing.
    EXPECT_EQ(ViewPrintPageWmf(&beyondPainter, &printer, &metafile, settings.data(), 7), 0);
    beyondPainter.end();
    EXPECT_FALSE(IsBlack(beyond, 245, 245));
}

TEST_F(SheetOutExportsTest, PrintPageCopiesTheBitmapsPartOntoThePaintersDevice) {
    // 96 dpi pixels on 600 dpi: 100 source pixels are 625 device pixels, two pages across of 520.
    QImage bitmap(100, 10, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter bitmapPainter(&bitmap);
    // The black columns 90 to 99 lie wholly on the second page, because the first ends at 520 /
    // 6.25, about source column 83.
    bitmapPainter.fillRect(QRect(90, 0, 10, 10), Qt::black);
    bitmapPainter.end();
    const auto settings = Settings();
    QImage device = Device600();
    QPainter painter(&device);
    // There is no printer argument here, so the page is measured on the painter's own device; 1
    // means the second page.
    EXPECT_EQ(PrintPage(&painter, &bitmap, settings.data(), 1), 0);
    painter.end();
    // The second page holds device pixels 520..624, copied from source pixels 83..98: black from about 286.
    EXPECT_FALSE(IsBlack(device, 240 + 30, 245));
    // The device was filled with white beforehand, so this black pixel is the one that proves the
    // copy took place.
    EXPECT_TRUE(IsBlack(device, 240 + 60, 245));
    // The part is 105 pixels wide (520 to 624), so offset 110 is already past its right edge.
    EXPECT_FALSE(IsBlack(device, 240 + 110, 245));
}

TEST(PrintResultTest, GivesTheTextOfEachCode) {
    struct Case {
        HRESULT code;
        const char* text;
    };
    // An invalid bitmap and an invalid metafile are different codes that share one text.
    for (const Case& c : {Case{print_result::kPrinted, "Успешная печать документа "},
                          Case{print_result::kNoPrinterInformation, "Невозможно получить информацию о принтере"},
                          Case{print_result::kInvalidBitmap, "Ошибочный описатель изображения"},
                          Case{print_result::kStartDocumentFailed, "Ошибка при попытке начала печати"},
                          Case{print_result::kStartPageFailed, "Ошибка при попытке начала печати страницы"},
                          Case{print_result::kNoPageSettings, "Ошибочный описатель настроек страницы"},
                          Case{print_result::kEndPageFailed, "Ошибка при попытке завершения печати страницы"},
                          Case{print_result::kNoDocumentName, "Ошибочное имя документа"},
                          Case{print_result::kInvalidMetafile, "Ошибочный описатель изображения"}}) {
        // Filled anew in each round, so a text left by the previous code cannot pass for this one.
        char buffer[256] = "untouched";
        EXPECT_EQ(PrintResult(c.code, sizeof buffer, buffer), 0) << std::hex << c.code;
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(PrintResultTest, UnknownCodeLeavesTheBufferAndShortBufferCutsWholeLetters) {
    char buffer[32] = "untouched";
    EXPECT_EQ(PrintResult(E_FAIL, sizeof buffer, buffer), E_FAIL);
    // A code outside the known set gets the same answer as E_FAIL, and the buffer stays as it was.
    EXPECT_EQ(PrintResult(static_cast<HRESULT>(0x82830009), sizeof buffer, buffer), E_FAIL);
    EXPECT_STREQ(buffer, "untouched");
    // "Ошибочное" is 18 bytes; 10 bytes with the zero hold four letters and not half of the fifth.
    EXPECT_EQ(PrintResult(print_result::kNoDocumentName, 10, buffer), 0);
    EXPECT_STREQ(buffer, "Ошиб");
}

TEST(PrintPrevDlgExportTest, RefusesWithoutAnImage) {
    auto record = Settings();
    // The refusal has to come before any dialog is shown, as a dialog would wait for a user and
    // stall the test run.
    EXPECT_EQ(PrintPrevDlg(nullptr, nullptr, nullptr, "x", record.data(), 0), E_FAIL);
}

} // namespace sheetout
