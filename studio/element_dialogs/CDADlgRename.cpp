/*
 * Asks for one name in a modal form: exec loads the stored name into the edit, and accept stores
 * the edited text back only when it is a valid identifier. Cancelling leaves the stored name as it
 * was.
 */
#include "studio/element_dialogs/CDADlgRename.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/DataArrayDialogTexts.h"
#include "studio/shell/CharacterClasses.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace studio {

CDADlgRename::CDADlgRename(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Переименовать массив данных");
    auto* layout = new QFormLayout(this);
    edit_ = new QLineEdit(this);
    edit_->setMaxLength(DataArrayNameLength);
    layout->addRow("Новое имя:", edit_);
    layout->addRow(ui::MakeOkCancelButtons(*this));
}

int CDADlgRename::exec() {
    edit_->setText(QString::fromStdString(name_));
    return QDialog::exec();
}

void CDADlgRename::accept() {
    const std::string name = edit_->text().toStdString();
    // An empty edit is refused silently; only a non-empty name that breaks the rule brings up the
    // message.
    if (!name.empty() && !IsValidIdentifier(name))
        ui::GetMessageService().Show(DataArrayNameRuleText, {}, ui::MessageIcon::Exclamation);
    if (name.empty() || !IsValidIdentifier(name)) {
        edit_->setFocus();
        return;
    }
    name_ = name;
    QDialog::accept();
}

} // namespace studio
