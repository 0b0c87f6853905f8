/*
 * Passes reads on while a byte budget lasts.
 */
#include "netprobe/protocol/LimitedStream.h"

namespace netprotocol {

std::size_t LimitedStream::Read(void* buffer, std::size_t n) {
    if (n > remaining_) {
        exceeded_ = true;
        return 0;
    }
    const std::size_t count = target_.Read(buffer, n);
    // Only delivered bytes are charged, so a short read costs less.
    remaining_ -= count;
    return count;
}

std::size_t LimitedStream::Write(const void*, std::size_t) {
    return 0;
}

} // namespace netprotocol
