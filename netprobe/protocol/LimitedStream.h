#pragma once
// Reads at most a fixed number of bytes from a target: the items of a received frame may not reach beyond the
// frame's declared length. A read that would cross the limit delivers nothing and takes nothing from the target.

#include "netprobe/protocol/DataStream.h"

#include <cstdint>

namespace netprotocol {

class LimitedStream : public DataStream {
public:
    LimitedStream(DataStream& target, std::uint64_t limit) : target_(target), remaining_(limit) {}

    std::size_t Read(void* buffer, std::size_t n) override;
    // Writes nothing: the stream only takes frames apart.
    std::size_t Write(const void* buffer, std::size_t n) override;

    // True once a read asked for more than was left.
    bool Exceeded() const { return exceeded_; }

private:
    DataStream& target_;
    std::uint64_t remaining_;
    bool exceeded_ = false;
};

} // namespace netprotocol
