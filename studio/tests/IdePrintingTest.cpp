// Printing and the grid settings in the IDE as it is put together (frame, project manager, text editor) on a
// copy of the demo project: a text program printed to the PDF printer through the IDE's print dialog, a batch of
// program files printed from its "Дополнительно..." sheet, and the grid dialog changing the project's values.

#include "platform/ui/grid/CGridCtrl.h"
#include "platform/ui/widgets/SpinButtons.h"
#include "sheetout/tests/PdfPages.h"
#include "studio/project/views/CIdeProjectManager.h"
#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/ShellServices.h"
#include "studio/shell/dialogs/CDlgPrintDialogExt.h"
#include "studio/shell/dialogs/CDlgPrintFiles.h"
#include "studio/shell/dialogs/CDlgPrintParams.h"
#include "studio/shell/dialogs/CFbdGridDlg.h"
#include "studio/shell/services/DocumentPrinting.h"
#include "studio/shell/services/IdePrinters.h"
#include "studio/tests/IdeFrameFixture.h"
#include "studio/text_editor/CSTEditorDoc.h"
#include "studio/text_editor/CSTEditorView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <iterator>
#include <sstream>

namespace studio {

namespace {

namespace fs = std::filesystem;

const QString PdfPrinter = QString::fromUtf8(IdePrinters::PdfPrinterName);
using sheetout::CountPdfPages;

// Runs the hand on the modal dialog of type D as soon as the command has opened it.
template <typename D> void WhenShown(std::function<void(D&)> hand) {
    QTimer::singleShot(0, [hand] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "the dialog is not shown";
        hand(*dialog);
    });
}

class IdePrintingTest : public IdeFrameFixture {
protected:
    void SetUp() override {
        IdeFrameFixture::SetUp();
        UseTextEditor();
        for (const auto& entry : fs::directory_iterator(fs::path(VELMOR_EXAMPLES) / "demo")) {
            fs::copy_file(entry.path(), folder_ / entry.path().filename());
        }
        ASSERT_TRUE(ide_->OpenProject(Path("demo.fbp")));
    }
    CSTEditorDoc* OpenText(const std::string& name) {
        return dynamic_cast<CSTEditorDoc*>(ide_->OpenDocument(name, ide_->GetModel().GetFileFrameState(name), true));
    }

    // The menu command, picked as a click would; false when it is disabled.
    bool PickMenuCommand(std::uint32_t id) {
        frame_->UpdateCommands();
        for (QAction* action : frame_->menuBar()->findChildren<QAction*>()) {
            if (action->data().toUInt() == id) {
                if (!action->isEnabled()) {
                    return false;
                }
                action->trigger();
                return true;
            }
        }
        return false;
    }

