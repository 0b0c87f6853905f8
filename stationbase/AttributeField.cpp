/*
 * Reads, writes and clears one typed value inside a binary record, with text as the outside form.
 * ToText, FromText and Clear all begin with Bytes, which turns the type, offset and string size
 * into a span of the record, or an empty span if the field is unknown or does not fit; they then
 * return empty text or change nothing. Input is read leniently: the leading number counts and the
 * rest is ignored. The methods are const because they change the viewed record, not the field's
 * description.
 */
#include "stationbase/AttributeField.h"

#include "platform/win/CodePage.h"
#include "platform/win/LittleEndian.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace stationbase {

namespace {

std::string_view SkipSpace(std::string_view text) {
    // The cast matters: std::isspace is undefined for negative values, which bytes above 127 have
    // where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    return text;
}

std::size_t Digits(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    return end - at;
}

// The longest leading decimal number (sign, digits, point, exponent) after white space; 0 when there is none.
// Only decimal forms count: no hexadecimal, no infinity, no "nan".
double LeadingReal(std::string_view text) {
    text = SkipSpace(text);
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t start = at;
    // Counts digits, it does not hold their value. "-.5" has none before the point and one after
    // it, which is enough; "." and "-" have none and give 0.
    std::size_t mantissa = Digits(text, at);
    at += mantissa;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = Digits(text, at + 1);
        mantissa += fraction;
        at += 1 + fraction;
    }
    if (mantissa == 0) {
        return 0.0;
    }
    // The exponent is taken only with at least one digit: "1.5e3x" reads as 1500, while "2e" and
    // "2e+" read as 2.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (const std::size_t digits = Digits(text, exponent); digits > 0) {
            at = exponent + digits;
        }
    }
    double value = 0.0;
    // `start` lies after the sign, because from_chars does not accept a leading '+'.
    std::from_chars(text.data() + start, text.data() + at, value);
    return negative ? -value : value;
}

// The leading decimal integer after white space with its sign, held at the ends of the 64-bit range.
long long LeadingInteger(std::string_view text) {
    text = SkipSpace(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned long long magnitude = 0;
    // Without a digit from_chars leaves the magnitude at 0, so such text gives 0.
    if (std::from_chars(text.data(), text.data() + text.size(), magnitude).ec == std::errc::result_out_of_range) {
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    const auto limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The lowest value, -9223372036854775808, has a magnitude one above the limit and is returned
    // exactly from here, without a negation that would overflow.
    if (magnitude > limit) {
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    }
    const auto value = static_cast<long long>(magnitude);
    return negative ? -value : value;
}

// Drops the fraction, so 2.9 gives 2 and -2.9 gives -2. The negated range test also catches NaN,
// for which both comparisons are false; the cast would be undefined for it and for values out of
// range.
std::int32_t ToInteger32(double value) {
    const double whole = std::trunc(value);
    if (!(whole >= std::numeric_limits<std::int32_t>::min() && whole <= std::numeric_limits<std::int32_t>::max())) {
        return 0;
    }
    return static_cast<std::int32_t>(whole);
}

// Values beyond the float range, such as 1e39, become infinity explicitly, because the plain
// conversion is undefined for them.
float ToReal32(double value) {
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// The first snprintf only measures, so long values are not cut. 1.5 with "%f" needs 8 characters
// plus the terminating zero, which is removed at the end.
std::string Printed(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, value);
    text.resize(text.size() - 1);
    return text;
}

// The first `count` characters of UTF-8 text.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t character = 0; character < count && at < text.size(); ++character) {
        at += win::DecodeUtf8(text.substr(at)).length;
    }
    return text.substr(0, at);
}

// Size of the field in bytes; 0 marks an unknown type, which Bytes turns into an empty span.
std::size_t Width(std::int32_t varType, std::size_t stringSize) {
    switch (varType) {
    case VarTypeInteger:
        return 2;
    case VarTypeReal:
        return 4;
    case VarTypeString:
        return stringSize;
    case VarTypeLogical:
    case VarTypeByte:
        return 1;
    default:
        return 0;
    }
}

