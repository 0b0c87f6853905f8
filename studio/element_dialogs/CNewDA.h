#pragma once
// "Создать массив данных": the name of a new data-array element.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace studio {

class CNewDA : public QDialog {
public:
    explicit CNewDA(QWidget* parent = nullptr);

    const std::string& GetName() const { return name_; }

    void accept() override;

    QLineEdit* GetEdit() const { return edit_; }
    QPushButton* GetCreateButton() const { return create_; }

private:
    std::string name_;
    QLineEdit* edit_;
    QPushButton* create_;
};

} // namespace studio
