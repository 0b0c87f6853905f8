/*
 * Packs a VARIANT into its 16-byte record form and compares two VARIANTs, both by their type word:
 * values of different types are unequal even when their numbers match.
 */
#include "common/WireVariant.h"

#include "platform/win/LittleEndian.h"

#include <algorithm>

namespace common {

WireVariant ToWireVariant(const VARIANT& value) {
    WireVariant wire{};
    win::StoreLittleEndian(wire.data(), static_cast<std::uint16_t>(value.vt));
    // A BSTR is a pointer, meaningless outside this process.
    if (value.vt != VT_BSTR) {
        win::StoreLittleEndian(wire.data() + 8, value.ullVal);
    }
    return wire;
}

bool AreEqualValues(const VARIANT& left, const VARIANT& right) {
    if (left.vt != right.vt) {
        return false;
    }
    switch (left.vt) {
    case VT_I1:
    case VT_UI1:
        return left.bVal == right.bVal;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return left.uiVal == right.uiVal;
    case VT_I4:
    case VT_UI4:
        return left.ulVal == right.ulVal;
    case VT_R4:
        return left.fltVal == right.fltVal;
    case VT_R8:
        return left.dblVal == right.dblVal;
    case VT_FILETIME:
        return left.ullVal == right.ullVal;
    case VT_BSTR: {
        // SysStringLen gives 0 for a null BSTR, so a null text equals an empty one; comparing the
        // lengths first keeps std::equal within the right text.
        const UINT length = SysStringLen(left.bstrVal);
        return length == SysStringLen(right.bstrVal) && std::equal(left.bstrVal, left.bstrVal + length, right.bstrVal);
    }
    default:
        return false;
    }
}

} // namespace common
