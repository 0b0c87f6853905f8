/*
 * Drives the print dialog as a user would, with mouse clicks and typed text, and checks what it
 * shows, prints and stores. The fixture supplies a temporary home, a black test picture, a
 * settings record and printers that write PDF files, so printed pages can be counted on disk.
 * Messages are recorded rather than shown, as a modal box would stop the test. All tests but the
 * one without printers go through Opened, which initialises and shows the dialog without a modal
 * loop.
 */
#include "sheetout/CPrintPrevDlg.h"

#include "PdfPages.h"
#include "TestPictures.h"
#include "platform/win/Registry.h"
#include "sheetout/PreviewPainter.h"
#include "testing/TemporaryFolder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace sheetout {

namespace {

constexpr const char* kProgram = "DIALOGTEST";
constexpr const char* kProgramKey = "SOFTWARE\\Tamo\\Settings\\PrintWindow\\DIALOGTEST";

// Printers that write PDF files into one folder, named after the printer.
class PdfPrinters : public PrinterCatalogue {
public:
    PdfPrinters(QString folder, QStringList names) : folder_(std::move(folder)), names_(std::move(names)) {}
    QStringList Names() const override { return names_; }
    // Shaped like a device,driver,port string and in lower case, while the list has "Archive PDF"
    // second: the right entry is found when the dialog cuts at the comma and ignores case, and not
    // by taking the first printer.
    QString DefaultName() const override { return "archive pdf,winspool,Ne00:"; }
    std::unique_ptr<QPrinter> Open(const QString& name) const override {
        return PdfPrinter(folder_ + "/" + name + ".pdf");
    }

private:
    QString folder_;
    QStringList names_;
};

struct Message {
    QString text;
    QString caption;
};

class TestDialog : public CPrintPrevDlg {
public:
    using CPrintPrevDlg::CPrintPrevDlg;
    std::vector<Message> messages;

protected:
    void ShowMessage(const QString& text, const QString& caption, QMessageBox::Icon, QWidget*) override {
        messages.push_back({text, caption});
    }
};

class CPrintPrevDlgTest : public ::testing::Test {
protected:
    CPrintPrevDlgTest() : printers_(folder_.path(), {"Office PDF", "Archive PDF"}) {
        PageSettings settings;
        settings.Init();
        record_ = settings.ToRecord();
        // Just the parent key is made here; the program's own is left to the dialog, so the tests
        // can tell whether anything was saved.
        win::RegistryKey::Create(win::RegistryHive::CurrentUser, "SOFTWARE\\Tamo\\Settings");
    }

    std::unique_ptr<TestDialog> Open(const PrinterCatalogue& printers) {
        // The dialog gets a pointer into record_ itself, so what it writes back shows in the
        // fixture.
        auto dialog =
            std::make_unique<TestDialog>(nullptr, metafile_, "Схема", record_.data(), false, printers, kProgram);
        return dialog;
    }

