#include "netprobe/protocol/Crc16.h"

#include <array>

namespace netprotocol {

namespace {

// Entry i of the CRC-16 table of the reflected polynomial 0xA001. Modbus splits it into two byte tables:
// its "high" table holds the entries' low bytes and its "low" table their high bytes.
constexpr std::array<std::uint16_t, 256> MakeTable() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        table[i] = static_cast<std::uint16_t>(crc);
    }
    return table;
}

constexpr std::array<std::uint16_t, 256> Table = MakeTable();

} // namespace

void Crc16::Add(std::uint8_t byte) {
    const std::uint8_t index = byte ^ high_;
    high_ = static_cast<std::uint8_t>(Table[index] & 0xFF) ^ low_;
    low_ = static_cast<std::uint8_t>(Table[index] >> 8);
}

void Crc16::Add(const void* bytes, std::size_t n) {
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        Add(data[i]);
    }
}

} // namespace netprotocol
