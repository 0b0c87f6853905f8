#pragma once
// The "OK" and "Отмена" buttons that the small dialogs share: Qt's stock buttons, whose texts are Qt's own
// Russian ones once the program has installed Qt's translations.

class QDialog;
class QDialogButtonBox;

namespace ui {

// "OK" accepts and "Отмена" rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

} // namespace ui
