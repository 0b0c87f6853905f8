#pragma once
// Commands by numeric id, as menus and toolbars send them: a command goes to the active view, then its
// document, then the frame, then the application, until one of them handles it. Whether a command's button
// is enabled and checked is asked along the same chain; a command that nobody handles is disabled. A target
// registers what it does for each of its commands, with the rule of the command's state.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ui {

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

class CommandTarget {
public:
    using Action = std::function<void()>;
    using StateRule = std::function<CommandState()>;

    virtual ~CommandTarget() = default;
    // True when this target carried the command out; by default, when it registered the command.
    virtual bool OnCommand(std::uint32_t id);
    // True when this target decides the command's state; the state starts enabled and unchecked. By default
    // a registered command's rule decides.
    virtual bool OnUpdateCommand(std::uint32_t id, CommandState& state);

protected:
    // What this target does for the command, and the rule of its state; without a rule the command is
    // enabled and unchecked. Without an action the target decides only the state and leaves carrying the
    // command out to the targets after it.
    void Handle(std::uint32_t id, Action action, StateRule state = {});

private:
    struct Handler {
        Action action;
        StateRule state;
    };
    std::unordered_map<std::uint32_t, Handler> handlers_;
};

class CommandRouter {
public:
    // The targets in routing order; null entries (no active view, no document) are skipped.
    using Chain = std::vector<CommandTarget*>;

    static bool Execute(const Chain& chain, std::uint32_t id);
    static CommandState Update(const Chain& chain, std::uint32_t id);
};

} // namespace ui
