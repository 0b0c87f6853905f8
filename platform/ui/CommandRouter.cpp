/*
 * Walks a chain of targets in order, for a command's state and then for its action, and stops at
 * the first target that answers. A target answers from what it registered with Handle, unless it
 * overrides the virtual methods.
 */
#include "platform/ui/CommandRouter.h"

namespace ui {

bool CommandTarget::OnCommand(std::uint32_t id) {
    const auto found = handlers_.find(id);
    // A handler without an action reports false, so Execute goes on to later targets although this
    // one decided the state.
    if (found == handlers_.end() || !found->second.action) {
        return false;
    }
    found->second.action();
    return true;
}

bool CommandTarget::OnUpdateCommand(std::uint32_t id, CommandState& state) {
    const auto found = handlers_.find(id);
    if (found == handlers_.end()) {
        return false;
    }
    if (found->second.state) {
        state = found->second.state();
    }
    return true;
}

void CommandTarget::Handle(std::uint32_t id, Action action, StateRule state) {
    // Registering an id again replaces both its action and its rule.
    handlers_[id] = Handler{std::move(action), std::move(state)};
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
        // Each target gets a fresh state, so that what one wrote before declining does not reach
        // the next.
        CommandState state{true, false};
        if (target != nullptr && target->OnUpdateCommand(id, state)) {
            return state;
        }
    }
    return {};
}

} // namespace ui
