#pragma once
// "Параметры страницы": the sheet (paper and orientation) and the four margins in millimetres. Margins that
// leave no room to print on the sheet are refused and the dialog stays open.

#include "studio/shell/services/PageSetupValues.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace studio {

class CPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* NoPrintableArea = "Поля не оставляют на листе места для печати.";

    CPageSetupDlg(const PageSetupValues& values, QWidget* parent = nullptr);

    const PageSetupValues& GetValues() const { return values_; }
    QComboBox* GetPaperBox() const { return paper_; }
    QRadioButton* GetLandscapeButton() const { return landscape_; }
    // Left, top, right, bottom.
    QDoubleSpinBox* GetMarginBox(int index) const { return margins_[index]; }

    void accept() override;

    // Runs the dialog over the values; true when accepted, the values then changed.
    static bool Run(PageSetupValues& values, QWidget* parent);

private:
    PageSetupValues values_;
    QComboBox* paper_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QDoubleSpinBox* margins_[4];
};

} // namespace studio
