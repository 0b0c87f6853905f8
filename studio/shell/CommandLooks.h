#pragma once
// What each command of the frame looks like beside its texts: the pictogram of its button and menu item, the
// freedesktop name of a standard action's theme picture, the prompt the status bar shows while the pointer is on
// it, and its tool tip where that is not the button's text.

#include <cstdint>
#include <span>
#include <string>

namespace studio {

struct CommandLook {
    std::uint32_t id;
    const char* pictogram; // null for a box, which has no picture
    const char* themeName; // null unless the desktop theme has a standard picture for the command
    const char* prompt;
    const char* tip; // null where the tool tip is the button's text
};

std::span<const CommandLook> AllCommandLooks();
// Null for a command without a look.
const CommandLook* FindCommandLook(std::uint32_t id);
std::string CommandTip(std::uint32_t id);
std::string CommandPrompt(std::uint32_t id);

} // namespace studio
