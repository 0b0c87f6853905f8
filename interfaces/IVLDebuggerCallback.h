#pragma once
// The events of a debugger, implemented by its client: the source position after each operation (file first),
// the end of a cycle of the programs, a pause of a run mode, configuration warnings, journal messages (of the
// function-library modules, or of the controller for the remote debugger). The debugger ignores what the sink
// returns.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVLDebuggerCallback = com::MakeGuid("{D722A2B9-9916-41C9-BDC1-7E61CB3C881A}");

struct IVLDebuggerCallback : IUnknown {
    virtual HRESULT SetCurrentPos(ULONG type, ULONG num) = 0;
    virtual HRESULT SetCurrentFile(BSTR fileName) = 0;
    virtual HRESULT EndOfCycle() = 0;
    virtual HRESULT SetPause() = 0;
    virtual HRESULT SendNotify(BSTR msg) = 0;
    virtual HRESULT DebugRolling(BSTR msg) = 0;
    // 1: the controller refused remote debugging and the client ends the session. The local debugger sends none.
    virtual HRESULT SendCommandToIDE(INT cmd) = 0;
};

VELMOR_INTERFACE_ID(IVLDebuggerCallback, IID_IVLDebuggerCallback);
