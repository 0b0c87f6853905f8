#pragma once
// The text a diagram shows beside an element for a value read while debugging.

#include "platform/com/Variant.h"

#include <string>

namespace studio {

// Integers in decimal, 32-bit reals with at most eight significant digits and 64-bit reals with at most fifteen,
// logical values as 1 or 0, strings as they are; every other type, and an empty value, as the empty text.
std::string FormatOnlineValue(const com::Variant& value);

} // namespace studio
