/*
 * Formats doubles to six significant digits through std::to_chars, which ignores the locale.
 * WithPoint picks the notation itself, so that zeros and the point stay.
 */
#include "compiler/frontend/RealText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace frontend {

namespace {

constexpr int SignificantDigits = 6;

std::string ToChars(double value, std::chars_format format, int precision) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    // to_chars writes no terminating NUL, so result.ptr marks the end.
    return std::string(buffer, result.ptr);
}

} // namespace

std::string RealText::Shortest(double value) {
    return ToChars(value, std::chars_format::general, SignificantDigits);
}

std::string RealText::WithPoint(double value) {
    if (!std::isfinite(value)) {
        return Shortest(value);
    }
    // The exponent after rounding to six digits decides between the two notations, as it does for "%g".
    const std::string scientific = ToChars(value, std::chars_format::scientific, SignificantDigits - 1);
    // Rounding can raise the exponent: 999999.7 becomes 1.00000e+06, which gives 6 and keeps the
    // scientific form.
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    if (exponent < -4 || exponent >= SignificantDigits) {
        return scientific;
    }
    // 123.456 has exponent 2 and gets 3 decimals; 123456 gets none, so its point is appended
    // below.
    std::string fixed = ToChars(value, std::chars_format::fixed, SignificantDigits - 1 - exponent);
    if (fixed.find('.') == std::string::npos) {
        fixed += '.';
    }
    return fixed;
}

} // namespace frontend
