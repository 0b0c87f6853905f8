#pragma once
// A server module's file seen from outside it: registering it (its DllRegisterServer or DllUnregisterServer), as
// velmorreg does for the build and a first start of an installed program does for the installation, and the version
// it reports.

#include "platform/com/HResult.h"

#include <optional>
#include <string>

namespace com {

struct ModuleRegistrationResult {
    HRESULT result = S_OK;
    // The module's absolute path, as the registry records it.
    std::string path;
    // Why the registration failed, in one line; empty on success.
    std::string failure;
};

ModuleRegistrationResult RegisterModuleFile(const std::string& file, bool unregister = false);

// The version the module reports through DllGetVersion, as "major.minor.build"; none when it cannot be loaded or
// reports none.
std::optional<std::string> ReportedModuleVersion(const std::string& file);

} // namespace com
