#pragma once
// Error information: the text that explains a failed call. A server fills an error object and
// sets it on the calling thread before it returns the failure; the client takes it from there.
// Each thread has its own slot, and taking the object empties it.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

#include <string_view>

inline constexpr IID IID_IErrorInfo = com::MakeGuid("{1CF2B120-547D-101B-8E65-08002B2BD119}");
inline constexpr IID IID_ICreateErrorInfo = com::MakeGuid("{22F03340-547D-101B-8E65-08002B2BD119}");
inline constexpr IID IID_ISupportErrorInfo = com::MakeGuid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

struct IErrorInfo : IUnknown {
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
    virtual HRESULT SetGUID(const GUID& guid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

// Whether the object's methods of an interface set error information when they fail.
struct ISupportErrorInfo : IUnknown {
    virtual HRESULT InterfaceSupportsErrorInfo(const IID& iid) = 0;
};

VELMOR_INTERFACE_ID(IErrorInfo, IID_IErrorInfo);
VELMOR_INTERFACE_ID(ICreateErrorInfo, IID_ICreateErrorInfo);
VELMOR_INTERFACE_ID(ISupportErrorInfo, IID_ISupportErrorInfo);

// A new, empty error object.
HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo);
// Puts the object (or nothing, when null) into the calling thread's slot.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* errorInfo);
// Takes the object out of the calling thread's slot; S_FALSE and null when it is empty.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** errorInfo);

namespace com {

// Sets error information on the calling thread, with `progId` (none when null) as the source and
// `utf8Description` as the description, and returns `hr` for the caller to pass on.
HRESULT ReportError(const char* progId, std::string_view utf8Description, const IID& iid = GUID_NULL,
                    HRESULT hr = E_FAIL);

// The ISupportErrorInfo of an object, answering S_OK for the interfaces listed and S_FALSE for
// every other; list it among the bases of com::Object.
template <class... Interfaces> class SupportErrorInfo : public ISupportErrorInfo {
public:
    using ExposedInterface = ISupportErrorInfo;

    HRESULT InterfaceSupportsErrorInfo(const IID& iid) override {
        return ((iid == IidOf<Interfaces>()) || ...) ? S_OK : S_FALSE;
    }
};

} // namespace com
