#pragma once
// The type library of the function library server: its identifier, the class identifiers of its objects and the
// library access codes. Only VelmorLibrarian is registered and creatable; the other classes are made inside
// the server.

#include "platform/com/Guid.h"

#include <string_view>

inline constexpr GUID LIBID_VLSHELFLib = com::MakeGuid("{E3633B8E-1A43-4186-A11E-61C413179852}");

inline constexpr CLSID CLSID_VelmorLibrarian = com::MakeGuid("{CC269E37-C043-4785-B858-0BEEE57CB438}");
inline constexpr CLSID CLSID_VLLibrary = com::MakeGuid("{83F13EFC-D3F4-4847-9FF5-4FB8213D9E62}");
inline constexpr CLSID CLSID_VLFunction = com::MakeGuid("{B246614D-D86A-4353-9A5B-CD1D33C31EEB}");
inline constexpr CLSID CLSID_VLFuncArg = com::MakeGuid("{3491D1C9-C5F6-444E-958E-53D2973BECD0}");
inline constexpr CLSID CLSID_VLFuncRet = com::MakeGuid("{069397F5-5E9C-44B4-AB1E-A14767D725A0}");

inline constexpr std::string_view VelmorLibrarianProgId = "TAMO.VelmorLibrarian";

// Which libraries an enumeration takes: the ones found in the shared data folder (that translated programs may
// call), the ones opened by path or created, or all.
enum LIBCODE : int {
    vlLibraryAll = 0,
    vlLibraryAccess = 1,
    vlLibraryNoAccess = 2,
};
