#pragma once
// Creating objects of registered classes: the class's "InprocServer32" module is loaded into the
// process and asked for its class object.

#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"

using CLSCTX = DWORD;
inline constexpr CLSCTX CLSCTX_INPROC_SERVER = 0x1;
inline constexpr CLSCTX CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr CLSCTX CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr CLSCTX CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr CLSCTX CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr CLSCTX CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

// Every server is in process: a context without CLSCTX_INPROC_SERVER finds no class
// (REGDB_E_CLASSNOTREG), as does a class without "InprocServer32". A module that cannot be loaded
// gives CO_E_DLLNOTFOUND, one without DllGetClassObject CO_E_ERRORINDLL. `serverInfo` must be null.
// The runtime's own classes (the component categories manager) need no registration.
HRESULT CoGetClassObject(const CLSID& clsid, CLSCTX context, void* serverInfo, const IID& iid, void** object);
// CLASS_E_NOAGGREGATION when `outer` is not null.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, CLSCTX context, const IID& iid, void** object);
// Unloads the server modules that have no objects and no locks left.
void CoFreeUnusedLibraries();
// Puts an object into its running state. Every object here runs once created, so this only checks the pointer.
HRESULT OleRun(IUnknown* object);

namespace com {

template <class T> HRESULT CreateInstance(const CLSID& clsid, ComPtr<T>& object) {
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IidOf<T>(), object.VoidOut());
}

} // namespace com
