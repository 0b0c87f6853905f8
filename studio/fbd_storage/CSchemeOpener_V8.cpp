/*
 * Both constructors only hand the base its records, either read from a file or carried over from
 * version 7.
 */
#include "studio/fbd_storage/CSchemeOpener_V8.h"

#include "studio/fbd_storage/CSchemeOpener_v7.h"

namespace studio {

CSchemeOpener_V8::CSchemeOpener_V8(const std::string& fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)) {}

CSchemeOpener_V8::CSchemeOpener_V8(const CSchemeOpener_v7& previous)
    : OldSchemeOpener(previous.Content().CarriedTo(Version)) {}

} // namespace studio
