#pragma once
// The attribute table of controller-database variables, loaded once per process on first use.

#include "compiler/analysis/TamoVarAttrInfo.h"

namespace analysis {

class ControllerDbVarAttrLoader : public TamoVarAttrInfo {
public:
    static constexpr frontend::MessageId UnavailableErrorId = frontend::MessageId::ControllerAttributesUnavailable;

    // The loader, or null when it has no table; the error is reported only by the call that created it.
    static ControllerDbVarAttrLoader* Instance();

private:
    ControllerDbVarAttrLoader();
};

} // namespace analysis
