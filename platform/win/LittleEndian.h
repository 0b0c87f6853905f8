#pragma once
// Explicit little-endian packing of the numbers of our binary files, independent of the host's byte order. On a
// little-endian host the bytes are the value: one load or store, which the compiler does not always make of the byte
// loop, always inline (the interpreter reads a text's length this way at every move, inside its dispatch loop).

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace win {

template <class T> [[gnu::always_inline]] inline T LoadLittleEndian(const std::uint8_t* bytes) {
    static_assert(std::is_unsigned_v<T>);
    T value = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&value, bytes, sizeof value);
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            value |= static_cast<T>(static_cast<T>(bytes[i]) << (8 * i));
        }
    }
    return value;
}

template <class T> [[gnu::always_inline]] inline void StoreLittleEndian(std::uint8_t* bytes, T value) {
    static_assert(std::is_unsigned_v<T>);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes, &value, sizeof value);
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
}

} // namespace win
