#pragma once
// Error information of the library server's methods. The librarian names itself as the source (the ProgID
// registered for its class); the library, function, argument and result objects pass GUID_NULL and set none.

#include "platform/com/Guarded.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "shelf/ShelfStrings.h"

#include <new>
#include <string_view>

namespace shelf {

// Puts the text into the calling thread's error information; returns E_FAIL for the method to pass on.
HRESULT ReportComError(const CLSID& clsid, std::string_view text);

template <class... Arguments> HRESULT ReportMessage(const CLSID& clsid, unsigned id, Arguments... arguments) {
    return ReportComError(clsid, common::VLException(ShelfStrings, id, arguments...).what());
}

// For the failure handler of com::Guarded in a method whose failures carry no text: E_OUTOFMEMORY when memory ran
// out, E_FAIL for whatever else is being handled.
HRESULT CurrentFailure();

// For the failure handler of com::Guarded: a message of the library core keeps its text, whatever else is being
// handled is reported as an unknown error in `method`.
HRESULT ReportCurrentError(const CLSID& clsid, const char* method);

// What `make` returns; running out of memory there becomes the library core's message `id` about `objectName`.
template <class Make> auto Allocating(unsigned id, const char* objectName, Make make) {
    try {
        return make();
    } catch (const std::bad_alloc&) {
        throw common::VLException(ShelfStrings, id, objectName);
    }
}

} // namespace shelf
