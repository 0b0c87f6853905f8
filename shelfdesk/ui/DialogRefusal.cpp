/*
 * Shows the message of a failed check and moves the focus to the control whose object name is the
 * error's id.
 */
#include "shelfdesk/ui/DialogRefusal.h"

#include <QWidget>

namespace shelfdesk {

bool AcceptOrRefuse(QDialog& dialog, const std::optional<DialogError>& error, ui::MessageIcon icon) {
    if (!error) {
        return true;
    }
    ui::GetMessageService().Show(error->message, dialog.windowTitle().toStdString(), icon);
    // If no control has that name, the message is still shown and the input still refused.
    if (auto* control = dialog.findChild<QWidget*>(QString::number(error->controlId))) {
        control->setFocus();
    }
    return false;
}

} // namespace shelfdesk
