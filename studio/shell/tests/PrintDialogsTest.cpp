/*
 * Tests batch printing from the plain models up to the dialogs. PrintFileList and PageNumbering
 * work on a PrintSettings object, RunPrintBatch walks its list through a host, and the dialogs put
 * widgets over the same settings. That shared object carries the state: choosing files fills
 * printList and raises printDirect, and finishing or cancelling lowers the flag again.
 * RecordingHost logs the host calls, so the tests can compare their exact order, and simulated
 * clicks and keys stand in for the user.
 */
#include "platform/ui/MessageService.h"
#include "studio/shell/dialogs/CDlgPrintDialogExt.h"
#include "studio/shell/dialogs/CDlgPrintFiles.h"
#include "studio/shell/dialogs/CDlgPrintParamEx.h"
#include "studio/shell/dialogs/CDlgPrintParams.h"
#include "studio/shell/dialogs/PageNumbering.h"
#include "studio/shell/dialogs/PrintFileList.h"
#include "studio/shell/services/IdePrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace studio {

namespace {

using Names = std::vector<std::string>;

const Names ProjectFiles = {"Насосная.lg", "Защита.dfb", "Котельная.dfb"};

QString PdfPrinter() {
    return QString::fromUtf8(IdePrinters::PdfPrinterName);
}

// A project whose files the test describes, recording what the batch did.
class RecordingHost : public PrintBatchHost {
public:
    // Keeps a reference to the settings, not a copy, so the host sees printDirect as it is at the
    // moment of each print.
    explicit RecordingHost(PrintSettings& settings) : settings_(settings) {}

    // Certain file names select the outcome: one is not found, one counts as open already, one
    // fails to open, and one opens as a diagram without a view.
    bool FindFile(const std::string& name) override { return name != "Удалённый.dfb"; }
    bool IsOpen(const std::string& name) override { return name == "Насосная.lg"; }
    bool Open(const std::string& name) override {
        log.push_back("open " + name);
        return name != "Испорченный.dfb";
    }
    void Activate(const std::string& name) override { active_ = name; }
    // Answers for the file last passed to Activate, so a batch has to activate a file before
    // asking about it or printing it.
    PrintableDocument GetActiveDocument() override {
        if (active_ == "Без вида.dfb") {
            return PrintableDocument::DiagramWithoutView;
        }
        return active_.ends_with(".lg") ? PrintableDocument::Text : PrintableDocument::DiagramWithView;
    }
    // Adds "direct" only while the flag is up, which lets the log prove that the batch lowers it
    // after the last print and not before.
    void PrintActive() override { log.push_back(std::string("print ") + active_ + (settings_.printDirect ? " direct" : "")); }
    void Close(const std::string& name) override { log.push_back("close " + name); }
    void SaveAll() override { log.push_back("save all"); }

