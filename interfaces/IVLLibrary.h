#pragma once
// A function library: texts and flags, functions, implementation modules per target and the bind tables that say
// where each function is supported. While a password-protected library is locked every change is refused with
// E_FAIL and no error information, and its password is not handed out.

#include "interfaces/IVLEnum.h"
#include "interfaces/IVLFunction.h"
#include "interfaces/VLTargetCode.h"
#include "platform/com/Bstr.h"

inline constexpr IID IID_IVLLibrary = com::MakeGuid("{60F72CF4-6ECB-469F-8245-2935BD2BFE2B}");

struct IVLLibrary : IUnknown {
    // The path last given to the read or to Save.
    virtual HRESULT get_FileName(BSTR* fileName) = 0;
    virtual HRESULT get_Name(BSTR* name) = 0;
    virtual HRESULT put_Name(BSTR name) = 0;
    virtual HRESULT get_Description(BSTR* description) = 0;
    virtual HRESULT put_Description(BSTR description) = 0;
    virtual HRESULT get_IsPassword(LONG* isPassword) = 0;
    virtual HRESULT put_IsPassword(LONG isPassword) = 0;
    // The password is kept only as a salted hash in the crypt(3) form. Put takes a password (or such a hash,
    // which is kept as it is); get gives the hash, and a null text while the library is locked.
    virtual HRESULT put_Password(BSTR password) = 0;
    virtual HRESULT get_Password(BSTR* password) = 0;
    virtual HRESULT get_IsSystem(LONG* isSystem) = 0;
    // Also marks every function of the library.
    virtual HRESULT put_IsSystem(LONG isSystem) = 0;
    // The functions available for a target; the all-zero code selects every function.
    virtual HRESULT GetFunctionCount(VLTargetCode target, ULONG* count) = 0;
    // Null and S_FALSE when no function is available.
    virtual HRESULT GetFunctionEnum(VLTargetCode target, IVLFunctionEnum** funcEnum) = 0;
    virtual HRESULT InsertFunction(IVLFunction** funcInt) = 0;
    // S_OK also when the function is not one of the library's.
    virtual HRESULT RemoveFunction(IVLFunction* funcInt) = 0;
    // The implementation module stored for exactly this target code; put with an empty text removes it.
    virtual HRESULT get_ImplFile(VLTargetCode target, BSTR* file) = 0;
    virtual HRESULT put_ImplFile(VLTargetCode target, BSTR file) = 0;
    // The catalogue type that governs the function's support flags; 0 means supported everywhere.
    virtual HRESULT get_BindType(IVLFunction* funcInt, ULONG* type) = 0;
    virtual HRESULT put_BindType(IVLFunction* funcInt, ULONG type) = 0;
    virtual HRESULT get_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG* support) = 0;
    virtual HRESULT put_SupportTarget(IVLFunction* funcInt, VLTargetCode target, LONG support) = 0;
    // Writes the .kli file and the per-target copies; S_FALSE when all went well.
    virtual HRESULT Save(BSTR fileName, VLTargetCode target) = 0;
};

VELMOR_INTERFACE_ID(IVLLibrary, IID_IVLLibrary);
