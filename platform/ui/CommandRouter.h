#pragma once
// Commands by numeric id, as menus and toolbars send them: a command goes to the active view, then its
// document, then the frame, then the application, until one of them handles it. Whether a command's button
// is enabled and checked is asked along the same chain; a command that nobody handles is disabled.

#include <cstdint>
#include <vector>

namespace ui {

struct CommandState {
    bool enabled = false;
    bool checked = false;
};

class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // True when this target carried the command out.
    virtual bool OnCommand(std::uint32_t id);
    // True when this target decides the command's state; the state starts enabled and unchecked.
    virtual bool OnUpdateCommand(std::uint32_t id, CommandState& state);
};

class CommandRouter {
public:
    // The targets in routing order; null entries (no active view, no document) are skipped.
    using Chain = std::vector<CommandTarget*>;

    static bool Execute(const Chain& chain, std::uint32_t id);
    static CommandState Update(const Chain& chain, std::uint32_t id);
};

} // namespace ui
