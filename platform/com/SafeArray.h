#pragma once
// SAFEARRAY: a one-dimensional array of one element kind, with its bounds. An array owns its
// elements: strings are copied in and out, objects are reference-counted, variants deep-copied.

#include "platform/com/HResult.h"
#include "platform/com/VarType.h"

struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};

struct SAFEARRAY {
    USHORT cDims;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[1];
    VARTYPE vt;
};

// Null when the kind cannot be an element or memory runs out. Elements start zeroed (empty).
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG elements);
// Frees the elements and the array; DISP_E_ARRAYISLOCKED while its data is accessed.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);

UINT SafeArrayGetDim(SAFEARRAY* array);
UINT SafeArrayGetElemsize(SAFEARRAY* array);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);
// Dimension 1 is the only one; DISP_E_BADINDEX for any other.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dimension, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dimension, LONG* bound);

// Copies the element out into uninitialised storage of the element's type (a BSTR, VARIANT,
// interface pointer or plain value); the caller owns the copy.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* index, void* value);
// Copies a value in: a BSTR or interface pointer is passed itself, anything else by address.
HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* index, void* value);

HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);
// Locks the array and gives its element storage.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
