/*
 * Passes the string through the shared block helpers with one 16-bit length type, so reading,
 * writing and check sum agree on the layout.
 */
#include "netprobe/protocol/StringVal.h"

#include "netprobe/protocol/WireForm.h"

namespace netprotocol {

bool StringVal::Read(DataStream& stream) {
    return ReadBlock<std::uint16_t>(stream, value_);
}

bool StringVal::Write(DataStream& stream) const {
    return WriteBlock<std::uint16_t>(stream, value_.data(), value_.size());
}

void StringVal::AddToCrc(Crc16& crc) const {
    AddBlockToCrc<std::uint16_t>(crc, value_.data(), value_.size());
}

} // namespace netprotocol
