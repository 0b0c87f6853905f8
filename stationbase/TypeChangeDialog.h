#pragma once
// The warning before a manual input takes another value type, with the choice not to be warned again in this run.

#include <QDialog>

class QCheckBox;

namespace stationbase {

class TypeChangeDialog : public QDialog {
    Q_OBJECT

public:
    explicit TypeChangeDialog(QWidget* parent);

    bool StopWarning() const;
    QCheckBox* StopWarningBox() const { return stopWarning_; }

    // The dialog ends only through OK.
    void reject() override {}

private:
    QCheckBox* stopWarning_;
};

} // namespace stationbase
