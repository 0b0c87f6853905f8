#pragma once
// Whether the values of variable attributes go to the SCADA server field by field: the server's version decides,
// and the local debugger and the run-time kernel log the outcome in the same lines.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace common {

class VLServerDB;

// Major, minor, release and build.
using ServerVersion = std::array<std::uint16_t, 4>;

struct AttributeMode {
    bool on = false;
    std::vector<std::string> logLines;
};

// The server's version; none when it answers without one. Throws VLServerTable::ServerNotFoundError when it does
// not answer.
std::optional<ServerVersion> QueryServerVersion(VLServerDB& database);

// The mode with a server of `version` (none: a server without a version) for a client that `wanted` it: on only
// when the server supports it and the client wants it.
AttributeMode DecideAttributeMode(const std::optional<ServerVersion>& version, bool wanted);

} // namespace common
