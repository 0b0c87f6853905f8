#pragma once
// The kinds of value a VARIANT or a SAFEARRAY holds.

#include "platform/com/Types.h"

using VARTYPE = USHORT;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_VARIANT = 12;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_I1 = 16;
inline constexpr VARTYPE VT_UI1 = 17;
inline constexpr VARTYPE VT_UI2 = 18;
inline constexpr VARTYPE VT_UI4 = 19;
inline constexpr VARTYPE VT_I8 = 20;
inline constexpr VARTYPE VT_UI8 = 21;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_UINT = 23;
// The table store keeps file times in a VARIANT's value part.
inline constexpr VARTYPE VT_FILETIME = 64;
inline constexpr VARTYPE VT_ARRAY = 0x2000;
inline constexpr VARTYPE VT_BYREF = 0x4000;
inline constexpr VARTYPE VT_TYPEMASK = 0x0FFF;

namespace com {

// Whether `kind` (without VT_ARRAY or VT_BYREF) may be an array element or a value held by reference.
bool IsElementKind(VARTYPE kind);
// Whether a VARIANT may hold `vt`: a scalar kind, or an element kind with VT_ARRAY or VT_BYREF.
bool IsVariantKind(VARTYPE vt);
// Bytes that one value of an element kind takes in an array; 0 for any other kind.
ULONG ElementSize(VARTYPE kind);

} // namespace com
