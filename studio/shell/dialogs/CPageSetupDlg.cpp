/*
 * Edits a page setup in millimetres while the values themselves stay in hundredths of a
 * millimetre. Run copies the caller's values into the dialog, and the constructor fills the
 * controls from that copy. On OK, accept reads the controls into a scratch copy and checks it
 * against the chosen sheet. Only a copy that passes reaches values_, and from there Run hands it
 * back to the caller.
 */
#include "studio/shell/dialogs/CPageSetupDlg.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "sheetout/PageSettings.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/services/PaperFormats.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

namespace studio {

namespace {

constexpr double HundredthsPerMm = 100.0;
constexpr double MaxMarginMm = 200.0;
// Left, top, right, bottom: the arrays in the constructor and in accept must keep this same order,
// since one index runs through them all.
constexpr const char* MarginLabels[] = {"Левое:", "Верхнее:", "Правое:", "Нижнее:"};

} // namespace

CPageSetupDlg::CPageSetupDlg(const PageSetupValues& values, QWidget* parent)
    : QDialog(parent), values_(values), paper_(new QComboBox(this)),
      portrait_(new QRadioButton(QStringLiteral("Книжная"), this)),
      landscape_(new QRadioButton(QStringLiteral("Альбомная"), this)) {
    setWindowTitle(QStringLiteral("Параметры страницы"));
    for (const PaperFormat& format : PaperFormatList()) {
        paper_->addItem(QStringLiteral("%1 (%2 × %3 мм)").arg(format.name).arg(format.widthMm).arg(format.heightMm),
                        format.code);
    }
    // findData gives -1 for a code that is not in the list; max turns that into the first paper,
    // so the box does not start out empty.
    paper_->setCurrentIndex(std::max(0, paper_->findData(FindPaperFormat(values.printer.paper).code)));
    (values.printer.orientation == sheetout::PageSettings::kLandscape ? landscape_ : portrait_)->setChecked(true);

    auto* sheet = new QGroupBox(QStringLiteral("Бумага"), this);
    auto* sheetFields = new QFormLayout(sheet);
    sheetFields->addRow(QStringLiteral("Размер:"), paper_);
    auto* orientation = new QHBoxLayout;
    orientation->addWidget(portrait_);
    orientation->addWidget(landscape_);
    sheetFields->addRow(QStringLiteral("Ориентация:"), orientation);

    auto* margins = new QGroupBox(QStringLiteral("Поля (мм)"), this);
    auto* marginFields = new QFormLayout(margins);
    const int stored[] = {values.left, values.top, values.right, values.bottom};
    for (int i = 0; i < 4; ++i) {
        margins_[i] = new QDoubleSpinBox(this);
        // Decimals and range come before the value because setValue rounds and clamps to the
        // limits in force; under the default maximum of 99.99 a margin of 150 mm would be cut.
        margins_[i]->setDecimals(1);
        margins_[i]->setRange(0.0, MaxMarginMm);
        margins_[i]->setValue(stored[i] / HundredthsPerMm);
        marginFields->addRow(QString::fromUtf8(MarginLabels[i]), margins_[i]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sheet);
    layout->addWidget(margins);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

void CPageSetupDlg::accept() {
    PageSetupValues values = values_;
    values.printer.paper = static_cast<std::uint16_t>(paper_->currentData().toInt());
    values.printer.orientation = landscape_->isChecked() ? sheetout::PageSettings::kLandscape : sheetout::PageSettings::kPortrait;
    int* fields[] = {&values.left, &values.top, &values.right, &values.bottom};
    // Rounding matters here: 4.1 * 100 comes out just under 410 in a double, and plain truncation
    // would store 409.
    for (int i = 0; i < 4; ++i) {
        *fields[i] = static_cast<int>(std::lround(margins_[i]->value() * HundredthsPerMm));
    }
    // Equality is refused too: on a width of 21000, margins of 10500 and 10500 leave nothing
    // between them. The sheet size is asked of the scratch copy, so the paper and orientation just
    // chosen count.
    if (values.left + values.right >= values.PaperWidth() || values.top + values.bottom >= values.PaperHeight()) {
        ui::GetMessageService().Show(NoPrintableArea, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
        return;
    }
    values_ = values;
    QDialog::accept();
}

bool CPageSetupDlg::Run(PageSetupValues& values, QWidget* parent) {
    CPageSetupDlg dialog(values, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    values = dialog.GetValues();
    return true;
}

} // namespace studio
