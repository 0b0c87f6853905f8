#pragma once
// "Переименовать закладку": the new name of a watch pane's tab, at most 64 characters, stored as typed.

#include <QDialog>
#include <string>

class QLineEdit;

namespace studio {

class CDlgTabRename : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 64;

    explicit CDlgTabRename(QWidget* parent = nullptr);

    void SetName(const std::string& name);
    const std::string& GetName() const { return name_; }
    QLineEdit* GetNameEdit() const { return edit_; }

    void accept() override;

private:
    std::string name_;
    QLineEdit* edit_;
};

} // namespace studio
