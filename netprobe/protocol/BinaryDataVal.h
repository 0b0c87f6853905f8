#pragma once
// A byte block with a 32-bit length that the item owns: a received variable value, or a block to send.

#include "netprobe/protocol/Data.h"

#include <cstdint>
#include <vector>

namespace netprotocol {

class BinaryDataVal : public Data {
public:
    BinaryDataVal() = default;
    // Copies the block.
    BinaryDataVal(const void* bytes, std::size_t n);

    bool Read(DataStream& stream) override;
    bool Write(DataStream& stream) const override;
    std::size_t Size() const override { return value_.size() + 4; }
    void AddToCrc(Crc16& crc) const override;

    const std::vector<std::uint8_t>& Value() const { return value_; }

private:
    std::vector<std::uint8_t> value_;
};

} // namespace netprotocol
