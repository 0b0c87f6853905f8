/*
 * Reads from one buffer and appends writes to another, each bounded.
 */
#include "netprobe/protocol/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace netprotocol {

std::size_t MemoryStream::Read(void* buffer, std::size_t n) {
    const std::size_t count = std::min(n, input_.size() - position_);
    // An empty vector's data may be null, which memcpy must not get.
    if (count != 0) {
        std::memcpy(buffer, input_.data() + position_, count);
    }
    position_ += count;
    return count;
}

std::size_t MemoryStream::Write(const void* buffer, std::size_t n) {
    // The inner min keeps the subtraction from wrapping; limit 10 with 8 stored accepts 2.
    const std::size_t count = std::min(n, outputLimit_ - std::min(outputLimit_, output_.size()));
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    output_.insert(output_.end(), bytes, bytes + count);
    return count;
}

} // namespace netprotocol
