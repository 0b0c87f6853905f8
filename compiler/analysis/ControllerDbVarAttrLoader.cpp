/*
 * Builds one attribute table for the whole process on the first Instance call; callers get null
 * whenever it holds no table.
 */
#include "compiler/analysis/ControllerDbVarAttrLoader.h"

namespace analysis {

ControllerDbVarAttrLoader::ControllerDbVarAttrLoader()
    : TamoVarAttrInfo(VLTagMetaLibrary, GetControllerDbVarAttrInfoName, UnavailableErrorId) {}

ControllerDbVarAttrLoader* ControllerDbVarAttrLoader::Instance() {
    static ControllerDbVarAttrLoader loader;
    return loader.HasTable() ? &loader : nullptr;
}

} // namespace analysis
