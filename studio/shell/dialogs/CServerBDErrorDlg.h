#pragma once
// "Сервер базы данных": the database server's table storage is missing, so only intermediate variables can be
// used. Its check box silences the notice for the rest of the run.

#include <QDialog>

class QCheckBox;

namespace studio {

class CServerBDErrorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CServerBDErrorDlg(QWidget* parent = nullptr);

    QCheckBox* GetSilenceBox() const { return silence_; }

    // Shows the notice unless it was silenced.
    static void ShowIfWanted(QWidget* parent);

private:
    void Close();

    QCheckBox* silence_;
};

} // namespace studio
