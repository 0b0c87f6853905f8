#pragma once
// The conversions of printf-style texts: event texts, message formats and the texts the call analyser checks. Their
// readers walk a text by rules of their own (each says how, and why, at its walk); the conversion letters, their
// kinds, the length letters and the printing of one value are the same for all of them.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace common {

enum class ConversionKind { None, Integer, Real, Text };

// Every conversion letter: "cCdiouxX" integer, "eEfgG" real, "sS" text.
inline constexpr std::string_view ConversionLetters = "cCdiouxXeEfgGsS";
// Accepted in a conversion and never passed on: the value's own type decides how it is printed.
inline constexpr std::string_view LengthLetters = "hlLjzt";

// The kind of a conversion letter; None for any other character.
ConversionKind KindOfConversion(char letter);

// One value printed by a format of one conversion, cut to `Limit` bytes.
template <std::size_t Limit, class Value> std::string PrintedConversion(const std::string& format, Value value) {
    std::array<char, Limit + 1> piece{};
    const int length = std::snprintf(piece.data(), piece.size(), format.c_str(), value);
    return length > 0 ? std::string(piece.data(), std::min<std::size_t>(static_cast<std::size_t>(length), Limit))
                      : std::string();
}

} // namespace common
