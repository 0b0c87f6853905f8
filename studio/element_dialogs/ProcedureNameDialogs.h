#pragma once
// The two notes on procedure names that the procedure dialog shows for a name it cannot accept: "Неверное имя
// файла" with its "Справка" button, and the naming rules behind it.

#include <QDialog>

namespace studio {

class CNameIsProcDlg : public QDialog {
public:
    // What exec gives back: the id of the button pressed.
    static constexpr int CloseId = 1;
    static constexpr int HelpId = 2;

    explicit CNameIsProcDlg(QWidget* parent = nullptr);
};

class CRuleProcNameDlg : public QDialog {
public:
    explicit CRuleProcNameDlg(QWidget* parent = nullptr);
};

} // namespace studio
