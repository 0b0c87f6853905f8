#include "studio/fbd_storage/CSchemeOpener_V8.h"

#include "fbdformat/FbdSchemeFile.h"

namespace studio {

CSchemeOpener_V8::CSchemeOpener_V8(const std::string& fileName)
    : content_(FbdSchemeContent::Read(fileName, Version, fbdformat::SchemeTable)) {}

} // namespace studio
