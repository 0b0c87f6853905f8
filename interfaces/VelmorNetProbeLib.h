#pragma once
// The type library of the remote debugger VelmorNetProbe: its identifier and the debugger class. The run
// enumerations are those of the local debugger's library, shared by both debuggers.

#include "interfaces/VelmorProbeLib.h"
#include "platform/com/Guid.h"

#include <string_view>

inline constexpr GUID LIBID_VelmorNetProbeLib = com::MakeGuid("{05072DDB-EAA6-4B0E-87A8-ED9ECEDB7ED1}");
inline constexpr CLSID CLSID_VelmorNetProbe = com::MakeGuid("{70FE9258-1B77-4320-A23C-D5D4305C5097}");

// The version-independent ProgID; the versioned one is "Tamo.VelmorNetProbe.1".
inline constexpr std::string_view VelmorNetProbeProgId = "Tamo.VelmorNetProbe";
inline constexpr std::string_view VelmorNetProbeDescription = "VelmorNetProbe Class";
