/*
 * Decides which type tags are valid, with the size table as the single source: a kind can be an
 * element exactly when its size is not zero. A new element kind therefore starts with an entry
 * there.
 */
#include "platform/com/VarType.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace com {

bool IsElementKind(VARTYPE kind) {
    return ElementSize(kind) != 0;
}

bool IsVariantKind(VARTYPE vt) {
    const VARTYPE kind = vt & VT_TYPEMASK;
    const VARTYPE modifiers = vt & ~VT_TYPEMASK;
    // VT_ARRAY | VT_I4 (0x2003) splits into kind 3 and modifier 0x2000 and passes; both modifiers
    // together match neither test. A bare VT_VARIANT is refused below, though an array of them is
    // allowed.
    if (modifiers == VT_ARRAY || modifiers == VT_BYREF)
        return IsElementKind(kind);
    return modifiers == 0 && (kind == VT_EMPTY || kind == VT_NULL || (kind != VT_VARIANT && IsElementKind(kind)));
}

ULONG ElementSize(VARTYPE kind) {
    switch (kind) {
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR:
        return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_DATE:
    case VT_FILETIME:
        return 8;
    case VT_BSTR:
        return sizeof(BSTR);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return sizeof(IUnknown*);
    case VT_VARIANT:
        return sizeof(VARIANT);
    default:
        return 0;
    }
}

} // namespace com
