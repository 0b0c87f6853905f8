#pragma once
// IDispatch, the late-bound automation interface. Our components call each other through their
// own interfaces only, so nothing here dispatches by name: the interface exists so that VARIANT
// can carry an object of kind VT_DISPATCH, which travels and is reference-counted like VT_UNKNOWN.

#include "platform/com/Unknown.h"

inline constexpr IID IID_IDispatch = com::MakeGuid("{00020400-0000-0000-C000-000000000046}");

struct IDispatch : IUnknown {};

VELMOR_INTERFACE_ID(IDispatch, IID_IDispatch);
