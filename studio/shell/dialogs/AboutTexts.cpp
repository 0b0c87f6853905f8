#include "studio/shell/dialogs/AboutTexts.h"

namespace studio {

AboutTexts ReadAboutTexts(const ui::ApplicationProfile& profile, bool standalone) {
    AboutTexts texts;
    texts.libraryVersion = profile.GetProfileString("RoriDov", "RoriDovVersion", UnknownVersion);
    texts.ideVersion = profile.GetProfileString("IDEVersion", "IDEVersion", UnknownVersion) +
                       (standalone ? " (для работы в автономном режиме без SCADA Tamoplex)"
                                   : " (для работы со SCADA Tamoplex)");
    return texts;
}

} // namespace studio
