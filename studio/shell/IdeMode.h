#pragma once

namespace studio {

// What the IDE is doing: programs are edited, or a debugging session runs and the editors only show them.
enum IdeMode : int {
    IdeModeEdit = 100,
    IdeModeDebug = 102,
};

} // namespace studio
