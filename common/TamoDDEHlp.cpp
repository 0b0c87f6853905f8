/*
 * Passes each call on to the DDE link with the site and server name kept since construction, and
 * throws when opening the site, a request or a poke fails. A buffer goes through StartRequest,
 * then AddRequest, before Request or Poke sends it.
 */
#include "common/TamoDDEHlp.h"

#include "platform/dde/TamoLink.h"

namespace common {

TamoDDEHlp::TamoDDEHlp(const char* siteName, const char* serverName)
    : site_(dde::InitSite(siteName, 0, nullptr)), serverName_(serverName ? serverName : "") {
    // A constructor that throws runs no destructor, so CloseSite is not called for a site that
    // never opened.
    if (site_ == 0) {
        throw InitClientSiteFail(siteName ? siteName : "");
    }
}

TamoDDEHlp::~TamoDDEHlp() {
    dde::CloseSite(site_);
}

int TamoDDEHlp::StartRequest(dde::DdeBuffer buffer) {
    dde::ConstructReq(buffer);
    return 1;
}

int TamoDDEHlp::AddRequest(dde::DdeBuffer buffer, const dde::DdeRequestDescriptor& d, const void* parameters) {
    return dde::AddRequest(buffer, d, parameters);
}

int TamoDDEHlp::Request(dde::DdeConstBuffer request, dde::DdeBuffer reply, std::uint32_t timeoutMs) {
    const int result = dde::ServiceRequest_data(site_, serverName_.c_str(), request, reply, timeoutMs);
    if (result <= 0) {
        throw ServerNotFound(serverName_);
    }
    return result;
}

int TamoDDEHlp::Poke(dde::DdeConstBuffer request) {
    if (dde::ServicePoke_data(site_, serverName_.c_str(), request, TimeoutMs) <= 0) {
        throw ServerNotFound(serverName_);
    }
    return 1;
}

} // namespace common
