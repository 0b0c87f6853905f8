/*
 * Loads a module into the process just long enough to call one of its exports, then unloads it and
 * returns what it learned as plain values. Registration reports a load failure, an absent export
 * and a failing export as different texts, while the version query turns all three into no value.
 */
#include "platform/com/ServerModuleFile.h"

#include "platform/com/ServerModule.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>

namespace com {

ModuleRegistrationResult RegisterModuleFile(const std::string& file, bool unregister) {
    ModuleRegistrationResult outcome;
    std::error_code error;
    outcome.path = std::filesystem::absolute(file, error).lexically_normal().string();
    const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    // Being absolute, the path makes dlopen load this very file instead of searching the library
    // directories.
    void* module = dlopen(outcome.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        outcome.result = CO_E_DLLNOTFOUND;
        outcome.failure = "cannot load " + outcome.path + ": " + dlerror();
        return outcome;
    }
    // Both exports share one signature, so a single function type serves either name.
    const auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(module, exportName));
    outcome.result = entry ? entry() : CO_E_ERRORINDLL;
    dlclose(module);
    // The module is closed by now, so `entry` is only compared with null, never called.
    if (!entry) {
        outcome.failure = outcome.path + " does not export " + exportName;
    } else if (FAILED(outcome.result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(outcome.result));
        outcome.failure = std::string(exportName) + " of " + outcome.path + " failed: " + code;
    }
    return outcome;
}

std::optional<std::string> ReportedModuleVersion(const std::string& file) {
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        return std::nullopt;
    }
    std::optional<std::string> version;
    DllVersionInfo info{};
    // The size must be set before the call, since the DllGetVersion of VELMOR_COM_VERSION refuses
    // a smaller one.
    info.cbSize = sizeof info;
    const auto entry = reinterpret_cast<DllGetVersionFunction>(dlsym(module, "DllGetVersion"));
    if (entry && SUCCEEDED(entry(&info))) {
        version = std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
                  std::to_string(info.dwBuildNumber);
    }
    dlclose(module);
    return version;
}

} // namespace com
