#pragma once
// The system database of a debugger: the SCADA server's (workstation targets) or a controller-database folder
// (controller targets), opened before Init and Load; and when the debugger exchanges values with it.

#include "interfaces/VelmorProbeLib.h"
#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

// OpenControllerDB's answer for a folder without an event dictionary of the controller: the database is open, but
// the controller's messages have no texts. A debugging session does not go on without them.
inline constexpr HRESULT VL_E_NOEVENTDICTIONARY = static_cast<HRESULT>(0x80040201);

inline constexpr IID IID_IVLDataBase = com::MakeGuid("{96C31ED6-834D-416A-9EBA-BCE0259E3921}");

struct IVLDataBase : IUnknown {
    virtual HRESULT OpenServerDB(BSTR client, BSTR server) = 0;
    // ip and port address the emulated controller's UDP server; without either there is none.
    virtual HRESULT OpenControllerDB(BSTR path, BSTR ip, ULONG port) = 0;
    virtual HRESULT SetExchangeMode(ExchangeMode mode) = 0;
};

VELMOR_INTERFACE_ID(IVLDataBase, IID_IVLDataBase);
