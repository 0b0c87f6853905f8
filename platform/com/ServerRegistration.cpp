/*
 * Writes and removes the registry keys through which clients find a module's classes. Each class
 * is handled in turn from the module's class table: its own key, then its ProgID keys, then its
 * component categories. The helpers signal trouble by throwing a registry error, which the two
 * public functions turn into a result code, so that it does not cross the module's exports. The
 * module path stored for each class is found from an address inside the module.
 */
#include "platform/com/ServerRegistration.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComponentCategories.h"
#include "platform/win/Registry.h"

#include <dlfcn.h>
#include <filesystem>

namespace com {

namespace {

std::string_view ThreadingModelName(ThreadingModel model) {
    switch (model) {
    case ThreadingModel::Apartment:
        return "Apartment";
    case ThreadingModel::Free:
        return "Free";
    case ThreadingModel::Both:
        return "Both";
    case ThreadingModel::None:
        // None yields an empty name, and RegisterClass leaves the value out altogether in that
        // case.
        break;
    }
    return {};
}

// The old key is deleted first, so a CurVer or other value from an earlier registration does not
// linger. An empty `currentVersion` marks the versioned key, which has no CurVer of its own.
void WriteProgIdKey(const std::string& path, const ClassEntry& entry, std::string_view currentVersion) {
    win::RegistryKey::DeleteTree(ClassesHive, path);
    win::RegistryKey key = win::RegistryKey::Create(ClassesHive, path);
    key.SetString("", entry.description);
    key.CreateSubkey("CLSID").SetString("", GuidToString(entry.clsid));
    if (!currentVersion.empty())
        key.CreateSubkey("CurVer").SetString("", currentVersion);
}

void RegisterClass(const ClassEntry& entry, const std::string& modulePath) {
    const std::string classPath = ClassKeyPath(entry.clsid);
    // This must come before everything else is written, because the later subkeys, the implemented
    // categories included, live beneath this key.
    win::RegistryKey::DeleteTree(ClassesHive, classPath);
    win::RegistryKey classKey = win::RegistryKey::Create(ClassesHive, classPath);
    classKey.SetString("", entry.description);

    const auto progIdPath = ProgIdKeyPath(entry.progId);
    if (progIdPath) {
        const std::string versioned = VersionedProgId(entry);
        classKey.CreateSubkey("ProgID").SetString("", versioned);
        classKey.CreateSubkey("VersionIndependentProgID").SetString("", entry.progId);
        // For a ProgID of Sample.Thing this writes Sample.Thing.1 first, then Sample.Thing, whose
        // CurVer names the versioned one.
        WriteProgIdKey(*progIdPath + std::string(VersionSuffix), entry, {});
        WriteProgIdKey(*progIdPath, entry, versioned);
    }

    win::RegistryKey server = classKey.CreateSubkey("InprocServer32");
    server.SetString("", modulePath);
    if (entry.threadingModel != ThreadingModel::None)
        server.SetString("ThreadingModel", ThreadingModelName(entry.threadingModel));
    if (entry.typeLib != GUID_NULL)
        classKey.CreateSubkey("TypeLib").SetString("", GuidToString(entry.typeLib));

    for (const ComponentCategory& category : entry.categories) {
        // The category itself is registered before the class is listed under it; if the first step
        // fails, the second is not tried.
        if (FAILED(RegisterCategory(category.id, category.description)) ||
            FAILED(RegisterClassImplCategory(entry.clsid, category.id)))
            throw win::RegistryKey::Error("cannot register the categories of " + classPath);
    }
}

// Deletes a ProgID key only while it still names this class: another server may have taken it over.
void DeleteProgIdKey(const std::string& path, const CLSID& clsid) {
    // When the CLSID subkey cannot be opened, nothing shows that the ProgID belongs to this class,
    // so it is left alone.
    const auto key = win::RegistryKey::Open(ClassesHive, path + "\\CLSID");
    if (key && ParseGuid(key->QueryString("").value_or("")) == clsid)
        win::RegistryKey::DeleteTree(ClassesHive, path);
}

void UnregisterClass(const ClassEntry& entry) {
    // The class key goes first, taking its list of implemented categories with it, so this class
    // no longer counts as a user when its categories are checked below.
    win::RegistryKey::DeleteTree(ClassesHive, ClassKeyPath(entry.clsid));
    if (const auto progIdPath = ProgIdKeyPath(entry.progId)) {
        DeleteProgIdKey(*progIdPath + std::string(VersionSuffix), entry.clsid);
        DeleteProgIdKey(*progIdPath, entry.clsid);
    }
    for (const ComponentCategory& category : entry.categories) {
        if (FAILED(UnregisterCategoryIfUnused(category.id)))
            throw win::RegistryKey::Error("cannot unregister the categories of " + GuidToString(entry.clsid));
    }
}

} // namespace

HRESULT RegisterServer(std::span<const ClassEntry> classes, const std::string& modulePath) {
    // ModulePathOf returns an empty path on failure; refusing it here keeps existing keys from
    // being replaced by ones that lead nowhere.
    if (modulePath.empty())
        return SELFREG_E_CLASS;
    try {
        // Stops at the first class that fails. Classes before it stay registered, and a repeated
        // call replaces their keys.
        for (const ClassEntry& entry : classes)
            RegisterClass(entry, modulePath);
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return SELFREG_E_CLASS;
    }
}

HRESULT UnregisterServer(std::span<const ClassEntry> classes) {
    try {
        for (const ClassEntry& entry : classes)
            UnregisterClass(entry);
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return SELFREG_E_CLASS;
    }
}

std::string ModulePathOf(const void* address) {
    Dl_info info{};
    // dladdr returns 0 when no loaded module contains the address.
    if (dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return {};
    std::error_code error;
    // The loader may report a relative name, which is resolved against the current directory.
    // Normalising then works on the text alone: /opt/app/../lib/x.so becomes /opt/lib/x.so, and
    // symbolic links are not followed.
    const std::filesystem::path path = std::filesystem::absolute(info.dli_fname, error);
    return error ? std::string() : path.lexically_normal().string();
}

} // namespace com
