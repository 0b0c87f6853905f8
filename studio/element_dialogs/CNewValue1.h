#pragma once
// "Ввод вещественного значения" / "Ввод целого значения": the new value of a numeric variable while the program
// is debugged. OK hands back the value as it will be written; a value the type cannot hold keeps the dialog open.

#include "studio/shell/ValueInput.h"

#include <QDialog>

class QLabel;

namespace studio {

class CValueEdit1;

class CNewValue1 : public QDialog {
public:
    explicit CNewValue1(QWidget* parent = nullptr);

    void SetLabel(const std::string& label) { label_ = label; }
    // A contact type code: 1, 6 real; 2, 7, 8 integer.
    void SetValueType(int typeCode) { typeCode_ = typeCode; }
    void SetValueText(const std::string& text) { valueText_ = text; }
    const std::string& GetValueText() const { return valueText_; }

    int exec() override;
    void accept() override;

    CValueEdit1* GetEdit() const { return edit_; }

private:
    std::string label_;
    int typeCode_ = 1;
    std::string valueText_;
    QLabel* labelText_;
    CValueEdit1* edit_;
};

} // namespace studio
