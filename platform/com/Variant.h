#pragma once
// VARIANT: one value of any Automation kind, tagged with its VARTYPE. A VARIANT owns what it
// holds (a BSTR, a reference to an object, an array) unless it holds it by reference (VT_BYREF).

#include "platform/com/Bstr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"
#include "platform/com/SafeArray.h"
#include "platform/com/VarType.h"

#include <string_view>

struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        DATE date;
        FILETIME filetime;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        CHAR cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        BYTE* pbVal;
        SHORT* piVal;
        LONG* plVal;
        LONGLONG* pllVal;
        FLOAT* pfltVal;
        DOUBLE* pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE* pscode;
        DATE* pdate;
        BSTR* pbstrVal;
        IUnknown** ppunkVal;
        IDispatch** ppdispVal;
        SAFEARRAY** pparray;
        VARIANT* pvarVal;
        CHAR* pcVal;
        USHORT* puiVal;
        ULONG* pulVal;
        ULONGLONG* pullVal;
        INT* pintVal;
        UINT* puintVal;
        void* byref;
    };
};

using VARIANTARG = VARIANT;

void VariantInit(VARIANT* variant);
// Frees what the variant owns and leaves it VT_EMPTY. DISP_E_BADVARTYPE for an unknown kind.
HRESULT VariantClear(VARIANT* variant);
// Clears `target`, then copies `source` deeply: strings and arrays are duplicated, objects get a
// new reference. A value held by reference is copied as the reference.
HRESULT VariantCopy(VARIANT* target, const VARIANT* source);

// Converts `source` into `target` (they may be the same variant) as Automation does:
// - among the numeric kinds and VT_BOOL: reals become integers rounded half to even; a value out of
//   the target's range gives DISP_E_OVERFLOW; VT_BOOL true is -1 (all bits set, for unsigned kinds
//   too), and any nonzero number becomes true;
// - numbers and VT_BOOL to VT_BSTR: decimal in the C locale, reals in the shortest form that reads
//   back exactly ("1.5", "1e+20"); VT_BOOL gives "True" or "False";
// - VT_BSTR to numbers: the C locale's decimal syntax with optional surrounding blanks ("-3",
//   "1.5"), then as from a real; to VT_BOOL also "True" and "False" in any case; anything else is
//   DISP_E_TYPEMISMATCH;
// - VT_EMPTY converts to 0, false and the empty text; VT_NULL converts to nothing but itself;
//   objects, errors, dates, file times, arrays and references convert only to their own kind.
// `flags` is accepted for compatibility and ignored. On failure `target` is left as it was.
HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE vt);

namespace com {

// An owned VARIANT.
class Variant {
public:
    Variant();
    explicit Variant(const VARIANT& value);
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    explicit Variant(SHORT value);
    explicit Variant(LONG value);
    explicit Variant(FLOAT value);
    explicit Variant(DOUBLE value);
    explicit Variant(bool value);
    explicit Variant(std::string_view utf8);
    explicit Variant(const char* utf8) : Variant(std::string_view(utf8)) {}
    explicit Variant(Bstr text);

    // Takes over a VARIANT the caller owns.
    static Variant Attach(const VARIANT& value);

    VARTYPE Type() const { return value_.vt; }
    const VARIANT& Get() const { return value_; }
    // For out parameters: clears what is held and gives the variant to fill.
    VARIANT* Out();
    // Hands the value to the caller and leaves this variant empty.
    [[nodiscard]] VARIANT Detach();
    HRESULT ChangeType(VARTYPE vt);

private:
    VARIANT value_;
};

} // namespace com
