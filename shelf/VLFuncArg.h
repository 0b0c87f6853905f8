#pragma once
// An argument of a library function, its default value, and its record in the library files: name (text),
// type (u16), flags (u32; u16 in format 2), then, when the argument has a default value, the value by type:
// VT_I2 u16, VT_R4 f32, VT_BSTR text, VT_BOOL u16; no value for any other type.

#include "interfaces/IVLFuncArg.h"
#include "platform/com/Com.h"
#include "shelf/CTargetCode.h"
#include "shelf/LockableItem.h"

#include <cstdint>
#include <string>

namespace shelf {

class VLFuncArg final : public com::Object<IVLFuncArg, com::SupportErrorInfo<IVLFuncArg>>, public LockableItem {
public:
    static constexpr std::uint32_t IsValueFlag = 0x1;

    HRESULT get_Name(BSTR* name) override { return GetText(name_, name); }
    HRESULT put_Name(BSTR name) override { return PutText(name_, name); }
    HRESULT get_Type(USHORT* type) override { return GetValue(type_, type); }
    HRESULT put_Type(USHORT type) override { return PutValue(type_, type); }
    HRESULT get_IsValue(LONG* isValue) override { return GetFlag(flags_, IsValueFlag, isValue); }
    HRESULT put_IsValue(LONG isValue) override { return PutFlag(flags_, IsValueFlag, isValue); }
    HRESULT get_Value(VARIANT* value) override;
    HRESULT put_Value(VARIANT value) override;

    USHORT GetType() const { return type_; }
    void SetLock(bool locked) { StoreLock(locked); }
    void Read(ShelfFile& file, std::uint16_t version);
    void Write(ShelfFile& file) const;

private:
    std::string name_;
    USHORT type_ = 0;
    std::uint32_t flags_ = 0;
    std::int32_t logical_ = 0;
    std::int16_t integer_ = 0;
    float real_ = 0.0f;
    std::string text_;
};

} // namespace shelf
