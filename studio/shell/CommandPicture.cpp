/*
 * Asks the registry behind IdeCommands for the picture and keeps no state here.
 */
#include "studio/shell/CommandPicture.h"

#include "platform/ui/CommandActions.h"
#include "studio/shell/FrameCommandTable.h"

namespace studio {

QIcon CommandPicture(std::uint32_t id) {
    return ui::CommandIcon(IdeCommands(), id);
}

} // namespace studio
