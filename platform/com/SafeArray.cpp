/*
 * Creates, copies, reads and frees one-dimensional arrays whose elements are strings, object
 * references, variants or plain bytes. A vector starts zeroed, which lets element cleanup run on
 * slots that were never filled. Reads, writes and whole-array copies share one routine that
 * duplicates an element by its kind, while writes and destruction share another that frees it, so
 * both must agree on which kinds own something. A lock count in the array, raised by locking or by
 * asking for the data, makes destruction fail until each raise has been matched by an unlock.
 */
#include "platform/com/SafeArray.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

#include <cstdlib>
#include <cstring>

namespace {

// The position is widened before the multiplication, which would wrap in 32 bits: position
// 0x10000000 of 16-byte elements lies 4 GiB into the data.
void* ElementAt(SAFEARRAY* array, ULONG position) {
    return static_cast<BYTE*>(array->pvData) + size_t{position} * array->cbElements;
}

// The position of `index` within the array, or no position when it is out of bounds.
bool Position(SAFEARRAY* array, const LONG* index, ULONG& position) {
    if (!index)
        return false;
    // Taken in 64 bits, since index 2147483647 with a lower bound of -1 would overflow a LONG.
    // With a lower bound of -2 and 5 elements, index 1 gives position 3, and index 3 gives 5,
    // which is refused.
    const int64_t offset = int64_t{*index} - array->rgsabound[0].lLbound;
    if (offset < 0 || offset >= array->rgsabound[0].cElements)
        return false;
    position = static_cast<ULONG>(offset);
    return true;
}

// Strings and object pointers are nulled after being freed, so clearing the slot again does not
// free them twice. Plain kinds own nothing and keep their bytes.
void ClearElement(VARTYPE kind, void* slot) {
    switch (kind) {
    case VT_BSTR:
        SysFreeString(*static_cast<BSTR*>(slot));
        *static_cast<BSTR*>(slot) = nullptr;
        break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (auto*& object = *static_cast<IUnknown**>(slot)) {
            object->Release();
            object = nullptr;
        }
        break;
    case VT_VARIANT:
        VariantClear(static_cast<VARIANT*>(slot));
        break;
    default:
        break;
    }
}

// Copies into a slot that holds nothing that needs freeing.
HRESULT CopyElementInto(VARTYPE kind, void* target, const void* source, ULONG size) {
    switch (kind) {
    case VT_BSTR: {
        const BSTR text = *static_cast<const BSTR*>(source);
        // The length is passed explicitly, so text with embedded null characters is copied whole.
        // A null string stays null and is not mistaken for a failed allocation.
        BSTR copy = text ? SysAllocStringLen(text, SysStringLen(text)) : nullptr;
        if (text && !copy)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(target) = copy;
        return S_OK;
    }
    case VT_UNKNOWN:
    case VT_DISPATCH: {
        IUnknown* object = *static_cast<IUnknown* const*>(source);
        // The copy points to the same object but holds a reference of its own, which ClearElement
        // later releases.
        if (object)
            object->AddRef();
        *static_cast<IUnknown**>(target) = object;
        return S_OK;
    }
    case VT_VARIANT:
        // VariantCopy clears its target, so raw storage must first become a valid empty variant.
        VariantInit(static_cast<VARIANT*>(target));
        return VariantCopy(static_cast<VARIANT*>(target), static_cast<const VARIANT*>(source));
    default:
        std::memcpy(target, source, size);
        return S_OK;
    }
}

// Does not look at the lock count: SafeArrayDestroy checks it beforehand, and SafeArrayCopy calls
// this on a result it has not yet handed out.
void FreeArray(SAFEARRAY* array) {
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i)
        ClearElement(array->vt, ElementAt(array, i));
    std::free(array->pvData);
    std::free(array);
}

} // namespace

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements) {
    const ULONG size = com::ElementSize(vt);
    if (size == 0)
        return nullptr;
    auto* array = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
    if (!array)
        return nullptr;
    // calloc zeroes the elements, which is VT_EMPTY, a null BSTR and a null object alike.
    array->pvData = std::calloc(elements == 0 ? 1 : elements, size);
    // An empty array still asks for one element, because calloc may answer a request for zero
    // bytes with null, which would read here as a lack of memory.
    if (!array->pvData) {
        std::free(array);
        return nullptr;
    }
    array->cDims = 1;
    array->cbElements = size;
    // The braces follow the field order of SAFEARRAYBOUND, count first, which is the reverse of
    // the parameters.
    array->rgsabound[0] = {elements, lowerBound};
    array->vt = vt;
    return array;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
    if (!array)
        return E_INVALIDARG;
    if (array->cLocks != 0)
        return DISP_E_ARRAYISLOCKED;
    FreeArray(array);
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
    if (!array || !copy)
        return E_INVALIDARG;
    *copy = nullptr;
    // The result has its own lock count, starting at zero, even when the source is locked.
    SAFEARRAY* result = SafeArrayCreateVector(array->vt, array->rgsabound[0].lLbound, array->rgsabound[0].cElements);
    if (!result)
        return E_OUTOFMEMORY;
    for (ULONG i = 0; i < array->rgsabound[0].cElements; ++i) {
        const HRESULT hr = CopyElementInto(array->vt, ElementAt(result, i), ElementAt(array, i), array->cbElements);
        if (FAILED(hr)) {
            // The slots not reached yet are still zeroed, so the partly filled result can be freed
            // like a complete one.
            FreeArray(result);
            return hr;
        }
    }
    *copy = result;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) {
    return array ? array->cDims : 0;
}

