#pragma once
// Registration of a server module's classes, for DllRegisterServer and DllUnregisterServer.
//
// For each class, under HKEY_LOCAL_MACHINE\SOFTWARE\Classes:
//   CLSID\{clsid}                      = description, with "ProgID" (versioned) and "VersionIndependentProgID"
//   CLSID\{clsid}\InprocServer32       = the module's absolute path, with "ThreadingModel" unless None
//   CLSID\{clsid}\TypeLib              = {typeLib}, when the class has one
//   CLSID\{clsid}\Implemented Categories\{catid}
//   Component Categories\{catid}       "409" = the category's description
//   <ProgID>.1                         = description, with CLSID = {clsid}
//   <ProgID>                           = description, with CLSID = {clsid} and CurVer = <ProgID>.1
// The class and ProgID keys are replaced whole. Unregistration removes the class key, the ProgID
// keys that still name this class, and the categories no other class implements.

#include "platform/com/ClassTable.h"

#include <span>
#include <string>

namespace com {

// SELFREG_E_CLASS when the registry cannot be written.
HRESULT RegisterServer(std::span<const ClassEntry> classes, const std::string& modulePath);
HRESULT UnregisterServer(std::span<const ClassEntry> classes);

// The absolute path of the module (program or shared object) that contains `address`; empty when
// the address belongs to none.
std::string ModulePathOf(const void* address);

} // namespace com
