/*
 * Asks an object whether it supports error information for the given interface, and only then
 * reads the description from the thread's current error object.
 */
#include "shelfdesk/core/ComErrorText.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"

namespace shelfdesk {

std::string GetComErrorText(IUnknown* object, const IID& iid) {
    com::ComPtr<ISupportErrorInfo> support;
    if (object == nullptr || FAILED(object->QueryInterface(IID_ISupportErrorInfo, support.VoidOut())) ||
        support->InterfaceSupportsErrorInfo(iid) != S_OK) {
        return "";
    }
    com::ComPtr<IErrorInfo> error;
    // GetErrorInfo clears the thread's error object as it hands it over, so the text can be
    // fetched once. With none set it returns S_FALSE, which FAILED would let through.
    if (GetErrorInfo(0, &error) != S_OK || !error) {
        return "";
    }
    com::Bstr description;
    error->GetDescription(description.Out());
    return description.ToUtf8();
}

} // namespace shelfdesk