    Names log;

private:
    PrintSettings& settings_;
    std::string active_;
};

TEST(PrintFileListTest, RowsFollowTheUserAndPublishTheBatch) {
    PrintSettings settings;
    PrintFileList list(settings);
    list.Add({"A.dfb", "b.lg", "a.DFB"});
    // The list writes each change through to the settings at once, and duplicates are kept, even
    // those differing only in case.
    EXPECT_EQ(settings.printList, (Names{"A.dfb", "b.lg", "a.DFB"}));
    EXPECT_TRUE(settings.printDirect);
    // Deleting the third row deletes the first row of the same name, ignoring case.
    list.Remove(2);
    EXPECT_EQ(list.Rows(), (Names{"b.lg", "a.DFB"}));
    // The result is the row where the item ends up, so a caller can keep it selected: row 0 moves
    // to 1, and the last row returns its own index.
    EXPECT_EQ(list.MoveDown(0), 1);
    EXPECT_EQ(list.Rows(), (Names{"a.DFB", "b.lg"}));
    EXPECT_EQ(list.MoveDown(1), 1); // the last row stays
    EXPECT_FALSE(list.CanMoveUp(0));
    EXPECT_TRUE(list.CanMoveDown(0));
    EXPECT_EQ(settings.printList, (Names{"a.DFB", "b.lg"}));
    list.Clear();
    EXPECT_TRUE(settings.printList.empty());
    // The flag follows the list: it went up with the first files and drops once no row is left.
    EXPECT_FALSE(settings.printDirect);
}

TEST(PageNumberingTest, OneFileForcesThroughNumberingWhateverWasStored) {
    PrintSettings settings;
    // The stored mode and format are ones that a single file cannot keep, so the constructor has
    // to replace both.
    settings.numberingMode = PrintSettings::NoNumber;
    settings.numberFormat = PrintSettings::NoFormat;
    settings.printList = {"A.dfb"};
    PageNumbering page(settings);
    EXPECT_EQ(page.GetMode(), PrintSettings::Through);
    EXPECT_EQ(settings.numberingMode, PrintSettings::Through); // at once
    EXPECT_EQ(page.GetFormat(), PrintSettings::PageOnly);
    EXPECT_EQ(page.GetExample(), "22");
    EXPECT_EQ(page.GetStartLabel(), "<№ Страницы> начинать с");
    EXPECT_FALSE(page.GetControls().perFileMode);
    EXPECT_FALSE(page.GetControls().sectionFormats);
}

TEST(PageNumberingTest, ModesAndFormatsSetTheExampleAndTheControls) {
    PrintSettings settings;
    settings.printList = {"A.dfb", "B.dfb"};
    settings.firstNumber = 0; // shown as 1
    PageNumbering page(settings);
    EXPECT_EQ(page.GetFirstNumber(), 1);
    EXPECT_TRUE(page.GetControls().perFileMode);

    // Choosing a mode also picks a format that fits it, so the format is read back here without
    // having been chosen.
    page.ChooseMode(PrintSettings::PerFile);
    EXPECT_EQ(page.GetFormat(), PrintSettings::SectionAndPage);
    EXPECT_EQ(page.GetExample(), "1-23");
    EXPECT_EQ(page.GetStartLabel(), "<№ Раздела> начинать с");
    EXPECT_TRUE(page.GetControls().start);

    page.ChooseFormat(PrintSettings::FileAndPage);
    EXPECT_EQ(page.GetExample(), "Example.lg (1 из 23)");
    // The start number is switched off by the format as well as by the mode: this one is still
    // per-file numbering, yet it has no start to set.
    EXPECT_FALSE(page.GetControls().start);

    page.ChooseMode(PrintSettings::NoNumber);
    EXPECT_EQ(page.GetFormat(), PrintSettings::NoFormat);
    EXPECT_EQ(page.GetExample(), "");
    EXPECT_FALSE(page.GetControls().start);
    EXPECT_FALSE(page.GetControls().position);
    EXPECT_FALSE(page.GetControls().sectionFormats);

    page.SetCrossPageMarks(true);
    EXPECT_TRUE(page.GetControls().markerBorders);
    page.SetFirstNumber(7);
    page.SetPosition(4);
    // Nothing reaches the settings until the sheet is confirmed.
    EXPECT_EQ(settings.numberingMode, PrintSettings::Through);
    // Until this call the page held its own copy of the choices, so the settings still show
    // Through after two mode changes.
    page.Confirm();
    EXPECT_EQ(settings.numberingMode, PrintSettings::NoNumber);
    EXPECT_EQ(settings.numberFormat, PrintSettings::NoFormat);
    // The number is stored although its control was disabled in this mode.
    EXPECT_EQ(settings.firstNumber, 7);
    EXPECT_EQ(settings.numberPosition, 4);
    EXPECT_TRUE(settings.crossPageMarks);
}

TEST(PrintBatchTest, PrintsEachFileThroughItsViewAndClosesWhatItOpened) {
    PrintSettings settings;
    // Each entry takes a different route: already open, so printed and not closed; not found, so
    // skipped without a log line; failing to open; opened without a view, so neither printed nor
    // closed; and opened, printed and closed.
    settings.printList = {"Насосная.lg", "Удалённый.dfb", "Испорченный.dfb", "Без вида.dfb", "Защита.dfb"};
    settings.printDirect = true;
    // A nonzero start makes the check for 0 below meaningful, since the batch has to reset the
    // offset itself.
    settings.pageOffset = 4;
    RecordingHost host(settings);
    RunPrintBatch(settings, host);
    EXPECT_EQ(host.log, (Names{"print Насосная.lg direct", "open Испорченный.dfb", "open Без вида.dfb",
                               "open Защита.dfb", "print Защита.dfb direct", "close Защита.dfb"}));
    EXPECT_FALSE(settings.printDirect);
    EXPECT_EQ(settings.pageOffset, 0);
    EXPECT_EQ(settings.printList.size(), 5u); // the list stays until the sheet opens again
}

// Picks names in the project list and presses "Добавить-->".
void AddFiles(CDlgPrintFiles& page, const Names& names) {
    for (const std::string& name : names) {
        const auto found = page.GetProjectList()->findItems(QString::fromStdString(name), Qt::MatchExactly);
        // A failed ASSERT returns from this helper only, so the calling test carries on; it also
        // needs the helper to return void.
        ASSERT_EQ(found.size(), 1);
        found.front()->setSelected(true);
    }
    // One press adds all the names selected above, which is why the click stands outside the loop.
    QTest::mouseClick(page.GetButton(CDlgPrintFiles::Add), Qt::LeftButton);
}

std::vector<QString> ChosenRows(const CDlgPrintFiles& page) {
    std::vector<QString> rows;
    for (int i = 0; i < page.GetChosenList()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = page.GetChosenList()->topLevelItem(i);
        // Joins the row number and the file name, so one comparison covers both the order and the
        // renumbering.
        rows.push_back(item->text(0) + " " + item->text(1));
    }
    return rows;
}

TEST(PrintDialogsTest, FilesPageNumbersTheRowsAndMovesTheSelectedOne) {
    PrintSettings settings;
    settings.printList = {"старый.dfb"};
    settings.printDirect = true;
    CDlgPrintFiles page(settings, ProjectFiles);
    page.show();
    // Opening the page starts a new batch.
    EXPECT_TRUE(settings.printList.empty());
    EXPECT_FALSE(settings.printDirect);
    EXPECT_EQ(page.GetProjectList()->item(0)->text(), "Защита.dfb"); // sorted

    // The names are added in the order of the sorted project list, not in the order they were
    // picked, so Котельная.dfb comes first.
    AddFiles(page, {"Насосная.lg", "Котельная.dfb"});
    AddFiles(page, {"Насосная.lg"});
    EXPECT_EQ(ChosenRows(page), (std::vector<QString>{"1 Котельная.dfb", "2 Насосная.lg", "3 Насосная.lg"}));
    // Adding clears the picks; otherwise the second AddFiles call would have added the earlier
    // files again.
    EXPECT_TRUE(page.GetProjectList()->selectedItems().isEmpty());
    EXPECT_EQ(page.GetChosenList()->topLevelItem(0)->foreground(1).color(), QColor(20, 50, 150));

    page.GetChosenList()->topLevelItem(1)->setSelected(true);
    QTest::mouseClick(page.GetButton(CDlgPrintFiles::Up), Qt::LeftButton); // "Вверх"
    EXPECT_EQ(ChosenRows(page), (std::vector<QString>{"1 Насосная.lg", "2 Котельная.dfb", "3 Насосная.lg"}));
    // The selection moves with the row, now at the top, so it can go down but no further up.
    EXPECT_FALSE(page.GetButton(CDlgPrintFiles::Up)->isEnabled());
    EXPECT_TRUE(page.GetButton(CDlgPrintFiles::Down)->isEnabled());

    // Deleting the third row deletes the first of the same name.
    page.GetChosenList()->topLevelItem(2)->setSelected(true);
    QTest::mouseClick(page.GetButton(CDlgPrintFiles::Remove), Qt::LeftButton);
    // The order shows which duplicate went: removing the third row itself would have left
    // Насосная.lg first.
    EXPECT_EQ(ChosenRows(page), (std::vector<QString>{"1 Котельная.dfb", "2 Насосная.lg"}));
    EXPECT_EQ(settings.printList, (Names{"Котельная.dfb", "Насосная.lg"}));
    EXPECT_TRUE(settings.printDirect);

    QTest::mouseClick(page.GetButton(CDlgPrintFiles::SelectAllFiles), Qt::LeftButton); // "Выделить всё"
    EXPECT_EQ(page.GetProjectList()->selectedItems().size(), 3);
    QTest::mouseClick(page.GetButton(CDlgPrintFiles::Clear), Qt::LeftButton); // "Очистить список"
    EXPECT_TRUE(ChosenRows(page).empty());
    EXPECT_FALSE(settings.printDirect);
}

TEST(PrintDialogsTest, TwoFilesPerFileNumberingAndTheSheetsOk) {
    PrintSettings settings;
    CDlgPrintParams sheet(settings, ProjectFiles);
    sheet.show();
    // Two files are needed before turning to the second tab, because a single file rules out
    // numbering per file.
    AddFiles(*sheet.GetFilesPage(), {"Защита.dfb", "Котельная.dfb"});
    sheet.GetTabs()->setCurrentIndex(1);
    CDlgPrintParamEx& params = *sheet.GetParamsPage();
    // A click on a disabled button does nothing, so the test stops here instead of failing later
    // for a less obvious reason.
    ASSERT_TRUE(params.GetModeButton(PrintSettings::PerFile)->isEnabled());
    QTest::mouseClick(params.GetModeButton(PrintSettings::PerFile), Qt::LeftButton);
    EXPECT_TRUE(params.GetFormatButton(PrintSettings::SectionAndPage)->isChecked());
    EXPECT_EQ(params.GetExample()->text(), "1-23");
    QTest::mouseClick(params.GetFormatButton(PrintSettings::FileAndPage), Qt::LeftButton);
    EXPECT_FALSE(params.GetStartBox()->isEnabled());
    // Going back to the section format is what makes the start number count again before 5 is
    // entered.
    QTest::mouseClick(params.GetFormatButton(PrintSettings::SectionAndPage), Qt::LeftButton);
    params.GetStartBox()->setValue(5);
    EXPECT_FALSE(params.GetBordersBox()->isEnabled());
    QTest::mouseClick(params.GetMarksBox(), Qt::LeftButton);
    EXPECT_TRUE(params.GetBordersBox()->isEnabled());
    params.GetPositionBox()->setCurrentIndex(3);
    // Return confirms the whole sheet, and the choices made on the parameters page are then found
    // in the settings.
    QTest::keyClick(&sheet, Qt::Key_Return);
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(settings.numberingMode, PrintSettings::PerFile);
    EXPECT_EQ(settings.numberFormat, PrintSettings::SectionAndPage);
    EXPECT_EQ(settings.firstNumber, 5);
    EXPECT_EQ(settings.numberPosition, 3);
    EXPECT_TRUE(settings.crossPageMarks);
    EXPECT_EQ(settings.printList, (Names{"Защита.dfb", "Котельная.dfb"}));

    // The spin box keeps the start within 1 to 1000.
    params.GetStartBox()->setValue(5000);
    EXPECT_EQ(params.GetStartBox()->value(), 1000);
}

// The user's hand on the "Дополнительно" sheet: files added, then the sheet closed with the key.
std::function<void(QDialog&)> ChooseInSheet(Names files, Qt::Key closing) {
    // The names are captured by value because the function runs later, when the button opens the
    // sheet and the caller's argument is gone.
    return [files, closing](QDialog& sheet) {
        sheet.show();
        // The cast is valid only for a dialog that hands its runner a CDlgPrintParams.
        AddFiles(*static_cast<CDlgPrintParams&>(sheet).GetFilesPage(), files);
        QTest::keyClick(&sheet, closing);
    };
}

TEST(PrintDialogsTest, CancellingTheSheetLeavesSingleDocumentPrinting) {
    PrintSettings settings;
    RecordingHost host(settings);
    CDlgPrintDialogExt dialog(settings, host, ProjectFiles, PdfPrinter());
    // The runner has to be set before the button is clicked, as it takes the place of showing the
    // sheet and waiting for a user.
    dialog.SetSheetRunner(ChooseInSheet({"Защита.dfb"}, Qt::Key_Escape));
    dialog.show();
    QTest::mouseClick(dialog.GetMoreButton(), Qt::LeftButton);
    // The file had been added before Escape, so cancelling has to empty the list and lower the
    // flag, not just close the sheet.
    EXPECT_TRUE(settings.printList.empty());
    EXPECT_FALSE(settings.printDirect);
    EXPECT_TRUE(dialog.GetRangeButton(CDlgPrintDialogExt::PageRange)->isEnabled());
    EXPECT_TRUE(dialog.GetFromBox()->isEnabled());

    // Without a batch "OK" leaves the printing to the view, with what was chosen.
    QTest::mouseClick(dialog.GetRangeButton(CDlgPrintDialogExt::PageRange), Qt::LeftButton);
    dialog.GetFromBox()->setValue(2);
    dialog.GetToBox()->setValue(3);
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetRange(), CDlgPrintDialogExt::PageRange);
    EXPECT_EQ(dialog.GetFromPage(), 2);
    EXPECT_EQ(dialog.GetToPage(), 3);
    // The host was asked to save but not to open or print anything, which leaves the printing to
    // the caller.
    EXPECT_EQ(host.log, (Names{"save all"}));
}

