/*
 * Moves a length-prefixed block directly between a stream and the caller's memory.
 */
#include "netprobe/protocol/BinaryDataRef.h"

#include "netprobe/protocol/WireForm.h"

namespace netprotocol {

bool BinaryDataRef::Read(DataStream& stream) {
    std::uint32_t n = 0;
    // Compared before any block byte is read, so a wrong length leaves the buffer untouched.
    if (!ReadNumber(stream, n) || n != size_) {
        return false;
    }
    return n == 0 || stream.Read(buffer_, n) == n;
}

bool BinaryDataRef::Write(DataStream& stream) const {
    return WriteBlock<std::uint32_t>(stream, buffer_, size_);
}

void BinaryDataRef::AddToCrc(Crc16& crc) const {
    AddBlockToCrc<std::uint32_t>(crc, buffer_, size_);
}

} // namespace netprotocol
