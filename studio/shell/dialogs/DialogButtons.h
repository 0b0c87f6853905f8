#pragma once

class QDialog;
class QDialogButtonBox;

namespace studio {

// What the shell's small dialogs share: the "OK" and "Отмена" buttons, and the message box of a refused input.

struct NameRefusal;

// "OK" accepts and "Отмена" rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);
void ShowRefusal(const NameRefusal& refusal);

} // namespace studio
