#pragma once
// The framing of a sectioned file: a 256-byte head whose layout belongs to the file's user, then a chain of
// sections, each a 32-byte section head followed by its body.

#include "platform/win/LittleEndian.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace common {

inline constexpr std::size_t FileHeadSize = 256;
using FileHeadBytes = std::array<std::uint8_t, FileHeadSize>;

struct SectionHead {
    static constexpr std::size_t Size = 32;
    using Bytes = std::array<std::uint8_t, Size>;

    std::uint32_t id = 0;
    std::uint32_t length = 0; // of the body, in bytes

    // The 24 bytes after the two numbers are always zero.
    Bytes ToBytes() const {
        Bytes bytes{};
        win::StoreLittleEndian(bytes.data(), id);
        win::StoreLittleEndian(bytes.data() + 4, length);
        return bytes;
    }

    static SectionHead FromBytes(const Bytes& bytes) {
        return {win::LoadLittleEndian<std::uint32_t>(bytes.data()), win::LoadLittleEndian<std::uint32_t>(bytes.data() + 4)};
    }
};

} // namespace common
