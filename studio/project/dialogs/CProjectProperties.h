#pragma once
// The dialog that repairs a project whose platform the catalogue lacks: it reads the platform descriptions
// itself, lets the engineer pick a platform and, for a controller platform, the channel DB folder and the DB
// computer's address and port, which it hands out with the choice.

#include "interfaces/VLTargetCode.h"
#include "studio/shell/CVLTarget.h"

#include <QDialog>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace studio {

struct MissingPlatformChoice;

class CProjectProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int PropertiesMode = 12;
    static constexpr int FileNameEdit = 1155;
    static constexpr int FolderEdit = 1156;
    static constexpr int BrowseButton = 1157;
    static constexpr int PlatformList = 1158;
    static constexpr int AddressList = 1159;
    static constexpr int DbPathEdit = 1164;
    static constexpr int DbBrowseButton = 1165;
    static constexpr int PortEdit = 1166;
    static constexpr int VariableControlCheck = 1702;
    static constexpr int DbPathLabel = 1703;
    static constexpr int PortLabel = 1704;
    static constexpr int AddressLabel = 1705;

    // The platform list is read from "PlatformVEZ.dat" of the data folder, or of `catalogueFile` when given.
    explicit CProjectProperties(int mode = PropertiesMode, QWidget* parent = nullptr,
                                const std::string& catalogueFile = {});

    void SetProjectFileName(const std::string& name) { fileName_ = name; }
    void SetProjectFolder(const std::string& folder) { folder_ = folder; }
    void SetTargetCode(const VLTargetCode& target) { target_ = target; }
    void SetVariableControl(std::int32_t value) { variableControl_ = value; }

    const VLTargetCode& GetTargetCode() const { return target_; }
    const std::string& GetDbPath() const { return dbPath_; }
    std::int32_t GetVariableControl() const { return variableControl_; }
    // The DB computer's address and port, for a controller platform only.
    const std::optional<std::string>& GetDbIp() const { return ip_; }
    const std::optional<std::int32_t>& GetDbPort() const { return port_; }
    // Everything chosen, as the project reader takes it.
    MissingPlatformChoice GetChoice() const;

    void accept() override;

    QLineEdit* GetFolderEdit() const { return folderEdit_; }
    QComboBox* GetPlatformList() const { return platformList_; }
    QLineEdit* GetDbPathEdit() const { return dbPathEdit_; }
    QLineEdit* GetPortEdit() const { return portEdit_; }
    QCheckBox* GetVariableControlCheck() const { return variableControlCheck_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnInitDialog();
    void OnPlatformChanged();
    bool IsControllerSelected() const;
    // A refusal with a beep, in a box with the icon.
    bool Refuse(const std::string& text, QWidget* control, bool error) const;

    CVLTarget platforms_;
    std::vector<VLTargetCode> codes_;
    std::string fileName_;
    std::string folder_;
    std::string dbPath_;
    VLTargetCode target_{0, 0, 0};
    std::int32_t variableControl_ = 0;
    std::optional<std::string> ip_;
    std::optional<std::int32_t> port_;
    bool initialized_ = false;
    QLineEdit* fileNameEdit_;
    QLineEdit* folderEdit_;
    QComboBox* platformList_;
    QLabel* dbPathLabel_;
    QLineEdit* dbPathEdit_;
    QPushButton* dbBrowseButton_;
    QLabel* addressLabel_;
    QComboBox* addressList_;
    QLabel* portLabel_;
    QLineEdit* portEdit_;
    QCheckBox* variableControlCheck_;
};

} // namespace studio
