/*
 * Builds the button row of a small dialog and ties its two signals to the dialog's own accept and
 * reject slots.
 */
#include "studio/shell/dialogs/DialogButtons.h"

#include "studio/shell/dialogs/NewModuleName.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace studio {

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    // The dialog is the parent and so deletes the box; a caller places it in a layout but must not
    // delete it.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

void ShowRefusal(const NameRefusal& refusal) {
    ui::GetMessageService().Show(refusal.text, refusal.caption, refusal.icon);
}

} // namespace studio
