#include "stationbase/TamoVarAttrInfo.h"

namespace stationbase {

bool TamoVarAttrInfo::GetAttribute(common::DbVarKind kind, std::int32_t number, AttributeInfo& info) const {
    const auto code = static_cast<std::int32_t>(kind);
    if (table_ == nullptr || !table_->Exists(code, number)) {
        return false;
    }
    info.name = table_->GetName(code, number);
    info.varType = table_->GetType(code, number);
    info.offset = table_->GetOffset(code, number);
    info.shift = table_->GetShift(code, number);
    info.id = table_->GetId(code, number);
    info.size = table_->GetSize(code, number);
    return true;
}

ControllerDbVarAttrLoader::ControllerDbVarAttrLoader() : library_(VLTagMetaLibrary) {
    SetTable(reinterpret_cast<GetVarAttrInfoFunction>(library_.GetProc(GetControllerDbVarAttrInfoName))());
}

} // namespace stationbase
