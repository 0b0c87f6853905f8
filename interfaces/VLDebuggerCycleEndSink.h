#pragma once
// The events sink of a debugger's client that only waits for the ends of cycles: every other event is taken and
// ignored.

#include "interfaces/IVLDebuggerCallback.h"
#include "platform/com/Object.h"

class VLDebuggerCycleEndSink : public com::Object<IVLDebuggerCallback> {
public:
    HRESULT SetCurrentPos(ULONG, ULONG) override { return S_OK; }
    HRESULT SetCurrentFile(BSTR) override { return S_OK; }
    HRESULT SetPause() override { return S_OK; }
    HRESULT SendNotify(BSTR) override { return S_OK; }
    HRESULT DebugRolling(BSTR) override { return S_OK; }
    HRESULT SendCommandToIDE(INT) override { return S_OK; }
};
