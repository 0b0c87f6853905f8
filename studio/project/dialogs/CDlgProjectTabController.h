#pragma once
// The page "Контроллер": the controller's address and port and how a remote debugging session treats it. Only
// platforms of run-time kind 3 use it; for the others the page is disabled each time it is shown.

#include "studio/project/dialogs/CProjectPropertyPage.h"

#include <cstdint>

namespace studio {

class CDlgProjectTabController : public CProjectPropertyPage {
    Q_OBJECT
public:
    static constexpr int AddressEdit = 1733;
    static constexpr int PortEdit = 1158;
    static constexpr int RemoteDebugCheck = 1734;
    static constexpr int DebugModeList = 1735;
    static constexpr int DebugModeLabel = 1737;
    static constexpr int InitEnvironmentCheck = 1091;
    static constexpr int AutoUpdateCheck = 1736;

    CDlgProjectTabController(CDlgProjectProperty& sheet, int mode);

    void OnSetActive() override;
    bool Validate() override;
    void Store() override;

protected:
    void OnInitDialog() override;

private:
    void OnRemoteDebugClicked();
    void OnDebugModeChanged();
    // The list on the stored choice: with the controller stopped, or without, which locks both checks on.
    void SelectStoredDebugMode();

    std::int32_t port_ = 0;
};

} // namespace studio
