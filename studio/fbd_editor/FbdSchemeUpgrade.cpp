#include "studio/fbd_editor/FbdSchemeUpgrade.h"

#include "studio/fbd_storage/FbdSchemeConversion.h"

namespace studio {

void UpgradeSchemeFile(const std::string& path, std::int32_t version, std::int32_t unitKind, bool backup,
                       const CFbdTypeConverter& converter) {
    // The document has asked the user and shows the messages itself: only the conversion is wanted here.
    const CSchemeOpener_V8 content = FbdSchemeConversion::ReadAsVersion8(path, version, unitKind);
    FbdSchemeConversion(converter).ReplaceWithCurrent(path, content.Content(), backup);
}

} // namespace studio
