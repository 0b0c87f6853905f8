#pragma once
// "Создать БД": the name and place of a new database folder, the number of variables of each kind and the two
// options. OK closes the dialog only once every check passed; a failed check says why and puts the focus into
// the field concerned.

#include "stationbase/StationBaseView.h"

#include <QDialog>
#include <functional>
#include <map>

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace stationbase {

class CreateDbDialog : public QDialog {
    Q_OBJECT

public:
    // `browse` asks for the folder the new one is made in; empty when the user cancelled.
    CreateDbDialog(QWidget* parent, std::function<std::string()> browse);

    CreateDbRequest Request() const;
    QLineEdit* NameEdit() const { return name_; }
    QLineEdit* PathEdit() const { return path_; }
    QSpinBox* CountEdit(int control) const { return counts_.at(control); }

    void accept() override;

private:
    QLineEdit* name_;
    QLineEdit* path_;
    std::map<int, QSpinBox*> counts_; // by the control numbers of CreateDbControl
    QCheckBox* longPositions_;
    QCheckBox* eventProtocolV2_;
    std::function<std::string()> browse_;
};

} // namespace stationbase
