// The print and preview commands of a diagram in the IDE's frame: the IDE's print dialog on the application's
// printer (the PDF printer here), the page settings the project keeps for the file, the batch's numbering.

#include "PrintFixture.h"
#include "platform/ui/ApplicationProfile.h"
#include "platform/ui/widgets/CPreviewViewEx.h"
#include "sheetout/tests/PdfPages.h"
#include "studio/fbd_print/FbdPrinting.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/dialogs/CDlgPrintDialogExt.h"
#include "studio/shell/services/IdePrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace studio::testing {
namespace {

// A project of the one diagram, kept in landscape.
class OneDiagramProject : public ShellProjectManager {
public:
    bool IsProjectOpen() const override { return true; }
    bool GetFilePageSettings(const std::string& fileName, FilePageSettings& page) const override {
        if (fileName != "scheme.dfb")
            return false;
        page = FilePageSettings{100, 100, 100, 100, 2, 9};
        return true;
    }
    // The scheme printed is the active window's.
    bool GetActivePageSettings(FilePageSettings& page) const override {
        return GetFilePageSettings("scheme.dfb", page);
    }
    std::vector<std::string> GetFileNames() const override { return {"scheme.dfb"}; }
};

// Runs the hand on the modal dialog of type D as soon as it is shown.
template <typename D> void WhenShown(std::function<void(D&)> hand) {
    QTimer::singleShot(0, [hand] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog is not shown";
        hand(*dialog);
    });
}

class IdeSchemePrintingTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        auto manager = std::make_unique<OneDiagramProject>();
        projectManager = manager.get();
        frame = std::make_unique<CMainFrame>(profile, std::move(manager));
        ASSERT_TRUE(frame->OnCreate());
        frame->GetPrinterDefaults().SelectPrinter(IdePrinters::PdfPrinterName);
    }
    void TearDown() override { frame.reset(); }

    testing_peers::TemporaryHome home;
    ui::ApplicationProfile profile{"Tamo\\Velmor\\FBD\\v2.0"};
    std::unique_ptr<CMainFrame> frame;
    OneDiagramProject* projectManager = nullptr;
};

TEST_F(IdeSchemePrintingTest, PrintGoesThroughTheIdesDialogOntoLabelledSheetsOfTheFilesSettings) {
    const std::string pdf = (folder.Path() / "на листе.pdf").string();
    bool shown = false;
    WhenShown<CDlgPrintDialogExt>([&](CDlgPrintDialogExt& dialog) {
        shown = true;
        // The PDF printer writes beside the scheme unless told otherwise; a selection is offered only when
        // there is one.
        EXPECT_EQ(dialog.GetPdfFileEdit()->text().toStdString(), (folder.Path() / "scheme.pdf").string());
        EXPECT_FALSE(dialog.GetRangeButton(CDlgPrintDialogExt::Selection)->isEnabled());
        dialog.GetPdfFileEdit()->setText(QString::fromStdString(pdf));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    projectManager->GetPrintSettings().pageOffset = 12;
    projectManager->GetPrintSettings().numberPosition = 3;
    const int pages = PrintScheme(*frame, *document, {}, frame.get());
    EXPECT_TRUE(shown);
    // 1260 units are wider than a sheet on its side, of 297 mm less the margins.
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(sheetout::CountPdfPages(pdf), 2);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("-1-"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("-2-"))) << printed.toStdString();
    std::ifstream file(pdf, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("/MediaBox [0 0 842"), std::string::npos) << "A4 on its side";
    // One file alone is no batch: the next print starts afresh.
    EXPECT_EQ(projectManager->GetPrintSettings().pageOffset, 0);
    EXPECT_FALSE(projectManager->GetPageMarking());
}

TEST_F(IdeSchemePrintingTest, APreviewShowsTheSheetsAndLeavesNoBatchBehind) {
    projectManager->GetPrintSettings().printDirect = true;
    projectManager->GetPrintSettings().pageOffset = 12;
    int sheets = 0;
    WhenShown<ui::CPreviewViewEx>([&](ui::CPreviewViewEx& preview) {
        sheets = preview.GetPreview()->pageCount();
        preview.RunCommand(ui::CPreviewViewEx::Close);
    });
    PreviewScheme(*frame, *document, {}, frame.get());
    EXPECT_EQ(sheets, 2);
    EXPECT_FALSE(projectManager->GetPrintSettings().printDirect);
    EXPECT_EQ(projectManager->GetPrintSettings().pageOffset, 0);
}

} // namespace
} // namespace studio::testing
