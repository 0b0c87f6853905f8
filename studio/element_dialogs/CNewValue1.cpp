/*
 * Takes a new numeric value as text and converts it according to the variable's type. The label,
 * type code and text must be set before exec, which loads them into the widgets; accept then
 * replaces the text with the converted one for GetValueText.
 */
#include "studio/element_dialogs/CNewValue1.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/CValueEdit1.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace studio {

CNewValue1::CNewValue1(QWidget* parent) : QDialog(parent) {
    // Wide enough for the caption to show whole.
    setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    labelText_ = new QLabel(this);
    layout->addWidget(labelText_);
    layout->addWidget(new QLabel("Введите новое значение:", this));
    edit_ = new CValueEdit1(this);
    layout->addWidget(edit_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));
}

int CNewValue1::exec() {
    // A code with no input type is treated as Real32. accept makes the same choice, and the two
    // must agree, or the text would be checked against a type other than the one the dialog was
    // opened for.
    const ValueInputType type = ValueInputTypeOf(typeCode_).value_or(ValueInputType::Real32);
    setWindowTitle(IsRealValueType(type) ? "Ввод вещественного значения" : "Ввод целого значения");
    edit_->SetValueType(type);
    labelText_->setText(QString::fromStdString(label_));
    edit_->setText(QString::fromStdString(valueText_));
    edit_->setFocus();
    return QDialog::exec();
}

void CNewValue1::accept() {
    const std::string text = edit_->text().toStdString();
    if (text.empty()) {
        ui::GetMessageService().Show("Введите значение элемента.", {}, ui::MessageIcon::Exclamation);
        edit_->setFocus();
        return;
    }
    const ValueInputType type = ValueInputTypeOf(typeCode_).value_or(ValueInputType::Real32);
    const ValueConversion conversion = ConvertValueText(type, NormaliseValueText(type, text));
    if (!conversion.text) {
        ui::GetMessageService().Show(conversion.error, {}, ui::MessageIcon::Exclamation);
        edit_->setFocus();
        return;
    }
    // The converted text is stored, not the typed one. A refused value or a cancelled dialog
    // leaves the text that was set before.
    valueText_ = *conversion.text;
    QDialog::accept();
}

} // namespace studio
