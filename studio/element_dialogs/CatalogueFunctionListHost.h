/*
 * Adapts the catalogue and the profile to the interface that the functions list works with. The
 * object keeps references to both and its own copy of the target, so the catalogue and the profile
 * must outlive it, while a later change to the caller's target is not seen.
 */
#pragma once
// The functions list over the process-wide catalogue, the project's target and the user's profile setting, as the
// diagram editor opens it.

#include "interfaces/VLTargetCode.h"
#include "studio/element_dialogs/FunctionListHost.h"

namespace studio {

class CFBDFuncAlgoblockInserter;
class ProjectCommands;

class CatalogueFunctionListHost : public FunctionListHost {
public:
    CatalogueFunctionListHost(CFBDFuncAlgoblockInserter& catalogue, ProjectCommands& profile, VLTargetCode target)
        : catalogue_(catalogue), profile_(profile), target_(target) {}

    const std::vector<CatalogueItem>& GetItems() const override;
    void RefreshProjectItems() override;
    void SetShowTypedFunctions(int show) override;
    bool FillCallTemplate(const std::string& itemName, const std::string& functionName, const std::string& numberText,
                          const std::string& extraInputText, int argCount, int retCount,
                          FunctionCallTemplate& callTemplate) override;
    int ReadShowTypedSetting() const override;
    void WriteShowTypedSetting(int show) override;
    std::optional<float> GetPlatformVersion() const override;
    // Gives the raw identifier from the target, whereas GetPlatformVersion looks the same m_ver up
    // in the version table.
    int GetTargetVersionId() const override { return static_cast<int>(target_.m_ver); }

private:
    CFBDFuncAlgoblockInserter& catalogue_;
    ProjectCommands& profile_;
    VLTargetCode target_;
};

} // namespace studio
