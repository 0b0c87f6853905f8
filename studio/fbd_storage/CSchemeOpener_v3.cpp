/*
 * The base reads the file before the name is moved away.
 */
#include "studio/fbd_storage/CSchemeOpener_v3.h"

namespace studio {

CSchemeOpener_v3::CSchemeOpener_v3(std::string fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)), fileName_(std::move(fileName)) {}

} // namespace studio