TEST(PrintDialogsTest, ABatchChosenPrintsItOnOkAndEndsWithItsOwnCode) {
    PrintSettings settings;
    RecordingHost host(settings);
    CDlgPrintDialogExt dialog(settings, host, ProjectFiles, PdfPrinter());
    dialog.SetSheetRunner(ChooseInSheet({"Котельная.dfb", "Насосная.lg"}, Qt::Key_Return));
    dialog.show();
    QTest::mouseClick(dialog.GetMoreButton(), Qt::LeftButton);
    // A batch prints whole files, so the page range is locked and the choice rests on all pages.
    EXPECT_FALSE(dialog.GetRangeButton(CDlgPrintDialogExt::PageRange)->isEnabled());
    EXPECT_FALSE(dialog.GetToBox()->isEnabled());
    EXPECT_TRUE(dialog.GetRangeButton(CDlgPrintDialogExt::AllPages)->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Return);
    // The separate result code lets the caller tell a batch that is already printed from a plain
    // Accepted, where printing is still to be done.
    EXPECT_EQ(dialog.result(), BatchPrinted);
    // Насосная.lg counts as open already, so it is printed without the open and close lines that
    // surround the other file.
    EXPECT_EQ(host.log, (Names{"save all", "open Котельная.dfb", "print Котельная.dfb direct", "close Котельная.dfb",
                               "print Насосная.lg direct"}));
    EXPECT_FALSE(settings.printDirect);
}

TEST(PrintDialogsTest, ThePdfPrinterWritesToTheFileGivenAndCancelClearsPrintDirect) {
    PrintSettings settings;
    // The batch is filled in by hand, without the sheet, so that cancelling the main dialog has a
    // raised flag to clear.
    settings.printList = {"Защита.dfb"};
    settings.printDirect = true;
    RecordingHost host(settings);
    CDlgPrintDialogExt dialog(settings, host, ProjectFiles, PdfPrinter());
    dialog.show();
    // The dialog starts on the printer it is given.
    EXPECT_EQ(dialog.GetPrinterName(), PdfPrinter());
    EXPECT_TRUE(dialog.GetPdfFileEdit()->isEnabled());
    dialog.GetPdfFileEdit()->setText("/tmp/схема.pdf");
    // The printer is built from the current fields while the dialog is still open, so it can be
    // checked before cancelling.
    const auto printer = dialog.CreatePrinter();
    EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer->outputFileName(), "/tmp/схема.pdf");
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(settings.printDirect);
    // Only the flag is cleared on Escape; the list of files stays, and the host is not called at
    // all.
    EXPECT_EQ(settings.printList.size(), 1u);
    EXPECT_TRUE(host.log.empty());
}

} // namespace

} // namespace studio
