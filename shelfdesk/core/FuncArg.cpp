/*
 * Wraps one argument object of a library: getters ask the object on each call, and setters pass
 * the value on and set the modified flag without looking at the object's answer. The default value
 * depends on two other properties, the type and the default flag, which decide whether it is read
 * or written and in what form.
 */
#include "shelfdesk/core/FuncArg.h"

#include "shelfdesk/core/ArgumentTypes.h"
#include "shelfdesk/core/ComProperty.h"

namespace shelfdesk {

std::string FuncArg::GetName() const {
    return GetText(arg_.Get(), &IVLFuncArg::get_Name);
}

void FuncArg::SetName(const std::string& name) {
    SetText(arg_.Get(), &IVLFuncArg::put_Name, name);
    SetModified(true);
}

std::uint16_t FuncArg::GetType() const {
    return GetValue<USHORT>(arg_.Get(), &IVLFuncArg::get_Type);
}

void FuncArg::SetType(std::uint16_t type) {
    arg_->put_Type(type);
    SetModified(true);
}

bool FuncArg::HasDefault() const {
    return GetValue<LONG>(arg_.Get(), &IVLFuncArg::get_IsValue) != 0;
}

void FuncArg::SetHasDefault(bool hasDefault) {
    arg_->put_IsValue(hasDefault ? 1 : 0);
    SetModified(true);
}

std::string FuncArg::GetDefaultText() const {
    if (!HasDefault()) {
        return "";
    }
    com::Variant value;
    arg_->get_Value(value.Out());
    return DefaultTextOf(value.Get(), GetType());
}

void FuncArg::SetDefaultText(const std::string& text) {
    if (!HasDefault()) {
        return;
    }
    // None means that the type carries no default, as with VT_I4. Unreadable text is not an error:
    // "abc" for VT_I2 stores 0.
    const std::optional<com::Variant> value = DefaultValueOf(text, GetType());
    if (!value) {
        throw Error();
    }
    arg_->put_Value(value->Get());
    SetModified(true);
}

// A copy of a type without default values arrives without one.
void FuncArg::Assign(const FuncArgData& data) {
    // The type must be set before the text, which SetDefaultText converts by GetType, and the flag
    // too, because SetDefaultText does nothing while HasDefault is false.
    SetName(data.name);
    SetType(data.type);
    // Without the test of the type, data marked with a default for VT_R8 would go on to
    // SetDefaultText, which throws Error for such a type.
    const bool hasDefault = data.hasDefault != 0 && CarriesDefault(data.type);
    SetHasDefault(hasDefault);
    if (hasDefault) {
        SetDefaultText(data.defaultText);
    }
}

FuncArgData FuncArg::GetData() const {
    const bool hasDefault = HasDefault();
    return FuncArgData{GetName(), GetType(), hasDefault ? 1 : 0, hasDefault ? GetDefaultText() : std::string()};
}

} // namespace shelfdesk
