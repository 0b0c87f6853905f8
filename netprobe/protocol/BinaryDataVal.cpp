/*
 * Holds a block whose size a received length may change, unlike the fixed buffer of BinaryDataRef.
 */
#include "netprobe/protocol/BinaryDataVal.h"

#include "netprobe/protocol/WireForm.h"

namespace netprotocol {

// There must be n readable bytes at the pointer, which is not needed after construction.
BinaryDataVal::BinaryDataVal(const void* bytes, std::size_t n)
    : value_(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + n) {}

bool BinaryDataVal::Read(DataStream& stream) {
    return ReadBlock<std::uint32_t>(stream, value_);
}

bool BinaryDataVal::Write(DataStream& stream) const {
    return WriteBlock<std::uint32_t>(stream, value_.data(), value_.size());
}

void BinaryDataVal::AddToCrc(Crc16& crc) const {
    AddBlockToCrc<std::uint32_t>(crc, value_.data(), value_.size());
}

} // namespace netprotocol
