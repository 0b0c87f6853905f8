/*
 * Makes a button box that is a child of the dialog and is deleted with it; the caller still has to
 * place it in a layout.
 */
#include "platform/ui/widgets/DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>

namespace ui {

QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

} // namespace ui
