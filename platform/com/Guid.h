#pragma once
// Globally unique identifiers of classes, interfaces and categories. Literals are written in
// their registry form and checked by the compiler: com::MakeGuid("{00000000-0000-0000-C000-000000000046}").

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    friend constexpr std::strong_ordering operator<=>(const GUID&, const GUID&) = default;
};

using IID = GUID;
using CLSID = GUID;
using CATID = GUID;

inline constexpr GUID GUID_NULL{};

namespace com {

namespace detail {

constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at `position`; no value when any of them is not a hex digit.
constexpr std::optional<uint32_t> ReadHex(std::string_view text, size_t position, size_t digits) {
    uint32_t value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int digit = HexDigitValue(text[position + i]);
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

} // namespace detail

// Parses the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in any letter case; anything
// else, braces and dashes included, is rejected.
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
    constexpr size_t length = 38;
    if (text.size() != length || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    for (const size_t dash : {9u, 14u, 19u, 24u}) {
        if (text[dash] != '-')
            return std::nullopt;
    }
    GUID guid{};
    const auto data1 = detail::ReadHex(text, 1, 8);
    const auto data2 = detail::ReadHex(text, 10, 4);
    const auto data3 = detail::ReadHex(text, 15, 4);
    if (!data1 || !data2 || !data3)
        return std::nullopt;
    guid.Data1 = *data1;
    guid.Data2 = static_cast<uint16_t>(*data2);
    guid.Data3 = static_cast<uint16_t>(*data3);
    constexpr size_t bytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (size_t i = 0; i < 8; ++i) {
        const auto byte = detail::ReadHex(text, bytePositions[i], 2);
        if (!byte)
            return std::nullopt;
        guid.Data4[i] = static_cast<uint8_t>(*byte);
    }
    return guid;
}

// A GUID literal; malformed text fails to compile.
consteval GUID MakeGuid(std::string_view text) {
    const auto guid = ParseGuid(text);
    if (!guid)
        throw "malformed GUID literal";
    return *guid;
}

// The registry form: upper-case hex digits inside braces.
std::string GuidToString(const GUID& guid);

} // namespace com

template <> struct std::hash<GUID> { size_t operator()(const GUID& guid) const noexcept; };
