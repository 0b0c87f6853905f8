#pragma once
// How the dictionary checks read the texts of values and sizes: code page 1251 bytes, so a character is a byte,
// and numbers read as the C library reads them, with "." as the decimal point whatever the user's locale.

#include <cstdint>
#include <string_view>

namespace studio {

// True for an empty text too.
bool IsDigitsOnly(std::string_view text);
// Digits, with a "-" allowed as the first character.
bool IsIntegerText(std::string_view text);
// Digits and at most one ".", with a "-" allowed as the first character.
bool IsRealText(std::string_view text);
// The leading integer as strtol reads it in base 10 (blanks and a sign first), held to the int range.
std::int32_t LeadingInteger(std::string_view text);
// The leading number as strtod reads it: 0 for a text without one, infinite beyond the double range.
double LeadingReal(std::string_view text);
// True when the whole text, and not only its beginning, is one decimal number.
bool IsWholeReal(std::string_view text);

} // namespace studio
