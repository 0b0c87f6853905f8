#pragma once
// Class objects: the factory through which a client creates objects of one class of a server.
//
// The factory is compiled into each server module (hidden from the dynamic linker like
// com::Module), so that it holds up the lock count of the module whose class it makes.

#include "platform/com/ClassTable.h"
#include "platform/com/Object.h"

#include <span>

inline constexpr IID IID_IClassFactory = com::MakeGuid("{00000001-0000-0000-C000-000000000046}");

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, const IID& iid, void** object) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

VELMOR_INTERFACE_ID(IClassFactory, IID_IClassFactory);

namespace com {

class [[gnu::visibility("hidden")]] ClassFactory final : public Object<IClassFactory> {
public:
    explicit ClassFactory(const ClassEntry& entry) : entry_(entry) {}

    // Aggregation is not offered.
    HRESULT CreateInstance(IUnknown * outer, const IID& iid, void** object) override {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return entry_.create(iid, object);
    }

    HRESULT LockServer(BOOL lock) override {
        if (lock)
            Module::Lock();
        else
            Module::Unlock();
        return S_OK;
    }

private:
    const ClassEntry& entry_;
};

// DllGetClassObject over a class table: the class object of `clsid` asked for `iid`.
[[gnu::visibility("hidden")]] inline HRESULT GetClassObject(std::span<const ClassEntry> classes, const CLSID& clsid,
                                                            const IID& iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ClassEntry& entry : classes) {
        if (entry.clsid == clsid) {
            try {
                return MakeObject<ClassFactory>(entry)->QueryInterface(iid, object);
            } catch (const std::bad_alloc&) {
                return E_OUTOFMEMORY;
            }
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

} // namespace com
