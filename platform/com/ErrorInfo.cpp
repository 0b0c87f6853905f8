/*
 * Carries the text of a failed call through a slot that each thread has to itself. ReportError
 * fills a new ErrorObject through ICreateErrorInfo, asks it for IErrorInfo and stores that in the
 * slot; GetErrorInfo then takes it out. The slot needs no lock, since ThreadErrorInfo hands out a
 * thread_local pointer, but the object must be fetched on the thread that set it.
 */
#include "platform/com/ErrorInfo.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Object.h"

#include <new>

namespace {

// One object with two faces: a server writes the fields through ICreateErrorInfo and a client
// reads them back through IErrorInfo.
class ErrorObject final : public com::Object<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override {
        if (!guid)
            return E_POINTER;
        *guid = guid_;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return CopyOut(source_, source); }
    HRESULT GetDescription(BSTR* description) override { return CopyOut(description_, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return CopyOut(helpFile_, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override {
        if (!helpContext)
            return E_POINTER;
        *helpContext = helpContext_;
        return S_OK;
    }

    HRESULT SetGUID(const GUID& guid) override {
        guid_ = guid;
        return S_OK;
    }
    HRESULT SetSource(LPOLESTR source) override { return CopyIn(source, source_); }
    HRESULT SetDescription(LPOLESTR description) override { return CopyIn(description, description_); }
    HRESULT SetHelpFile(LPOLESTR helpFile) override { return CopyIn(helpFile, helpFile_); }
    HRESULT SetHelpContext(DWORD helpContext) override {
        helpContext_ = helpContext;
        return S_OK;
    }

private:
    // Detach gives the caller a copy of its own, so the field keeps its text and can be read
    // again; when the copy cannot be allocated, the caller gets null.
    static HRESULT CopyOut(const com::Bstr& text, BSTR* out) {
        if (!out)
            return E_POINTER;
        try {
            *out = com::Bstr(text).Detach();
        } catch (const std::bad_alloc&) {
            *out = nullptr;
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    static HRESULT CopyIn(LPCOLESTR text, com::Bstr& field) {
        // Null text counts as empty. The new string is built before the assignment, so running out
        // of memory leaves the old text in place.
        try {
            field = com::Bstr(text ? std::u16string_view(text) : std::u16string_view());
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    GUID guid_ = GUID_NULL;
    com::Bstr source_;
    com::Bstr description_;
    com::Bstr helpFile_;
    DWORD helpContext_ = 0;
};

com::ComPtr<IErrorInfo>& ThreadErrorInfo() {
    thread_local com::ComPtr<IErrorInfo> errorInfo;
    return errorInfo;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo) {
    if (!errorInfo)
        return E_POINTER;
    *errorInfo = nullptr;
    return com::CreateObject<ErrorObject>(IID_ICreateErrorInfo, reinterpret_cast<void**>(errorInfo));
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* errorInfo) {
    ThreadErrorInfo() = com::ComPtr<IErrorInfo>(errorInfo);
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** errorInfo) {
    if (!errorInfo)
        return E_POINTER;
    *errorInfo = ThreadErrorInfo().Detach();
    // Detach moved the slot's reference to the caller without releasing it, so a second call in a
    // row finds nothing and returns S_FALSE.
    return *errorInfo ? S_OK : S_FALSE;
}

namespace com {

HRESULT ReportError(const char* progId, std::string_view utf8Description, const IID& iid, HRESULT hr) {
    try {
        ComPtr<ICreateErrorInfo> creator;
        if (FAILED(CreateErrorInfo(&creator)))
            return hr;
        Bstr description = Bstr::FromUtf8(utf8Description);
        creator->SetGUID(iid);
        if (progId)
            creator->SetSource(Bstr::FromUtf8(progId).Get());
        creator->SetDescription(description.Get());
        ComPtr<IErrorInfo> errorInfo;
        // The slot takes a reference of its own, which keeps the object alive once both local
        // pointers are gone.
        if (SUCCEEDED(creator.As(errorInfo)))
            SetErrorInfo(0, errorInfo.Get());
    } catch (const std::bad_alloc&) {
        // The failure itself still reaches the caller, only without its text.
    }
    return hr;
}

} // namespace com
