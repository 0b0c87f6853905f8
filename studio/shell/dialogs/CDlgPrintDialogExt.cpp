/*
 * Builds the print dialog and turns its controls into what a caller needs for printing: a
 * configured QPrinter, a range and a number of copies. The range controls depend on whether
 * settings_ holds a batch and whether a selection is available, and UpdateRangeControls brings
 * them into line after either may have changed. The additional sheet edits the same PrintSettings.
 * Confirming saves through the host, then either closes for the caller to print or runs the batch
 * itself.
 */
#include "studio/shell/dialogs/CDlgPrintDialogExt.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/shell/dialogs/CDlgPrintParams.h"
#include "studio/shell/services/IdePrinters.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace studio {

namespace {

constexpr int LastPage = 0xFFFF;

// The buddy must already have a parent, since the label takes its own from there. The buddy link
// makes the & letter in the text move the focus to the field.
QLabel* Label(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

QSpinBox* PageBox(const char* controlId, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromUtf8(controlId));
    // The range has to come first: a new spin box stops at 99, so setValue(65535) would be cut to
    // 99.
    box->setRange(1, LastPage);
    box->setValue(value);
    return box;
}

} // namespace

CDlgPrintDialogExt::CDlgPrintDialogExt(PrintSettings& settings, PrintBatchHost& host,
                                       std::vector<std::string> projectFiles, const QString& printer,
                                       QWidget* parent)
    : QDialog(parent), settings_(settings), host_(host), projectFiles_(std::move(projectFiles)),
      printer_(new QComboBox(this)), pdfFile_(new QLineEdit(this)),
      all_(new QRadioButton(QStringLiteral("Все"), this)), pages_(new QRadioButton(QStringLiteral("Ст&раницы"), this)),
      selection_(new QRadioButton(QStringLiteral("&Выделенное"), this)), from_(PageBox("1152", 1, this)),
      to_(PageBox("1153", LastPage, this)), copies_(new QSpinBox(this)),
      more_(new QPushButton(QStringLiteral("Дополнительно..."), this)),
      runSheet_([](QDialog& sheet) { sheet.exec(); }) {
    setWindowTitle(QStringLiteral("Печать"));
    printer_->addItems(IdePrinters::Names());
    printer_->setCurrentText(printer);
    pdfFile_->setText(QDir::home().filePath(QStringLiteral("Печать.pdf")));
    all_->setChecked(true);
    // Raising the minimum to 1 also lifts the box from its initial 0, so it opens at one copy.
    copies_->setRange(1, 999);
    more_->setObjectName(QStringLiteral("1779"));

    auto* printerGroup = new QGroupBox(QStringLiteral("Принтер"), this);
    auto* printerFields = new QFormLayout(printerGroup);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printer_, 1);
    printerRow->addWidget(more_);
    printerFields->addRow(Label(QStringLiteral("&Имя:"), printer_), printerRow);
    printerFields->addRow(QStringLiteral("Файл:"), pdfFile_);

    auto* rangeGroup = new QGroupBox(QStringLiteral("Печатать"), this);
    auto* range = new QGridLayout(rangeGroup);
    range->addWidget(all_, 0, 0, 1, 5);
    range->addWidget(pages_, 1, 0);
    range->addWidget(Label(QStringLiteral("&с:"), from_), 1, 1);
    range->addWidget(from_, 1, 2);
    range->addWidget(Label(QStringLiteral("&по:"), to_), 1, 3);
    range->addWidget(to_, 1, 4);
    range->addWidget(selection_, 2, 0, 1, 5);

    auto* copiesGroup = new QGroupBox(QStringLiteral("Копии"), this);
    auto* copiesFields = new QFormLayout(copiesGroup);
    copiesFields->addRow(QStringLiteral("&Число копий:"), copies_);

    auto* lower = new QHBoxLayout;
    lower->addWidget(rangeGroup);
    lower->addWidget(copiesGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(lower);
    layout->addWidget(ui::MakeOkCancelButtons(*this));

    connect(more_, &QPushButton::clicked, this, &CDlgPrintDialogExt::OnMore);
    connect(printer_, &QComboBox::currentTextChanged, this, &CDlgPrintDialogExt::UpdatePdfFile);
    UpdatePdfFile();
    UpdateRangeControls();
}

QRadioButton* CDlgPrintDialogExt::GetRangeButton(Range range) const {
    switch (range) {
    case PageRange:
        return pages_;
    case Selection:
        return selection_;
    default:
        return all_;
    }
}

QString CDlgPrintDialogExt::GetPrinterName() const {
    return printer_->currentText();
}

QString CDlgPrintDialogExt::GetPdfFile() const {
    return pdfFile_->text();
}

CDlgPrintDialogExt::Range CDlgPrintDialogExt::GetRange() const {
    return pages_->isChecked() ? PageRange : selection_->isChecked() ? Selection : AllPages;
}

// The box keeps its number whichever range is chosen, so it counts only when GetRange gives
// PageRange.
int CDlgPrintDialogExt::GetFromPage() const {
    return from_->value();
}

int CDlgPrintDialogExt::GetToPage() const {
    return to_->value();
}

int CDlgPrintDialogExt::GetCopies() const {
    return copies_->value();
}

// Each call opens another printer from the controls as they stand. The page range is not put into
// it and has to be read separately.
std::unique_ptr<QPrinter> CDlgPrintDialogExt::CreatePrinter() const {
    auto printer = IdePrinters::Open(GetPrinterName(), GetPdfFile());
    printer->setCopyCount(GetCopies());
    return printer;
}

void CDlgPrintDialogExt::SetPdfFile(const QString& path) {
    pdfFile_->setText(path);
}

void CDlgPrintDialogExt::EnableSelection(bool enable) {
    selectionAvailable_ = enable;
    UpdateRangeControls();
}

// A disabled field keeps its text, so going back to a PDF printer brings back the same path.
void CDlgPrintDialogExt::UpdatePdfFile() {
    pdfFile_->setEnabled(IdePrinters::IsPdfPrinter(printer_->currentText()));
}

// A batch always prints whole files.
void CDlgPrintDialogExt::UpdateRangeControls() {
    const bool single = settings_.printList.empty();
    for (QWidget* control :
         {static_cast<QWidget*>(pages_), static_cast<QWidget*>(from_), static_cast<QWidget*>(to_)}) {
        control->setEnabled(single);
    }
    selection_->setEnabled(single && selectionAvailable_);
    // Disabling a button does not uncheck it: with the selection chosen and EnableSelection(false)
    // called, GetRange would still give Selection if all pages were not checked here.
    if (!single || (selection_->isChecked() && !selectionAvailable_)) {
        all_->setChecked(true);
    }
}

void CDlgPrintDialogExt::OnMore() {
    // The sheet lives on the stack, so the runner must be finished with it on return. The batch
    // may be filled or emptied by then, hence the update.
    CDlgPrintParams sheet(settings_, projectFiles_, this);
    runSheet_(sheet);
    UpdateRangeControls();
}

void CDlgPrintDialogExt::accept() {
    host_.SaveAll();
    settings_.pageOffset = 0;
    if (!settings_.printDirect) {
        QDialog::accept();
        return;
    }
    RunPrintBatch(settings_, host_);
    // A result of its own tells the caller that the printing is done, while the plain accept above
    // leaves it to the caller.
    done(BatchPrinted);
}

// Escape and the close button come here too. The settings outlive the dialog, so the flag must not
// stay set for a later print.
void CDlgPrintDialogExt::reject() {
    settings_.printDirect = false;
    QDialog::reject();
}

} // namespace studio
