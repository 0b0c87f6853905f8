#include "studio/shell/CommandPicture.h"

#include "platform/ui/Pictograms.h"
#include "studio/shell/CommandLooks.h"

namespace studio {

QIcon CommandPicture(std::uint32_t id) {
    const CommandLook* look = FindCommandLook(id);
    if (look == nullptr || look->pictogram == nullptr) {
        return {};
    }
    const QString pictogram = QString::fromUtf8(look->pictogram);
    return look->themeName != nullptr ? ui::ThemedPictogram(QString::fromUtf8(look->themeName), pictogram)
                                      : ui::Pictogram(pictogram);
}

} // namespace studio
