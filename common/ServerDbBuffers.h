#pragma once
// The blocks through which the server database and its tables talk to the SCADA server: one answer buffer and
// one request for the table operations, one request for the queued sends. They are shared by every table and
// database of a thread (snapshots included), so calls into them must not overlap; each thread has its own, so
// two threads never see each other's blocks.

#include "platform/dde/DdeBlock.h"

#include <cstddef>

namespace common {

class ServerDbBuffers {
public:
    static constexpr std::size_t AnswerSize = 262144;
    static constexpr std::size_t RequestSize = 262144;
    // Time the server has for each request and poke.
    static constexpr std::uint32_t TimeoutMs = 5000;

    static dde::DdeBuffer Answer();
    static dde::DdeBuffer TableRequest();
    static dde::DdeBuffer SendRequest();
};

} // namespace common
