#pragma once
// The local debugger: the target first (Init), then each program by the path of its code file with or without
// the extension (Load), then Restart, which links the programs and stands the first one at its first source
// position, paused. Run starts the timer of a run mode, Pause stops it; RunCycle and RunStep are single
// operations. Times are milliseconds and take effect the next time the timer starts.

#include "interfaces/VLTargetCode.h"
#include "interfaces/VelmorProbeLib.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVLDebugger = com::MakeGuid("{F26FB37B-887C-4F37-9AE7-1D738AF08413}");

struct IVLDebugger : IUnknown {
    virtual HRESULT Init(VLTargetCode target) = 0;
    virtual HRESULT Load(BSTR progName) = 0;
    virtual HRESULT Restart() = 0;
    virtual HRESULT Run(RunMode mode) = 0;
    virtual HRESULT Pause() = 0;
    virtual HRESULT RunCycle() = 0;
    virtual HRESULT RunStep(RunStepMode mode) = 0;
    virtual HRESULT SetStepTime(ULONG time) = 0;
    virtual HRESULT SetCycleTime(ULONG time) = 0;
};

VELMOR_INTERFACE_ID(IVLDebugger, IID_IVLDebugger);
