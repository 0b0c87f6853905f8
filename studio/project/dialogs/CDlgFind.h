#pragma once
// The find dialog "Найти" as the project's find command shows it, not attached to a text view: the text, the
// whole-word box, the direction and the choice between the active file and the whole project.

#include "studio/project/dialogs/FindSettings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CDlgFind : public QDialog {
    Q_OBJECT
public:
    static constexpr int DialogId = 402;

    explicit CDlgFind(QWidget* parent = nullptr);

    // Fills the fields before the run; Take reads them back after it.
    void Fill(const FindSettings& settings);
    void Take(FindSettings& settings) const;

private:
    QLineEdit* text_;
    QCheckBox* wholeWord_;
    QRadioButton* up_;
    QRadioButton* down_;
    QRadioButton* inFile_;
    QRadioButton* inProject_;
};
