#pragma once
// The entry point to the function libraries (class VelmorLibrarian).
//   Open(null, lib): reads "librarian.dat" and every library of the shared data folder; lib is not written.
//   Open(path, lib): opens that one library (the extension becomes "kli").
//   GetLibraryEnum: the open libraries with that access code; null and S_FALSE when there are none.
//   CreateLibrary: a new empty library, added to the list.
//   Close: takes a library out of the list without saving it; E_FAIL when it is not there.

#include "interfaces/IVLEnum.h"
#include "interfaces/IVLLibrary.h"
#include "interfaces/VLShelfLib.h"
#include "platform/com/Bstr.h"

inline constexpr IID IID_IVLShelf = com::MakeGuid("{0990214E-BE69-4092-B0F0-4D0767B8E5A0}");

struct IVLShelf : IUnknown {
    virtual HRESULT Open(BSTR filePath, IVLLibrary** lib) = 0;
    virtual HRESULT GetLibraryEnum(LIBCODE code, IVLLibraryEnum** libraryEnum) = 0;
    virtual HRESULT CreateLibrary(IVLLibrary** lib) = 0;
    virtual HRESULT Close(IVLLibrary* libInt) = 0;
};

VELMOR_INTERFACE_ID(IVLShelf, IID_IVLShelf);
