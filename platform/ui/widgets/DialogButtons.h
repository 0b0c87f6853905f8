#pragma once
// The "OK" and "Отмена" buttons that the small dialogs share.

class QDialog;
class QDialogButtonBox;

namespace ui {

// "OK" accepts and "Отмена" rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);

} // namespace ui
