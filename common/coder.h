#pragma once
// The byte coder of code-file instruction sections. Coding is a XOR with the low byte of the value, so the
// same operation codes and decodes.

#include <cstddef>
#include <cstdint>

namespace common {

class coder {
public:
    explicit coder(std::uint32_t value = 0) : value_(value) {}

    std::uint8_t Key() const { return static_cast<std::uint8_t>(value_); }

    void Apply(std::uint8_t* bytes, std::size_t size) const {
        const std::uint8_t key = Key();
        for (std::size_t i = 0; i < size; ++i) {
            bytes[i] ^= key;
        }
    }

private:
    std::uint32_t value_;
};

} // namespace common
