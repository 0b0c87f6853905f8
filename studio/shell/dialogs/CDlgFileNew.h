#pragma once
// "Создать...": the kind of the new module from a list of five, and its file name. "OK" closes only for a name
// that passes the checks of CheckNewModuleName; each refusal shows its message and keeps the dialog open.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace studio {

class CDlgFileNew : public QDialog {
    Q_OBJECT
public:
    // `rememberedKind` is the project manager's: the list's mark starts there and every "OK" stores the mark.
    CDlgFileNew(QWidget* parent, int& rememberedKind, const std::string& projectFolder);

    int GetKind() const { return kind_; }
    const std::string& GetFileName() const { return fileName_; }
    QListWidget* GetKindList() const { return kinds_; }
    QLineEdit* GetNameEdit() const { return name_; }

    void accept() override;

private:
    int& rememberedKind_;
    int kind_ = 0;
    std::string fileName_;
    QListWidget* kinds_;
    QLineEdit* name_;
};

} // namespace studio
