#pragma once
// "Сохранить изменения?" when the editor closes with unsaved changes: accepted for "Сохранить", rejected for
// "Не сохранять", Escape or the close box.

#include <QDialog>

namespace curvesheet {

class CDlg_SaveConfirm : public QDialog {
    Q_OBJECT
public:
    explicit CDlg_SaveConfirm(QWidget* parent = nullptr);
};

} // namespace curvesheet
