#pragma once
// A byte block with a 32-bit length over a caller's buffer of fixed size. A received block must have exactly
// that size, so a read never writes past the buffer.

#include "netprobe/protocol/Data.h"

#include <cstdint>

namespace netprotocol {

class BinaryDataRef : public Data {
public:
    BinaryDataRef(void* buffer, std::size_t size) : buffer_(static_cast<std::uint8_t*>(buffer)), size_(size) {}
    // A block that is only sent: nothing is ever read into it.
    BinaryDataRef(const void* bytes, std::size_t size) : BinaryDataRef(const_cast<void*>(bytes), size) {}

    bool Read(DataStream& stream) override;
    bool Write(DataStream& stream) const override;
    std::size_t Size() const override { return size_ + 4; }
    void AddToCrc(Crc16& crc) const override;

private:
    std::uint8_t* buffer_;
    std::size_t size_;
};

} // namespace netprotocol
