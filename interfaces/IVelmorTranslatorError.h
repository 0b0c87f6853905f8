#pragma once
// The translator's events: errors and warnings at a source position, and plain lines (errors without a
// position, progress and the closing summary). The translator ignores what the sinks return.

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IVelmorTranslatorError = com::MakeGuid("{399079A1-EB64-42D8-801E-FBF8B2F97821}");

struct IVelmorTranslatorError : IUnknown {
    // iId1 and iId2 are the two position numbers of the node concerned, iErrCode the message id.
    virtual HRESULT TranslatorError(BSTR bstrFileName, ULONG iId1, ULONG iId2, ULONG iErrCode, BSTR bstrText) = 0;
    virtual HRESULT TranslatorErrorMessage(BSTR bstrText) = 0;
    virtual HRESULT TranslatorWarning(BSTR bstrFileName, ULONG iId1, ULONG iId2, ULONG iErrCode, BSTR bstrText) = 0;
    virtual HRESULT TranslatorWarningMessage(BSTR bstrText) = 0;
};

VELMOR_INTERFACE_ID(IVelmorTranslatorError, IID_IVelmorTranslatorError);
