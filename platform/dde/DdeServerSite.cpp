#include "platform/dde/DdeServerSite.h"

#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeSocketPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace dde {

namespace {

// How long a client has for a frame, from its first byte, and for taking its answer; a client that stalls is
// dropped after it.
constexpr auto ConnectionTimeout = std::chrono::seconds(5);

// Until the nearest deadline, rounded up so that the wait never ends just before it; for ever without one.
int WaitMilliseconds(std::optional<DdeServerClient::Clock::time_point> deadline) {
    if (!deadline) {
        return -1;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - DdeServerClient::Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

} // namespace

DdeServerSite::DdeServerSite(const std::string& siteName, Handler handler)
    : handler_(std::move(handler)), answer_(AnswerCapacity) {
    try {
        socketPath_ = DdeSocketPath(siteName);
    } catch (const std::system_error& e) {
        throw Error(e.what());
    }
    // The socket is bound under a name of its own and takes the site's name only once it listens, so that a client
    // that finds the name always reaches a listening socket, never one still between bind and listen.
    const std::string starting = socketPath_ + "." + std::to_string(getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (siteName.empty() || starting.size() >= sizeof(address.sun_path)) {
        throw Error("no socket path for the DDE site \"" + siteName + "\"");
    }
    std::memcpy(address.sun_path, starting.c_str(), starting.size() + 1);
    if (DdeConnection::Connect(socketPath_)) {
        throw Error("the DDE site \"" + siteName + "\" is served already");
    }
    unlink(starting.c_str());
    listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(listener_, 16) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0 ||
        rename(starting.c_str(), socketPath_.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        if (listener_ >= 0) {
            close(listener_);
            unlink(starting.c_str());
        }
        throw Error("cannot serve the DDE site \"" + siteName + "\": " + reason);
    }
    thread_ = std::thread([this] { Serve(); });
}

DdeServerSite::~DdeServerSite() {
    const char stop = 0;
    [[maybe_unused]] const auto written = write(stopPipe_[1], &stop, 1);
    thread_.join();
    close(listener_);
    close(stopPipe_[0]);
    close(stopPipe_[1]);
    unlink(socketPath_.c_str());
}

void DdeServerSite::Serve() {
    std::vector<DdeServerClient> clients;
    std::vector<pollfd> descriptors;
    for (;;) {
        descriptors.assign({{stopPipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}});
        std::optional<DdeServerClient::Clock::time_point> nearest;
        for (const DdeServerClient& client : clients) {
            descriptors.push_back({client.Socket(), client.Events(), 0});
            if (const auto deadline = client.Deadline(); deadline && (!nearest || *deadline < *nearest)) {
                nearest = deadline;
            }
        }
        if (poll(descriptors.data(), descriptors.size(), WaitMilliseconds(nearest)) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if (descriptors[0].revents != 0) {
            return;
        }
        // Clients are served in the order they connected; one that closed, sent what the site does not take, or
        // let its frame or answer pass its deadline, is dropped.
        const auto now = DdeServerClient::Clock::now();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            const bool ready = descriptors[i + 2].revents != 0;
            if (ServeClient(clients[i], ready, now) == DdeServerClient::Progress::Closed) {
                continue;
            }
            if (kept != i) {
                std::swap(clients[kept], clients[i]);
            }
            ++kept;
        }
        clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(kept), clients.end());
        if (descriptors[1].revents & POLLIN) {
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                if (clients.size() == MaxConnections) {
                    clients.erase(clients.begin());
                }
                clients.emplace_back(client, MaxRequestSize, ConnectionTimeout);
            }
        }
    }
}

DdeServerClient::Progress DdeServerSite::ServeClient(DdeServerClient& client, bool ready,
                                                     DdeServerClient::Clock::time_point now) {
    if (!ready) {
        return client.Check(now);
    }
    if (client.Events() == POLLOUT) {
        return client.Write();
    }
    const DdeServerClient::Progress progress = client.Read(now);
    if (progress != DdeServerClient::Progress::FrameReady) {
        return progress;
    }
    const DdeConstBuffer request = client.Payload();
    if (!DdeBlock(request).IsWellFormed()) {
        return DdeServerClient::Progress::Closed;
    }
    std::fill(answer_.begin(), answer_.begin() + static_cast<std::ptrdiff_t>(answerWritten_), 0);
    answerWritten_ = AnswerCapacity;
    int result = 0;
    try {
        result = handler_(answer_, request);
    } catch (const std::exception&) {
        // The client hears "no answer", as from a server that failed; the site goes on serving.
        result = 0;
    }
    DdeConstBuffer reply;
    if (client.Head().word == DdeConnection::Request && result != 0) {
        // A handler that left no block, or a broken one, answers nothing rather than garbage.
        if (!DdeBlock(answer_).IsWellFormed()) {
            result = 0;
        } else {
            reply = DdeConstBuffer(answer_).first(DdeBlock(answer_).TotalLength());
            answerWritten_ = std::max(reply.size(), DdeBlock::HeadSize);
        }
    }
    return client.Answer(static_cast<std::uint32_t>(result), reply, DdeServerClient::Clock::now());
}

} // namespace dde
