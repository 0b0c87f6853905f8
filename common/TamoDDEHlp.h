#pragma once
// One client site of TAMOLINK (platform/dde) towards one SCADA server, with every failed call turned into an
// exception. The site is closed with the object. Blocks are built and read by the caller: one buffer may serve as
// request and answer.

#include "platform/dde/DdeBlock.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace common {

class TamoDDEHlp {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // The site could not be opened; holds the site name.
    class InitClientSiteFail : public Error {
    public:
        explicit InitClientSiteFail(std::string siteName)
            : Error("the DDE client site cannot be opened: " + siteName), siteName_(std::move(siteName)) {}
        const std::string& SiteName() const { return siteName_; }

    private:
        std::string siteName_;
    };
    // A request or poke was not answered (or its answer was refused); holds the server name.
    class ServerNotFound : public Error {
    public:
        explicit ServerNotFound(std::string serverName)
            : Error("the DDE server does not answer: " + serverName), serverName_(std::move(serverName)) {}
        const std::string& ServerName() const { return serverName_; }

    private:
        std::string serverName_;
    };

    // Time the server has for each exchange.
    static constexpr std::uint32_t TimeoutMs = 1000;

    // Opens the site; throws InitClientSiteFail.
    TamoDDEHlp(const char* siteName, const char* serverName);
    ~TamoDDEHlp();
    TamoDDEHlp(const TamoDDEHlp&) = delete;
    TamoDDEHlp& operator=(const TamoDDEHlp&) = delete;

    // Makes the buffer an empty request; 1.
    int StartRequest(dde::DdeBuffer buffer);
    // Appends one request item with d.parameterSize bytes of parameters; 1, or 0 when it does not fit the buffer.
    int AddRequest(dde::DdeBuffer buffer, const dde::DdeRequestDescriptor& d, const void* parameters);
    // Sends the request and receives the answer (request and reply may be the same buffer), giving the server
    // timeoutMs for it. The answer's length in bytes; throws ServerNotFound.
    int Request(dde::DdeConstBuffer request, dde::DdeBuffer reply, std::uint32_t timeoutMs = TimeoutMs);
    // Sends the request as a poke; 1, or throws ServerNotFound.
    int Poke(dde::DdeConstBuffer request);

    const std::string& ServerName() const { return serverName_; }

private:
    std::uint32_t site_ = 0;
    std::string serverName_;
};

} // namespace common
