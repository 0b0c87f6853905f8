#pragma once
// The one error the parts of the controller run-time throw: a refusal carrying the protocol's error number
// (netprotocol::errors), which the peer answers as an error reply.

#include "netprobe/protocol/ProtocolCommands.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace testing_peers {

class ControllerRefusal : public std::runtime_error {
public:
    ControllerRefusal(std::uint16_t number_, const std::string& what) : std::runtime_error(what), number(number_) {}
    std::uint16_t number;
};

} // namespace testing_peers
