#include "studio/fbd_editor/FbdSchemeUpgrade.h"

#include "studio/fbd_storage/SchemeOpenerErrors.h"

namespace studio {

void UpgradeSchemeFile(const std::string&, std::int32_t version, std::int32_t, bool, const CFbdTypeConverter&) {
    // The readers of versions 6 to 8 and the writer of the current version are not here yet: no version converts.
    throw SchemeOpenerError("scheme version " + std::to_string(version) + " cannot be converted");
}

} // namespace studio
