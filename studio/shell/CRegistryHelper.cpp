#include "studio/shell/CRegistryHelper.h"

#include "platform/win/Registry.h"

#include <cstring>
#include <sys/utsname.h>

namespace studio {

CRegistryHelper::CRegistryHelper() : CRegistryHelper(NativeArchitecture()) {}

// The installation of the 32-bit SCADA system writes its key into the 32-bit branch of a 64-bit system.
CRegistryHelper::CRegistryHelper(std::uint16_t nativeArchitecture)
    : keyPath_(nativeArchitecture == ArchitectureAmd64 ? "SOFTWARE\\Wow6432Node\\TAMO\\INSTALL\\"
                                                       : "SOFTWARE\\TAMO\\INSTALL\\") {}

bool CRegistryHelper::IsStandalone() const {
    const auto key = win::RegistryKey::Open(win::RegistryHive::LocalMachine, keyPath_);
    return !key || !key->QueryType(valueName_);
}

std::uint16_t CRegistryHelper::NativeArchitecture() {
    utsname name{};
    if (uname(&name) == 0 && std::strcmp(name.machine, "x86_64") == 0) {
        return ArchitectureAmd64;
    }
    return ArchitectureOther;
}

} // namespace studio
