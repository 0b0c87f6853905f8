#pragma once
// A result of a library function. Every put is refused with E_FAIL while the library is locked.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/VarType.h"

inline constexpr IID IID_IVLFuncRet = com::MakeGuid("{672581F2-9EB8-4BE2-B6A8-5CD2340B28FA}");

struct IVLFuncRet : IUnknown {
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    // A VARTYPE code.
    virtual HRESULT get_Type(USHORT* type) = 0;
    virtual HRESULT put_Type(USHORT type) = 0;
};

VELMOR_INTERFACE_ID(IVLFuncRet, IID_IVLFuncRet);
