#pragma once
// A SCADA server polling the emulated controller over UDP, for tests: sends raw datagrams from a loopback address
// of its choice (so a test can also play a host that is not one of the configured servers) and waits for answers.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace testing_peers {

class ControllerUdpClient {
public:
    explicit ControllerUdpClient(const std::string& localAddress = "127.0.0.1");
    ~ControllerUdpClient();
    ControllerUdpClient(const ControllerUdpClient&) = delete;
    ControllerUdpClient& operator=(const ControllerUdpClient&) = delete;

    void Send(const std::string& address, std::uint16_t port, std::span<const std::uint8_t> bytes);
    // The next datagram that arrives within the time-out.
    std::optional<std::vector<std::uint8_t>> Receive(std::chrono::milliseconds timeout);
    std::optional<std::vector<std::uint8_t>> Exchange(const std::string& address, std::uint16_t port,
                                                      std::span<const std::uint8_t> bytes,
                                                      std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // A UDP port of the loopback address that nothing is bound to at the moment.
    static std::uint16_t FreePort();

private:
    int socket_;
};

} // namespace testing_peers
