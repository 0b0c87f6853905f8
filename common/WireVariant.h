#pragma once
// A VARIANT as the server database's field records carry it: 16 bytes, the type word (u16), three reserved
// words and an 8-byte value. A text travels after the 16 bytes, so its value part is 0 here.

#include "platform/com/Variant.h"

#include <array>
#include <cstdint>

namespace common {

using WireVariant = std::array<std::uint8_t, 16>;

WireVariant ToWireVariant(const VARIANT& value);
// Whether two values read from tables are equal: integers and VT_BOOL by their bits, reals as numbers (a NaN
// equals nothing), texts exactly, file times by their 64 bits; other types are never equal.
bool AreEqualValues(const VARIANT& left, const VARIANT& right);

} // namespace common
