#pragma once
// Records of a file stored most-significant byte first: which numbers of a record are turned round on reading,
// per kind, so that the editor holds and writes every record little-endian.

#include "common/DbVarKind.h"

#include <cstdint>
#include <span>

namespace stationbase {

// Reverses the bytes of every number of the record; a record shorter than its kind's is left alone.
void SwapRecordByteOrder(common::DbVarKind kind, std::span<std::uint8_t> record);

} // namespace stationbase
