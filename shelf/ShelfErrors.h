#pragma once
// Error information of the library server's methods. The librarian names itself as the source (the ProgID
// registered for its class); the library, function, argument and result objects pass GUID_NULL and set none.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "shelf/ShelfStrings.h"

#include <string_view>

// Puts the text into the calling thread's error information; returns E_FAIL for the method to pass on.
HRESULT ReportComError(const CLSID& clsid, std::string_view text);

template <class... Arguments> HRESULT ReportMessage(const CLSID& clsid, unsigned id, Arguments... arguments) {
    return ReportComError(clsid, VLException(ShelfStrings, id, arguments...).what());
}
