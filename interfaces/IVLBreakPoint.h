#pragma once
// Breakpoints of a debugger by source position: the source file's name as the translator reported it and the
// element's type and number. Every loaded program is offered each request.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVLBreakPoint = com::MakeGuid("{EF066D84-3DF4-4940-AB23-086CD998B2C4}");

struct IVLBreakPoint : IUnknown {
    virtual HRESULT InsertBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) = 0;
    virtual HRESULT RemoveBreakPoint(BSTR name, ULONG elemType, ULONG elemNum) = 0;
    virtual HRESULT RemoveAllBreakPoints() = 0;
    virtual HRESULT EnableBreakPoint(BSTR name, ULONG elemType, ULONG elemNum, LONG isEnable) = 0;
    virtual HRESULT EnableAllBreakPoints(LONG isEnable) = 0;
};

VELMOR_INTERFACE_ID(IVLBreakPoint, IID_IVLBreakPoint);
