/*
 * Explains failed creations by comparing what the registry says about a class with what exists on
 * disk. Creation goes from ProgID to class id to module path, then activates the class, and looks
 * for the module file only after activation has failed. The scan of all registered classes uses
 * the same missing-file test and the same wording, so both ways of finding a lost module read
 * alike.
 */
#include "tools/ServerCreation.h"

#include "platform/com/Activation.h"
#include "platform/com/ClassRegistry.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace tools {

std::string HexCode(HRESULT hr) {
    char text[16];
    // The cast to unsigned suits %08X, as failure codes are negative: REGDB_E_CLASSNOTREG prints
    // as 0x80040154.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

namespace {

// The command that registers the module of that name from the running program's folder, where the build puts
// velmorreg and every module.
std::string RegisterCommand(const std::string& moduleName) {
    std::error_code error;
    // If the link cannot be read the folder is empty, and the command names both files without a
    // path.
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    return (folder / "velmorreg").string() + " " + (folder / moduleName).string();
}

bool IsMissing(const std::string& module) {
    std::error_code error;
    // A path that cannot be examined, for instance for lack of permission, does not count as
    // missing.
    return !std::filesystem::exists(module, error) && !error;
}

std::string MissingModuleText(const std::string& module, const std::string& progId) {
    return "the module " + module + " registered for " + progId +
           " no longer exists; register it again with: " +
           RegisterCommand(std::filesystem::path(module).filename().string());
}

// The version-independent ProgID of a class key, or the versioned one, or the class id itself.
std::string ProgIdOf(const win::RegistryKey& classes, const std::string& classKey) {
    // A key that is absent or has no default value leads on to the next name.
    for (const char* name : {"\\VersionIndependentProgID", "\\ProgID"}) {
        const auto key = classes.OpenSubkey(classKey + name);
        if (const auto progId = key ? key->QueryString("") : std::nullopt)
            return *progId;
    }
    return classKey;
}

} // namespace

std::vector<std::string> MissingModuleTexts() {
    std::vector<std::string> texts;
    try {
        const auto classes = win::RegistryKey::Open(com::ClassesHive, std::string(com::ClassesRoot) + "\\CLSID");
        if (!classes)
            return texts;
        std::set<std::string> named;
        for (const std::string& name : classes->EnumerateSubkeys()) {
            const std::optional<CLSID> clsid = com::ParseGuid(name);
            const std::optional<std::string> module = clsid ? com::InprocServerOfClass(*clsid) : std::nullopt;
            // The insertion comes last, so only missing modules enter the set. A module that
            // serves three classes gives one text, with the ProgID of the first class enumerated.
            if (module && IsMissing(*module) && named.insert(*module).second)
                texts.push_back(MissingModuleText(*module, ProgIdOf(*classes, name)));
        }
    } catch (const win::RegistryKey::Error&) {
        // An unreadable registry is reported by the creation that needs it.
    }
    return texts;
}

ServerCreation::ServerCreation(std::string_view progId, std::string_view moduleName)
    : progId_(progId), moduleName_(moduleName) {}

// The explanation is cleared first, so after a success it is empty and never left over from an
// earlier call.
HRESULT ServerCreation::Create(const IID& iid, void** object) {
    failure_.clear();
    std::optional<CLSID> clsid;
    std::optional<std::string> module;
    try {
        // Both lookups happen before activation, so that an unreadable registry is told apart from
        // an unregistered class.
        clsid = com::ClassOfProgId(progId_);
        if (clsid)
            module = com::InprocServerOfClass(*clsid);
    } catch (const win::RegistryKey::Error& error) {
        failure_ = std::string("cannot read the registry: ") + error.what();
        return REGDB_E_READREGDB;
    }
    if (!clsid) {
        failure_ = progId_ + " is not registered; register it with: " + RegisterCommand(moduleName_);
        return REGDB_E_CLASSNOTREG;
    }
    const HRESULT hr = CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
    if (SUCCEEDED(hr))
        return hr;
    // Checked only now, so a missing file changes the explanation but not the code returned.
    if (module && IsMissing(*module))
        failure_ = MissingModuleText(*module, progId_);
    else
        failure_ = "cannot create " + progId_ + " (" + HexCode(hr) + ")";
    return hr;
}

} // namespace tools
