#include "tools/ServerCreation.h"

#include "platform/com/Activation.h"
#include "platform/com/ClassRegistry.h"

#include <cstdio>
#include <filesystem>

namespace tools {

namespace {

std::string HexCode(HRESULT hr) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// The folder of the running program, where the build puts velmorreg and every module.
std::filesystem::path OwnFolder() {
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

} // namespace

ServerCreation::ServerCreation(std::string_view progId, std::string_view moduleName)
    : progId_(progId), moduleName_(moduleName) {}

std::string ServerCreation::RegisterCommand() const {
    const std::filesystem::path folder = OwnFolder();
    return (folder / "velmorreg").string() + " " + (folder / moduleName_).string();
}

HRESULT ServerCreation::Create(const IID& iid, void** object) {
    failure_.clear();
    std::optional<CLSID> clsid;
    std::optional<std::string> module;
    try {
        clsid = com::ClassOfProgId(progId_);
        if (clsid)
            module = com::InprocServerOfClass(*clsid);
    } catch (const win::RegistryKey::Error& error) {
        failure_ = std::string("cannot read the registry: ") + error.what();
        return REGDB_E_READREGDB;
    }
    if (!clsid) {
        failure_ = progId_ + " is not registered; register it with: " + RegisterCommand();
        return REGDB_E_CLASSNOTREG;
    }
    const HRESULT hr = CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
    if (SUCCEEDED(hr))
        return hr;
    std::error_code error;
    if (module && !std::filesystem::exists(*module, error))
        failure_ = "the module " + *module + " registered for " + progId_ +
                   " no longer exists; register it again with: " + RegisterCommand();
    else
        failure_ = "cannot create " + progId_ + " (" + HexCode(hr) + ")";
    return hr;
}

} // namespace tools