    testing_peers::TemporaryHome home_;
};

TEST_F(IdePrintingTest, FilePrintOfATextProgramGoesThroughTheIdesDialogOnTheApplicationsPrinter) {
    // Without a program window the view's print commands are off.
    EXPECT_FALSE(PickMenuCommand(CommandId::FilePrint));
    EXPECT_FALSE(PickMenuCommand(CommandId::FilePrintPreview));

    // The file is kept in landscape by the project; the application's printer is the PDF printer.
    CSTEditorDoc* text = OpenText("Насосная.lg");
    ASSERT_NE(text, nullptr);
    FilePageSettings page;
    ASSERT_TRUE(ide_->GetActivePageSettings(page));
    page.orientation = 2;
    ASSERT_TRUE(ide_->StoreActivePageSettings(page));
    frame_->GetPrinterDefaults().SelectPrinter(PdfPrinter.toStdString());

    const std::string pdf = Path("Насосная на листе.pdf");
    bool shown = false;
    WhenShown<CDlgPrintDialogExt>([&](CDlgPrintDialogExt& dialog) {
        shown = true;
        EXPECT_EQ(dialog.GetPrinterName(), PdfPrinter);
        // The PDF printer writes beside the program file unless told otherwise.
        EXPECT_EQ(dialog.GetPdfFileEdit()->text().toStdString(), Path("Насосная.pdf"));
        // No selection in the view: "Выделенное" is not offered.
        EXPECT_FALSE(dialog.GetRangeButton(CDlgPrintDialogExt::Selection)->isEnabled());
        dialog.GetPdfFileEdit()->setText(QString::fromStdString(pdf));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(PickMenuCommand(CommandId::FilePrint));
    EXPECT_TRUE(shown);
    const int pages = CountPdfPages(pdf);
    EXPECT_GE(pages, 1);
    // The printer chosen stays the application's, and the pages count towards the running batch.
    EXPECT_EQ(frame_->GetPrinterDefaults().GetSelectedPrinter(), PdfPrinter.toStdString());
    EXPECT_EQ(ide_->GetPrintSettings().pageOffset, pages);

    // The sheet of the file's settings: A4 turned on its side, 842 by 595 points.
    std::ifstream file(pdf, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string mediaBox = "/MediaBox [0 0 ";
    const auto box = content.find(mediaBox);
    ASSERT_NE(box, std::string::npos);
    std::istringstream size(content.substr(box + mediaBox.size(), 40));
    double width = 0;
    double height = 0;
    size >> width >> height;
    EXPECT_NEAR(width, 842, 1);
    EXPECT_NEAR(height, 595, 1);
}

TEST_F(IdePrintingTest, AGridPrintsOnThePrinterChosenInTheIdesDialogAndCountsTowardsTheBatch) {
    frame_->GetPrinterDefaults().SelectPrinter(PdfPrinter.toStdString());
    QWidget window;
    window.setWindowTitle(QStringLiteral("Переменные"));
    auto* grid = new ui::CGridCtrl(&window);
    grid->Model().SetRowCount(120);
    grid->Model().SetColumnCount(2);
    grid->Model().SetFixedRowCount(1);
    for (int row = 0; row < 120; ++row) {
        grid->Model().SetItemText(row, 1, "Строка " + std::to_string(row));
    }
    const std::string pdf = Path("Переменные на листе.pdf");
    WhenShown<CDlgPrintDialogExt>([&](CDlgPrintDialogExt& dialog) {
        EXPECT_EQ(dialog.GetPrinterName(), PdfPrinter);
        // A grid has no selection to print.
        EXPECT_FALSE(dialog.GetRangeButton(CDlgPrintDialogExt::Selection)->isEnabled());
        dialog.GetPdfFileEdit()->setText(QString::fromStdString(pdf));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(grid->Print());
    const int pages = CountPdfPages(pdf);
    EXPECT_GE(pages, 2);
    EXPECT_EQ(ide_->GetPrintSettings().pageOffset, pages);
}

TEST_F(IdePrintingTest, PrintedPagesCountTowardsTheBatchPastTwoHundredAndFiftyFive) {
    CountPrintedPages(*frame_, 200);
    CountPrintedPages(*frame_, 100);
    EXPECT_EQ(ide_->GetPrintSettings().pageOffset, 300);
}

TEST_F(IdePrintingTest, CtrlPInTheEditorOpensThePrintDialogOnceAndItsCancelPrintsNothing) {
    CSTEditorDoc* text = OpenText("Насосная.lg");
    ASSERT_NE(text, nullptr);
    CSTEditorView* view = text->GetView();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    int dialogs = 0;
    WhenShown<CDlgPrintDialogExt>([&](CDlgPrintDialogExt& dialog) {
        ++dialogs;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    const std::size_t shownBefore = messages_.shown.size();
    QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(fs::exists(Path("Насосная.pdf")));
    EXPECT_EQ(messages_.shown.size(), shownBefore);
}

TEST_F(IdePrintingTest, ABatchChosenInTheDialogPrintsEachFileThroughItsOwnView) {
    ASSERT_NE(OpenText("Насосная.lg"), nullptr);
    frame_->GetPrinterDefaults().SelectPrinter(PdfPrinter.toStdString());
    WhenShown<CDlgPrintDialogExt>([](CDlgPrintDialogExt& dialog) {
        dialog.SetSheetRunner([](QDialog& sheet) {
            sheet.show();
            CDlgPrintFiles& files = *static_cast<CDlgPrintParams&>(sheet).GetFilesPage();
            for (const char* name : {"Освещение.lg", "Насосная.lg"}) {
                const auto found = files.GetProjectList()->findItems(QString::fromUtf8(name), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << name;
                found.front()->setSelected(true);
            }
            QTest::mouseClick(files.GetButton(CDlgPrintFiles::Add), Qt::LeftButton);
            QTest::keyClick(&sheet, Qt::Key_Return);
        });
        QTest::mouseClick(dialog.GetMoreButton(), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(PickMenuCommand(CommandId::FilePrint));

    // Each program of the batch went to the PDF printer beside its file, without a further dialog.
    EXPECT_GE(CountPdfPages(Path("Освещение.pdf")), 1);
    EXPECT_GE(CountPdfPages(Path("Насосная.pdf")), 1);
    // The file the batch opened is closed again; the one that was open stays.
    EXPECT_EQ(ide_->FindDocument("Освещение.lg"), nullptr);
    EXPECT_NE(ide_->FindDocument("Насосная.lg"), nullptr);
    EXPECT_FALSE(ide_->GetPrintSettings().printDirect);
    EXPECT_EQ(ide_->GetPrintSettings().pageOffset, 0);
}

TEST_F(IdePrintingTest, GridDialogChangesTheProjectsValuesWhichItsFileKeeps) {
    const std::size_t shownBefore = messages_.shown.size();
    WhenShown<CFbdGridDlg>([](CFbdGridDlg& dialog) {
        // The demo's own values: grid shown and snapped, steps 10, red.
        EXPECT_TRUE(dialog.GetShowGridBox()->isChecked());
        EXPECT_TRUE(dialog.GetAttachBox()->isChecked());
        EXPECT_EQ(dialog.GetVerticalEdit()->text(), "10");
        EXPECT_EQ(dialog.GetHorisontalEdit()->text(), "10");
        EXPECT_EQ(dialog.GetValues().color, 255u);
        // A refused step keeps the dialog open.
        dialog.GetHorisontalEdit()->setText("41");
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_TRUE(dialog.isVisible());
        dialog.GetHorisontalEdit()->setText("24");
        QTest::mouseClick(dialog.GetVerticalSpin()->GetUpButton(), Qt::LeftButton);
        QCheckBox* showGrid = dialog.GetShowGridBox();
        QTest::mouseClick(showGrid, Qt::LeftButton, Qt::NoModifier, QPoint(8, showGrid->height() / 2));
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    ASSERT_TRUE(PickMenuCommand(CommandId::GridSettings));
    ASSERT_EQ(messages_.shown.size(), shownBefore + 1);
    EXPECT_EQ(messages_.shown.back().text, "Шаг сетки должен лежать в пределах от 4 до 40");

    const DiagramViewOptions options = ide_->GetViewOptions();
    EXPECT_FALSE(options.showGrid);
    EXPECT_TRUE(options.attachToGrid);
    EXPECT_EQ(options.verticalGridStep, 11);
    EXPECT_EQ(options.horisontalGridStep, 24);
    // The menu's check mark follows the project's value.
    frame_->UpdateCommands();
    for (QAction* action : frame_->menuBar()->findChildren<QAction*>()) {
        if (action->data().toUInt() == CommandId::ShowGrid) {
            EXPECT_FALSE(action->isChecked());
        }
    }

    // The project file was written: the values come back when the project opens again.
    const std::string saved = ReadFile("demo.fbp");
    EXPECT_NE(saved.find("VerticalGridStep=11"), std::string::npos);
    EXPECT_NE(saved.find("HorisontalGridStep=24"), std::string::npos);
    ASSERT_TRUE(ide_->CloseProject());
    ASSERT_TRUE(ide_->OpenProject(Path("demo.fbp")));
    const DiagramViewOptions reread = ide_->GetViewOptions();
    EXPECT_FALSE(reread.showGrid);
    EXPECT_EQ(reread.verticalGridStep, 11);
    EXPECT_EQ(reread.horisontalGridStep, 24);
    EXPECT_EQ(reread.gridColor, 255u);
}

TEST_F(IdePrintingTest, CancellingTheGridDialogKeepsTheProjectAsItWas) {
    const std::string before = ReadFile("demo.fbp");
    WhenShown<CFbdGridDlg>([](CFbdGridDlg& dialog) {
        dialog.GetVerticalEdit()->setText("30");
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    ASSERT_TRUE(PickMenuCommand(CommandId::GridSettings));
    EXPECT_EQ(ide_->GetViewOptions().verticalGridStep, 10);
    EXPECT_EQ(ReadFile("demo.fbp"), before);
}

} // namespace

} // namespace studio
