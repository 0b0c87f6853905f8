#include "common/TamoDDEHlp.h"

#include "platform/dde/TamoLink.h"

TamoDDEHlp::TamoDDEHlp(const char* siteName, const char* serverName)
    : site_(InitSite(siteName, 0, nullptr)), serverName_(serverName ? serverName : "") {
    if (site_ == 0) {
        throw InitClientSiteFail(siteName ? siteName : "");
    }
}

TamoDDEHlp::~TamoDDEHlp() {
    CloseSite(site_);
}

int TamoDDEHlp::StartRequest(DdeBuffer buffer) {
    ConstructReq(buffer);
    return 1;
}

int TamoDDEHlp::AddRequest(DdeBuffer buffer, const DdeRequestDescriptor& d, const void* parameters) {
    return ::AddRequest(buffer, d, parameters);
}

int TamoDDEHlp::Request(DdeConstBuffer request, DdeBuffer reply) {
    const int result = ServiceRequest_data(site_, serverName_.c_str(), request, reply, TimeoutMs);
    if (result <= 0) {
        throw ServerNotFound(serverName_);
    }
    return result;
}

int TamoDDEHlp::Poke(DdeConstBuffer request) {
    if (ServicePoke_data(site_, serverName_.c_str(), request, TimeoutMs) <= 0) {
        throw ServerNotFound(serverName_);
    }
    return 1;
}
