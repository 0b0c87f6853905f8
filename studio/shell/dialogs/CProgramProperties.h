#pragma once
// "Свойства программы": what the project knows of one file or program unit. Only the type of an FBD file can
// be changed, after the user confirms it.

#include <QDialog>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;

namespace studio {

class CProgramProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* KindChangeQuestion = "Тип файла будет изменен. Продолжить?";

    explicit CProgramProperties(QWidget* parent = nullptr);

    // Set before the dialog is shown.
    void SetLanguage(int language) { language_ = language; }
    void SetUnitKind(int kind) { unitKind_ = kind; }
    int GetUnitKind() const { return unitKind_; }
    void SetFileMode(bool fileMode) { fileMode_ = fileMode; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void SetExecutionOrder(int order) { executionOrder_ = order; }
    void SetName(const std::string& name) { name_ = name; }
    void SetFolder(const std::string& folder) { folder_ = folder; }
    void SetPlatform(const std::string& platform) { platform_ = platform; }

    // Fills the controls from what was set; showing the dialog does it too.
    void Populate();

    QComboBox* GetTypeBox() const { return type_; }
    QLabel* GetNameLabel() const { return nameLabel_; }
    QLineEdit* GetNameField() const { return nameEdit_; }
    QLineEdit* GetFolderField() const { return folderEdit_; }
    QLineEdit* GetPlatformField() const { return platformEdit_; }
    QLineEdit* GetOrderField() const { return orderEdit_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int language_ = 0;
    int unitKind_ = 0;
    bool fileMode_ = true;
    bool readOnly_ = false;
    int executionOrder_ = 0;
    std::string name_;
    std::string folder_;
    std::string platform_;

    QLabel* nameLabel_;
    QComboBox* type_;
    QLineEdit* nameEdit_;
    QLineEdit* folderEdit_;
    QLineEdit* platformEdit_;
    QLineEdit* orderEdit_;
};

} // namespace studio
