/*
 * Manages the ownership of what a VARIANT holds, first through plain functions and then through a
 * class that calls them from its constructors, assignments and destructor. Clearing frees by tag
 * and resets to empty, and copying builds the duplicate before it touches the target. The class
 * relies on its value being a valid variant at all times, so each constructor either starts from
 * an empty one or takes over an existing one.
 */
#include "platform/com/Variant.h"

#include <new>
#include <stdexcept>
#include <utility>

// Frees nothing, so it suits raw storage or a value whose ownership has just moved elsewhere.
void VariantInit(VARIANT* variant) {
    variant->vt = VT_EMPTY;
    variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
    variant->ullVal = 0;
}

HRESULT VariantClear(VARIANT* variant) {
    if (!variant)
        return E_INVALIDARG;
    if (!com::IsVariantKind(variant->vt))
        return DISP_E_BADVARTYPE;
    if (variant->vt & VT_ARRAY) {
        if (variant->parray) {
            // A locked array cannot be destroyed; the variant then keeps it and its tag, and the
            // caller gets the error.
            const HRESULT hr = SafeArrayDestroy(variant->parray);
            if (FAILED(hr))
                return hr;
        }
    } else if (variant->vt == VT_BSTR) {
        // The tag is compared whole, so VT_BYREF | VT_BSTR does not match and the string it refers
        // to is left to its owner.
        SysFreeString(variant->bstrVal);
    } else if ((variant->vt == VT_UNKNOWN || variant->vt == VT_DISPATCH) && variant->punkVal) {
        variant->punkVal->Release();
    }
    VariantInit(variant);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
    if (!target || !source)
        return E_INVALIDARG;
    if (target == source)
        return S_OK;
    if (!com::IsVariantKind(source->vt))
        return DISP_E_BADVARTYPE;
    // Starts as a bitwise copy, which is enough for plain values and references; the branches
    // below replace or add a reference to what must be owned separately.
    VARIANT copy = *source;
    if ((source->vt & VT_ARRAY) && source->parray) {
        const HRESULT hr = SafeArrayCopy(source->parray, &copy.parray);
        if (FAILED(hr))
            return hr;
    } else if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
        source->punkVal->AddRef();
    }
    // Only now is the old value given up, so a failed duplication leaves the target unchanged. The
    // target must already be a valid variant, not raw storage.
    const HRESULT hr = VariantClear(target);
    if (FAILED(hr)) {
        // The duplicate has no owner yet and would leak if the target could not be cleared.
        VariantClear(&copy);
        return hr;
    }
    *target = copy;
    return S_OK;
}

namespace com {

namespace {

void ThrowOnFailure(HRESULT hr) {
    if (hr == E_OUTOFMEMORY)
        throw std::bad_alloc();
    if (FAILED(hr))
        throw std::invalid_argument("VARIANT of an unknown kind");
}

} // namespace

Variant::Variant() {
    VariantInit(&value_);
}

// Once the delegated constructor has finished, the destructor runs even if the copy throws.
Variant::Variant(const VARIANT& value) : Variant() {
    ThrowOnFailure(VariantCopy(&value_, &value));
}

Variant::Variant(const Variant& other) : Variant(other.value_) {}

// The source is reset after the bitwise copy, or both destructors would free the same value.
Variant::Variant(Variant&& other) noexcept : value_(other.value_) {
    VariantInit(&other.value_);
}

Variant& Variant::operator=(const Variant& other) {
    ThrowOnFailure(VariantCopy(&value_, &other.value_));
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
    // The old value is not freed here but passes to `other`, which frees it when cleared or
    // destroyed.
    std::swap(value_, other.value_);
    return *this;
}

Variant::~Variant() {
    VariantClear(&value_);
}

Variant::Variant(SHORT value) : Variant() {
    value_.vt = VT_I2;
    value_.iVal = value;
}

Variant::Variant(LONG value) : Variant() {
    value_.vt = VT_I4;
    value_.lVal = value;
}

Variant::Variant(FLOAT value) : Variant() {
    value_.vt = VT_R4;
    value_.fltVal = value;
}

Variant::Variant(DOUBLE value) : Variant() {
    value_.vt = VT_R8;
    value_.dblVal = value;
}

Variant::Variant(bool value) : Variant() {
    value_.vt = VT_BOOL;
    value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(std::string_view utf8) : Variant(Bstr::FromUtf8(utf8)) {}

Variant::Variant(Bstr text) : Variant() {
    value_.vt = VT_BSTR;
    // Detaching leaves the string with this variant alone, so `text` does not free it on return.
    value_.bstrVal = text.Detach();
}

// No duplicate is made and no reference added, so the caller must not clear its own VARIANT
// afterwards.
Variant Variant::Attach(const VARIANT& value) {
    Variant result;
    result.value_ = value;
    return result;
}

VARIANT* Variant::Out() {
    VariantClear(&value_);
    return &value_;
}

// The caller must clear the returned value; the reset keeps the destructor from freeing it too.
VARIANT Variant::Detach() {
    const VARIANT result = value_;
    VariantInit(&value_);
    return result;
}

// Converts in place, with the same variant as source and target; a failed conversion leaves the
// value as it was.
HRESULT Variant::ChangeType(VARTYPE vt) {
    return VariantChangeType(&value_, &value_, 0, vt);
}

} // namespace com
