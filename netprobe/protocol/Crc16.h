#pragma once
// The check sum of the debug protocol's frames and of the files it reports: the table-driven CRC-16 of Modbus
// (reflected polynomial 0xA001, start 0xFFFF) with its two bytes swapped in the register, so the value written
// little-endian puts the Modbus high byte first on the wire.

#include <cstddef>
#include <cstdint>

namespace netprotocol {

class Crc16 {
public:
    static constexpr std::uint16_t Initial = 0xFFFF;

    explicit Crc16(std::uint16_t value = Initial) { Set(value); }

    void Set(std::uint16_t value) {
        high_ = static_cast<std::uint8_t>(value >> 8);
        low_ = static_cast<std::uint8_t>(value & 0xFF);
    }
    void Add(std::uint8_t byte);
    void Add(const void* bytes, std::size_t n);
    std::uint16_t Value() const { return static_cast<std::uint16_t>(high_ << 8 | low_); }

private:
    std::uint8_t high_ = 0;
    std::uint8_t low_ = 0;
};

} // namespace netprotocol
