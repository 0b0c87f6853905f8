#include "studio/fbd_storage/CSchemeOpener_v7.h"

#include "studio/fbd_storage/CSchemeOpener_v6.h"

namespace studio {

CSchemeOpener_v7::CSchemeOpener_v7(const std::string& fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)) {}

// Every expression keeps its fields at their offsets, the pattern code, its last field, being new: expressions are
// carried over rather than dropped.
CSchemeOpener_v7::CSchemeOpener_v7(const CSchemeOpener_v6& previous)
    : OldSchemeOpener(previous.Content().CarriedTo(Version)) {}

} // namespace studio
