#pragma once
// "Ввод логического значения": the new value of a logical variable while the program is debugged.

#include <QDialog>

class QLabel;
class QRadioButton;

namespace studio {

class CNewValue2 : public QDialog {
public:
    explicit CNewValue2(QWidget* parent = nullptr);

    void SetLabel(const std::string& label) { label_ = label; }
    // The text read as a decimal integer decides the button checked at start: "1" for anything but 0.
    void SetValueText(const std::string& text);
    // "1" or "0" after OK.
    const std::string& GetValueText() const { return valueText_; }

    int exec() override;
    void accept() override;

    QRadioButton* GetTrueButton() const { return trueButton_; }
    QRadioButton* GetFalseButton() const { return falseButton_; }

private:
    std::string label_;
    std::string valueText_;
    int initialState_ = 0;
    QLabel* labelText_;
    QRadioButton* trueButton_;
    QRadioButton* falseButton_;
};

} // namespace studio
