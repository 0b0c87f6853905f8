#pragma once
// The data type code by which the controller's debug protocol reads and writes a program variable, for the
// VARIANT type that the debug information stores for it.

#include <cstdint>

namespace netprobe {

// 0 for a type the protocol cannot carry (texts among them): such a variable cannot be read or written.
std::uint8_t ProtocolDataType(std::uint32_t debugInfoType);

} // namespace netprobe
