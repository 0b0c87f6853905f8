#pragma once
// The serving side of a DDE site: listens at the site's socket (DdeSocketPath), keeps each client's connection
// open for its next exchange, and hands each request or poke block to the handler, one at a time, on the site's
// own thread. The handler fills the answer block (ConstructReq and the answer form of AddRequest) and returns its
// result: a request is answered with the answer block when the result is not 0, a poke with the result alone. A
// block that is not well formed never reaches the handler. The thread never waits on one client: a client that
// sends slowly, or stalls in the middle of a frame, delays only itself (DdeServerClient).

#include "platform/dde/DdeBlock.h"
#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeServerClient.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace dde {

class DdeServerSite {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    using Handler = std::function<int(DdeBuffer answer, DdeConstBuffer request)>;

    static constexpr std::size_t AnswerCapacity = 262144;
    // Larger request frames are refused unread, so a client cannot make the site allocate without bound.
    static constexpr std::size_t MaxRequestSize = 16 * 1024 * 1024;
    // Clients kept connected at once; a new client beyond them displaces the one connected longest.
    static constexpr std::size_t MaxConnections = 256;

    // Throws Error when the socket cannot be made or another site of the name is listening.
    DdeServerSite(const std::string& siteName, Handler handler);
    ~DdeServerSite();
    DdeServerSite(const DdeServerSite&) = delete;
    DdeServerSite& operator=(const DdeServerSite&) = delete;

    const std::string& SocketPath() const { return socketPath_; }

private:
    void Serve();
    // Moves the client on after poll saw its socket ready (or not): reads, answers a whole frame, writes.
    DdeServerClient::Progress ServeClient(DdeServerClient& client, bool ready, DdeServerClient::Clock::time_point now);

    std::string socketPath_;
    Handler handler_;
    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::vector<std::uint8_t> answer_;
    // How much of answer_ the last handler may have written, cleared before the next: the block it answered with
    // (ConstructReq and AddRequest write nothing past the block's length), or all of it when no block went out.
    std::size_t answerWritten_ = AnswerCapacity;
    std::thread thread_;
};

} // namespace dde
