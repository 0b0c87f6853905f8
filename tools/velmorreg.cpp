// velmorreg [-u] <module.so>...
// Registers COM server modules (or, with -u, unregisters them) by calling their DllRegisterServer
// (DllUnregisterServer). Prints one line per module; exits with 1 when any module failed.

#include "platform/com/ServerModule.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>

namespace {

bool Process(const std::string& argument, bool unregister) {
    std::error_code error;
    const std::string path = std::filesystem::absolute(argument, error).lexically_normal().string();
    const char* exportName = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "velmorreg: cannot load %s: %s\n", path.c_str(), dlerror());
        return false;
    }
    const auto entry = reinterpret_cast<DllRegisterServerFunction>(dlsym(module, exportName));
    const HRESULT hr = entry ? entry() : CO_E_ERRORINDLL;
    dlclose(module);
    if (!entry) {
        std::fprintf(stderr, "velmorreg: %s does not export %s\n", path.c_str(), exportName);
        return false;
    }
    if (FAILED(hr)) {
        std::fprintf(stderr, "velmorreg: %s of %s failed: 0x%08X\n", exportName, path.c_str(),
                     static_cast<unsigned>(hr));
        return false;
    }
    std::printf("velmorreg: %s %s\n", unregister ? "unregistered" : "registered", path.c_str());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool unregister = false;
    int first = 1;
    if (first < argc && std::strcmp(argv[first], "-u") == 0) {
        unregister = true;
        ++first;
    }
    if (first == argc) {
        std::fprintf(stderr, "usage: velmorreg [-u] <module.so>...\n");
        return 2;
    }
    bool allSucceeded = true;
    for (int i = first; i < argc; ++i)
        allSucceeded = Process(argv[i], unregister) && allSucceeded;
    return allSucceeded ? 0 : 1;
}
