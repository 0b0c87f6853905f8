#pragma once
// The lock of password-protected libraries, on the VelmorLibrarian object. Both methods answer E_FAIL for a
// library the librarian does not hold and S_FALSE for a library without a password.
//   Unlock: S_OK and the library writable when the password is right; S_FALSE and still locked otherwise.
//   Lock: S_OK and the library locked with everything in it.

#include "interfaces/IVLLibrary.h"
#include "platform/com/Bstr.h"

inline constexpr IID IID_IVelmorPassword = com::MakeGuid("{AB4E42B1-62E9-4CC2-8EA8-A93D18D5C9A0}");

struct IVelmorPassword : IUnknown {
    virtual HRESULT Unlock(IVLLibrary* lib, BSTR password) = 0;
    virtual HRESULT Lock(IVLLibrary* lib) = 0;
};

VELMOR_INTERFACE_ID(IVelmorPassword, IID_IVelmorPassword);
