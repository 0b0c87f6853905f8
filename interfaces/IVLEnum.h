#pragma once
// The enumerators of the function library server: one interface shape over the four element interfaces.
//   Next(count, var, fetch): count 0 gives E_INVALIDARG; a null var, or a count above 1 with a null fetch,
//       E_POINTER; otherwise up to count elements, each with a reference of its own, S_FALSE when fewer were
//       left;
//   Skip(count): count 0 gives E_INVALIDARG; S_FALSE when fewer were left;
//   Reset(): back to the start;
//   Clone(p): a new enumerator over the same elements at the same position.
// An enumerator holds a snapshot taken when it was made: later changes of the list do not reach it.

#include "platform/com/Unknown.h"

template <class Element> struct IVLEnum : IUnknown {
    virtual HRESULT Next(ULONG count, Element** var, ULONG* fetch) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IVLEnum** p) = 0;
};

struct IVLLibrary;
struct IVLFunction;
struct IVLFuncArg;
struct IVLFuncRet;

using IVLLibraryEnum = IVLEnum<IVLLibrary>;
using IVLFunctionEnum = IVLEnum<IVLFunction>;
using IVLFuncArgEnum = IVLEnum<IVLFuncArg>;
using IVLFuncRetEnum = IVLEnum<IVLFuncRet>;

inline constexpr IID IID_IVLLibraryEnum = com::MakeGuid("{73412C63-DD65-454B-914B-94476FE777B2}");
inline constexpr IID IID_IVLFunctionEnum = com::MakeGuid("{928C349D-EDB1-45DB-B7A2-FD5ED904066F}");
inline constexpr IID IID_IVLFuncArgEnum = com::MakeGuid("{5015C2F9-3391-43C4-A55E-5822F15062F7}");
inline constexpr IID IID_IVLFuncRetEnum = com::MakeGuid("{33AD328A-8456-4128-AB21-40AEA6804B71}");

VELMOR_INTERFACE_ID(IVLLibraryEnum, IID_IVLLibraryEnum);
VELMOR_INTERFACE_ID(IVLFunctionEnum, IID_IVLFunctionEnum);
VELMOR_INTERFACE_ID(IVLFuncArgEnum, IID_IVLFuncArgEnum);
VELMOR_INTERFACE_ID(IVLFuncRetEnum, IID_IVLFuncRetEnum);
