#pragma once
// What the functions list needs around it: the catalogue of functions and algoblocks of the project's target, the
// per-user setting that shows the typed variants, and the platform's version. The diagram editor gives it the
// process-wide catalogue and the project manager's profile.

#include "studio/fbd_model/FunctionCallTemplate.h"
#include "studio/fbd_model/catalogue/CatalogueItem.h"

#include <optional>
#include <string>
#include <vector>

namespace studio {

class FunctionListHost {
public:
    virtual ~FunctionListHost() = default;

    virtual const std::vector<CatalogueItem>& GetItems() const = 0;
    // The project's own functions, then its algoblocks, read again.
    virtual void RefreshProjectItems() = 0;
    virtual void SetShowTypedFunctions(int show) = 0;
    // The call template of a function of an item; false when the catalogue cannot describe it.
    virtual bool FillCallTemplate(const std::string& itemName, const std::string& functionName,
                                  const std::string& numberText, const std::string& extraInputText, int argCount,
                                  int retCount, FunctionCallTemplate& callTemplate) = 0;

    // "OverloadFunc"/"ShowOverloadFunc" of the user's profile.
    virtual int ReadShowTypedSetting() const = 0;
    virtual void WriteShowTypedSetting(int show) = 0;

    // The version of the project's platform, nothing for a target the version table lacks; the target's version id.
    virtual std::optional<float> GetPlatformVersion() const = 0;
    virtual int GetTargetVersionId() const = 0;
};

} // namespace studio
