#include "studio/fbd_storage/CSchemeOpener_v5.h"

namespace studio {

CSchemeOpener_v5::CSchemeOpener_v5(const std::string& fileName) : records_(OldSchemeRecords::Read(fileName, Version)) {}

} // namespace studio
