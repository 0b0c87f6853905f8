#include "studio/fbd_storage/CSchemeOpener_v4.h"

namespace studio {

CSchemeOpener_v4::CSchemeOpener_v4(const std::string& fileName) : records_(OldSchemeRecords::Read(fileName, Version)) {}

} // namespace studio
