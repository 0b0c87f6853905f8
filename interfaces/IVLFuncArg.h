#pragma once
// An argument of a library function, with its default value. Only the types VT_I2, VT_R4, VT_BSTR and VT_BOOL
// carry a default value. Every put is refused with E_FAIL while the library is locked.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IVLFuncArg = com::MakeGuid("{CF038A46-D4B7-4627-9F41-891389611BF0}");

struct IVLFuncArg : IUnknown {
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    // A VARTYPE code.
    virtual HRESULT get_Type(USHORT* type) = 0;
    virtual HRESULT put_Type(USHORT type) = 0;
    // Whether the argument has a default value: 1 or 0.
    virtual HRESULT get_IsValue(LONG* isValue) = 0;
    virtual HRESULT put_IsValue(LONG isValue) = 0;
    // The default value as a VARIANT of the argument's type. Put converts the value to the argument's type and
    // answers E_INVALIDARG when it cannot; a truth value is kept as 1 or 0.
    virtual HRESULT get_Value(VARIANT* value) = 0;
    virtual HRESULT put_Value(VARIANT value) = 0;
};

VELMOR_INTERFACE_ID(IVLFuncArg, IID_IVLFuncArg);
