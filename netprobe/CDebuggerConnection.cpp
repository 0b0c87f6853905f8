// The connection to the controller: Connect and Disconnect, the check (and restoration) before every operation,
// the keep-alive worker, and the one way every command is sent.

#include "netprobe/CDebugger.h"
#include "netprobe/DebuggerTexts.h"
#include "netprobe/protocol/ProtocolMessage.h"
#include "netprobe/protocol/TcpConnectionStream.h"

#include <cstdlib>

namespace netprobe {

namespace {

// The periods tests shorten through the environment; the defaults are the controller's.
std::chrono::milliseconds PeriodFromEnvironment(const char* name, int defaultMs) {
    const char* text = std::getenv(name);
    // atoi yields 0 for text that does not start with a number, so an unset variable, "abc", "0"
    // and "-5" all give the default, while "250" gives 250 ms.
    const int value = text ? std::atoi(text) : 0;
    return std::chrono::milliseconds(value > 0 ? value : defaultMs);
}

} // namespace

std::chrono::milliseconds CDebugger::ConnectionTimeout() {
    return PeriodFromEnvironment("VELMOR_NETPROBE_TIMEOUT_MS", 30000);
}

std::chrono::milliseconds CDebugger::KeepAlivePeriod() {
    return PeriodFromEnvironment("VELMOR_NETPROBE_KEEPALIVE_MS", 10000);
}

HRESULT CDebugger::Connect(BSTR addr, USHORT port) {
    // Stored before opening, because OpenConnection reads these members, and so does
    // CheckConnection when it restores a lost connection later.
    address_ = com::ToUtf8(addr);
    port_ = port;
    lossTold_ = false;
    bool connected = OpenConnection();
    if (connected) {
        // An open socket does not show that the controller answers the protocol, so one keep-alive
        // must succeed before the connection is reported.
        if (const std::optional<std::uint16_t> error = CommandError([](Client& client) { client.KeepAlive(); })) {
            NotifyText(ErrorText(*error));
            CloseConnection();
            connected = false;
        }
    }
    if (!connected) {
        // With the parameters gone, CheckConnection does not try to restore a connection that
        // never came up.
        address_.clear();
        port_ = 0;
        return Fail(DebuggerTexts::ConnectFailed);
    }
    return S_OK;
}

HRESULT CDebugger::Disconnect() {
    CloseConnection();
    // Clearing the address marks the session as ended on purpose: a later CheckConnection notifies
    // that there are no parameters instead of reconnecting.
    address_.clear();
    port_ = 0;
    return S_OK;
}

bool CDebugger::CheckConnection() {
    if (connection_.IsConnected()) {
        return true;
    }
    ++restoreAttempts_;
    Notify(DebuggerTexts::NoConnection);
    Notify(DebuggerTexts::Restoring);
    if (address_.empty() || port_ == 0) {
        Notify(DebuggerTexts::NoConnectionParameters);
        return false;
    }
    if (OpenConnection()) {
        std::uint16_t status = 0;
        const std::optional<std::uint16_t> error =
            CommandError([&status](Client& client) { status = client.KeepAliveStatus(); });
        // A refusal can arrive as a raised error or as the returned status, so both are folded
        // into one number: no error with status 35 gives 35, just as error 35 does.
        const std::uint16_t number = error ? *error : status;
        if (number == RefusedRemoteDebugging) {
            SendCommandToIde(SessionEnds);
            return false;
        }
        if (!error && status == 0) {
            lossTold_ = false;
            Notify(DebuggerTexts::Restored);
            return true;
        }
        NotifyText(ErrorText(number));
        CloseConnection();
    }
    Notify(DebuggerTexts::CannotRestore);
    // Without the controller the session's positions and values are no longer current: the client ends it.
    if (!lossTold_) {
        // Each operation tried while the link is down comes through here, but only the first sends
        // the command; a restored connection or a new Connect re-arms it.
        lossTold_ = true;
        SendCommandToIde(SessionEnds);
    }
    return false;
}

bool CDebugger::OpenConnection() {
    // Keeps the worker from sending on the connection while it is being replaced.
    std::lock_guard lock(protocolLock_);
    return connection_.Connect(address_, port_);
}

void CDebugger::CloseConnection() {
    // Under the lock, so that a keep-alive under way finishes before its socket goes.
    std::lock_guard lock(protocolLock_);
    connection_.Close();
}

void CDebugger::StartWorkerThread() {
    try {
        worker_ = std::make_unique<KeepAliveWorker>(KeepAlivePeriod(), [this] { KeepAliveBeat(); });
    } catch (const std::system_error&) {
        // Without a thread the session goes on without keep-alive.
    }
}

void CDebugger::StopWorkerThread() {
    worker_.reset();
}

void CDebugger::KeepAliveBeat() {
    // The worker does not restore a lost connection or notify its error: both fire events, which
    // belong to the thread that created the object.
    if (connection_.IsOpen()) {
        CommandError([](Client& client) { client.KeepAlive(); });
    }
}

std::string CDebugger::ErrorText(std::uint16_t number) const {
    return netprotocol::ProtocolErrorMessage(suppressedErrors_, number);
}

std::optional<std::uint16_t> CDebugger::CommandError(const std::function<void(Client&)>& command,
                                                     std::optional<std::chrono::milliseconds> timeout) {
    // Held until the usual time-out is back, so the other thread never sends under a time-out
    // meant for this command. The client gets the same lock, which is recursive and can be taken
    // again here.
    std::lock_guard lock(protocolLock_);
    const int usualTimeout = connection_.Timeout();
    if (timeout) {
        connection_.SetTimeout(static_cast<int>(timeout->count()));
    }
    netprotocol::TcpConnectionStream stream(connection_);
    netprotocol::ThreadSafeRemoteDebuggerProtocolClient client(stream, protocolLock_);
    std::optional<std::uint16_t> error;
    try {
        command(client);
    } catch (const Client::Error& failure) {
        // The number may be 0 for a transport failure, so callers must test whether the optional
        // holds a value, not whether the number is nonzero.
        error = failure.ErrorNumber();
    }
    connection_.SetTimeout(usualTimeout);
    return error;
}

void CDebugger::Command(const std::function<void(Client&)>& command) {
    if (const std::optional<std::uint16_t> error = CommandError(command)) {
        throw ErrorMessage(ErrorText(*error));
    }
}

} // namespace netprobe
