#pragma once
// What a COM server module defines: VELMOR_COM_SERVER(classes) at namespace scope in one source
// file of the module gives it the four exports from its class table (ClassTable.h).

#include "platform/com/ClassFactory.h"
#include "platform/com/Module.h"
#include "platform/com/ServerRegistration.h"

// The exports as a client finds them with dlsym.
using DllGetClassObjectFunction = HRESULT (*)(const CLSID& clsid, const IID& iid, void** object);
using DllCanUnloadNowFunction = HRESULT (*)();
using DllRegisterServerFunction = HRESULT (*)();
using DllUnregisterServerFunction = HRESULT (*)();

// What a module that reports its version fills in through DllGetVersion, laid out as the Windows shell's
// DLLVERSIONINFO; the caller sets cbSize.
struct DllVersionInfo {
    DWORD cbSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformID;
};
using DllGetVersionFunction = HRESULT (*)(DllVersionInfo* info);

#define VELMOR_COM_EXPORT extern "C" __attribute__((visibility("default")))

#define VELMOR_COM_SERVER(classes)                                                                                     \
    VELMOR_COM_EXPORT HRESULT DllGetClassObject(const CLSID& clsid, const IID& iid, void** object) {                   \
        return com::GetClassObject(classes, clsid, iid, object);                                                       \
    }                                                                                                                  \
    VELMOR_COM_EXPORT HRESULT DllCanUnloadNow() {                                                                      \
        return com::Module::LockCount() == 0 ? S_OK : S_FALSE;                                                         \
    }                                                                                                                  \
    VELMOR_COM_EXPORT HRESULT DllRegisterServer() {                                                                    \
        return com::RegisterServer(classes, com::ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)));     \
    }                                                                                                                  \
    VELMOR_COM_EXPORT HRESULT DllUnregisterServer() {                                                                  \
        return com::UnregisterServer(classes);                                                                         \
    }

// VELMOR_COM_VERSION(major, minor, build) beside VELMOR_COM_SERVER: the module reports that version.
#define VELMOR_COM_VERSION(major, minor, build)                                                                        \
    VELMOR_COM_EXPORT HRESULT DllGetVersion(DllVersionInfo* info) {                                                    \
        if (info == nullptr || info->cbSize < sizeof(DllVersionInfo)) {                                                \
            return E_INVALIDARG;                                                                                       \
        }                                                                                                              \
        info->dwMajorVersion = (major);                                                                                \
        info->dwMinorVersion = (minor);                                                                                \
        info->dwBuildNumber = (build);                                                                                 \
        info->dwPlatformID = 2;                                                                                        \
        return S_OK;                                                                                                   \
    }
