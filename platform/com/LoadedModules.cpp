/*
 * Loads server modules on demand and finds their exports by name, with one mutex over the handle
 * map for both loading and unloading.
 */
#include "platform/com/LoadedModules.h"

#include <dlfcn.h>

namespace com {

LoadedModules& LoadedModules::Instance() {
    static LoadedModules modules;
    return modules;
}

HRESULT LoadedModules::ClassObjectFunction(const std::string& path, DllGetClassObjectFunction& function) {
    std::lock_guard lock(mutex_);
    auto found = handles_.find(path);
    if (found == handles_.end()) {
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        // Nothing is stored for a failed load, so the next call tries again.
        if (!handle)
            return CO_E_DLLNOTFOUND;
        found = handles_.emplace(path, handle).first;
    }
    function = reinterpret_cast<DllGetClassObjectFunction>(dlsym(found->second, "DllGetClassObject"));
    return function ? S_OK : CO_E_ERRORINDLL;
}

void LoadedModules::FreeUnused() {
    std::lock_guard lock(mutex_);
    for (auto it = handles_.begin(); it != handles_.end();) {
        const auto canUnloadNow = reinterpret_cast<DllCanUnloadNowFunction>(dlsym(it->second, "DllCanUnloadNow"));
        // A module without the export stays loaded, as it cannot say that it is unused.
        if (canUnloadNow && canUnloadNow() == S_OK) {
            dlclose(it->second);
            it = handles_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace com
