#pragma once
// The frame's commands that run a dialog of the shell or open the help: page setup, the grid settings, the about
// box and the help on the IDE's windows and on the functions.

#include <cstdint>

namespace studio {

class CMainFrame;

namespace FrameDialogTexts {
inline constexpr const char* NoPrinter = "В системе не установлено ни одного принтера.";
} // namespace FrameDialogTexts

// Carries the command out; false when it is none of these.
bool RunFrameDialogCommand(CMainFrame& frame, std::uint32_t id);

} // namespace studio
