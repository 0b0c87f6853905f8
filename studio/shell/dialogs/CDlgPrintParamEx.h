#pragma once
// The "Параметры" page: how printed pages are numbered, where the number stands, and the cross-page markers of
// diagrams. The window mirrors a PageNumbering model.

#include "studio/shell/dialogs/PageNumbering.h"

#include <QWidget>
#include <map>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace studio {

class CDlgPrintParamEx : public QWidget {
    Q_OBJECT
public:
    explicit CDlgPrintParamEx(PrintSettings& settings, QWidget* parent = nullptr);

    // The page became active again.
    void Activate();
    // The sheet's "OK".
    void Confirm();

    const PageNumbering& GetModel() const { return model_; }
    // The button of a numbering mode (PrintSettings::Numbering) and of a number format (NumberFormat).
    QRadioButton* GetModeButton(int mode) const { return modeButtons_.at(mode); }
    QRadioButton* GetFormatButton(int format) const { return formatButtons_.at(format); }
    QSpinBox* GetStartBox() const { return start_; }
    QComboBox* GetPositionBox() const { return position_; }
    QCheckBox* GetMarksBox() const { return marks_; }
    QCheckBox* GetBordersBox() const { return borders_; }
    QLabel* GetExample() const { return example_; }

private:
    QRadioButton* Radio(const QString& text, QWidget* parent);
    void Show();

    PageNumbering model_;
    QGroupBox* numberGroup_;
    QLabel* startLabel_;
    QSpinBox* start_;
    QLabel* positionLabel_;
    QComboBox* position_;
    QCheckBox* marks_;
    QCheckBox* borders_;
    QLabel* example_;
    std::map<int, QRadioButton*> modeButtons_;
    std::map<int, QRadioButton*> formatButtons_;
};

} // namespace studio
