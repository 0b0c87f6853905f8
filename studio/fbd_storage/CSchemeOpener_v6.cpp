#include "studio/fbd_storage/CSchemeOpener_v6.h"

#include "fbdformat/FbdSchemeTablesV6.h"

namespace studio {

CSchemeOpener_v6::CSchemeOpener_v6(const std::string& fileName)
    : content_(FbdSchemeContent::Read(fileName, Version, fbdformat::SchemeTableV6)) {}

} // namespace studio
