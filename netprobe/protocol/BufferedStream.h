#pragma once
// Collects a whole frame in memory so that it reaches the target in a single write (one TCP segment for a
// small request). Reads pass straight through to the target.

#include "netprobe/protocol/DataStream.h"

#include <cstdint>
#include <vector>

namespace netprotocol {

class BufferedStream : public DataStream {
public:
    explicit BufferedStream(DataStream& target) : target_(target) {}
    ~BufferedStream() override;
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    std::size_t Read(void* buffer, std::size_t n) override;
    std::size_t Write(const void* buffer, std::size_t n) override;
    // One write of everything buffered; true when nothing is left behind.
    bool Flush();

private:
    DataStream& target_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace netprotocol
