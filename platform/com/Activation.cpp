/*
 * Turns a class id into a class object or a finished object. CoCreateInstance goes through
 * CoGetClassObject, which looks in a built-in table and then in the registry for a module path,
 * has LoadedModules supply that module's entry function and calls it. Both clear the out pointer
 * before their other checks, so the early failures leave null behind.
 */
#include "platform/com/Activation.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ComponentCategoriesManager.h"
#include "platform/com/LoadedModules.h"

#include <algorithm>

namespace {

const com::ClassEntry RuntimeClasses[] = {{
    .clsid = CLSID_StdComponentCategoriesMgr,
    .progId = {},
    .description = "Component Categories Manager",
    .threadingModel = com::ThreadingModel::Both,
    .categories = {},
    .typeLib = GUID_NULL,
    .create = com::CreateObject<com::ComponentCategoriesManager>,
}};

bool IsRuntimeClass(const CLSID& clsid) {
    return std::ranges::any_of(RuntimeClasses, [&](const com::ClassEntry& entry) { return entry.clsid == clsid; });
}

} // namespace

HRESULT CoGetClassObject(const CLSID& clsid, CLSCTX context, void* serverInfo, const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (serverInfo)
        return E_INVALIDARG;
    // CLSCTX_ALL (0x17) contains the bit 0x1 and passes; CLSCTX_LOCAL_SERVER (0x4) alone does not.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    // Decided before the registry is read, so a registered module cannot replace a built-in class.
    // Testing membership apart from the call lets a failure, such as an unsupported iid, return
    // directly instead of falling through to the registry.
    if (IsRuntimeClass(clsid))
        return com::GetClassObject(RuntimeClasses, clsid, iid, object);
    std::optional<std::string> path;
    try {
        path = com::InprocServerOfClass(clsid);
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_READREGDB;
    }
    if (!path)
        return REGDB_E_CLASSNOTREG;
    DllGetClassObjectFunction getClassObject = nullptr;
    const HRESULT hr = com::LoadedModules::Instance().ClassObjectFunction(*path, getClassObject);
    if (FAILED(hr))
        return hr;
    return getClassObject(clsid, iid, object);
}

HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, CLSCTX context, const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Holds the factory just for this call and releases it on each way out.
    com::ComPtr<IClassFactory> factory;
    const HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.VoidOut());
    if (FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, iid, object);
}

void CoFreeUnusedLibraries() {
    com::LoadedModules::Instance().FreeUnused();
}

HRESULT OleRun(IUnknown* object) {
    return object ? S_OK : E_INVALIDARG;
}
