/*
 * Gathers writes until Flush hands them to the target together.
 */
#include "netprobe/protocol/BufferedStream.h"

#include <algorithm>

namespace netprotocol {

BufferedStream::~BufferedStream() {
    // The result is lost here, so call Flush beforehand to learn of a failure.
    Flush();
}

std::size_t BufferedStream::Read(void* buffer, std::size_t n) {
    return target_.Read(buffer, n);
}

std::size_t BufferedStream::Write(const void* buffer, std::size_t n) {
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    buffer_.insert(buffer_.end(), bytes, bytes + n);
    return n;
}

bool BufferedStream::Flush() {
    if (buffer_.empty()) {
        return true;
    }
    const std::size_t written = target_.Write(buffer_.data(), buffer_.size());
    // Unaccepted bytes stay for the next Flush: 6 of 10 written leaves the last 4.
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(std::min(written, buffer_.size())));
    return buffer_.empty();
}

} // namespace netprotocol
