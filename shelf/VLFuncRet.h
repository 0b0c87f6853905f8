#pragma once
// A result of a library function and its record in the library files: name (text) and type (u16).

#include "interfaces/IVLFuncRet.h"
#include "platform/com/Com.h"
#include "shelf/CTargetCode.h"
#include "shelf/LockableItem.h"

#include <string>

namespace shelf {

class VLFuncRet final : public com::Object<IVLFuncRet, com::SupportErrorInfo<IVLFuncRet>>, public LockableItem {
public:
    HRESULT get_Name(BSTR* name) override { return GetText(name_, name); }
    HRESULT put_Name(BSTR name) override { return PutText(name_, name); }
    HRESULT get_Type(USHORT* type) override { return GetValue(type_, type); }
    HRESULT put_Type(USHORT type) override { return PutValue(type_, type); }

    USHORT GetType() const { return type_; }
    void SetLock(bool locked) { StoreLock(locked); }
    // The record is the same in both formats.
    void Read(ShelfFile& file);
    void Write(ShelfFile& file) const;

private:
    std::string name_;
    USHORT type_ = 0;
};

} // namespace shelf
