#include "platform/dde/TamoLink.h"

#include "platform/dde/DdeConnection.h"
#include "platform/dde/DdeSocketPath.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace dde {

namespace {

// The open sites of the process. A client site is its name and the connections it keeps to servers between
// exchanges; a served site owns its server.
struct Site {
    std::string name;
    std::unique_ptr<DdeServerSite> server;
    std::map<std::string, std::vector<DdeConnection>, std::less<>> idle;
};

class SiteTable {
public:
    std::uint32_t Open(Site site) {
        const std::lock_guard lock(mutex_);
        const std::uint32_t handle = ++lastHandle_;
        sites_.emplace(handle, std::move(site));
        return handle;
    }

    // The site's entry goes with it; its kept connections close outside the lock.
    std::optional<Site> Close(std::uint32_t handle) {
        const std::lock_guard lock(mutex_);
        const auto site = sites_.find(handle);
        if (site == sites_.end()) {
            return std::nullopt;
        }
        std::optional<Site> closed(std::move(site->second));
        sites_.erase(site);
        return closed;
    }

    bool IsOpen(std::uint32_t handle) {
        const std::lock_guard lock(mutex_);
        return sites_.contains(handle);
    }

    // A connection the site kept to the server; none when it keeps none. Two threads exchanging through one
    // site at once never share a connection: the second opens its own.
    std::optional<DdeConnection> TakeConnection(std::uint32_t handle, std::string_view serverName) {
        const std::lock_guard lock(mutex_);
        const auto site = sites_.find(handle);
        if (site == sites_.end()) {
            return std::nullopt;
        }
        const auto kept = site->second.idle.find(serverName);
        if (kept == site->second.idle.end() || kept->second.empty()) {
            return std::nullopt;
        }
        std::optional<DdeConnection> connection(std::move(kept->second.back()));
        kept->second.pop_back();
        return connection;
    }

    // Keeps a connection whose exchange ended cleanly for the site's next exchange with that server.
    void KeepConnection(std::uint32_t handle, std::string_view serverName, DdeConnection connection) {
        const std::lock_guard lock(mutex_);
        const auto site = sites_.find(handle);
        if (site == sites_.end()) {
            return;
        }
        auto kept = site->second.idle.find(serverName);
        if (kept == site->second.idle.end()) {
            kept = site->second.idle.emplace(std::string(serverName), std::vector<DdeConnection>()).first;
        }
        kept->second.push_back(std::move(connection));
    }

private:
    std::mutex mutex_;
    std::uint32_t lastHandle_ = 0;
    std::map<std::uint32_t, Site> sites_;
};

SiteTable& Sites() {
    static SiteTable sites;
    return sites;
}

// The length of a block made by ConstructReq, or 0 when the buffer holds none.
std::size_t BlockLength(DdeConstBuffer block) {
    if (block.size() < DdeBlock::HeadSize) {
        return 0;
    }
    const std::size_t length = DdeBlock(block).TotalLength();
    return length >= DdeBlock::HeadSize && length <= block.size() ? length : 0;
}

int AppendItem(DdeBuffer block, const std::uint32_t (&head)[4], const void* data) {
    const std::size_t length = BlockLength(block);
    const std::size_t dataLength = head[2] == 0 ? head[3] : 0;
    if (length == 0 || (dataLength != 0 && data == nullptr) ||
        block.size() - length < DdeBlock::ItemHeadSize + dataLength) {
        return 0;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        DdeBlock::WriteWord(block, length + 4 * i, head[i]);
    }
    if (dataLength != 0) {
        std::memcpy(block.data() + length + DdeBlock::ItemHeadSize, data, dataLength);
    }
    const DdeBlock reader(block);
    DdeBlock::WriteWord(block, DdeBlock::TotalLengthOffset,
                        static_cast<std::uint32_t>(length + DdeBlock::ItemHeadSize + dataLength));
    DdeBlock::WriteWord(block, DdeBlock::ItemCountOffset, reader.ItemCount() + 1);
    return 1;
}

struct Exchange {
    int result;
    std::optional<DdeConnection> connection;
    DdeConnection::Deadline deadline;
};

std::optional<DdeConnection> Connect(const char* serverName, int& failure) {
    try {
        auto connection = DdeConnection::Connect(DdeSocketPath(serverName));
        failure = connection ? 0 : NoAnswer;
        return connection;
    } catch (const std::system_error&) {
        failure = BadCall;
        return std::nullopt;
    }
}

// Sends the block to the server over the connection the site kept to it, or over a new one when it kept none or
// the server has closed it since (a server that restarted is reached again at once); on failure `result` says why
// and there is no connection.
Exchange Send(std::uint32_t site, const char* serverName, std::uint32_t operation, DdeConstBuffer request,
              std::uint32_t timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const std::size_t length = BlockLength(request);
    if (!Sites().IsOpen(site) || serverName == nullptr || *serverName == '\0' || length == 0 ||
        !DdeBlock(request.first(length)).IsWellFormed()) {
        return {BadCall, std::nullopt, deadline};
    }
    if (auto kept = Sites().TakeConnection(site, serverName);
        kept && kept->IsIdle() && kept->SendFrame(operation, request.first(length), deadline)) {
        return {0, std::move(kept), deadline};
    }
    int failure = 0;
    auto connection = Connect(serverName, failure);
    if (!connection) {
        return {failure, std::nullopt, deadline};
    }
    if (!connection->SendFrame(operation, request.first(length), deadline)) {
        return {NoAnswer, std::nullopt, deadline};
    }
    return {0, std::move(connection), deadline};
}

} // namespace

