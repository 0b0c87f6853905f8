#pragma once
// The page "Связь с БД": the controller-database channel folder, and the address and port of the DB computer.

#include "studio/project/dialogs/CProjectPropertyPage.h"

#include <cstdint>

namespace studio {

class CDlgProjectTabDB : public CProjectPropertyPage {
    Q_OBJECT
public:
    static constexpr int PathEdit = 1156;
    static constexpr int BrowseButton = 1157;
    static constexpr int PortEdit = 1158;
    static constexpr int AddressList = 1159;
    static constexpr int PathLabel = 1703;
    static constexpr int PortLabel = 1704;
    static constexpr int AddressLabel = 1705;

    CDlgProjectTabDB(CDlgProjectProperty& sheet, int mode);

    void OnSetActive() override;
    bool Validate() override;
    void Store() override;

protected:
    void OnInitDialog() override;

private:
    std::int32_t port_ = 0;
};

} // namespace studio
