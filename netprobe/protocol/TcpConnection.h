#pragma once
// The one TCP connection to a controller. The socket is non-blocking with the send delay off, and every wait
// (for connecting, before each piece of a send and before each piece of a receive) is a select with the
// connection's time-out. A failed send or receive, or a peer that closes, closes the connection: the debugger
// notices a closed connection before its next operation and opens it again.
//
// There is no lock here: commands are serialised by the protocol client's lock, and the open state may be read
// from another thread at any time.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace netprotocol {

class TcpConnection {
public:
    static constexpr int InvalidSocket = -1;
    // Milliseconds for a connect and for each wait of a send or receive.
    static constexpr int DefaultTimeout = 30000;
    // The controller may take this long to change its debug mode.
    static constexpr int DebugModeTimeout = 60000;

    // A valid socket is taken over (the serving side of a test passes an accepted one) and made non-blocking;
    // when that fails it is closed and the connection stays closed.
    explicit TcpConnection(int timeout = DefaultTimeout, int socket = InvalidSocket);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    bool IsOpen() const { return socket_ != InvalidSocket; }
    // Open and writable at once: a connection that the peer has not visibly dropped.
    bool IsConnected() const;

    // Connects to a dotted IPv4 address; host names are not resolved. An open connection is closed first,
    // also when the new one fails.
    bool Connect(const std::string& address, std::uint16_t port);
    // False when the connection was not open.
    bool Close();

    // Both return how many bytes went through; fewer than n means a time-out or a closed connection.
    std::size_t Send(const void* bytes, std::size_t n);
    std::size_t Receive(void* buffer, std::size_t n);

    bool WaitWritable(int milliseconds) const;
    bool WaitReadable(int milliseconds) const;

    int Timeout() const { return timeout_; }
    void SetTimeout(int milliseconds) { timeout_ = milliseconds; }

private:
    // Makes a socket non-blocking with the send delay off.
    static bool Prepare(int socket);
    // The events among those asked for, an error and a hang-up that the socket shows within the time;
    // 0 for a closed connection.
    short Poll(short events, int milliseconds) const;

    std::atomic<int> timeout_;
    std::atomic<int> socket_;
};

} // namespace netprotocol