// A bit number beyond the byte names no bit: such a field is treated as one of an unknown type.
bool IsKnown(std::int32_t varType, std::int32_t shift) {
    return varType != VarTypeLogical || (shift >= 0 && shift < 8);
}

} // namespace

std::span<std::uint8_t> AttributeField::Bytes() const {
    const std::size_t width = Width(varType, stringSize);
    // The sign is tested before the cast, which would turn a negative offset into a huge one. In a
    // record of 10 bytes, a real at offset 8 would end at 12 and is refused.
    if (width == 0 || !IsKnown(varType, shift) || offset < 0 ||
        static_cast<std::size_t>(offset) + width > record.size()) {
        return {};
    }
    return record.subspan(static_cast<std::size_t>(offset), width);
}

std::string AttributeField::ToText() const {
    const auto bytes = Bytes();
    if (bytes.empty()) {
        return {};
    }
    switch (varType) {
    case VarTypeInteger:
        return std::to_string(win::LoadLittleEndian<std::uint16_t>(bytes.data()));
    case VarTypeReal:
        return Printed("%f", std::bit_cast<float>(win::LoadLittleEndian<std::uint32_t>(bytes.data())));
    case VarTypeString: {
        // A string that fills the whole field has no zero byte and ends with the field.
        const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
        return win::OemToUtf8(std::string(bytes.begin(), end));
    }
    case VarTypeLogical:
        return (bytes[0] >> shift) & 1 ? "1" : "0";
    // Only the byte type gets here, as unknown types already returned with an empty span.
    default:
        return std::to_string(bytes[0]);
    }
}

void AttributeField::FromText(std::string_view text) const {
    const auto bytes = Bytes();
    if (bytes.empty()) {
        return;
    }
    switch (varType) {
    case VarTypeInteger:
        // Keeps the low 16 bits: "70000" is stored as 4464 and "-1" as 65535.
        win::StoreLittleEndian(bytes.data(), static_cast<std::uint16_t>(ToInteger32(LeadingReal(text))));
        break;
    case VarTypeReal:
        win::StoreLittleEndian(bytes.data(), std::bit_cast<std::uint32_t>(ToReal32(LeadingReal(text))));
        break;
    case VarTypeString: {
        // The last byte is reserved for the zero: a field of 8 bytes stores "abcdefghij" as
        // "abcdefg". The size cannot be 0 here, so the subtraction does not wrap. The resize
        // covers a conversion that yields more bytes than characters.
        std::string oem = win::Utf8ToOem(FirstCharacters(text, bytes.size() - 1));
        oem.resize(std::min(oem.size(), bytes.size() - 1));
        // Clearing the field first removes the rest of a longer old string and supplies the
        // terminating zero.
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
        std::copy(oem.begin(), oem.end(), bytes.begin());
        break;
    }
    case VarTypeLogical:
        // Only the first character decides, and just this bit changes, since the byte's other bits
        // may belong to other fields.
        if (!text.empty() && text.front() == '0') {
            bytes[0] = static_cast<std::uint8_t>(bytes[0] & ~(1u << shift));
        } else {
            bytes[0] = static_cast<std::uint8_t>(bytes[0] | (1u << shift));
        }
        break;
    default:
        // Keeps the low 8 bits: "300" is stored as 44 and "-1" as 255.
        bytes[0] = static_cast<std::uint8_t>(LeadingInteger(text));
        break;
    }
}

void AttributeField::Clear() const {
    const auto bytes = Bytes();
    if (varType == VarTypeLogical && !bytes.empty()) {
        bytes[0] = static_cast<std::uint8_t>(bytes[0] & ~(1u << shift));
    } else {
        // Also reached with an empty span, where the fill does nothing.
        std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    }
}

} // namespace stationbase
