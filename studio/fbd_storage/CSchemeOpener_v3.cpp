#include "studio/fbd_storage/CSchemeOpener_v3.h"

namespace studio {

CSchemeOpener_v3::CSchemeOpener_v3(std::string fileName)
    : fileName_(std::move(fileName)), records_(OldSchemeRecords::Read(fileName_, Version)) {}

} // namespace studio
