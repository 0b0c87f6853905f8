#pragma once
// The attribute table of server-database variables, loaded once per process on first use.

#include "compiler/analysis/TamoVarAttrInfo.h"

namespace analysis {

class ServerDbVarAttrLoader : public TamoVarAttrInfo {
public:
    static constexpr frontend::MessageId UnavailableErrorId = frontend::MessageId::ServerAttributesUnavailable;

    // The loader, or null when it has no table; the error is reported only by the call that created it.
    static ServerDbVarAttrLoader* Instance();

private:
    ServerDbVarAttrLoader();
};

} // namespace analysis
