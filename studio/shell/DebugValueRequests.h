#pragma once
// The value requests that the debug manager serves on the debugger thread, by code, and the records they
// carry. Even codes read, odd codes write; a read leaves its answer in the record's value.

#include "platform/com/Variant.h"

#include <cstdint>
#include <string>

namespace studio {

namespace DebugValueRequests {

inline constexpr std::uint32_t ReadDatabaseVariable = 0x10000080;
inline constexpr std::uint32_t WriteDatabaseVariable = 0x10000081;
inline constexpr std::uint32_t ReadInternalVariable = 0x10000082;
inline constexpr std::uint32_t WriteInternalVariable = 0x10000083;
inline constexpr std::uint32_t ReadVariableByName = 0x10000084;
inline constexpr std::uint32_t WriteVariableByName = 0x10000085;
inline constexpr std::uint32_t ReadArrayElement = 0x10000086;
inline constexpr std::uint32_t WriteArrayElement = 0x10000087;

} // namespace DebugValueRequests

// 0x10000080 and 0x10000081: a database variable by prefix code, number and attribute.
struct DatabaseValueRequest {
    com::Variant value;
    std::int32_t type = 0;
    std::int32_t number = 0;
    std::int32_t attribute = 0;
};

// 0x10000082 and 0x10000083: an internal variable by prefix code and number.
struct InternalValueRequest {
    com::Variant value;
    std::int32_t type = 0;
    std::int32_t number = 0;
};

// 0x10000084 and 0x10000085: a variable by name; the flag is 1 for an ordinary read.
struct VariableValueRequest {
    com::Variant value;
    std::string name;
    std::int32_t flag = 0;
};

// 0x10000086 and 0x10000087: an element of an array by name and index.
struct ArrayValueRequest {
    std::string name;
    std::int32_t index = 0;
    com::Variant value;
};

} // namespace studio
