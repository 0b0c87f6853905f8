/*
 * Looks up attributes in a table held by pointer, which the loader obtains from the VLTagMeta
 * library.
 */
#include "stationbase/TamoVarAttrInfo.h"

namespace stationbase {

bool TamoVarAttrInfo::GetAttribute(common::DbVarKind kind, std::int32_t number, AttributeInfo& info) const {
    return CopyVarAttribute(table_, static_cast<std::int32_t>(kind), number, info);
}

// The table is set in the body because library_, a member, is constructed after the base class.
// The pointer is usable while library_ keeps the library loaded.
ControllerDbVarAttrLoader::ControllerDbVarAttrLoader() : library_(VLTagMetaLibrary) {
    SetTable(reinterpret_cast<GetVarAttrInfoFunction>(library_.GetProc(GetControllerDbVarAttrInfoName))());
}

} // namespace stationbase