    std::unique_ptr<TestDialog> Opened() {
        auto dialog = Open(printers_);
        // Called by hand, because the dialog is shown with show() and not run through Show.
        EXPECT_TRUE(dialog->OnInitDialog());
        // Shown, so that clicks land on laid-out buttons; not modal, so the test goes on.
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    template <class Widget> static Widget* Find(QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static QString Label(QDialog& dialog) { return Find<QLineEdit>(dialog, "pageLabel")->text(); }
    static void Click(QDialog& dialog, const char* name) {
        QTest::mouseClick(Find<QAbstractButton>(dialog, name), Qt::LeftButton);
    }
    static void Type(QDialog& dialog, const char* name, const QString& text) {
        auto* edit = Find<QLineEdit>(dialog, name);
        // Selected first, so the typed text replaces the old value instead of joining it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Typed keys alone send no editingFinished, which Qt raises on Enter or loss of focus, so
        // it is emitted here.
        emit edit->editingFinished();
    }

    // Declared first, so it is set up before the constructor body writes to the registry, and is
    // destroyed last.
    testing_peers::TemporaryHome home_;
    // Must stay above printers_, whose initialiser takes this folder's path.
    QTemporaryDir folder_;
    PdfPrinters printers_;
    // 3000 x 1000 at 96 dpi on landscape A4 at 600 dpi with the default margins: three pages across, two down.
    QPicture metafile_ = BlackPicture(3000, 1000);
    PageSettings::Record record_{};
};

} // namespace

TEST_F(CPrintPrevDlgTest, FirstRunShowsTheDefaults) {
    auto dialog = Opened();
    EXPECT_EQ(Find<QComboBox>(*dialog, "printerList")->currentText(), "Archive PDF");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "leftMargin")->text(), "200");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "rightMargin")->text(), "50");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "topMargin")->text(), "50");
    EXPECT_EQ(Find<QLineEdit>(*dialog, "bottomMargin")->text(), "50");
    for (const char* checked : {"landscape", "proportional", "alignCentreAcross", "alignCentreDown", "allPages"})
        EXPECT_TRUE(Find<QAbstractButton>(*dialog, checked)->isChecked()) << checked;
    EXPECT_FALSE(Find<QCheckBox>(*dialog, "stretchToWidth")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*dialog, "setupButton")->isVisibleTo(dialog.get()));
    // Proportional stretching fits the image on one page.
    EXPECT_EQ(Label(*dialog), "1/1");
    EXPECT_FALSE(Find<QPushButton>(*dialog, "previousButton")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(*dialog, "nextButton")->isEnabled());
}

TEST_F(CPrintPrevDlgTest, StretchingAndPageButtons) {
    auto dialog = Opened();
    Click(*dialog, "proportional");
    // At 600 dpi 3000 x 1000 becomes 18750 x 6250. The sheet offers about 7016 - 470 - 120 = 6426
    // pixels across and 4960 - 120 - 120 = 4720 down, hence 3 x 2 pages.
    EXPECT_EQ(Label(*dialog), "1/6");
    EXPECT_FALSE(Find<QPushButton>(*dialog, "previousButton")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(*dialog, "nextButton")->isEnabled());
    Click(*dialog, "nextButton");
    EXPECT_EQ(Label(*dialog), "2/6");
    EXPECT_TRUE(Find<QPushButton>(*dialog, "previousButton")->isEnabled());
    for (int i = 0; i < 4; ++i)
        Click(*dialog, "nextButton");
    EXPECT_EQ(Label(*dialog), "6/6");
    EXPECT_FALSE(Find<QPushButton>(*dialog, "nextButton")->isEnabled());

    // Stretched to the sheet's width: one page across, still two down; the current page follows the total.
    Click(*dialog, "stretchToWidth");
    EXPECT_EQ(Label(*dialog), "2/2");
}

TEST_F(CPrintPrevDlgTest, MarginsLeavingNoRoomAreRefusedAtPrint) {
    auto dialog = Opened();
    // The margin is in tenths of a millimetre: 300 mm is more than the 297 mm width of landscape
    // A4, so the label counts no pages.
    Type(*dialog, "leftMargin", "3000");
    EXPECT_EQ(Label(*dialog), "0/0");
    Click(*dialog, "printButton");
    // Exactly one message: typing the margin raised none, and the refusal comes from the print
    // button.
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text, "Ошибочный описатель настроек страницы");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    Type(*dialog, "leftMargin", "200");
    EXPECT_EQ(Label(*dialog), "1/1");
}

TEST_F(CPrintPrevDlgTest, TypingAPageListSelectsNumbers) {
    auto dialog = Opened();
    // Typed without editingFinished, unlike Type: the choice must change with the keys themselves.
    QTest::keyClicks(Find<QLineEdit>(*dialog, "pageList"), "2");
    EXPECT_TRUE(Find<QRadioButton>(*dialog, "listedPages")->isChecked());
    EXPECT_FALSE(Find<QRadioButton>(*dialog, "allPages")->isChecked());
}

TEST_F(CPrintPrevDlgTest, InvalidPageListKeepsTheDialogAndTheCallersRecord) {
    auto dialog = Opened();
    const PageSettings::Record before = record_;
    Type(*dialog, "pageList", "2a");
    Click(*dialog, "printButton");
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text, "Указан неверный диапазон печати");
    EXPECT_EQ(dialog->messages[0].caption, "Ошибка");
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(record_, before);
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, kProgramKey);
    // A key that was never made and one without values both mean that nothing was saved.
    EXPECT_TRUE(!key || key->EnumerateValues().empty());
}

