/*
 * Collects the version texts of the about box: LibraryCoreVersion finds the core's module by its
 * class and asks it for a version, and MakeAboutTexts only puts texts together.
 */
#include "studio/shell/dialogs/AboutTexts.h"

#include "interfaces/VLShelfLib.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ServerModuleFile.h"
#include "platform/win/Registry.h"
#include "version/VelmorVersion.h"

namespace studio {

AboutTexts MakeAboutTexts(const std::optional<std::string>& libraryCoreVersion, bool standalone) {
    AboutTexts texts;
    texts.libraryVersion = libraryCoreVersion.value_or(UnknownVersion);
    texts.ideVersion = std::string(version::Text) + (standalone ? " (для работы в автономном режиме без SCADA Tamoplex)"
                                                                : " (для работы со SCADA Tamoplex)");
    return texts;
}

std::optional<std::string> LibraryCoreVersion() {
    // A registry error ends like an unregistered class, with no version, which MakeAboutTexts
    // turns into UnknownVersion.
    try {
        const std::optional<std::string> module = com::InprocServerOfClass(CLSID_VelmorLibrarian);
        return module ? com::ReportedModuleVersion(*module) : std::nullopt;
    } catch (const win::RegistryKey::Error&) {
        return std::nullopt;
    }
}

} // namespace studio
