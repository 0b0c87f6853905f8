#pragma once
// The server modules loaded into the process: one handle per module path, kept until
// CoFreeUnusedLibraries finds the module unused.

#include "platform/com/ServerModule.h"

#include <map>
#include <mutex>
#include <string>

namespace com {

class LoadedModules {
public:
    static LoadedModules& Instance();

    // The DllGetClassObject of the module, loading it on first use. CO_E_DLLNOTFOUND when the
    // module cannot be loaded, CO_E_ERRORINDLL when it lacks the export.
    HRESULT ClassObjectFunction(const std::string& path, DllGetClassObjectFunction& function);
    // Unloads every module whose DllCanUnloadNow answers S_OK.
    void FreeUnused();

private:
    LoadedModules() = default;

    std::mutex mutex_;
    std::map<std::string, void*> handles_;
};

} // namespace com
