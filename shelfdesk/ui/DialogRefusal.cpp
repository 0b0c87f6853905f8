#include "shelfdesk/ui/DialogRefusal.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QWidget>

namespace shelfdesk {

bool AcceptOrRefuse(QDialog& dialog, const std::optional<DialogError>& error, ui::MessageIcon icon) {
    if (!error) {
        return true;
    }
    ui::GetMessageService().Show(error->message, dialog.windowTitle().toStdString(), icon);
    if (auto* control = dialog.findChild<QWidget*>(QString::number(error->controlId))) {
        control->setFocus();
    }
    return false;
}

QDialogButtonBox* OkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace shelfdesk
