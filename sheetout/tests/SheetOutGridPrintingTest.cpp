// A side program's grid printed through the printing library's printers: the default printer as the user set it
// up in the print dialog, or nothing when the dialog is cancelled; a printer that writes a file writes one named
// after the document.

#include "sheetout/SheetOutGridPrinting.h"

#include "PdfPages.h"
#include "platform/ui/grid/CGridCtrl.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sheetout {
namespace {

// One printer, the default, that writes a PDF file of its own name unless the document names one.
class OnePdfPrinter : public PrinterCatalogue {
public:
    explicit OnePdfPrinter(QString file) : file_(std::move(file)) {}
    QStringList Names() const override { return {QStringLiteral("pdf")}; }
    QString DefaultName() const override { return QStringLiteral("pdf"); }
    std::unique_ptr<QPrinter> Open(const QString&) const override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file_);
        return printer;
    }

private:
    QString file_;
};

// The print dialog as the user answers it.
class ScriptedDialog : public SheetOutGridPrinting {
public:
    using SheetOutGridPrinting::SheetOutGridPrinting;
    bool accept = true;
    int shown = 0;

protected:
    bool SetUp(QPrinter&, QWidget*) override {
        ++shown;
        return accept;
    }
};

class SheetOutGridPrintingTest : public ::testing::Test {
protected:
    SheetOutGridPrintingTest() {
        grid->Model().SetRowCount(120);
        grid->Model().SetColumnCount(2);
        grid->Model().SetFixedRowCount(1);
        for (int row = 0; row < 120; ++row)
            grid->Model().SetItemText(row, 1, "r" + std::to_string(row));
        ui::SetGridPrintService(&service);
    }
    ~SheetOutGridPrintingTest() override { ui::SetGridPrintService(nullptr); }

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("grid.pdf"));
    OnePdfPrinter printers{pdf};
    ScriptedDialog service{printers};
    QWidget window;
    ui::CGridCtrl* grid = new ui::CGridCtrl(&window);
};

TEST_F(SheetOutGridPrintingTest, TheDefaultPrinterAsSetUpInTheDialogGetsTheGrid) {
    ASSERT_TRUE(grid->Print());
    EXPECT_EQ(service.shown, 1);
    EXPECT_GE(CountPdfPages(pdf.toStdString()), 2);
}

TEST_F(SheetOutGridPrintingTest, ACancelledDialogPrintsNothing) {
    service.accept = false;
    EXPECT_FALSE(grid->Print());
    EXPECT_EQ(service.shown, 1);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(SheetOutGridPrintingTest, APrinterWithoutAFileWritesOneNamedAfterTheDocument) {
    OnePdfPrinter unnamed{QString()};
    ScriptedDialog named{unnamed};
    const std::unique_ptr<QPrinter> printer =
        named.ChoosePrinter(folder.filePath(QStringLiteral("Переменные")), nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(printer->outputFileName(), folder.filePath(QStringLiteral("Переменные.pdf")));
    EXPECT_EQ(printer->docName(), folder.filePath(QStringLiteral("Переменные")));
}

TEST(GridWithoutPrintService, DoesNotPrint) {
    QWidget window;
    auto* grid = new ui::CGridCtrl(&window);
    EXPECT_FALSE(grid->Print());
    grid->PrintPreview();
}

} // namespace
} // namespace sheetout
