#pragma once
// How a value travels between the controller's bytes and a VARIANT: the VARIANT type of a read, how many bytes a
// read takes and a write sends. Formats exist for the protocol data types of program variables, the protocol
// kinds of system and internal variables, and the VARIANT types of system-variable attributes; a type without
// a format cannot be read or written.
//
// A value to write is converted to the format's type first: a VARIANT of another type that converts (a VT_I4
// for a 16-bit integer, a text holding a number) is written as converted, one that does not convert is refused,
// so the controller never receives the bytes of a value of another type.

#include "platform/com/Variant.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace netprobe {

struct ValueFormat {
    VARTYPE type = VT_EMPTY;
    std::uint16_t readSize = 0;
    std::uint16_t writeSize = 0;

    bool operator==(const ValueFormat&) const = default;

    // The protocol data type of a program variable (1 logical, 2 16-bit integer, 3 32-bit real, 5 8-bit integer,
    // 6 and 7 32-bit integer, 8 64-bit real).
    static std::optional<ValueFormat> ForDataType(std::uint8_t dataType);
    // The value of a system or internal variable by its protocol kind (1-11).
    static std::optional<ValueFormat> ForKind(std::uint8_t kind);
    // An attribute of a system variable by the VARIANT type of the attribute table. Text attributes are read
    // into a buffer of 512 bytes and cannot be written.
    static std::optional<ValueFormat> ForAttribute(VARTYPE type);

    // The VARIANT of bytes read in this format; a text is cut at 511 bytes and converted from the OEM code page.
    com::Variant FromBytes(const std::vector<std::uint8_t>& bytes) const;
    // The bytes to write, none when the value does not convert to the format's type or the format is not
    // writable.
    std::optional<std::vector<std::uint8_t>> ToBytes(const VARIANT& value) const;
};

// The protocol kind of a system or internal variable named by its IDE code; 0 for a code without one.
std::uint8_t ProtocolVarKind(std::uint32_t type);

} // namespace netprobe
