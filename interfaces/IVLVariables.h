#pragma once
// The values of a debugged project: program variables and arrays by name (array indexes from 1), system
// variables by kind, number and attribute (attribute -1 is the variable's value), internal variables by kind
// and number, and the names of the current unit's locals, of the globals and of the current unit's automatic
// variables. Reads that find nothing give VT_EMPTY, writes to nothing change nothing.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IVLVariables = com::MakeGuid("{FCA47C01-AE36-441D-953E-F7E55E4CA69F}");

struct IVLVariables : IUnknown {
    virtual HRESULT GetVariableValue(BSTR name, VARIANT* val) = 0;
    virtual HRESULT SetVariableValue(BSTR name, VARIANT val) = 0;
    virtual HRESULT GetArrayValue(BSTR name, ULONG index, VARIANT* val) = 0;
    virtual HRESULT SetArrayValue(BSTR name, ULONG index, VARIANT val) = 0;
    virtual HRESULT GetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT* val) = 0;
    virtual HRESULT SetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT val) = 0;
    virtual HRESULT GetInternalVariableValue(ULONG type, ULONG num, VARIANT* val) = 0;
    virtual HRESULT SetInternalVariableValue(ULONG type, ULONG num, VARIANT val) = 0;
    virtual HRESULT InitLocalVarsEnum() = 0;
    // done is 1 at the end of the names, 0 with a name.
    virtual HRESULT GetNextLocalVar(BSTR* name, LONG* done) = 0;
    virtual HRESULT InitGlobalVarsEnum() = 0;
    virtual HRESULT GetNextGlobalVar(BSTR* name, LONG* done) = 0;
    // E_FAIL when the current unit has no automatic variables.
    virtual HRESULT InitAutoVarsEnum() = 0;
    // E_FAIL at the end of the names.
    virtual HRESULT GetNextAutoVar(BSTR* name, LONG* done) = 0;
};

VELMOR_INTERFACE_ID(IVLVariables, IID_IVLVariables);
