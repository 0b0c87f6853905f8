#include "platform/ui/CommandRouter.h"

namespace ui {

bool CommandTarget::OnCommand(std::uint32_t) {
    return false;
}

bool CommandTarget::OnUpdateCommand(std::uint32_t, CommandState&) {
    return false;
}

bool CommandRouter::Execute(const Chain& chain, std::uint32_t id) {
    // The state is asked first, so that a disabled command is not carried out through a shortcut.
    if (!Update(chain, id).enabled) {
        return false;
    }
    for (CommandTarget* target : chain) {
        if (target != nullptr && target->OnCommand(id)) {
            return true;
        }
    }
    return false;
}

CommandState CommandRouter::Update(const Chain& chain, std::uint32_t id) {
    for (CommandTarget* target : chain) {
        CommandState state{true, false};
        if (target != nullptr && target->OnUpdateCommand(id, state)) {
            return state;
        }
    }
    return {};
}

} // namespace ui
