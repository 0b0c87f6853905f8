#include "studio/fbd_storage/CSchemeOpener_V8.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CSchemeOpener_v7.h"

namespace studio {

CSchemeOpener_V8::CSchemeOpener_V8(const std::string& fileName)
    : content_(FbdSchemeContent::Read(fileName, Version, fbdformat::SchemeTable)) {}

CSchemeOpener_V8::CSchemeOpener_V8(const CSchemeOpener_v7& previous)
    : content_(previous.Content().WithVersion(Version)) {}

} // namespace studio
