#pragma once
// Where classes are registered: keys under HKEY_LOCAL_MACHINE\SOFTWARE\Classes, and the look-ups
// clients make there.
//
// The std::optional look-ups throw win::RegistryKey::Error when the registry cannot be read; the
// HRESULT functions report that as REGDB_E_READREGDB.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Types.h"
#include "platform/win/Registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace com {

inline constexpr win::RegistryHive ClassesHive = win::RegistryHive::LocalMachine;
inline constexpr std::string_view ClassesRoot = "SOFTWARE\\Classes";

// "SOFTWARE\Classes\CLSID\{clsid}"
std::string ClassKeyPath(const CLSID& clsid);
// "SOFTWARE\Classes\<progId>"; no value for a text that cannot be a ProgID (empty, or with a backslash).
std::optional<std::string> ProgIdKeyPath(std::string_view progId);

// The class a ProgID names.
std::optional<CLSID> ClassOfProgId(std::string_view progId);
// The versioned ProgID registered for a class.
std::optional<std::string> ProgIdOfClass(const CLSID& clsid);
// The path of the module that serves a class in process.
std::optional<std::string> InprocServerOfClass(const CLSID& clsid);

} // namespace com

// Memory handed between modules by the COM functions; free it with CoTaskMemFree.
void* CoTaskMemAlloc(size_t bytes);
void CoTaskMemFree(void* memory);

// CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid);
// The versioned ProgID, allocated with CoTaskMemAlloc; REGDB_E_CLASSNOTREG when there is none.
HRESULT ProgIDFromCLSID(const CLSID& clsid, LPOLESTR* progId);
