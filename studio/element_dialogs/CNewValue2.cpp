/*
 * Edits a logical value with two radio buttons. SetValueText turns the text into an initial state,
 * exec checks the matching button, and accept writes the choice back as a single character.
 */
#include "studio/element_dialogs/CNewValue2.h"

#include "platform/ui/widgets/DialogButtons.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace studio {

CNewValue2::CNewValue2(QWidget* parent) : QDialog(parent) {
    // Wide enough for the caption to show whole.
    setMinimumWidth(320);
    setWindowTitle("Ввод логического значения");
    auto* layout = new QVBoxLayout(this);
    labelText_ = new QLabel("Переменная:", this);
    layout->addWidget(labelText_);
    trueButton_ = new QRadioButton("1", this);
    falseButton_ = new QRadioButton("0", this);
    layout->addWidget(trueButton_);
    layout->addWidget(falseButton_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

void CNewValue2::SetValueText(const std::string& text) {
    valueText_ = text;
    // strtol stops at the first character that cannot continue the number and gives 0 when there
    // are no digits, so "5" selects 1, while "abc" and "0.7" select 0.
    initialState_ = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

int CNewValue2::exec() {
    if (!label_.empty())
        labelText_->setText(QString::fromStdString(label_));
    (initialState_ != 0 ? trueButton_ : falseButton_)->setChecked(true);
    return QDialog::exec();
}

void CNewValue2::accept() {
    // The buttons share a parent and exclude each other, so reading one is enough. A text set as
    // "5" comes back as "1" if OK is pressed unchanged, but stays "5" on Cancel.
    valueText_ = std::string(1, trueButton_->isChecked() ? '1' : '0');
    QDialog::accept();
}

} // namespace studio
