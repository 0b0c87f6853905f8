#pragma once
// A function of a library: its number, two names, entry point, flags, arguments and results. Every put and every
// insertion or removal is refused with E_FAIL while the library is locked.

#include "interfaces/IVLEnum.h"
#include "interfaces/IVLFuncArg.h"
#include "interfaces/IVLFuncRet.h"
#include "platform/com/Bstr.h"

inline constexpr IID IID_IVLFunction = com::MakeGuid("{56E1C759-592D-4E1B-B099-B668008F3BE3}");

struct IVLFunction : IUnknown {
    virtual HRESULT get_Number(ULONG* number) = 0;
    virtual HRESULT put_Number(ULONG number) = 0;
    virtual HRESULT get_Name1(BSTR* name) = 0;
    virtual HRESULT put_Name1(BSTR name) = 0;
    virtual HRESULT get_Name2(BSTR* name) = 0;
    virtual HRESULT put_Name2(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    // The name of the entry point in the implementation module.
    virtual HRESULT get_ExecuteName(BSTR* name) = 0;
    virtual HRESULT put_ExecuteName(BSTR name) = 0;
    // Flags: get yields 1 or 0; put sets the flag for a non-zero value.
    virtual HRESULT get_IsNumbering(LONG* value) = 0;
    virtual HRESULT put_IsNumbering(LONG value) = 0;
    virtual HRESULT get_IsArgsCountIndefinite(LONG* value) = 0;
    virtual HRESULT put_IsArgsCountIndefinite(LONG value) = 0;
    virtual HRESULT get_IsRetsCountIndefinite(LONG* value) = 0;
    virtual HRESULT put_IsRetsCountIndefinite(LONG value) = 0;
    // Set through the library only.
    virtual HRESULT get_IsSystem(LONG* value) = 0;
    virtual HRESULT get_ArgCount(USHORT* count) = 0;
    virtual HRESULT get_RetCount(USHORT* count) = 0;
    // Null and S_FALSE for an empty list.
    virtual HRESULT GetArgEnum(IVLFuncArgEnum** argsEnum) = 0;
    virtual HRESULT GetRetEnum(IVLFuncRetEnum** retsEnum) = 0;
    virtual HRESULT InsertArg(IVLFuncArg** arg) = 0;
    virtual HRESULT InsertRet(IVLFuncRet** ret) = 0;
    // S_OK also when the object is not one of the function's.
    virtual HRESULT RemoveArg(IVLFuncArg* arg) = 0;
    virtual HRESULT RemoveRet(IVLFuncRet* ret) = 0;
};

VELMOR_INTERFACE_ID(IVLFunction, IID_IVLFunction);
