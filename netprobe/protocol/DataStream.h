#pragma once
// A byte stream that protocol frames are written to and read from: a TCP connection, a file, or memory.

#include <cstddef>

namespace netprotocol {

class DataStream {
public:
    virtual ~DataStream() = default;
    // Both return how many bytes were delivered; the frame codec treats anything short of n as a failure.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t n) = 0;
};

} // namespace netprotocol
