#pragma once
// Between a value stored in a data area and a VARIANT: the VARIANT's value field is read as the member of the
// stored type, whatever the VARIANT's own type, and as many bytes as the type takes (ValueAccessSize) are
// written. The debug workspace and the debugger's variable access both go through here.

#include "platform/com/Variant.h"

#include <cstdint>

namespace interpreter {

// How a stored logical value reads: the stored byte itself, or 1 for any byte that is not 0.
enum class LogicalRead { StoredByte, OneOrZero };

// Clears the VARIANT, then reads the value; a type without a value form leaves it VT_EMPTY.
void ReadVariantValue(VARTYPE type, const std::uint8_t* address, VARIANT& value, LogicalRead logical);
// A logical value stores 1 for a non-zero 16-bit value; a type without a value form stores nothing.
void WriteVariantValue(VARTYPE type, const VARIANT& value, std::uint8_t* address);

} // namespace interpreter
