#pragma once
// IUnknown, the root of every interface, and the link from an interface type to its IID.
//
// Interfaces are abstract classes whose methods return HRESULT. Each one names its IID once,
// right after its declaration, with VELMOR_INTERFACE_ID; templates such as com::ComPtr find it
// through com::IidOf<Interface>(). An interface without that line does not compile where its
// IID is needed, instead of silently answering for its base.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Types.h"

inline constexpr IID IID_IUnknown = com::MakeGuid("{00000000-0000-0000-C000-000000000046}");

struct IUnknown {
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Objects go away through Release, never through an interface pointer.
    ~IUnknown() = default;
};

namespace com {

template <class Interface> struct InterfaceId;

template <class Interface> constexpr const IID& IidOf() {
    return InterfaceId<Interface>::value;
}

} // namespace com

#define VELMOR_INTERFACE_ID(Interface, iid)                                                                            \
    template <> struct com::InterfaceId<Interface> { static constexpr const IID& value = iid; }

VELMOR_INTERFACE_ID(IUnknown, IID_IUnknown);
