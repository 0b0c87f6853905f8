/*
 * Wraps one result object of a library through its name and type: getters ask the object on each
 * call, and setters pass the value on and set the modified flag without looking at the object's
 * answer.
 */
#include "shelfdesk/core/FuncRet.h"

#include "shelfdesk/core/ComProperty.h"

namespace shelfdesk {

std::string FuncRet::GetName() const {
    return GetText(ret_.Get(), &IVLFuncRet::get_Name);
}

void FuncRet::SetName(const std::string& name) {
    SetText(ret_.Get(), &IVLFuncRet::put_Name, name);
    SetModified(true);
}

std::uint16_t FuncRet::GetType() const {
    return GetValue<USHORT>(ret_.Get(), &IVLFuncRet::get_Type);
}

void FuncRet::SetType(std::uint16_t type) {
    ret_->put_Type(type);
    SetModified(true);
}

void FuncRet::Assign(const FuncRetData& data) {
    SetName(data.name);
    SetType(data.type);
}

} // namespace shelfdesk
