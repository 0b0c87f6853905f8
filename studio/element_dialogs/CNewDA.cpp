/*
 * Asks for the name of a new data array. Text changes switch the create button on and off, and
 * accept checks the name again before storing it for GetName.
 */
#include "studio/element_dialogs/CNewDA.h"

#include "platform/ui/MessageService.h"
#include "studio/element_dialogs/DataArrayDialogTexts.h"
#include "studio/shell/CharacterClasses.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace studio {

CNewDA::CNewDA(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Создать массив данных");
    auto* layout = new QFormLayout(this);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(DataArrayNameLength);
    layout->addRow("Имя:", edit_);
    auto* buttons = new QDialogButtonBox(this);
    create_ = buttons->addButton("Создать", QDialogButtonBox::AcceptRole);
    create_->setDefault(true);
    // The box starts empty and textChanged fires only on a change, so the initial state has to be
    // set here.
    create_->setEnabled(false);
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewDA::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CNewDA::reject);
    connect(edit_, &QLineEdit::textChanged, this,
            [this](const QString& text) { create_->setEnabled(!text.isEmpty()); });
}

void CNewDA::accept() {
    const std::string name = edit_->text().toStdString();
    // accept is public and can be reached without the button, so an empty name is refused here
    // too.
    if (name.empty()) {
        ui::GetMessageService().Show("Введите имя массива данных !", {}, ui::MessageIcon::Exclamation);
        return;
    }
    if (!IsValidIdentifier(name)) {
        ui::GetMessageService().Show(DataArrayNameRuleText, {}, ui::MessageIcon::Exclamation);
        return;
    }
    // Only a name that passed both checks gets here; a refused one leaves name_ as it was and the
    // dialog open.
    name_ = name;
    QDialog::accept();
}

} // namespace studio
