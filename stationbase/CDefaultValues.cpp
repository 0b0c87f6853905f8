/*
 * Zeroes a record and then writes the few starting values of its kind at fixed byte offsets. Fill
 * chooses the values and Put stores them, reals as four little-endian bytes and the rest as single
 * bytes.
 */
#include "stationbase/CDefaultValues.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace stationbase {

namespace {

using Reals = std::initializer_list<std::pair<std::size_t, float>>;
using Bytes = std::initializer_list<std::pair<std::size_t, std::uint8_t>>;

void Put(std::span<std::uint8_t> record, Reals reals, Bytes bytes) {
    for (const auto& [offset, value] : reals) {
        // A real is stored whole or not at all: the one at offset 115 needs a record of at least
        // 119 bytes. Going through bytes also allows such odd offsets.
        if (offset + sizeof(std::uint32_t) <= record.size()) {
            win::StoreLittleEndian(record.data() + offset, std::bit_cast<std::uint32_t>(value));
        }
    }
    for (const auto& [offset, value] : bytes) {
        if (offset < record.size()) {
            record[offset] = value;
        }
    }
}

} // namespace

void CDefaultValues::Fill(common::DbVarKind kind, std::span<std::uint8_t> record) {
    std::fill(record.begin(), record.end(), std::uint8_t{0});
    switch (kind) {
    case common::DbVarAnalogInput:
        Put(record, {{38, 100.0f}, {58, 0.5f}}, {});
        break;
    case common::DbVarAnalogOutput:
        Put(record, {{58, 100.0f}, {62, 200.0f}, {86, 100.0f}, {94, 100.0f}, {102, 1.0f}, {115, 100.0f}},
            {{106, 13}, {107, 5}});
        break;
    case common::DbVarDiscreteInput:
        Put(record, {}, {{32, 1}, {34, 1}});
        break;
    case common::DbVarDiscreteOutput:
        Put(record, {}, {{33, 1}, {35, 1}});
        break;
    // Manual inputs come here and stay all zero, which makes their value type 0.
    default:
        break;
    }
}

} // namespace stationbase
