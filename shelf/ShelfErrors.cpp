/*
 * Turns failures into HRESULTs and thread error information. The two functions for failure
 * handlers rethrow the current exception to sort it by type, so they work only while one is being
 * handled; otherwise the bare throw ends the program.
 */
#include "shelf/ShelfErrors.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/ErrorInfo.h"

#include <optional>
#include <string>

namespace shelf {

namespace {

// A registry that cannot be read costs the source, not the message.
std::optional<std::string> SourceOf(const CLSID& clsid) {
    // The null class means no source, so the registry is not consulted.
    if (clsid == GUID_NULL) {
        return std::nullopt;
    }
    try {
        return com::ProgIdOfClass(clsid);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

HRESULT ReportComError(const CLSID& clsid, std::string_view text) {
    const auto source = SourceOf(clsid);
    return com::ReportError(source ? source->c_str() : nullptr, text);
}

HRESULT CurrentFailure() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT ReportCurrentError(const CLSID& clsid, const char* method) {
    try {
        throw;
    } catch (const common::VLException& error) {
        return ReportComError(clsid, error.what());
    } catch (...) {
        return ReportMessage(clsid, MessageUnknownErrorInMethod, method);
    }
}

} // namespace shelf
