#pragma once
// The project settings a call-analyser plug-in may take, given once after it is created: the project folder, the
// controller-database folder ("path" of the project file) and whether used system variables are checked (0 or 1).
// The host ignores the results.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVelmorIdeSettings = com::MakeGuid("{7983B070-F995-4EA9-8604-B8D6725CBCC8}");

struct IVelmorIdeSettings : IUnknown {
    virtual HRESULT SetProjectPath(BSTR path) = 0;
    virtual HRESULT SetControllerDbPath(BSTR path) = 0;
    virtual HRESULT SetCheckUsedSysVarsFlag(LONG flag) = 0;
};

VELMOR_INTERFACE_ID(IVelmorIdeSettings, IID_IVelmorIdeSettings);
