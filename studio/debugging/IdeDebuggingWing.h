#pragma once
// The debugging wing as the IDE plugs it into the shell: the debugger thread with its debug manager and
// online-value updater, and the watch panes over the shell's project manager.

#include "studio/shell/DebuggingWing.h"

namespace studio {

DebuggingWing MakeIdeDebuggingWing();

} // namespace studio