std::uint32_t InitSite(const char* siteName, int mode, DdeServerSite::Handler callback) {
    if (siteName == nullptr || *siteName == '\0' || (mode != 0 && mode != 1) || (mode == 1 && !callback)) {
        return 0;
    }
    Site site{siteName, nullptr, {}};
    if (mode == 1) {
        try {
            site.server = std::make_unique<DdeServerSite>(site.name, std::move(callback));
        } catch (const DdeServerSite::Error&) {
            return 0;
        }
    }
    return Sites().Open(std::move(site));
}

void CloseSite(std::uint32_t site) {
    // The server stops outside the table's lock: its thread may be serving a callback that calls us.
    Sites().Close(site).reset();
}

void ConstructReq(DdeBuffer block) {
    if (block.size() < DdeBlock::HeadSize) {
        return;
    }
    std::fill(block.begin(), block.begin() + DdeBlock::HeadSize, 0);
    DdeBlock::WriteWord(block, DdeBlock::TotalLengthOffset, DdeBlock::HeadSize);
}

int AddRequest(DdeBuffer block, DdeRequestDescriptor head, const void* data) {
    return AppendItem(block, {head.service, head.function, 0, head.parameterSize}, data);
}

int AddRequest(DdeBuffer block, std::uint32_t word1, std::uint32_t command, std::uint32_t status, std::uint32_t length,
               const void* data) {
    return AppendItem(block, {word1, command, status, length}, data);
}

int ServiceRequest_data(std::uint32_t site, const char* serverName, DdeConstBuffer request, DdeBuffer answer,
                        std::uint32_t timeoutMs) {
    auto exchange = Send(site, serverName, DdeConnection::Request, request, timeoutMs);
    if (!exchange.connection) {
        return exchange.result;
    }
    const auto head = exchange.connection->ReceiveAnswerHead(exchange.deadline);
    if (!head) {
        return NoAnswer;
    }
    if (head->magic != DdeConnection::Magic) {
        return AnswerRefused;
    }
    if (head->word == 0 && head->length == 0) {
        Sites().KeepConnection(site, serverName, std::move(*exchange.connection));
        return NoAnswer;
    }
    if (head->length > answer.size() || head->length < DdeBlock::HeadSize) {
        return AnswerRefused;
    }
    const DdeBuffer received = answer.first(head->length);
    if (!exchange.connection->Receive(received, exchange.deadline)) {
        return NoAnswer;
    }
    const DdeBlock block(received);
    if (!block.IsWellFormed() || block.TotalLength() != head->length) {
        return AnswerRefused;
    }
    Sites().KeepConnection(site, serverName, std::move(*exchange.connection));
    return static_cast<int>(head->length);
}

int ServicePoke_data(std::uint32_t site, const char* serverName, DdeConstBuffer request, std::uint32_t timeoutMs) {
    auto exchange = Send(site, serverName, DdeConnection::Poke, request, timeoutMs);
    if (!exchange.connection) {
        return exchange.result;
    }
    const auto head = exchange.connection->ReceiveAnswerHead(exchange.deadline);
    if (!head) {
        return NoAnswer;
    }
    if (head->magic != DdeConnection::Magic || head->length != 0) {
        return AnswerRefused;
    }
    Sites().KeepConnection(site, serverName, std::move(*exchange.connection));
    return static_cast<int>(head->word);
}

} // namespace dde
