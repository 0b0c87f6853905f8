#pragma once
// The argument dialog and the result dialog: a name, a type from the type box and, for an argument, an optional
// default value. Both edit a model and leave it unchanged on "Отмена".

#include "shelfdesk/core/ArgumentDlgModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace shelfdesk {

class FuncArgDlg : public QDialog {
    Q_OBJECT

public:
    FuncArgDlg(ArgumentDlgModel& model, QWidget* parent = nullptr);
    void accept() override;

private:
    void Store(ArgumentDlgModel& model) const;
    void UpdateControls();

    ArgumentDlgModel& model_;
    QLineEdit* name_;
    QComboBox* type_;
    QCheckBox* hasDefault_;
    QLineEdit* defaultText_;
    QPushButton* ok_;
};

class FuncRetDlg : public QDialog {
    Q_OBJECT

public:
    FuncRetDlg(ResultDlgModel& model, QWidget* parent = nullptr);
    void accept() override;

private:
    ResultDlgModel& model_;
    QLineEdit* name_;
    QComboBox* type_;
};

// Fills a type box with the seven types and selects the code's entry (none for an unknown code).
void FillTypeBox(QComboBox& box, std::uint16_t type);
// The code of the selected entry, or `current` when none is selected.
std::uint16_t SelectedType(const QComboBox& box, std::uint16_t current);

} // namespace shelfdesk
