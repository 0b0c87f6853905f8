#pragma once
// What the shell's small dialogs share: the "OK" and "Отмена" buttons, and the message box of a refused input.

struct NameRefusal;
class QDialog;
class QDialogButtonBox;

// "OK" accepts and "Отмена" rejects the dialog.
QDialogButtonBox* MakeOkCancelButtons(QDialog& dialog);
void ShowRefusal(const NameRefusal& refusal);
