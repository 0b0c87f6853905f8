/*
 * Builds the one loader in a function-local static, so a failed load is not retried and later
 * calls return null.
 */
#include "compiler/analysis/ServerDbVarAttrLoader.h"

namespace analysis {

ServerDbVarAttrLoader::ServerDbVarAttrLoader()
    : TamoVarAttrInfo(VLTagMetaLibrary, GetServerDbVarAttrInfoName, UnavailableErrorId) {}

ServerDbVarAttrLoader* ServerDbVarAttrLoader::Instance() {
    static ServerDbVarAttrLoader loader;
    return loader.HasTable() ? &loader : nullptr;
}

} // namespace analysis
