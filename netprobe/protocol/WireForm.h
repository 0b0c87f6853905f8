#pragma once
// The wire forms that the items share: little-endian numbers, and byte blocks preceded by their length.

#include "platform/win/LittleEndian.h"
#include "netprobe/protocol/Crc16.h"
#include "netprobe/protocol/DataStream.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace netprotocol {

template <class T> bool WriteNumber(DataStream& stream, T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    win::StoreLittleEndian(bytes.data(), value);
    return stream.Write(bytes.data(), bytes.size()) == bytes.size();
}

template <class T> bool ReadNumber(DataStream& stream, T& value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    if (stream.Read(bytes.data(), bytes.size()) != bytes.size()) {
        return false;
    }
    value = win::LoadLittleEndian<T>(bytes.data());
    return true;
}

template <class T> void AddNumberToCrc(Crc16& crc, T value) {
    std::array<std::uint8_t, sizeof(T)> bytes{};
    win::StoreLittleEndian(bytes.data(), value);
    crc.Add(bytes.data(), bytes.size());
}

// A block of n bytes preceded by n as a number of type Length. A block too long for its length field is not
// written at all: its length would be cut and the peer would read another frame than the one meant.
template <class Length> bool WriteBlock(DataStream& stream, const void* bytes, std::size_t n) {
    if (n > std::numeric_limits<Length>::max() || !WriteNumber(stream, static_cast<Length>(n))) {
        return false;
    }
    return n == 0 || stream.Write(bytes, n) == n;
}

template <class Length> void AddBlockToCrc(Crc16& crc, const void* bytes, std::size_t n) {
    AddNumberToCrc(crc, static_cast<Length>(n));
    crc.Add(bytes, n);
}

// Reads n bytes into a container that starts empty. It grows by pieces as bytes arrive, so a length field
// that promises more than the peer sends costs no more memory than was received.
template <class Container> bool ReadBlockBody(DataStream& stream, Container& bytes, std::size_t n) {
    constexpr std::size_t Piece = 65536;
    bytes.clear();
    while (bytes.size() < n) {
        const std::size_t start = bytes.size();
        const std::size_t count = std::min(Piece, n - start);
        bytes.resize(start + count);
        if (stream.Read(bytes.data() + start, count) != count) {
            return false;
        }
    }
    return true;
}

template <class Length, class Container> bool ReadBlock(DataStream& stream, Container& bytes) {
    Length n = 0;
    return ReadNumber(stream, n) && ReadBlockBody(stream, bytes, n);
}

} // namespace netprotocol
