#pragma once
// "Сохранить изменения?" when the editor closes with unsaved changes. The answer is one of the three choices;
// Escape and the close box mean "Отмена", which keeps the editor open with its changes.

#include <QDialog>

namespace curvesheet {

class CDlg_SaveConfirm : public QDialog {
    Q_OBJECT
public:
    enum Choice { Cancel = QDialog::Rejected, Save = QDialog::Accepted, DontSave = 2 };

    explicit CDlg_SaveConfirm(QWidget* parent = nullptr);
};

} // namespace curvesheet
