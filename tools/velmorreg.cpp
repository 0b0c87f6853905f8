// velmorreg [-u] <module.so>...
// Registers COM server modules (or, with -u, unregisters them) by calling their DllRegisterServer
// (DllUnregisterServer). Prints one line per module; exits with 1 when any module failed.

#include "platform/com/ServerModuleFile.h"

#include <cstdio>
#include <cstring>

namespace {

bool Process(const char* argument, bool unregister) {
    const com::ModuleRegistrationResult outcome = com::RegisterModuleFile(argument, unregister);
    if (!outcome.failure.empty()) {
        std::fprintf(stderr, "velmorreg: %s\n", outcome.failure.c_str());
        return false;
    }
    std::printf("velmorreg: %s %s\n", unregister ? "unregistered" : "registered", outcome.path.c_str());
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
