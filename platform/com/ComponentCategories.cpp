/*
 * Records in the registry which classes implement which categories, and answers that question by
 * scanning. Membership is the mere existence of a key beneath the class's own key; no list is kept
 * under the category. ClassesOf therefore walks the registered classes, and both the enumeration
 * and the removal of a category rest on it. Registry exceptions end in the public functions as
 * HRESULTs.
 */
#include "platform/com/ComponentCategories.h"

#include "platform/com/ClassRegistry.h"
#include "platform/win/Registry.h"

#include <string>

namespace com {

namespace {

std::string CategoryKeyPath(const CATID& category) {
    return std::string(ClassesRoot) + "\\Component Categories\\" + GuidToString(category);
}

std::string ImplementedKeyPath(const CLSID& clsid, const CATID& category) {
    return ClassKeyPath(clsid) + "\\Implemented Categories\\" + GuidToString(category);
}

std::vector<CLSID> ClassesOf(const CATID& category) {
    std::vector<CLSID> classes;
    const auto root = win::RegistryKey::Open(ClassesHive, std::string(ClassesRoot) + "\\CLSID");
    // Without the CLSID key no class is registered, which is an empty result and not an error.
    if (!root)
        return classes;
    for (const std::string& name : root->EnumerateSubkeys()) {
        // Subkeys whose names are not GUIDs are skipped; for the rest, opening the category key
        // serves just as an existence test.
        const auto clsid = ParseGuid(name);
        if (clsid && win::RegistryKey::Open(ClassesHive, ImplementedKeyPath(*clsid, category)))
            classes.push_back(*clsid);
    }
    return classes;
}

} // namespace

HRESULT RegisterCategory(const CATID& category, std::string_view description) {
    try {
        win::RegistryKey::Create(ClassesHive, CategoryKeyPath(category)).SetString("409", description);
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT UnregisterCategoryIfUnused(const CATID& category) {
    try {
        // A class must drop its own membership first, or it still counts here and the category
        // stays. A failure of this scan is also reported as REGDB_E_WRITEREGDB.
        if (!ClassesOf(category).empty())
            return S_FALSE;
        win::RegistryKey::DeleteTree(ClassesHive, CategoryKeyPath(category));
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT RegisterClassImplCategory(const CLSID& clsid, const CATID& category) {
    try {
        win::RegistryKey::Create(ClassesHive, ImplementedKeyPath(clsid, category));
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT UnregisterClassImplCategory(const CLSID& clsid, const CATID& category) {
    try {
        win::RegistryKey::DeleteTree(ClassesHive, ImplementedKeyPath(clsid, category));
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_WRITEREGDB;
    }
}

HRESULT EnumClassesOfCategories(const CATID& category, std::vector<CLSID>& classes) {
    try {
        classes = ClassesOf(category);
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        // The assignment did not happen, so whatever the caller passed in is dropped.
        classes.clear();
        return REGDB_E_READREGDB;
    }
}

} // namespace com
