/*
 * Turns type codes into names and box positions, and default values into text and back.
 * DefaultTextOf and DefaultValueOf switch over the same four types that CarriesDefault accepts, so
 * a change to one of the three has to be made in the others too. Numbers are read by from_chars
 * after NumberStart has taken away what from_chars would refuse, and text without a number reads
 * as zero.
 */
#include "shelfdesk/core/ArgumentTypes.h"

#include "common/ValueTypes.h"
#include "platform/win/AnsiCase.h"

#include <cctype>
#include <charconv>
#include <cstdio>

namespace shelfdesk {

namespace {

// The start of the number in the text: blanks skipped, a plus sign dropped as the C library does.
const char* NumberStart(const std::string& text) {
    const char* start = text.c_str();
    while (std::isspace(static_cast<unsigned char>(*start))) {
        ++start;
    }
    // The plus stays when a minus follows, so from_chars refuses "+-5" and it reads as 0, not as
    // -5; " +12" is read as 12.
    if (*start == '+' && start[1] != '-') {
        ++start;
    }
    return start;
}

// Read whatever the user's locale, as the library files are.
long LeadingInteger(const std::string& text) {
    long value = 0;
    const char* start = NumberStart(text);
    // The result needs no test: without digits value keeps its 0, and reading stops at the first
    // character that does not fit, so "12abc" gives 12.
    std::from_chars(start, text.c_str() + text.size(), value);
    return value;
}

double LeadingReal(const std::string& text) {
    double value = 0;
    const char* start = NumberStart(text);
    std::from_chars(start, text.c_str() + text.size(), value);
    return value;
}

std::string Fixed(double value) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so to_chars has room for any finite value.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return std::string(buffer, end.ptr);
}

} // namespace

std::string TypeShortName(std::uint16_t type) {
    const common::ValueType* found = common::FindVariantValueType(type);
    return found ? win::CharLowerA(found->name) : "не задан";
}

std::string TypeName(std::uint16_t type) {
    const common::ValueType* found = common::FindVariantValueType(type);
    return found ? std::string(found->name) : "";
}

std::optional<int> TypeBoxIndex(std::uint16_t type) {
    for (std::size_t index = 0; index < TypeBoxCodes.size(); ++index) {
        // The position in TypeBoxCodes is the entry's index, so VT_R4 gives 0 and VT_I2 gives 3;
        // reordering the array renumbers the entries.
        if (TypeBoxCodes[index] == type) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

bool CarriesDefault(std::uint16_t type) {
    return type == VT_I2 || type == VT_R4 || type == VT_BSTR || type == VT_BOOL;
}

std::string DefaultTextOf(const VARIANT& value, std::uint16_t type) {
    switch (type) {
    case VT_I2:
        return std::to_string(value.iVal);
    case VT_R4:
        return Fixed(value.fltVal);
    case VT_BSTR:
        return com::ToUtf8(value.bstrVal);
    case VT_BOOL:
        // Any non-zero value counts as true, so the 1 that DefaultValueOf stores and VARIANT_TRUE,
        // which is -1, both give "1".
        return value.boolVal != 0 ? "1" : "0";
    default:
        return "";
    }
}

std::optional<com::Variant> DefaultValueOf(const std::string& text, std::uint16_t type) {
    switch (type) {
    case VT_I2:
        return com::Variant(static_cast<SHORT>(LeadingInteger(text)));
    case VT_R4:
        return com::Variant(static_cast<FLOAT>(LeadingReal(text)));
    case VT_BSTR:
        return com::Variant(std::string_view(text));
    case VT_BOOL: {
        // 1 rather than VARIANT_TRUE: the library keeps the value as the user's 1.
        VARIANT truth;
        VariantInit(&truth);
        truth.vt = VT_BOOL;
        truth.boolVal = LeadingInteger(text) != 0 ? 1 : 0;
        return com::Variant::Attach(truth);
    }
    default:
        return std::nullopt;
    }
}

} // namespace shelfdesk
