#pragma once
// The translator class VelmorTranslator of the module VLCompiler: its class id, ProgIDs and type library.

#include "interfaces/IVelmorTranslator.h"
#include "interfaces/IVelmorTranslatorError.h"

#include <string_view>

inline constexpr CLSID CLSID_VelmorTranslator = com::MakeGuid("{2C8C8DE4-B7FF-4C70-8156-8D880473AA63}");
inline constexpr GUID LIBID_VLCompilerLib = com::MakeGuid("{F1614EED-FC35-4412-864D-9B30DB126888}");

// The version-independent ProgID; the versioned one is "Tamo.VelmorTranslator.1".
inline constexpr std::string_view VelmorTranslatorProgId = "Tamo.VelmorTranslator";
inline constexpr std::string_view VelmorTranslatorDescription = "VelmorTranslator Class";