UINT SafeArrayGetElemsize(SAFEARRAY* array) {
    return array ? array->cbElements : 0;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
    if (!array || !vt)
        return E_INVALIDARG;
    *vt = array->vt;
    return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound)
        return E_INVALIDARG;
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = array->rgsabound[0].lLbound;
    return S_OK;
}

// The upper bound is inclusive: a lower bound of 5 with 3 elements gives 7, and an empty array
// gives one less than its lower bound.
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound) {
    if (!array || !bound)
        return E_INVALIDARG;
    if (dimension != 1)
        return DISP_E_BADINDEX;
    *bound = static_cast<LONG>(int64_t{array->rgsabound[0].lLbound} + array->rgsabound[0].cElements - 1);
    return S_OK;
}

// Whatever `value` held before is overwritten, not freed. A null index counts as out of bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* index, void* value) {
    if (!array || !value)
        return E_INVALIDARG;
    ULONG position = 0;
    if (!Position(array, index, position))
        return DISP_E_BADINDEX;
    return CopyElementInto(array->vt, value, ElementAt(array, position), array->cbElements);
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, void* value) {
    if (!array)
        return E_INVALIDARG;
    ULONG position = 0;
    if (!Position(array, index, position))
        return DISP_E_BADINDEX;
    // Strings and objects come as themselves, every other kind by the address of the value.
    BSTR text = static_cast<BSTR>(value);
    IUnknown* object = static_cast<IUnknown*>(value);
    const void* source = value;
    if (array->vt == VT_BSTR)
        source = &text;
    else if (array->vt == VT_UNKNOWN || array->vt == VT_DISPATCH)
        source = &object;
    else if (!value)
        return E_INVALIDARG;
    // The new value is copied aside first, so a failed copy leaves the element as it was.
    alignas(VARIANT) BYTE copy[sizeof(VARIANT)];
    // A VARIANT is the largest element that ElementSize allows, so the buffer fits a copy of any
    // kind.
    const HRESULT hr = CopyElementInto(array->vt, copy, source, array->cbElements);
    if (FAILED(hr))
        return hr;
    void* slot = ElementAt(array, position);
    // The copy already holds its own reference, so an object put back into the slot it came from
    // survives the release here.
    ClearElement(array->vt, slot);
    // The bytes move ownership from the buffer to the slot, so the buffer must not be cleared
    // afterwards.
    std::memcpy(slot, copy, array->cbElements);
    return S_OK;
}

// Locks nest: two calls need two unlocks before the array can be destroyed.
HRESULT SafeArrayLock(SAFEARRAY* array) {
    if (!array)
        return E_INVALIDARG;
    ++array->cLocks;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* array) {
    if (!array)
        return E_INVALIDARG;
    // An unlock without a lock is reported, as the unsigned count would otherwise wrap to
    // 4294967295 and block destruction.
    if (array->cLocks == 0)
        return E_UNEXPECTED;
    --array->cLocks;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
    if (!array || !data)
        return E_INVALIDARG;
    ++array->cLocks;
    *data = array->pvData;
    return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
    return SafeArrayUnlock(array);
}
