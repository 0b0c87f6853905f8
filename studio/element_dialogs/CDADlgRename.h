#pragma once
// "Переименовать массив данных": a new name for the data array on show.

#include <QDialog>

class QLineEdit;

namespace studio {

class CDADlgRename : public QDialog {
public:
    explicit CDADlgRename(QWidget* parent = nullptr);

    void SetName(const std::string& name) { name_ = name; }
    const std::string& GetName() const { return name_; }

    int exec() override;
    void accept() override;

    QLineEdit* GetEdit() const { return edit_; }

private:
    std::string name_;
    QLineEdit* edit_;
};

} // namespace studio
