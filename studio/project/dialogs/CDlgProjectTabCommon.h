#pragma once
// The common page "Общие": project file name and folder, target platform and variable control. In edit mode a
// different platform is checked here (its questions asked) and carried out by the sheet once every page has
// accepted.

#include "interfaces/VLTargetCode.h"
#include "studio/project/ProjectPropertyChecks.h"
#include "studio/project/dialogs/CProjectPropertyPage.h"

#include <optional>
#include <vector>

namespace studio {

class CDlgProjectTabCommon : public CProjectPropertyPage {
    Q_OBJECT
public:
    static constexpr int FileNameEdit = 1155;
    static constexpr int FolderEdit = 1156;
    static constexpr int BrowseButton = 1157;
    static constexpr int PlatformList = 1158;
    static constexpr int VariableControlCheck = 1702;

    CDlgProjectTabCommon(CDlgProjectProperty& sheet, int mode);

    bool Validate() override;
    void Store() override;
    int OnQuerySiblings() const;
    QString GetPlatformText() const;

protected:
    void OnInitDialog() override;

private:
    // The code of the selected platform; nothing without a selection.
    std::optional<VLTargetCode> SelectedCode() const;

    std::vector<VLTargetCode> codes_;
    std::optional<property_checks::ProjectPath> accepted_;
};

} // namespace studio
