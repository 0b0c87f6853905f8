#pragma once
// A stream over memory: reads consume a fixed input, writes append to an output. Frames are built and taken
// apart with it where no connection is involved, and it stands in for a peer in tests.

#include "netprobe/protocol/DataStream.h"

#include <cstdint>
#include <vector>

namespace netprotocol {

class MemoryStream : public DataStream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> input = {}) : input_(std::move(input)) {}

    // A read delivers what is left of the input, up to n bytes.
    std::size_t Read(void* buffer, std::size_t n) override;
    std::size_t Write(const void* buffer, std::size_t n) override;

    const std::vector<std::uint8_t>& Output() const { return output_; }
    std::size_t UnreadSize() const { return input_.size() - position_; }
    // Later writes accept at most this many bytes in total; a test's stand-in for a connection that drops.
    void LimitOutput(std::size_t limit) { outputLimit_ = limit; }

private:
    std::vector<std::uint8_t> input_;
    std::size_t position_ = 0;
    std::vector<std::uint8_t> output_;
    std::size_t outputLimit_ = SIZE_MAX;
};

} // namespace netprotocol
