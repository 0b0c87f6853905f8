/*
 * Turns a variant into display text by switching on its type tag and reading only the union member
 * that belongs to that tag.
 */
#include "studio/shell/OnlineValueText.h"

#include <cstdio>

namespace studio {

namespace {

template <typename... Arguments> std::string Printed(const char* format, Arguments... arguments) {
    // Large enough for the longest result here, a negative "%.15g" number with a three-digit
    // exponent.
    char text[64];
    std::snprintf(text, sizeof text, format, arguments...);
    return text;
}

} // namespace

std::string FormatOnlineValue(const com::Variant& value) {
    const VARIANT& v = value.Get();
    switch (v.vt) {
    case VT_I2:
        return Printed("%d", v.iVal);
    case VT_I4:
        return Printed("%d", static_cast<int>(v.lVal));
    case VT_R4:
        // Eight digits hide the float's rounding tail: 0.1f prints as 0.1.
        return Printed("%.8g", static_cast<double>(v.fltVal));
    case VT_R8:
        return Printed("%.15g", v.dblVal);
    case VT_BSTR:
        return v.bstrVal == nullptr ? std::string() : com::ToUtf8(v.bstrVal);
    case VT_BOOL:
        return v.boolVal != 0 ? "1" : "0";
    case VT_I1:
        // Plain char may be unsigned, so the cast makes 0xFF print as -1.
        return Printed("%d", static_cast<int>(static_cast<signed char>(v.cVal)));
    case VT_UI1:
        return Printed("%d", static_cast<int>(v.bVal));
    default:
        return {};
    }
}

} // namespace studio