TEST_F(CPrintPrevDlgTest, CancelLeavesRegistryAndRecord) {
    auto dialog = Opened();
    const PageSettings::Record before = record_;
    // The changed margin gives Cancel something to discard; without it an unchanged record would
    // prove little.
    Type(*dialog, "leftMargin", "300");
    Click(*dialog, "cancelButton");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(record_, before);
    const auto key = win::RegistryKey::Open(win::RegistryHive::CurrentUser, kProgramKey);
    EXPECT_TRUE(!key || key->EnumerateValues().empty());
}

TEST_F(CPrintPrevDlgTest, PrintsTheListedPagesAndRemembersTheSettings) {
    auto dialog = Opened();
    Click(*dialog, "proportional");
    Type(*dialog, "topMargin", "100");
    // Page 9 lies beyond the six pages and is left out, so two sheets are printed. The larger top
    // margin leaves about 4600 pixels down, still two rows for 6250.
    Type(*dialog, "pageList", "1, 5, 9");
    Click(*dialog, "printButton");
    EXPECT_TRUE(dialog->messages.empty());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(CountPdfPages((folder_.path() + "/Archive PDF.pdf").toStdString()), 2);

    const PageSettings written = PageSettings::Read(record_.data());
    EXPECT_EQ(written.topMargin, 100);
    EXPECT_EQ(written.leftMargin, 200);
    EXPECT_EQ(written.orientation, PageSettings::kLandscape);
    EXPECT_EQ(written.alignment, 0x44);
    EXPECT_EQ(written.sourceDpiX, 96);

    // The next run for the same program starts from them.
    auto next = Opened();
    EXPECT_EQ(Find<QLineEdit>(*next, "topMargin")->text(), "100");
    EXPECT_EQ(Find<QLineEdit>(*next, "pageList")->text(), "1, 5, 9");
    EXPECT_TRUE(Find<QRadioButton>(*next, "listedPages")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*next, "proportional")->isChecked());
}

TEST_F(CPrintPrevDlgTest, AnotherPrinterGetsItsOwnSettings) {
    auto dialog = Opened();
    Find<QComboBox>(*dialog, "printerList")->setCurrentText("Office PDF");
    Click(*dialog, "currentPage");
    Click(*dialog, "printButton");
    // One page in the file named after the chosen printer shows that the job did not go to the
    // default one.
    EXPECT_EQ(CountPdfPages((folder_.path() + "/Office PDF.pdf").toStdString()), 1);
}

TEST_F(CPrintPrevDlgTest, WithoutPrintersTheDialogClosesAfterAMessage) {
    const PdfPrinters none(folder_.path(), {});
    auto dialog = Open(none);
    // Show must come back by itself here, as nothing in the test would close a modal dialog.
    EXPECT_EQ(dialog->Show(), QDialog::Rejected);
    ASSERT_EQ(dialog->messages.size(), 1u);
    EXPECT_EQ(dialog->messages[0].text,
              "В системе не установлено ни одного принтера. Установите принтер и повторите печать.");
}

TEST_F(CPrintPrevDlgTest, PreviewShowsTheSheetMarginsAndImage) {
    auto dialog = Opened();
    const QImage& preview = dialog->PreviewImage();
    ASSERT_FALSE(preview.isNull());
    int marginLine = 0;
    int black = 0;
    for (int y = 0; y < preview.height(); ++y) {
        for (int x = 0; x < preview.width(); ++x) {
            // The mask drops the alpha byte, so just red, green and blue are compared; each match
            // below adds 1 through its bool.
            const QRgb pixel = preview.pixel(x, y) & 0xFFFFFF;
            marginLine += pixel == (preview_painter::kMarginLineColour & 0xFFFFFF);
            black += pixel == 0;
        }
    }
    // Lower bounds rather than exact counts, which would change with the preview's size.
    EXPECT_GT(marginLine, 100);
    EXPECT_GT(black, 1000);
}

} // namespace sheetout
